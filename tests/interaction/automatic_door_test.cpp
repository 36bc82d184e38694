// Automatic doors: opening from the side an actor entered, closing once both zones
// are empty, and the lock, jam and power rules that hide the zones.

#include "interaction/automatic_door.h"
#include "interaction/door_trigger.h"
#include "interaction_fixture.h"
#include "platform/physics.h"

namespace sf::test {
namespace {

// Moves actors in and out of the two zones of an automatic door and checks its state, the clips
// played and the sounds heard. An actor entering a zone is noticed by that zone's DoorTrigger,
// which drives the AutomaticDoor it names. Each test calls loadDoor first, with extra fields for a
// lock, a jam or a power need, and then walk. The zones are boxes 2 wide centred at z -2 and 2, so
// kSideA and kSideB lie inside one each and kAway is outside both.
constexpr Vec3 kAway{20, 0, 0};
constexpr Vec3 kSideA{0, 0, -2};
constexpr Vec3 kSideB{0, 0, 2};

// Both keys hold the same position, so the clip plays without moving anything. It runs on Door,
// the parent of the zones, and a real movement would carry the zones along.
std::string clip(const std::string& name) {
    return R"({"name": ")" + name + R"(", "length": 0.5, "tracks": [{"property": "position",
        "keys": [[0, [0, 0, 0]], [0.5, [0, 0, 0]]]}]})";
}

// Starts at the same spot as kAway, outside both zones. The controller's centre is raised by 1 to
// the height of the zone boxes.
std::string actor(const std::string& name, const std::string& tag) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [20, 0, 0],
        "components": [{"type": "CharacterController", "center": [0, 1, 0]}]})";
}

