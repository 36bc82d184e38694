#pragma once
// Reading clip records: written inline in a scene's Animation.clips, or kept as
// data/animations/NAME.json in the same form (where "name" may be left out).

#include <filesystem>
#include <string>

#include "platform/animation.h"
#include "platform/data_value.h"

namespace sf::host {

// "" or a message naming the key that is wrong.
std::string readClip(const DataValue& v, AnimationClip& out);
// Replaces a clip that names a file with the file's content.
std::string loadClipFile(const std::filesystem::path& dataDir, AnimationClip& clip);

}  // namespace sf::host
