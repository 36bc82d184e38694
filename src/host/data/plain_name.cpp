/*
 * Checks names byte by byte against fixed ASCII ranges, so the locale plays no part and accented
 * letters fail.
 */
#include "host/data/plain_name.h"

#include <algorithm>

namespace sf::host {

bool plainName(std::string_view name) {
    // The empty name needs its own test because all_of accepts an empty range.
    if (name.empty() || name.size() > 64)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == ' ';
    });
}

}  // namespace sf::host
