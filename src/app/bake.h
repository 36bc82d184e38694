#pragma once
// `stillframe --bake`: builds the navigation mesh of scenes and keeps each beside its
// scene file, so that loading the scene reads the mesh instead of building it.

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace sf::app {

// Bakes `scenes` of the data folder, every scene when empty; one line per scene to
// `out`, failures to `err`. Returns the exit code: 0 all baked, 1 a scene did not
// load or its mesh could not be written, 2 a scene that does not exist.
int bakeScenes(const std::filesystem::path& dataDir, std::vector<std::string> scenes,
               std::ostream& out, std::ostream& err);

}  // namespace sf::app
