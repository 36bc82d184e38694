// Runner scripts: any bytes either pass every check or name the step that failed.

#include "app/script.h"
#include "fuzz_support.h"
#include "host/data/json_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto parsed = sf::host::parseJson(sf::fuzz::text(data, size), "fuzz.json", error);
    if (parsed)
        sf::app::Script::parse(*parsed, "fuzz.json", sf::fuzz::engine().scriptCommands(), error);
    return 0;
}
