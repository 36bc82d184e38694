// A reaction zone switches its animated objects and its sound once per monster visit:
// the reaction on entry, nothing more while the monster stays, idle and a paused
// sound when it leaves. Nothing but a monster sets it off.

#include <gtest/gtest.h>

#include <string>

#include "enemy/enemy_components.h"
#include "enemy/enemy_reaction_trigger.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// The zone's box is 4 wide and centred on x = 0, so it ends at x = 2. The visitor's sphere of
// radius 0.5 reaches down to x = 9.5 here, well clear of it.
constexpr Vec3 kOutside{10, 1, 0};
constexpr Vec3 kInside{0, 1, 0};

class ReactionTriggerTest : public EngineFixture {
  protected:
    // Runs before the test body, so the enemy components are in the list before a scene that names
    // EnemyReactionTrigger is loaded.
    ReactionTriggerTest() { registrations_.push_back(registerEnemyComponents); }

    // Two cages that rattle, chains that clank on until paused, and a visitor with the given tag
    // that the test moves.
    void loadZone(const std::string& visitorTag) {
        // Both cages share this text. Its clip names must match the idle and reaction names given
        // to the trigger below.
        const std::string cage = R"({"type": "Animation", "clip": "Idle", "clips": [
            {"name": "Idle", "length": 1, "wrap": "loop"},
            {"name": "Rattle", "length": 1, "wrap": "loop"}]})";
        writeScene("Zone", R"({"objects": [
            {"name": "Zone", "position": [0, 1, 0], "components": [
                {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]},
                {"type": "AudioSource", "playOnAwake": false, "loop": true},
                {"type": "EnemyReactionTrigger", "m_reactor": ["Cage1", "Cage2"],
                 "m_idleAnimationName": "Idle", "m_reactionAnimationName": "Rattle",
                 "m_reactionSound": "Chains", "m_AS": "Zone", "m_animationFade": 0.25}]},
            {"name": "Cage1", "components": [)" +
                               cage + R"(]},
            {"name": "Cage2", "components": [)" +
                               cage + R"(]},
            {"name": "Visitor", "tag": ")" +
                               visitorTag + R"(", "position": [10, 1, 0],
             "components": [{"type": "SphereCollider", "radius": 0.5}]}]})");
        load("Zone");
        frames(2, kFrame);
    }

    // The visitor jumps without crossing the space between. The two frames after the move give the
    // zone time to notice it before the test looks.
    void visitorTo(Vec3 at) {
        object("Visitor")->transform().setPosition(at);
        frames(2, kFrame);
    }

    // Lines of one event kind that mention `text`, in order.
    std::string linesWith(const std::string& kind, const std::string& text) {
        // Each match adds its object's name and a space, so one reaction of both cages reads
        // "Cage1 Cage2 ". An empty text matches every line of the kind, and an empty result then
        // means no such event.
        std::string out;
        for (const auto& line : eventsOf(kind))
            if (line.find(text) != std::string::npos)
                out += objectOf(line) + " ";
        return out;
    }
    static std::string objectOf(const std::string& line) {
        // The line must hold this key; the name runs from just after it to the next quote.
        const std::string key = "\"object\":\"";
        const auto from = line.find(key) + key.size();
        return line.substr(from, line.find('"', from) - from);
    }
    EnemyReactionTrigger& zone() { return *object("Zone")->getComponent<EnemyReactionTrigger>(); }

    static constexpr float kFrame = 0.125f;
};

TEST_F(ReactionTriggerTest, AMonsterVisitPlaysTheReactionOnceAndLeavingSettlesToIdle) {
    loadZone("Enemy");
    // Loading must not crossfade, or the names expected below would be off from the start.
    EXPECT_EQ(linesWith("animation_crossfade", ""), "");

    visitorTo(kInside);
    EXPECT_TRUE(zone().enemyHere());
    EXPECT_EQ(zone().reactionState(), EnemyReactionTrigger::kReacting);
    // The text spans two neighbouring fields, so it also depends on the clip being written just
    // before the fade.
    EXPECT_EQ(linesWith("animation_crossfade", "\"clip\":\"Rattle\",\"fade\":0.25"),
              "Cage1 Cage2 ");
    EXPECT_EQ(linesWith("sound_played", "\"clip\":\"Chains\""), "Zone ");

    // 16 frames of 0.125 make 2 seconds, two rounds of the looping Rattle clip, yet the counts
    // must not grow.
    frames(16, kFrame);
    EXPECT_EQ(linesWith("animation_crossfade", "Rattle"), "Cage1 Cage2 ");
    EXPECT_EQ(linesWith("sound_played", "Chains"), "Zone ");
    EXPECT_EQ(linesWith("animation_crossfade", "Idle"), "");

    visitorTo(kOutside);
    EXPECT_EQ(zone().reactionState(), EnemyReactionTrigger::kIdle);
    EXPECT_EQ(linesWith("animation_crossfade", "\"clip\":\"Idle\",\"fade\":0.25"), "Cage1 Cage2 ");
    EXPECT_EQ(linesWith("sound_paused", "Chains"), "Zone ");

    visitorTo(kInside);
    // The recorded events add up over the test, so a second visit doubles the names instead of
    // replacing them.
    EXPECT_EQ(linesWith("animation_crossfade", "Rattle"), "Cage1 Cage2 Cage1 Cage2 ");
    EXPECT_EQ(linesWith("sound_played", "Chains"), "Zone Zone ");
}

TEST_F(ReactionTriggerTest, OnlyAMonsterSetsItOff) {
    for (const char* tag : {"Player", "Untagged"}) {
        SCOPED_TRACE(tag);
        // Loads the scene afresh for each tag, with the visitor outside again.
        loadZone(tag);
        visitorTo(kInside);
        frames(4, kFrame);
        EXPECT_FALSE(zone().enemyHere());
        EXPECT_EQ(zone().reactionState(), EnemyReactionTrigger::kIdle);
        EXPECT_EQ(linesWith("animation_crossfade", ""), "");
        EXPECT_EQ(linesWith("sound_played", ""), "");
    }
}

}  // namespace
}  // namespace sf::test
