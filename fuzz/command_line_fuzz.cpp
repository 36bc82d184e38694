// The command line: any arguments (the input split at NUL bytes, as a shell hands them
// over) either parse or give a one-line message with the arguments' control characters
// escaped; parsing never exits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    if (size > 0)
        args.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    sf::app::CommandLine cl;
    const std::string error = sf::app::parseCommandLine(args, cl);
    // One line, and nothing from the arguments that a terminal would act on.
    for (char c : error)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            std::abort();
    if (error.empty())
        sf::app::framesToRun(cl);
    return 0;
}
