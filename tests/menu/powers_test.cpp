// The three timed powers of a level: spending a charge, what each does to the
// monsters and the player for ten seconds of scaled time, the tints and countdowns.

#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/outline.h"

namespace sf::test {
namespace {

// Presses the power buttons of a level and checks monsters, player, tints, labels and stored
// charges as time passes. Charges are preferences and have to be written before loadOverlayLevel,
// which brings them into the overlay. Tests about duration note now() at the first press, and
// stepUntil then moves to a given number of seconds after that moment.
class PowersTest : public OverlayFixture {
  protected:
    void press(const std::string& button) { overlay().LevelAc(button); }
    // An object without an Outline counts as not outlined, just like one whose Outline is off. The
    // path must name an existing object.
    bool outlined(const std::string& path) {
        const Outline* o = object(path)->getComponent<Outline>();
        return o && o->isOn();
    }
};

TEST_F(PowersTest, WithoutChargesAPowerOpensTheStore) {
    loadOverlayLevel("Level2");
    for (const char* power : {"Instinct", "EnemyStop", "Invisibility"}) {
        // Hidden before every press, so a store opened by the previous power cannot pass for this
        // one's.
        hide(Handle<GameObject>(object("OverlayUi/Store")));
        press(power);
        EXPECT_TRUE(shown("OverlayUi/Store")) << power;
    }
    EXPECT_FALSE(overlay().instinctActive());
    EXPECT_FALSE(shown("OverlayUi/Time1"));
    EXPECT_FLOAT_EQ(agentSpeed(1), Enemy::kPatrolSpeed);
    // A refused press must not create the key either, not even with a zero.
    EXPECT_FALSE(prefs().hasKey(keys::InstinctSave));
}

// Of two charges the first press spends one. The second comes while the power still runs, so the
// static value, the preference and both labels stay at 1 and do not fall to 0.
TEST_F(PowersTest, ASecondPressWhileActiveSpendsNothing) {
    prefs().setInt(keys::InstinctSave, 2);
    loadOverlayLevel("Level2");
    EXPECT_EQ(text("OverlayUi/Store/InstinctCount"), "2");
    click("OverlayUi/Menu/SpecialPower");
    EXPECT_TRUE(shown("OverlayUi/Powers"));
    click("OverlayUi/Menu/Instinct");
    EXPECT_FALSE(shown("OverlayUi/Powers"));
    EXPECT_FALSE(overlay().powerPanelOpen());
    step(8);
    press("Instinct");
    EXPECT_EQ(OnClick::InstinctVisionMode.get(engine()), 1);
    EXPECT_EQ(prefs().getInt(keys::InstinctSave), 1);
    EXPECT_EQ(text("OverlayUi/Powers/InstinctCount"), "1");
    EXPECT_EQ(text("OverlayUi/Store/InstinctCount"), "1");
}

TEST_F(PowersTest, TheTintShownLastStaysUntilItsPowerEnds) {
    prefs().setInt(keys::InstinctSave, 1);
    prefs().setInt(keys::InvisibilitySave, 1);
    loadOverlayLevel("Level2");
    const double start = now();
    press("Invisibility");
    EXPECT_TRUE(shown("OverlayUi/InvisibilityTint"));
    // Invisibility runs from 0 to 10 seconds and Instinct from 3 to 13. At 10 the end of
    // Invisibility must leave the other power's tint alone, and at 13 no earlier tint may return.
    stepUntil(start, 3);
    press("Instinct");
    EXPECT_TRUE(shown("OverlayUi/InstinctTint"));
    EXPECT_FALSE(shown("OverlayUi/InvisibilityTint"));
    stepUntil(start, 10);
    EXPECT_FALSE(overlay().invisibilityActive());
    EXPECT_TRUE(shown("OverlayUi/InstinctTint"));
    EXPECT_FALSE(shown("OverlayUi/InvisibilityTint"));
    stepUntil(start, 13);
    EXPECT_FALSE(overlay().instinctActive());
    EXPECT_FALSE(shown("OverlayUi/InstinctTint"));
    EXPECT_FALSE(shown("OverlayUi/InvisibilityTint"));
}

TEST_F(PowersTest, TheCountdownShowsWholeSecondsTowardZero) {
    prefs().setInt(keys::EnemyStopSave, 1);
    loadOverlayLevel("Level2");
    const double start = now();
    press("EnemyStop");
    EXPECT_TRUE(shown("OverlayUi/Time2"));
    step();
    // After one step slightly less than ten seconds remain and the label shows 9; at 9.5 the
    // remaining half second shows 0. The fraction is cut off, where rounding up would give 10 and
    // 1.
    EXPECT_EQ(text("OverlayUi/Time2/Label"), "remaining:9");
    stepUntil(start, 9.5);
    EXPECT_EQ(text("OverlayUi/Time2/Label"), "remaining:0");
    stepUntil(start, 10);
    EXPECT_FALSE(shown("OverlayUi/Time2"));
}

TEST_F(PowersTest, EnemyStopAndInvisibilityChangeTheMonstersAndThePlayerForTenSeconds) {
    prefs().setInt(keys::EnemyStopSave, 1);
    prefs().setInt(keys::InvisibilitySave, 1);
    loadOverlayLevel("Level2");
    const double start = now();
    press("EnemyStop");
    press("Invisibility");
    for (int i : {1, 2}) {
        EXPECT_FLOAT_EQ(agentSpeed(i), 0) << i;
        EXPECT_FLOAT_EQ(beast(i).seeDistance, 0) << i;
        EXPECT_FLOAT_EQ(beast(i).closeDistance, 0) << i;
    }
    EXPECT_EQ(player().motor.footStepSet(), 0);
    // Just short of the end: a power that stops early fails here, one that stops late fails at 10.
    stepUntil(start, 9.8);
    EXPECT_FLOAT_EQ(agentSpeed(1), 0);
    stepUntil(start, 10);
    for (int i : {1, 2}) {
        EXPECT_FLOAT_EQ(agentSpeed(i), Enemy::kPatrolSpeed) << i;
        // What they had before does not come back: the power gives fixed values.
        EXPECT_FLOAT_EQ(beast(i).seeDistance, 20) << i;
        EXPECT_FLOAT_EQ(beast(i).closeDistance, 5) << i;
    }
    EXPECT_EQ(player().motor.footStepSet(), 1);
}

TEST_F(PowersTest, InstinctVisionOutlinesTheSecondMonsterOutsideLevel1Only) {
    struct Case {
        const char* scene;
        bool second;
    };
    for (const Case c : {Case{"Level1", false}, Case{"Level3", true}}) {
        SCOPED_TRACE(c.scene);
        // Stored again for each scene, since the press in the previous one spent the only charge.
        prefs().setInt(keys::InstinctSave, 1);
        loadOverlayLevel(c.scene);
        const double start = now();
        press("Instinct");
        EXPECT_TRUE(outlined("Beast1"));
        EXPECT_EQ(outlined("Beast2"), c.second);
        stepUntil(start, 10);
        EXPECT_FALSE(outlined("Beast1"));
        EXPECT_FALSE(outlined("Beast2"));
        engine().scenes().loadScene("Menu");
        step();
    }
}

TEST_F(PowersTest, AMonsterReferenceThatIsNotSetIsSkipped) {
    prefs().setInt(keys::EnemyStopSave, 1);
    prefs().setInt(keys::InvisibilitySave, 1);
    prefs().setInt(keys::InstinctSave, 1);
    // Only Enemy1 is given, so the second reference stays unset although Beast2 still stands in
    // the scene and can be checked.
    loadOverlayLevel("Level2", R"(, "Enemy1": "Beast1")");
    const double start = now();
    press("EnemyStop");
    press("Invisibility");
    press("Instinct");
    EXPECT_FLOAT_EQ(agentSpeed(1), 0);
    EXPECT_FLOAT_EQ(agentSpeed(2), Enemy::kPatrolSpeed);
    EXPECT_TRUE(outlined("Beast1"));
    EXPECT_FALSE(outlined("Beast2"));
    // Running to the end shows that ending the powers copes with the unset reference too, not just
    // starting them.
    stepUntil(start, 10);
    EXPECT_FLOAT_EQ(agentSpeed(1), Enemy::kPatrolSpeed);
    EXPECT_FALSE(overlay().invisibilityActive());
}

}  // namespace
}  // namespace sf::test
