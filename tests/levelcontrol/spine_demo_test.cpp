// The demonstration level, run the way scripts/demo runs it: the player walks, runs
// until exhausted, pauses, resumes and wins at the exit.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "support/story_lines.h"

namespace sf::test {
namespace {

int runDemo(std::ostringstream& out, std::ostringstream& err) {
    const std::string data = STILLFRAME_DATA_DIR;
    return app::run({"--headless", "--scene", "SpineDemo", "--script",
                     data + "/demo/spine-demo.json", "--seconds", "12", "--events", "-"},
                    out, err);
}

TEST(SpineDemoTest, ThePlayerPausesResumesAndWinsAtTheExit) {
    std::ostringstream out, err;
    ASSERT_EQ(runDemo(out, err), 0) << err.str();

    // The story in the order it must happen; other lines may come in between.
    const std::vector<std::string> story = {
        R"("clip":"Move")",
        R"("event":"object_shown","object":"Canvas/HUD/RunArrow")",
        R"("event":"trigger_enter","zone":"Hall/Halfway","other":"Player")",
        R"("event":"colour_set","object":"Canvas/HUD/Stamina","r":1,"g":0,"b":0,"a":1)",
        R"("event":"object_shown","object":"Canvas/Pause")",
        R"("event":"time_scale","value":0)",
        R"("event":"object_hidden","object":"Canvas/Pause")",
        R"("event":"time_scale","value":1)",
        R"("event":"trigger_enter","zone":"Hall/Exit","other":"Player")",
        R"("event":"object_hidden","object":"Canvas/HUD")",
        R"("event":"object_shown","object":"Canvas/Win")",
    };
    ASSERT_TRUE(tellsInOrder(out.str(), story));
}

// A whole level with physics, navigation, animation and UI still gives the same
// events, byte for byte, run after run.
TEST(SpineDemoTest, TwoRunsGiveTheSameEvents) {
    std::ostringstream first, second, err;
    ASSERT_EQ(runDemo(first, err), 0) << err.str();
    ASSERT_EQ(runDemo(second, err), 0) << err.str();
    EXPECT_EQ(first.str(), second.str());
}

}  // namespace
}  // namespace sf::test
