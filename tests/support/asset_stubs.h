#pragma once
// The assets the test levels name, written as empty files into a test's data folder so
// that the loader finds them. Tests of a missing asset use a name that is not here.

#include <filesystem>

namespace sf::test {

void writeAssetStubs(const std::filesystem::path& dataDir);

}  // namespace sf::test
