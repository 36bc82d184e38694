// Scene files: any bytes either build a scene or give a message; nothing crashes.

#include "fuzz_support.h"
#include "host/data/json_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto parsed = sf::host::parseJson(sf::fuzz::text(data, size), "fuzz.json", error);
    if (parsed)
        sf::fuzz::library().build(*parsed, "fuzz.json", "Fuzz", error);
    return 0;
}
