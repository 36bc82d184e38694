// The small behaviours that fire designer events: tap objects, relays, once-only
// zones and clip keys.

#include "interaction/interact_object.h"
#include "interaction/trigger_events.h"
#include "interaction_fixture.h"
#include "platform/animation.h"

namespace sf::test {
namespace {

// Checks how often small components fire the actions listed in their scene data. A use, a call
// from another event, a collider entering or a clip key starts the list, and each action names a
// target object and an operation. The target is a Bell with a CallCounter, so counted("Bell")
// tells how often the list ran. Tests on this fixture load their own scene, while the trigger zone
// tests share one.
class EventComponentsTest : public InteractionFixture {};

TEST_F(EventComponentsTest, OneTimeObjectFiresOnceAndOthersOnEveryUse) {
    struct Case {
        bool useOneTime;
        int fired;
    } cases[] = {{false, 3}, {true, 1}};
    for (auto& c : cases) {
        // A fresh scene for each case gives a fresh Bell, so its count starts from 0.
        loadObjects(R"({"name": "Bell", "components": [{"type": "CallCounter"}]},
            {"name": "Lever", "components": [{"type": "InteractObject", "m_useOneTime": )" +
                    std::string(c.useOneTime ? "true" : "false") +
                    R"(, "Interact_Event": [{"target": "Bell", "operation": "Count"}]}]})");
        auto& lever = component<InteractObject>("Lever");
        // The scene sets no item id, so this confirms that the default asks for none and the uses
        // below are not held up by a missing item.
        EXPECT_EQ(lever.m_itemToInteractId, InteractObject::kNoItemNeeded);
        for (int i = 0; i < 3; ++i)
            lever.Interact();
        EXPECT_EQ(counted("Bell"), c.fired) << c.useOneTime;
        // Only a one-time object marks itself used; the other still reads false after three uses.
        EXPECT_EQ(lever.m_used, c.useOneTime);
    }
}

TEST_F(EventComponentsTest, RelayFiresItsOwnActionsWhenAnotherEventCallsIt) {
    loadObjects(R"({"name": "Bell", "components": [{"type": "CallCounter"}]},
        {"name": "Relay", "components": [{"type": "InteractCallEvent",
            "interactEvent": [{"target": "Bell", "operation": "Count"},
                              {"target": "Bell", "operation": "hide"}]}]},
        {"name": "Lever", "components": [{"type": "InteractObject",
            "Interact_Event": [{"target": "Relay", "operation": "InteractCall"}]}]})");
    // The call travels from Lever to Relay to Bell. The relay lists two actions, and checking both
    // the count and the hidden Bell shows that it runs its whole list.
    component<InteractObject>("Lever").Interact();
    EXPECT_EQ(counted("Bell"), 1);
    EXPECT_FALSE(object("Bell")->activeSelf());
}

class TriggerEventsTest : public InteractionFixture {
  protected:
    void SetUp() override {
        loadObjects(R"({"name": "Bell", "components": [{"type": "CallCounter"}]},
            {"name": "Zone", "position": [0, 1, 0], "components": [
                {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                {"type": "TriggerEvents",
                 "interactEvent": [{"target": "Bell", "operation": "Count"}]}]},
            {"name": "Player", "tag": "Player", "position": [20, 0, 0],
             "components": [{"type": "CharacterController", "center": [0, 1, 0]}]},
            {"name": "Monster", "tag": "Enemy", "position": [20, 0, 5],
             "components": [{"type": "CharacterController", "center": [0, 1, 0]}]})");
        // The save event gets its own counter, so a replay by LoadState can be told apart from the
        // first firing, which counts on the Bell.
        zone().OnSaveEvent.addListener([this] { ++replays_; });
        steps(1);
    }
    void walk(const std::string& who, Vec3 to) {
        object(who)->transform().setPosition(to);
        steps(2);
    }
    TriggerEvents& zone() { return component<TriggerEvents>("Zone"); }
    int replays_ = 0;
};

TEST_F(TriggerEventsTest, FiresOnceForThePlayerAndNeverForAMonster) {
    walk("Monster", {0, 0, 0});
    EXPECT_EQ(counted("Bell"), 0);
    EXPECT_FALSE(zone().activated);
    // The second visit must add nothing, so the count stays 1. The Monster is still inside the
    // zone meanwhile and makes no difference.
    for (int i = 0; i < 2; ++i) {
        walk("Player", {0, 0, 0});
        walk("Player", {20, 0, 0});
    }
    EXPECT_EQ(counted("Bell"), 1);
    EXPECT_TRUE(zone().activated);
}

TEST_F(TriggerEventsTest, LoadStateReplaysTheSavedEventOnlyAfterTheZoneFired) {
    // Nothing has fired yet, so there is nothing to replay.
    zone().LoadState();
    EXPECT_EQ(replays_, 0);
    walk("Player", {0, 0, 0});
    zone().LoadState();
    EXPECT_EQ(replays_, 1);
    // LoadState runs only the save event; the zone's ordinary actions are not repeated, and the
    // Bell stays at 1.
    EXPECT_EQ(counted("Bell"), 1);
}

TEST_F(EventComponentsTest, ClipKeyReachesTheActionsOfAnAnimationEvent) {
    loadObjects(R"({"name": "Bell", "components": [{"type": "CallCounter"}]},
        {"name": "Clock", "components": [
            {"type": "Animation", "playAutomatically": false, "clips": [{"name": "Strike",
                "length": 1, "events": [{"time": 0.5, "operation": "MyNewAnimationEvent"}]}]},
            {"type": "AnimationEvent", "m_Event": [{"target": "Bell", "operation": "Count"}]}]})");
    // The key sits at 0.5 seconds in a one-second clip. It has not been reached after 20 steps,
    // has fired after 30, and does not fire again by step 60, when the clip is over. The key names
    // an operation, which the AnimationEvent component on the same object turns into its own list
    // of actions.
    component<Animation>("Clock").play("Strike");
    steps(20);
    EXPECT_EQ(counted("Bell"), 0);
    steps(10);
    EXPECT_EQ(counted("Bell"), 1);
    steps(30);
    EXPECT_EQ(counted("Bell"), 1);
}

}  // namespace
}  // namespace sf::test
