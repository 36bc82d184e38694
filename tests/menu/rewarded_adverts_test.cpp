// The rewarded advert as the menu overlay uses it: pending grants paid only by a
// completed advert, the ad-removal markers, the continue advert, the failure lines,
// the paced reloads after failures, and declining the continue.

#include <gtest/gtest.h>

#include "menu_fixture.h"

namespace sf::test {
namespace {

class RewardedMenuTest : public MenuFixture {
  protected:
    // The menu started and its rewarded advert loaded.
    void startMenu() {
        load("Menu");
        frames(3);
    }
    void watch(const std::string& button) {
        click("Canvas/Store/" + button);
        frames(2);
    }
    void openStore() { overlay().LevelAc("StoreButton"); }
    // Frame numbers of the rewarded load requests so far.
    std::vector<int> loadFrames() {
        std::vector<int> out;
        for (const std::string& l : eventsOf("ad_call"))
            if (l.find(R"("call":"load")") != std::string::npos)
                out.push_back(std::stoi(l.substr(l.find(R"("frame":)") + 8)));
        return out;
    }
};

TEST_F(RewardedMenuTest, ACompletedAdvertPaysEveryPendingGrant) {
    writeAdSettings(R"({"script": {"show": [{"outcome": "skipped"}, {"outcome": "completed"}]}})");
    startMenu();
    openStore();
    watch("WatchInstinct");
    EXPECT_EQ(OnClick::InstinctVisionMode.get(engine()), 0);
    EXPECT_EQ(text("Canvas/Store/InstinctCount"), "0");
    watch("WatchEnemyStop");
    EXPECT_EQ(OnClick::InstinctVisionMode.get(engine()), 1);
    EXPECT_EQ(OnClick::EnemyStop.get(engine()), 1);
    EXPECT_EQ(prefs().getInt(keys::InstinctSave), 1);
    EXPECT_EQ(prefs().getInt(keys::EnemyStopSave), 1);
    EXPECT_EQ(text("Canvas/Store/InstinctCount"), "1");
    EXPECT_EQ(text("Canvas/Store/EnemyStopCount"), "1");
    // Paid grants are cleared: the next completed advert pays only its own.
    watch("WatchInvisibility");
    EXPECT_EQ(OnClick::InstinctVisionMode.get(engine()), 1);
    EXPECT_EQ(OnClick::InvisibilityAndSilence.get(engine()), 1);
}

TEST_F(RewardedMenuTest, AnUndeterminedEndShowsTheFailurePanelAndPaysNothing) {
    writeAdSettings(R"({"script": {"show": [{"outcome": "undetermined"}]}})");
    startMenu();
    openStore();
    watch("WatchInvisibility");
    EXPECT_TRUE(shown("Canvas/RewardedFailed"));
    EXPECT_EQ(OnClick::InvisibilityAndSilence.get(engine()), 0);
    EXPECT_FALSE(prefs().hasKey(keys::InvisibilitySave));
}

TEST_F(RewardedMenuTest, TwoRemoveAdsAdvertsRemoveAdvertsForGood) {
    startMenu();
    openStore();
    EXPECT_TRUE(shown("Canvas/Store/Remove2"));
    watch("WatchRemoveAds");
    EXPECT_EQ(prefs().getInt(keys::RemovedAds1), 1);
    EXPECT_FALSE(prefs().hasKey(keys::RemovedAds));
    EXPECT_TRUE(shown("Canvas/Store/Remove1"));
    EXPECT_FALSE(shown("Canvas/Store/Remove2"));
    watch("WatchRemoveAds");
    EXPECT_EQ(prefs().getInt(keys::RemovedAds), 1);
    EXPECT_TRUE(shown("Canvas/Store/Removed"));
    EXPECT_FALSE(shown("Canvas/Store/Remove1"));
    const std::size_t writes = eventsOf("pref_set").size();
    watch("WatchRemoveAds");
    EXPECT_EQ(eventsOf("pref_set").size(), writes);
}

TEST_F(RewardedMenuTest, EachFailureLogsItsLine) {
    writeAdSettings(R"({"script": {
        "initialize": [{"outcome": "failed", "error": "INTERNAL_ERROR", "message": "down"},
                       {"outcome": "completed"}],
        "load": [{"outcome": "failed", "error": "NO_FILL", "message": "empty"}],
        "show": [{"outcome": "failed", "error": "NOT_READY", "message": "not yet"}]}})");
    startMenu();
    EXPECT_EQ(consoleLines("Nexa Ads"),
              (std::vector<std::string>{"Nexa Ads Initialize edilemedi: INTERNAL_ERROR - down"}));
    // A failed initialisation is not retried; a new start initialises again.
    EXPECT_TRUE(consoleLines("Reklam").empty());
    engine().scenes().loadScene("Menu");
    frames(4);
    EXPECT_EQ(consoleLines("Reklam yuklenemedi"),
              (std::vector<std::string>{"Reklam yuklenemedi: Android_Rewarded - NO_FILL - empty"}));
    overlay().LevelAc("WatchInstinct");
    frames(1);
    const auto shows = consoleLines("Reklam g");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_NE(shows[0].find("Android_Rewarded - NOT_READY - not yet"), std::string::npos)
        << shows[0];
}

