// The effects of picture papers: each paper undoes the lasting effect of the one
// before, random papers record the kind they drew, and monster effects reach every
// monster of the list.

#include <gtest/gtest.h>

#include <vector>

#include "level_fixture.h"
#include "platform/random.h"

namespace sf::test {
namespace {

// Papers are read by calling SetEffect() directly, and the result is looked up on the player's
// motor, on both monsters and in currentEffect(). Apart from the fixture's own SetUp(), no frames
// are run, so the monsters' brains can't change a flag between a paper and its check. Loops call
// SetUp() again to begin each case on a fresh level. The random test foretells every draw from a
// copy of the engine's generator, which ties it to the order in which the controller lists its
// kinds.
class PictureEffectsTest : public LevelFixture {
  protected:
    void SetUp() override {
        loadLevel("Level1");
        step();
    }
    void read(effectType type) { level().SetEffect(type); }
    bool everyMonster(bool Enemy::*flag) { return monster(0).*flag && monster(1).*flag; }
    // Not the opposite of everyMonster(): with the flag set on just one monster both return false.
    // Tests that check the two together therefore catch an effect that reached only part of the
    // list.
    bool noMonster(bool Enemy::*flag) { return !(monster(0).*flag) && !(monster(1).*flag); }
};

// The flags in the table are those expected after the last paper. In "stamina twice" the second
// paper first undoes the effect and then applies it again, so it must end up on.
TEST_F(PictureEffectsTest, ALastingEffectEndsWithTheNextPaper) {
    struct Case {
        const char* what;
        std::vector<effectType> papers;
        bool unlimitedStamina;
        bool alwaysSeePlayer;
    };
    const Case cases[] = {
        {"a plain paper after stamina",
         {effectType::UnlimitedStamina, effectType::Null},
         false,
         false},
        {"stamina twice",
         {effectType::UnlimitedStamina, effectType::UnlimitedStamina},
         true,
         false},
        {"a call after stamina",
         {effectType::UnlimitedStamina, effectType::EnemyCall},
         false,
         false},
        {"sight twice",
         {effectType::EnemyAlwaysSeePlayer, effectType::EnemyAlwaysSeePlayer},
         false,
         true},
        {"stamina after sight",
         {effectType::EnemyAlwaysSeePlayer, effectType::UnlimitedStamina},
         true,
         false},
        {"a pill after sight",
         {effectType::EnemyAlwaysSeePlayer, effectType::AddEyePills},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (effectType paper : c.papers)
            read(paper);
        EXPECT_EQ(level().currentEffect(), c.papers.back());
        EXPECT_EQ(player().motor.m_unlimitedStamina, c.unlimitedStamina);
        EXPECT_EQ(everyMonster(&Enemy::alwaysSeePlayer), c.alwaysSeePlayer);
        EXPECT_EQ(noMonster(&Enemy::alwaysSeePlayer), !c.alwaysSeePlayer);
    }
}

TEST_F(PictureEffectsTest, EndingSightResetsEveryPatrolButNotAChase) {
    // A position away from the origin, so that a last seen point of zero further down can only
    // come from the reset.
    object("Player")->transform().setPosition({2, 1, 3});
    read(effectType::EnemyCall);
    read(effectType::EnemyAlwaysSeePlayer);
    // Undoing a call leaves the searches it started.
    ASSERT_TRUE(everyMonster(&Enemy::searchPlayer));
    // Monster 1 is now chasing. Ending the sight effect clears its search, waypoint and last seen
    // point like those of monster 0, but must leave this flag alone.
    monster(1).seePlayer = true;
    read(effectType::Null);
    EXPECT_TRUE(noMonster(&Enemy::alwaysSeePlayer));
    EXPECT_TRUE(noMonster(&Enemy::searchPlayer));
    for (int i : {0, 1}) {
        EXPECT_EQ(monster(i).wayPointId(), Enemy::kNoWayPoint);
        EXPECT_EQ(monster(i).lastSeenPoint(), Vec3::zero());
    }
    EXPECT_TRUE(monster(1).seePlayer);
}

TEST_F(PictureEffectsTest, ACallSendsEveryMonsterThatIsNotChasingToWhereThePlayerStood) {
    const Vec3 stood{3, 1, -2};
    object("Player")->transform().setPosition(stood);
    // A monster that already sees the player is passed over by the call, so its last seen point
    // stays at zero.
    monster(1).seePlayer = true;
    read(effectType::EnemyCall);
    // The player moves after the call; the monsters must keep the place stored at the time of the
    // call and not follow the new one.
    object("Player")->transform().setPosition({-4, 1, 6});
    EXPECT_TRUE(monster(0).searchPlayer);
    EXPECT_EQ(monster(0).lastSeenPoint(), stood);
    EXPECT_FALSE(monster(1).searchPlayer);
    EXPECT_EQ(monster(1).lastSeenPoint(), Vec3::zero());
}

TEST_F(PictureEffectsTest, WithoutMonstersTheDrawnKindIsStillRecorded) {
    // Empties only the controller's list. Both monster objects remain in the scene, so the test
    // can still check that neither was touched.
    level().enemy.clear();
    read(effectType::RandomBad);
    const effectType drawn = level().currentEffect();
    EXPECT_TRUE(drawn == effectType::EnemyAlwaysSeePlayer || drawn == effectType::EnemyCall);
    EXPECT_TRUE(noMonster(&Enemy::alwaysSeePlayer));
    EXPECT_TRUE(noMonster(&Enemy::searchPlayer));
}

TEST_F(PictureEffectsTest, ARandomPaperAppliesAndRecordsTheKindItDrew) {
    struct Case {
        effectType paper;
        // The order matters: the drawn number is used as an index into this list, so it has to
        // match the controller's own order.
        std::vector<effectType> kinds;
    };
    const Case cases[] = {
        {effectType::Random,
         {effectType::AddEyePills, effectType::EnemyAlwaysSeePlayer, effectType::EnemyCall,
          effectType::UnlimitedStamina}},
        {effectType::RandomBad, {effectType::EnemyAlwaysSeePlayer, effectType::EnemyCall}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.paper));
        SetUp();
        std::vector<bool> seen(c.kinds.size(), false);
        // 64 draws make it very unlikely that a kind never comes up: with four equally likely
        // kinds, about 1 in 100 million for each.
        for (int i = 0; i < 64; ++i) {
            // A copy, so drawing from it leaves the engine's generator where it was and the
            // controller then draws the same number.
            Random preview = engine().random();
            const int k = preview.range(0, static_cast<int>(c.kinds.size()));
            const effectType expected = c.kinds[k];
            seen[k] = true;
            // A new place for each draw, so a last seen point left by an earlier call can't pass
            // for this one. Even at draw 0 the height of 1 sets it apart from zero.
            const Vec3 stood{static_cast<float>(i), 1, 0};
            object("Player")->transform().setPosition(stood);
            // Undoing a call leaves its searches running, so they are cleared by hand; otherwise a
            // search from an earlier draw would fail the check for this one.
            for (int m : {0, 1})
                monster(m).ResetPatrol();
            // Pills pile up over the draws, so only the difference counts: 1 for a pill paper, 0
            // for the other kinds.
            const int pillsBefore = level().m_eyesCount;

            read(c.paper);
            // The recorded kind is the one drawn, never Random or RandomBad itself, since it tells
            // the next paper what to undo.
            ASSERT_EQ(level().currentEffect(), expected) << "draw " << i;
            EXPECT_EQ(level().m_eyesCount - pillsBefore, expected == effectType::AddEyePills);
            EXPECT_EQ(player().motor.m_unlimitedStamina, expected == effectType::UnlimitedStamina);
            EXPECT_EQ(everyMonster(&Enemy::alwaysSeePlayer),
                      expected == effectType::EnemyAlwaysSeePlayer);
            EXPECT_EQ(everyMonster(&Enemy::searchPlayer), expected == effectType::EnemyCall);
            if (expected == effectType::EnemyCall) {
                EXPECT_EQ(monster(0).lastSeenPoint(), stood);
            }
        }
        for (std::size_t k = 0; k < seen.size(); ++k)
            EXPECT_TRUE(seen[k]) << "kind " << k << " never drawn";
    }
}

}  // namespace
}  // namespace sf::test
