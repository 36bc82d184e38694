#pragma once
// Suggesting the name a designer most likely meant when a scene file names something
// that does not exist.

#include <string>
#include <string_view>
#include <vector>

namespace sf {

// " (did you mean "x"?)" naming the known name nearest to `name`, letter case ignored,
// or "" when none is near enough: a third of the name may be wrong, and never fewer
// than two letters.
std::string nearestNameHint(std::string_view name, const std::vector<std::string_view>& known);

}  // namespace sf
