/*
 * Compares two preference values; unless both are floats the variant's own equality decides, so
 * int 1 and float 1 differ.
 */
#include "host/prefs/preference_table.h"

#include <bit>
#include <cstdint>

namespace sf::host {

bool sameValue(const PreferenceValue& a, const PreferenceValue& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
    }
    return a == b;
}

}  // namespace sf::host
