// The menu demonstration that scripts/play runs on the shipped scenes: from "Menu",
// New Game is clicked through the runner, the loading scene passes, and the forest
// intro starts a run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "app/runner.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

TEST(MenuFlowDemo, NewGameFromTheMenuArrivesInTheForestThroughTheLoadingScene) {
    const fs::path data = STILLFRAME_DATA_DIR;
    // Named for this process: other checkouts may run the same test at the same time.
    const fs::path events =
        fs::temp_directory_path() / ("stillframe-menu-flow-" + std::to_string(getpid()) + ".jsonl");
    std::ostringstream out, err;
    ASSERT_EQ(app::run({"--headless", "--data", data.string(), "--scene", "Menu", "--script",
                        (data / "demo" / "menu-flow.json").string(), "--seconds", "4", "--events",
                        events.string()},
                       out, err),
              0)
        << err.str();
    std::ifstream in(events);
    std::vector<std::string> scenes;
    bool runStarted = false;
    for (std::string line; std::getline(in, line);) {
        if (auto at = line.find(R"("event":"scene_loaded","scene":")"); at != std::string::npos)
            scenes.push_back(line.substr(at + 32, line.rfind('"') - at - 32));
        if (line.find(R"("key":"HealthSave","type":"int","value":"3")") != std::string::npos)
            runStarted = true;
    }
    fs::remove(events);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Menu", "LoadingScene", "ForestLevel"}));
    EXPECT_TRUE(runStarted);
}

}  // namespace
}  // namespace sf::test
