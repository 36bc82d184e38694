#pragma once
// Every #include line below a source folder, for the tests that hold folders to their
// include rules.

#include <filesystem>
#include <functional>
#include <string>

namespace sf::test {

// Calls `visit` with the file, the line number and the include's target as written
// (with its brackets or quotes); returns how many includes it saw.
int forEachInclude(const std::filesystem::path& folder,
                   const std::function<void(const std::filesystem::path& file, int line,
                                            const std::string& target)>& visit);

}  // namespace sf::test
