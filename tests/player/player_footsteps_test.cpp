// Footsteps: which set plays, which clips of it can play, and how loud.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "menu/saved_state.h"
#include "player/player_fixture.h"

namespace sf::test {
namespace {

// Calls FootStepPlay directly and reads the result from the engine's sound events instead of
// walking the player. The scene name and the stored Level3 key decide which set a level starts
// with, so both are settled before loadRoom. The event log keeps growing over the cases of a test,
// so a case that needs only its own sounds has to cut off the earlier ones.
class PlayerFootstepsTest : public PlayerFixture {
  protected:
    // The clips played as one-shots on the player's own source, in order.
    std::vector<nlohmann::json> footstepsHeard() const {
        // Parses the whole log on each call and keeps one-shots of the Player object, which leaves
        // out other sources such as Breath.
        std::vector<nlohmann::json> out;
        for (const auto& line : eventsOf("sound_played")) {
            auto e = nlohmann::json::parse(line);
            if (e.value("object", "") == "Player" && e.value("kind", "") == "one_shot")
                out.push_back(e);
        }
        return out;
    }
    // Repeats collapse in the set, so this tells which clips played but not how often.
    std::set<std::string> clipsOf(const std::vector<nlohmann::json>& heard) const {
        std::set<std::string> out;
        for (const auto& e : heard)
            out.insert(e.value("clip", ""));
        return out;
    }
};

enum class Powers { None, Invisible, InvisibleThenVisible };

struct FootstepCase {
    const char* name;
    const char* footSteps;
    const char* footSteps2;
    // The forest intro walks on the second set, other levels on the first.
    const char* scene;
    // The invisibility power silences the steps at its start and restores them at its end.
    Powers powers;
    // Every clip that must be heard at least once, with no others allowed; empty means that no
    // step makes a sound.
    std::set<std::string> heard;
};

TEST_F(PlayerFootstepsTest, PlaysAnyClipOfTheChosenSetButTheFirst) {
    const char* three = R"(["a0", "a1", "a2"])";
    const char* threeMore = R"(["b0", "b1", "b2"])";
    const std::vector<FootstepCase> cases = {
        {"first set", three, threeMore, "Level1", Powers::None, {"a1", "a2"}},
        {"second set", three, threeMore, "ForestLevel", Powers::None, {"b1", "b2"}},
        {"silenced", three, threeMore, "ForestLevel", Powers::Invisible, {}},
        {"silenced and restored",
         three,
         threeMore,
         "ForestLevel",
         Powers::InvisibleThenVisible,
         {"a1", "a2"}},
        {"two clips", R"(["a0", "a1"])", "[]", "Level1", Powers::None, {"a1"}},
        // A set too short to have a clip after the first stays silent.
        {"one clip", R"(["a0"])", "[]", "Level1", Powers::None, {}},
        {"no clips", "[]", "[]", "Level1", Powers::None, {}},
        {"one clip, second set", three, R"(["b0"])", "ForestLevel", Powers::None, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        playerFields["footSteps"] = c.footSteps;
        playerFields["footSteps2"] = c.footSteps2;
        loadRoom(c.scene);
        step();
        // Runs after the level has chosen its set. AudioCheck1 silences the steps and AudioCheck2
        // brings them back on the first set, so the restored ForestLevel case hears a1 and a2
        // although that level starts on the second set.
        if (c.powers != Powers::None)
            player().motor.AudioCheck1();
        if (c.powers == Powers::InvisibleThenVisible)
            player().motor.AudioCheck2();
        // Counts the steps already logged by earlier cases, so that they can be erased from the
        // front below.
        const std::size_t before = footstepsHeard().size();
        constexpr int kSteps = 40;
        for (int i = 0; i < kSteps; ++i)
            player().motor.FootStepPlay();
        auto heard = footstepsHeard();
        heard.erase(heard.begin(), heard.begin() + static_cast<long>(before));
        // A set with a playable clip must give exactly one sound per call, 40 in all.
        EXPECT_EQ(heard.size(), c.heard.empty() ? 0u : std::size_t{kSteps});
        // 40 calls are enough for both clips of a three-clip set to turn up: an even pick would
        // miss one of them about twice in 2^40 runs.
        EXPECT_EQ(clipsOf(heard), c.heard);
    }
}

// Walking at 3 gives 3 / 6 = 0.5. Crouching lowers the speed to 1, so the next step plays at 1 /
// 6. The default of -1 makes an event without a volume fail.
TEST_F(PlayerFootstepsTest, StepsAreAsLoudAsTheSpeedOverSix) {
    playerFields["footSteps"] = R"(["a0", "a1"])";
    playerFields["walkSpeed"] = "3";
    loadRoom();
    step();
    player().motor.FootStepPlay();
    ASSERT_EQ(footstepsHeard().size(), 1u);
    EXPECT_NEAR(footstepsHeard()[0].value("volume", -1.0), 0.5, 1e-5);
    press("Crouch");
    player().motor.FootStepPlay();
    EXPECT_NEAR(footstepsHeard()[1].value("volume", -1.0), 1.0 / 6.0, 1e-5);
}

struct StartSetCase {
    const char* scene;
    bool finale;
    // The value footStepSet returns after the first step: 7 only for ForestLevel without the
    // finale key, 1 otherwise.
    int set;
};

TEST_F(PlayerFootstepsTest, TheForestPicksItsSetByIntroOrFinale) {
    const std::vector<StartSetCase> cases = {
        {"ForestLevel", false, 7},
        {"ForestLevel", true, 1},
        {"Level2", false, 1},
        {"Level2", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.finale ? ", finale" : ", intro"));
        // Preferences outlive a scene load, so the key is set or deleted in every case; otherwise
        // the finale of one case would carry over into the next.
        if (c.finale)
            engine().prefs().setInt(keys::Level3, 1);
        else
            engine().prefs().deleteKey(keys::Level3);
        loadRoom(c.scene);
        step();
        EXPECT_EQ(player().motor.footStepSet(), c.set);
    }
}

}  // namespace
}  // namespace sf::test
