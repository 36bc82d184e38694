#pragma once
// The values a preference store holds, shared by the in-memory store and its file encoding.

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace sf::host {

using PreferenceValue = std::variant<int, float, std::string>;

// Ordered so that listings and the saved file come out the same on every run.
using PreferenceTable = std::map<std::string, PreferenceValue, std::less<>>;

// Equality as the saved file sees it: floats compare by bit pattern, so -0 differs from 0
// and a NaN equals itself.
bool sameValue(const PreferenceValue& a, const PreferenceValue& b);

}  // namespace sf::host
