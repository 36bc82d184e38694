// The runner plays the fixture levels as a player would: a whole run from the forest
// intro to the finale through the loading scene, and the advert ids of either store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "story_data.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

// Drives the program's own entry function instead of a fixture engine. Everything passes through
// files in a temporary folder: scripts and settings go in, events and saved flags come out. Each
// test gets a new folder, removed with everything in it at the end.
class StoryRunTest : public ::testing::Test {
  protected:
    StoryRunTest() {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal. It also creates the folder, which writeStoryData() needs as the parent of
        // "data".
        char pattern[] = "/tmp/stillframe-story-XXXXXX";
        dir_ = mkdtemp(pattern);
        writeStoryData(dir_ / "data");
    }
    ~StoryRunTest() override { fs::remove_all(dir_); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
    }
    // The arguments are taken by value so that the common ones can be put in front. Any error
    // output fails the test but still returns the status, which the caller has to check.
    int run(std::vector<std::string> args) {
        std::ostringstream out, err;
        args.insert(args.begin(), {"--headless", "--data", (dir_ / "data").string(), "--events",
                                   (dir_ / "events.jsonl").string()});
        const int status = app::run(args, out, err);
        EXPECT_EQ(err.str(), "");
        return status;
    }
    // The event file holds one JSON object per line; matches keep the file's order, which the
    // tests rely on.
    std::vector<nlohmann::json> events(const std::string& kind) {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / "events.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto e = nlohmann::json::parse(line);
            if (e["event"] == kind)
                out.push_back(std::move(e));
        }
        return out;
    }

    fs::path dir_;
};

// The zones of every fixture level, where the player is moved to walk into them.
constexpr const char* kWaypoint1 = "[15, 1, 10]";
constexpr const char* kLevelPassed = "[9, 1, 10]";
constexpr const char* kWaypoint2 = "[-15, 1, 16]";

// For 1 and kWaypoint1 this gives {"at": 1.000000, "do": "move", "object": "Story/Player",
// "position": [15, 1, 10]}. The position is pasted in as JSON text.
std::string moveAt(double at, const char* position) {
    return R"({"at": )" + std::to_string(at) +
           R"(, "do": "move", "object": "Story/Player", "position": )" + position + "}";
}

TEST_F(StoryRunTest, ARunGoesFromTheForestIntroThroughEveryLevelToTheMenu) {
    // The moves at 1, 4, 8 and 11 s each leave a level, with gaps that let the loading scene
    // finish; the one at 7 s takes the Level2 checkpoint. The move at 14 s starts the finale,
    // which reaches the menu 16 s later, at 30 s, within the 32 s run.
    write("run.json", "[" + moveAt(1, kWaypoint1) + ", " + moveAt(4, kLevelPassed) + ", " +
                          moveAt(7, kWaypoint2) + ", " + moveAt(8, kLevelPassed) + ", " +
                          moveAt(11, kLevelPassed) + ", " + moveAt(14, kLevelPassed) + "]");
    ASSERT_EQ(run({"--scene", "ForestLevel", "--script", (dir_ / "run.json").string(), "--seconds",
                   "32", "--prefs", (dir_ / "prefs.json").string()}),
              0);
    std::string scenes;
    for (const auto& e : events("scene_loaded"))
        scenes += (scenes.empty() ? "" : " ") + e["scene"].get<std::string>();
    EXPECT_EQ(scenes,
              "ForestLevel LoadingScene Level1 LoadingScene Level2 LoadingScene Level3 "
              "LoadingScene ForestLevel Menu");
    std::ifstream in(dir_ / "prefs.json");
    std::stringstream saved;
    saved << in.rdbuf();
    // The search includes the quotes, so "Level1" is not found inside "Level1Opened".
    for (const char* key : {"Level1", "Level2", "Level3", "ForestLevel", "Level2W", "Level1Opened",
                            "Level2Opened", "Level3Opened", "ForestFinish", "GameFinished"})
        EXPECT_NE(saved.str().find('"' + std::string(key) + '"'), std::string::npos) << key;
}

TEST_F(StoryRunTest, ThePlatformPicksTheStoresGameIdAndPlacement) {
    write("ads.json", R"({"gameIds": {"android": "sf-android", "ios": "sf-ios"}})");
    struct Case {
        std::vector<std::string> platform;
        std::string gameId;
        std::string placement;
    } cases[] = {
        {{}, "sf-android", "Android_Interstitial"},
        {{"--platform", "android"}, "sf-android", "Android_Interstitial"},
        {{"--platform", "ios"}, "sf-ios", "iOS_Interstitial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameId);
        std::vector<std::string> args = {"--scene", "Level1", "--seconds",
                                         "1",       "--ads",  (dir_ / "ads.json").string()};
        args.insert(args.end(), c.platform.begin(), c.platform.end());
        ASSERT_EQ(run(args), 0);
        const auto calls = events("ad_call");
        // Exactly three calls are expected from each run, so the event file must start afresh
        // every time. The check has to stop the test, as the lines below index into the list.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0]["gameId"], c.gameId);
        EXPECT_EQ(calls[1]["call"], "show");
        EXPECT_EQ(calls[1]["placement"], c.placement);
        EXPECT_EQ(calls[2]["call"], "load");
        EXPECT_EQ(calls[2]["placement"], c.placement);
    }
}

}  // namespace
}  // namespace sf::test
