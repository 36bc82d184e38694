// The settings files the host reads at start (text, controls, store): any bytes either
// read or name the file and the entry that did not. Each reader sees the same text, as
// a designer's mistake could land in any of them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "host/data/json_data.h"
#include "host/input/controls.h"
#include "host/system/host_system.h"
#include "host/ui/text_settings.h"

namespace {
// The message starts with the file, and names from the file come with their control
// characters escaped.
void expectNamed(const std::string& error, const char* file) {
    if (!error.empty() && error.rfind(file, 0) != 0)
        std::abort();
    for (char c : error)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto parsed = sf::host::parseJson(sf::fuzz::text(data, size), "fuzz.json", error);
    if (!parsed)
        return 0;
    sf::host::TextSettings text;
    expectNamed(sf::host::readTextSettings(*parsed, "text.json", text), "text.json");
    sf::host::Controls controls;
    expectNamed(sf::host::readControls(*parsed, "controls.json", controls), "controls.json");
    std::string storeHost;
    expectNamed(sf::host::readStoreSettings(*parsed, "store.json", storeHost), "store.json");
    return 0;
}
