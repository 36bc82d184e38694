/*
 * Builds a story data folder in two steps: it copies the checked-in scenes, then generates from
 * the kit's pieces the level template those scenes share.
 */
#include "levelscript/story_data.h"

#include <fstream>

#include "support/level_kit.h"

namespace sf::test {

void writeStoryData(const std::filesystem::path& dataDir) {
    namespace fs = std::filesystem;
    // Existing files are overwritten, so a folder can be filled again. The target itself may be
    // absent, but its parent must exist.
    fs::copy(fs::path(STILLFRAME_TEST_DATA_DIR) / "story", dataDir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    kit::Json player = kit::piece("player");
    player["position"] = kit::vec({0, 1, -10});
    // The restoration tests expect this yaw of 30 after a Level2 checkpoint restart.
    player["rotation"] = {0, 30, 0};
    kit::setFields(player, "CharacterController", {{"radius", 0.5}});
    kit::Json fields = kit::piece("level_script");
    // The story levels have no level controller, and the camera keeps its own height.
    for (const char* unset : {"gameControll", "cameraNormalOffset", "cameraCrouchOffset"})
        fields[unset] = nullptr;
    kit::setFields(player, "PlayerController", fields);
    kit::child(player, "Camera")["tag"] = "MainCamera";
    kit::Json level = {{"name", "Story"}, {"children", {kit::piece("floor"), player}}};
    kit::append(level, "children", kit::piece("story_stage"));
    fs::create_directories(dataDir / "scenes" / "templates");
    std::ofstream(dataDir / "scenes" / "templates" / "StoryLevel.json")
        << kit::Json{{"object", level}}.dump();
}

}  // namespace sf::test
