#pragma once
// The names that may become file names below the data folder: letters, digits, '_',
// '-' and spaces, at most 64 of them. Anything else (a path, a dot) is refused.

#include <string_view>

namespace sf::host {

bool plainName(std::string_view name);

}  // namespace sf::host
