#pragma once
// `stillframe --check-scenes`: every scene and template of a data folder loaded, and
// what loads but cannot work in a level listed, one line each naming the file, the
// object and the field; then the material and mesh files that would not read.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace sf::app {

// Checks the named scenes, or, when `scenes` is empty, every scene and template and the
// asset files. Returns the exit code: clean, findings, or a data folder or scene name
// that cannot be used.
int checkScenes(const std::filesystem::path& dataDir, const std::vector<std::string>& scenes,
                std::ostream& out, std::ostream& err);

}  // namespace sf::app
