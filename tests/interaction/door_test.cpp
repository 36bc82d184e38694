// Plain doors: each accepted tap toggles the door; taps during a swing are dropped.

#include "interaction/door.h"
#include "interaction_fixture.h"

namespace sf::test {
namespace {

// Calls Interact on a door directly and checks its open flag, the clips played and the sounds
// heard. SetUp loads a door whose Open and Close clips each last one second. The tests differ in
// how many steps they run between two taps, which puts the second tap during the swing or after
// it.
class DoorTest : public InteractionFixture {
  protected:
    void SetUp() override {
        loadObjects(R"({"name": "Door", "position": [3, 0, 1], "components": [
            {"type": "Animation", "playAutomatically": false, "clips": [
                {"name": "Open", "length": 1, "tracks": [{"property": "rotation",
                    "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}]},
                {"name": "Close", "length": 1, "tracks": [{"property": "rotation",
                    "keys": [[0, [0, 90, 0]], [1, [0, 0, 0]]]}]}]},
            {"type": "Door", "m_doorAnimation": "Door", "m_openDoorAnimationName": "Open",
             "m_closeDoorAnimationName": "Close", "openSound": "Creak",
             "closeSound": "Slam"}]})");
    }
    Door& door() { return component<Door>("Door"); }
};

TEST_F(DoorTest, SecondTapDuringTheSwingIsDropped) {
    door().Interact();
    // Lands about halfway through the one-second clip. The tap that follows must leave no trace:
    // still open, one clip, one sound.
    steps(25);
    door().Interact();
    EXPECT_TRUE(door().isOpen());
    EXPECT_EQ(clipsPlayed(), std::vector<std::string>{"Open"});
    EXPECT_EQ(soundsHeard(), (std::map<std::string, int>{{"Creak", 1}}));
}

TEST_F(DoorTest, TapAfterTheSwingClosesTheDoorWithItsOwnClipAndSound) {
    door().Interact();
    // Runs past the end of the clip, so the next tap is accepted.
    steps(55);
    door().Interact();
    EXPECT_FALSE(door().isOpen());
    EXPECT_EQ(clipsPlayed(), (std::vector<std::string>{"Open", "Close"}));
    EXPECT_EQ(soundsHeard(), (std::map<std::string, int>{{"Creak", 1}, {"Slam", 1}}));
    auto played = eventsOf("sound_played");
    // The last sound is the closing one, and it must be played at a point in the world.
    EXPECT_NE(played.back().find(R"("kind":"at_point")"), std::string::npos) << played.back();
}

}  // namespace
}  // namespace sf::test
