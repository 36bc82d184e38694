#pragma once
// `stillframe --check-scenes`: every scene and template of a data folder loaded, and
// what loads but cannot work in a level listed, one line each naming the file, the
// object and the field; then the material and mesh files that would not read.

#include <filesystem>
#include <iosfwd>

namespace sf::app {

// Returns the exit code: clean, findings, or a data folder that cannot be used.
int checkScenes(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

}  // namespace sf::app
