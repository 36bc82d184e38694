// The door demonstration, run the way scripts/demo runs it: taps at screen points pick
// up a paper and a key, the key's icon dragged onto the locked gate unlocks it, and the
// player walks through to the exit.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "support/story_lines.h"

namespace sf::test {
namespace {

TEST(DoorDemoTest, TapsAndADragTakeThePlayerThroughTheLockedGate) {
    const std::string data = STILLFRAME_DATA_DIR;
    std::ostringstream out, err;
    ASSERT_EQ(app::run({"--headless", "--scene", "DoorDemo", "--script",
                        data + "/demo/door-demo.json", "--seconds", "13", "--events", "-"},
                       out, err),
              0)
        << err.str();

    // The story in the order it must happen; other lines may come in between.
    const std::vector<std::string> story = {
        R"("clip":"paper","volume":1,"kind":"at_point")",
        R"("object":"Canvas/HUD/Pictures","text":"1/1")",
        R"("object_destroyed","object":"Player/Camera/Examine/Paper")",
        R"("clip":"key","volume":1,"kind":"at_point")",
        R"("object":"Canvas/HUD/Tip","text":"You take a key.")",
        R"("object":"Canvas/HUD/Slots/Slot/Count","text":"1")",
        R"("object":"Canvas/HUD/Tip","text":"Used a key.")",
        R"("clip":"door_unlock")",
        R"("object_destroyed","object":"Canvas/HUD/Slots/Slot")",
        R"("object_shown","object":"Gate/Zones")",
        R"("animation_played","object":"Gate/Panel","clip":"OpenA")",
        R"("trigger_enter","zone":"Room/Exit","other":"Player")",
        R"("object_shown","object":"Canvas/Win")",
    };
    const std::string events = out.str();
    ASSERT_TRUE(tellsInOrder(events, story));
    EXPECT_EQ(events.find(R"("event":"console","line":"Interact)"), std::string::npos);
}

}  // namespace
}  // namespace sf::test