TEST_F(RewardedMenuTest, AServiceThatAlwaysFailsIsAskedAgainWithGrowingGaps) {
    std::string failures;
    for (int i = 0; i < 8; ++i)
        failures += std::string(i ? "," : "") + R"({"outcome": "failed", "error": "NO_FILL"})";
    writeAdSettings(R"({"script": {"load": [)" + failures + "]}}");
    load("Menu");
    // Paused: real time still counts.
    engine().time().setTimeScale(0);
    frames(4 * 40, 0.25f);
    const auto at = loadFrames();
    ASSERT_GE(at.size(), 6u);
    // Frames of a quarter second: waits of 1, 2, 4, 8 and 16 s after each failure,
    // which is answered on the frame after its request.
    const std::vector<int> gaps = {1 + 4, 1 + 8, 1 + 16, 1 + 32, 1 + 64};
    for (std::size_t i = 0; i < gaps.size(); ++i)
        EXPECT_EQ(at[i + 1] - at[i], gaps[i]) << "gap " << i;
}

TEST_F(RewardedMenuTest, ASuccessfulLoadStartsThePaceOver) {
    writeAdSettings(R"({"script": {"load": [
        {"outcome": "failed", "error": "TIMEOUT"}, {"outcome": "failed", "error": "TIMEOUT"},
        {"outcome": "completed"}, {"outcome": "failed", "error": "TIMEOUT"}]}})");
    load("Menu");
    frames(40, 0.25f);
    // The completed show asks for a new advert, which fails: the wait is 1 s again.
    overlay().LevelAc("WatchInstinct");
    frames(20, 0.25f);
    const auto at = loadFrames();
    ASSERT_EQ(at.size(), 5u);
    EXPECT_EQ(at[4] - at[3], 1 + 4);
}

class RewardedLevelTest : public OverlayFixture {};

TEST_F(RewardedLevelTest, TheContinueAdvertRestoresOneHealthAndReloadsTheFurthestIndoorLevel) {
    // The first show is the level's own interstitial at its start.
    writeAdSettings(R"({"script": {"show": [{"outcome": "completed"}, {"outcome": "skipped"},
                                            {"outcome": "completed"}]}})");
    prefs().setInt(keys::Level1, 1);
    prefs().setInt(keys::Level2, 1);
    loadOverlayLevel("Level2");
    step(2);
    click("OverlayUi/Menu/Yes");
    step(2);
    EXPECT_FALSE(prefs().hasKey(keys::AddedHealth));
    EXPECT_EQ(sceneName(), "Level2");
    const std::size_t loads = eventsOf("scene_loaded").size();
    click("OverlayUi/Menu/Yes");
    step(2);
    EXPECT_EQ(prefs().getInt(keys::HealthSave), 1);
    EXPECT_EQ(prefs().getInt(keys::AddedHealth), 1);
    ASSERT_EQ(eventsOf("scene_loaded").size(), loads + 1);
    EXPECT_NE(eventsOf("scene_loaded").back().find(R"("scene":"Level2")"), std::string::npos);
}

TEST_F(RewardedLevelTest, AnInLevelAdvertUpdatesEveryCountLabel) {
    prefs().setInt(keys::EnemyStopSave, 2);
    loadOverlayLevel("Level3");
    step(2);
    overlay().LevelAc("WatchEnemyStop");
    step(2);
    EXPECT_EQ(text("OverlayUi/Powers/EnemyStopCount"), "3");
    EXPECT_EQ(text("OverlayUi/Store/EnemyStopCount"), "3");
}

TEST_F(RewardedLevelTest, DecliningTheContinueEndsTheRunAndReturnsToTheMenuFourSecondsLater) {
    prefs().setInt(keys::Level1, 1);
    prefs().setInt(keys::Level3, 1);
    prefs().setInt(keys::HealthSave, 0);
    loadOverlayLevel("Level3");
    show(Handle<GameObject>(object("OverlayUi/ContinueOffer")));
    engine().time().setTimeScale(0);
    click("OverlayUi/Menu/No");
    for (std::string_view key : keys::runProgress)
        EXPECT_FALSE(prefs().hasKey(key)) << key;
    EXPECT_TRUE(shown("OverlayUi/YouDied"));
    EXPECT_FALSE(shown("OverlayUi/ContinueOffer"));
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 0.1f);
    // Frames of an eighth of a real second: 32 make four seconds.
    step(30);
    EXPECT_EQ(sceneName(), "Level3");
    step(3);
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_FLOAT_EQ(engine().time().timeScale(), 1);
}

}  // namespace
}  // namespace sf::test
