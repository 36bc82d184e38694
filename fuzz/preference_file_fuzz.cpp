// The preference file: any bytes either decode or give a reason, and whatever decodes
// saves and reads back as the same table (compared as saved text: a NaN is not equal to
// itself).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/prefs/preference_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto decoded = sf::host::decodePreferences(text);
    if (!decoded.error.empty())
        return 0;
    const auto encoded = sf::host::encodePreferences(decoded.table);
    const auto again = sf::host::decodePreferences(encoded.text);
    if (!again.error.empty() ||
        (encoded.warning.empty() && sf::host::encodePreferences(again.table).text != encoded.text))
        std::abort();
    return 0;
}
