// Advertising settings: any bytes either read or name the entry that did not.

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/ads/ad_settings.h"
#include "host/data/json_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto parsed = sf::host::parseJson(text, "fuzz.json", error);
    sf::host::AdSettings settings;
    if (parsed)
        sf::host::readAdSettings(*parsed, "fuzz.json", settings);
    return 0;
}