class AutomaticDoorTest : public InteractionFixture {
  protected:
    // A door with zone A in front (z < 0) and zone B behind, and three walkers far away.
    void loadDoor(const std::string& doorFields = "") {
        // doorFields is pasted in right after the last field of AutomaticDoor, so a non-empty
        // value has to begin with a comma.
        loadObjects(R"({"name": "Door", "components": [
            {"type": "Animation", "playAutomatically": false, "clips": [)" +
                    clip("OpenA") + "," + clip("OpenB") + "," + clip("CloseA") + "," +
                    clip("CloseB") + R"(]},
            {"type": "AutomaticDoor", "m_doorAnimation": "Door", "m_triggerA": "Door/Zones/A",
             "m_triggerB": "Door/Zones/B", "m_triggersParent": "Door/Zones",
             "m_open_A_Name": "OpenA", "m_open_B_Name": "OpenB", "m_close_A_Name": "CloseA",
             "m_close_B_Name": "CloseB", "m_openSound": "Hiss", "m_closeSound": "Thud",
             "m_unlockSound": "Click", "m_keyId": 3)" +
                    doorFields + R"(}],
            "children": [{"name": "Zones", "children": [
                {"name": "A", "position": [0, 1, -2], "components": [
                    {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                    {"type": "DoorTrigger", "triggerID": 0, "m_automaticDoor": "Door"}]},
                {"name": "B", "position": [0, 1, 2], "components": [
                    {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                    {"type": "DoorTrigger", "triggerID": 1, "m_automaticDoor": "Door"}]}]}]},
            )" + actor("Player", "Player") +
                    "," + actor("Monster", "Enemy") + "," + actor("Crate", "Untagged"));
        steps(1);
    }
    void walk(const std::string& who, Vec3 to) {
        // The actor is placed there in one jump, not moved along a path, so it never crosses the
        // other zone on the way. The steps let the zones notice the change and the door react.
        object(who)->transform().setPosition(to);
        steps(2);
    }
    AutomaticDoor& door() { return component<AutomaticDoor>("Door"); }
    bool zonesShown() { return object("Door/Zones")->activeSelf(); }
};

TEST_F(AutomaticDoorTest, OpensFromTheFirstSideAndClosesWithThatSidesClipWhenBothAreEmpty) {
    loadDoor();
    walk("Player", kSideA);
    EXPECT_EQ(door().state(), AutomaticDoor::kOpenFromA);
    // The door is already open from A, so an actor in B neither changes the state nor plays OpenB.
    // It does keep the door open once the Player has left A.
    walk("Monster", kSideB);
    EXPECT_EQ(door().state(), AutomaticDoor::kOpenFromA);
    walk("Player", kAway);
    EXPECT_EQ(door().state(), AutomaticDoor::kOpenFromA);
    walk("Monster", kAway);
    EXPECT_EQ(door().state(), AutomaticDoor::kClosed);
    EXPECT_EQ(clipsPlayed(), (std::vector<std::string>{"OpenA", "CloseA"}));
    EXPECT_EQ(soundsHeard(), (std::map<std::string, int>{{"Hiss", 1}, {"Thud", 1}}));
}

TEST_F(AutomaticDoorTest, SideBOpensAndClosesWithItsOwnClips) {
    loadDoor();
    // The mirror case: the Monster opens from B, and the last actor to leave is in A. The closing
    // clip still follows the side that opened the door, not the side that emptied last.
    walk("Monster", kSideB);
    walk("Player", kSideA);
    walk("Monster", kAway);
    walk("Player", kAway);
    EXPECT_EQ(clipsPlayed(), (std::vector<std::string>{"OpenB", "CloseB"}));
}

TEST_F(AutomaticDoorTest, OneOfTwoActorsLeavingAZoneClosesTheDoor) {
    loadDoor();
    walk("Player", kSideA);
    walk("Monster", kSideA + Vec3{0.5f, 0, 0});
    walk("Monster", kAway);
    // m_actorOnTrigger is a single flag, not a count of actors, so the Monster's exit clears it
    // while the Player still stands in zone A.
    EXPECT_FALSE(component<DoorTrigger>("Door/Zones/A").m_actorOnTrigger);
    EXPECT_EQ(door().state(), AutomaticDoor::kClosed);
    EXPECT_EQ(clipsPlayed(), (std::vector<std::string>{"OpenA", "CloseA"}));
}

TEST_F(AutomaticDoorTest, ColliderWithAnotherTagIsIgnored) {
    loadDoor();
    // The crate has the same controller as the other two actors; only its tag differs.
    walk("Crate", kSideA);
    EXPECT_FALSE(component<DoorTrigger>("Door/Zones/A").m_actorOnTrigger);
    EXPECT_EQ(door().state(), AutomaticDoor::kClosed);
    EXPECT_TRUE(clipsPlayed().empty());
}

TEST_F(AutomaticDoorTest, LockedDoorOpensByProximityOnlyOneSecondAfterUnlock) {
    loadDoor(R"(, "m_locked": true)");
    walk("Player", kSideA);
    // A locked door hides the parent of both zones, so the Player standing there is not noticed.
    EXPECT_FALSE(zonesShown());
    door().Unlock();
    EXPECT_EQ(soundsHeard(), (std::map<std::string, int>{{"Click", 1}}));
    // The two waits lie on either side of the one-second delay: still locked after 45 steps,
    // unlocked after 55. Only the click is immediate.
    steps(45);
    EXPECT_TRUE(door().m_locked);
    EXPECT_EQ(door().state(), AutomaticDoor::kClosed);
    steps(10);
    EXPECT_FALSE(door().m_locked);
    EXPECT_TRUE(zonesShown());
    // The Player has not moved since before the unlock, so showing the zones is enough for an
    // actor already inside to open the door.
    EXPECT_EQ(door().state(), AutomaticDoor::kOpenFromA);
}

TEST_F(AutomaticDoorTest, UnlockClearsTheJamButLeavesThePowerNeed) {
    loadDoor(R"(, "m_locked": true, "m_jamned": true, "m_needPower": true)");
    door().Unlock();
    // A second call while the first is still pending must not upset the result.
    door().Unlock();
    steps(55);
    EXPECT_FALSE(door().m_locked);
    EXPECT_FALSE(door().m_jamned);
    EXPECT_TRUE(door().m_needPower);
    // The zones are back although the door still needs power, because only the lock keeps them
    // hidden at this point.
    EXPECT_TRUE(zonesShown());
}

// The zones test only the lock: power shows them, and then a jammed or powerless door
// opens for anyone who walks up, while a locked one still refuses.
TEST_F(AutomaticDoorTest, SetPowerShowsTheZonesWhateverTheLockAndJam) {
    struct Case {
        const char* fields;
        int stateAfterWalkingUp;
    } cases[] = {
        {R"(, "m_jamned": true)", AutomaticDoor::kOpenFromA},
        {R"(, "m_needPower": true)", AutomaticDoor::kOpenFromA},
        {R"(, "m_locked": true)", AutomaticDoor::kClosed},
        {R"(, "m_locked": true, "m_needPower": true)", AutomaticDoor::kClosed},
    };
    for (auto& c : cases) {
        // Reloads the scene for each case, so the door and the Player start afresh.
        loadDoor(c.fields);
        EXPECT_FALSE(zonesShown()) << c.fields;
        walk("Player", kSideA);
        EXPECT_EQ(door().state(), AutomaticDoor::kClosed) << c.fields;
        door().SetPower();
        EXPECT_FALSE(door().m_needPower);
        // Gives the newly shown zones time to notice the Player, who walked up while they were
        // hidden.
        steps(2);
        EXPECT_TRUE(zonesShown()) << c.fields;
        EXPECT_EQ(door().state(), c.stateAfterWalkingUp) << c.fields;
    }
}

}  // namespace
}  // namespace sf::test
