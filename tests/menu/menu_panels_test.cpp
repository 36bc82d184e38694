// The main menu's start and its buttons: what a fresh install, a run in progress and
// a finished game show, the new game and its confirmation, the control scheme, the
// developer page and the exact button names.

#include <gtest/gtest.h>

#include "menu_fixture.h"

namespace sf::test {
namespace {

// Checks the main menu by its visible objects, label text, preference keys, console lines, logged
// events and active scene. A test stores its preferences first, because the menu settles its
// opening state from them during startMenu. It then presses buttons, either by clicking an object
// path or by handing a button name straight to the overlay's LevelAc. Scene changes are asserted
// only after one more frame.
class MenuPanelsTest : public MenuFixture {
  protected:
    // Preferences that shape the opening state must be written before this call, since one frame
    // after the load the menu has already acted on them.
    void startMenu() {
        load("Menu");
        frames(1);
    }
    // Asks whether the lookup finds an object at all, whereas shown() asks whether it is visible.
    bool gone(const std::string& path) { return object(path) == nullptr; }
};

// Nothing is stored beforehand, so the Finger value of 1 has to come from the menu itself.
TEST_F(MenuPanelsTest, AFreshInstallWithdrawsContinueAndChoosesTheFinger) {
    startMenu();
    EXPECT_EQ(prefs().getInt(keys::Finger), 1);
    EXPECT_TRUE(shown("Canvas/Options/FingerMark"));
    EXPECT_FALSE(shown("Canvas/Options/JoystickMark"));
    EXPECT_TRUE(shown("Canvas/Menu/ContinueOff"));
    EXPECT_TRUE(gone("Canvas/Menu/Continue"));
    EXPECT_TRUE(shown("Canvas/Store/Remove2"));
    // The labels must read "0" although no charge was ever stored.
    for (const char* label : {"InstinctCount", "EnemyStopCount", "InvisibilityCount"})
        EXPECT_EQ(text("Canvas/Store/" + std::string(label)), "0") << label;
    EXPECT_EQ(engine().time().sleepTimeout(), -1);
    EXPECT_EQ(eventsOf("ad_call").size(), 1u);
}

// Level1 together with HealthSave 2 makes a run that can go on. RemovedAds1 makes the store show
// Remove1 in place of Remove2.
TEST_F(MenuPanelsTest, ARunInProgressKeepsContinueAndTheStoreShowsTheCharges) {
    prefs().setInt(keys::Level1, 1);
    prefs().setInt(keys::HealthSave, 2);
    prefs().setInt(keys::Joystick, 1);
    prefs().setInt(keys::InstinctSave, 3);
    prefs().setInt(keys::RemovedAds1, 1);
    startMenu();
    EXPECT_FALSE(gone("Canvas/Menu/Continue"));
    EXPECT_FALSE(shown("Canvas/Menu/ContinueOff"));
    EXPECT_TRUE(shown("Canvas/Options/JoystickMark"));
    // A stored Joystick choice keeps the menu from adding the Finger default it writes on a fresh
    // install.
    EXPECT_FALSE(prefs().hasKey(keys::Finger));
    EXPECT_EQ(text("Canvas/Store/InstinctCount"), "3");
    EXPECT_EQ(OnClick::InstinctVisionMode.get(engine()), 3);
    EXPECT_TRUE(shown("Canvas/Store/Remove1"));
    EXPECT_FALSE(shown("Canvas/Store/Remove2"));
    click("Canvas/Menu/Continue");
    frames(1);
    EXPECT_EQ(sceneName(), "LoadingScene");
}

// The level flags alone do not keep a run alive: with HealthSave at 0 the start deletes them,
// where the test above keeps Continue with HealthSave at 2.
TEST_F(MenuPanelsTest, AnUnansweredContinueOfferEndsTheRunAtTheNextMenu) {
    prefs().setInt(keys::Level1, 1);
    prefs().setInt(keys::Level2, 1);
    prefs().setInt(keys::HealthSave, 0);
    startMenu();
    EXPECT_TRUE(gone("Canvas/Menu/Continue"));
    EXPECT_FALSE(prefs().hasKey(keys::Level1));
    EXPECT_FALSE(prefs().hasKey(keys::Level2));
}

// Level1 and HealthSave 2 would normally keep Continue, so this also shows that GameFinished takes
// precedence over a run in progress.
TEST_F(MenuPanelsTest, AFinishedGameShowsTheCreditsAndEndsTheRun) {
    prefs().setInt(keys::GameFinished, 1);
    prefs().setInt(keys::Level1, 1);
    prefs().setInt(keys::HealthSave, 2);
    prefs().setInt(keys::ForestLevel, 1);
    prefs().setInt(keys::EnemyStopSave, 2);
    startMenu();
    EXPECT_TRUE(shown("Canvas/CreditsFinished"));
    EXPECT_TRUE(shown("Canvas/CreditsFinishBack"));
    EXPECT_FALSE(shown("Canvas/Menu"));
    EXPECT_TRUE(gone("Canvas/Menu/Continue"));
    for (std::string_view key : keys::runProgress)
        EXPECT_FALSE(prefs().hasKey(key)) << key;
    // GameFinished is not among the runProgress keys and needs its own check. If it stayed, the
    // next start would show the credits again.
    EXPECT_FALSE(prefs().hasKey(keys::GameFinished));
    // Charges belong to the player and not to the run, so the 2 stored above survives.
    EXPECT_EQ(prefs().getInt(keys::EnemyStopSave), 2);
}

TEST_F(MenuPanelsTest, ANewGameAfterTheFinishedCreditsRestartsTheForestOnce) {
    prefs().setInt(keys::GameFinished, 1);
    startMenu();
    // Canvas/Menu is hidden while the credits show, so this press has to come before NewGame.
    click("Canvas/CreditsFinishBack");
    EXPECT_TRUE(shown("Canvas/Menu"));
    EXPECT_FALSE(shown("Canvas/CreditsFinished"));
    click("Canvas/Menu/NewGame");
    // The start has already deleted GameFinished, so the menu must remember the finish by other
    // means until NewGame is pressed.
    EXPECT_EQ(prefs().getInt(keys::ForestLevelRestart), 1);
    EXPECT_EQ(consoleLines("level 1 tekrar yuklenecek").size(), 1u);
    frames(1);
    EXPECT_EQ(sceneName(), "LoadingScene");
}

TEST_F(MenuPanelsTest, ANewGameWithoutARunGoesStraightToTheLoadingScene) {
    startMenu();
    click("Canvas/Menu/NewGame");
    EXPECT_FALSE(prefs().hasKey(keys::ForestLevelRestart));
    // The searched word is part of the restart message expected in the test above, so an empty
    // result rules that message out.
    EXPECT_TRUE(consoleLines("tekrar").empty());
    frames(1);
    EXPECT_EQ(sceneName(), "LoadingScene");
}

TEST_F(MenuPanelsTest, ANewGameDuringARunAsksFirst) {
    prefs().setInt(keys::Level1, 1);
    prefs().setInt(keys::Level2, 1);
    prefs().setInt(keys::HealthSave, 2);
    startMenu();
    click("Canvas/Menu/NewGame");
    // This frame gives a scene change time to happen; without it the Menu check could pass even if
    // NewGame had already started loading.
    frames(1);
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_TRUE(shown("Canvas/AreYouSure"));
    EXPECT_FALSE(shown("Canvas/Menu"));
    click("Canvas/AreYouSure/No");
    EXPECT_TRUE(shown("Canvas/Menu"));
    EXPECT_EQ(prefs().getInt(keys::Level2), 1);

    click("Canvas/Menu/NewGame");
    click("Canvas/AreYouSure/Yes");
    // Checked before the next frame: the loading scene picks its stage from these flags, so they
    // must be gone by the time it runs.
    for (std::string_view key : keys::runProgress)
        EXPECT_FALSE(prefs().hasKey(key)) << key;
    frames(1);
    EXPECT_EQ(sceneName(), "LoadingScene");
}

// Choosing a scheme writes its key as 1 and deletes the other. Joystick is pressed first because
// the start has already chosen Finger, so both presses make a real change.
TEST_F(MenuPanelsTest, TheControlSchemeButtonsSwapTheirKeysAndMarkers) {
    startMenu();
    click("Canvas/Menu/OptionsButton");
    EXPECT_TRUE(shown("Canvas/Options"));
    click("Canvas/Options/Joystick");
    EXPECT_EQ(prefs().getInt(keys::Joystick), 1);
    EXPECT_FALSE(prefs().hasKey(keys::Finger));
    EXPECT_TRUE(shown("Canvas/Options/JoystickMark"));
    EXPECT_FALSE(shown("Canvas/Options/FingerMark"));
    click("Canvas/Options/Finger");
    EXPECT_EQ(prefs().getInt(keys::Finger), 1);
    EXPECT_FALSE(prefs().hasKey(keys::Joystick));
    EXPECT_TRUE(shown("Canvas/Options/FingerMark"));
    EXPECT_FALSE(shown("Canvas/Options/JoystickMark"));
}

TEST_F(MenuPanelsTest, PanelButtonsOpenAndClose) {
    struct Case {
        const char* name;
        // Paths expected to be visible or not after the press; an empty list makes no claim.
        std::vector<const char*> shownAfter, hiddenAfter;
    };
    // The rows run in order on one menu, each starting from the state the last one left.
    // StoreButton comes twice so that CloseButtonInGame has an open store to close.
    const Case cases[] = {
        {"StoreButton", {"Canvas/Store"}, {"Canvas/Menu"}},
        {"CloseButton", {"Canvas/Menu"}, {"Canvas/Store"}},
        {"Credits", {"Canvas/Credits", "Canvas/CreditsBack"}, {"Canvas/Menu"}},
        {"CreditsBack", {"Canvas/Menu"}, {"Canvas/Credits", "Canvas/CreditsBack"}},
        {"Options", {"Canvas/Options"}, {"Canvas/Menu"}},
        {"OptionsBack", {"Canvas/Menu"}, {"Canvas/Options"}},
        {"StoreButton", {"Canvas/Store"}, {"Canvas/Menu"}},
        {"CloseButtonInGame", {}, {"Canvas/Store"}},
        {"FailedOk", {}, {"Canvas/RewardedFailed"}},
    };
    startMenu();
    for (const Case& c : cases) {
        overlay().LevelAc(c.name);
        for (const char* path : c.shownAfter)
            EXPECT_TRUE(shown(path)) << c.name << " " << path;
        for (const char* path : c.hiddenAfter)
            EXPECT_FALSE(shown(path)) << c.name << " " << path;
    }
}

TEST_F(MenuPanelsTest, MoreGamesOpensTheDeveloperPageOnTheStoreHost) {
    std::filesystem::create_directories(dataDir_ / "settings");
    std::ofstream(dataDir_ / "settings" / "store.json") << R"({"storeHost": "apps.example.com"})";
    startMenu();
    click("Canvas/Menu/MoreGames");
    const auto opened = eventsOf("open_url");
    // An ASSERT, because the next check reads opened[0].
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find(R"("url":"https://apps.example.com/store/apps/developer?id=Velmora")"),
              std::string::npos)
        << opened[0];
}

TEST_F(MenuPanelsTest, MoreGamesWithoutAStoreHostOpensNothing) {
    startMenu();
    overlay().LevelAc("MoreGames");
    EXPECT_TRUE(eventsOf("open_url").empty());
    EXPECT_EQ(consoleLines("MoreGames").size(), 1u);
}

TEST_F(MenuPanelsTest, ANameOutsideTheTableOnlyClicks) {
    startMenu();
    // Start-up logs events of its own, such as storing the control scheme, so counting begins from
    // here.
    const std::size_t before = engine().events().lines().size();
    click("Canvas/Menu/Lowercase");
    // The trailing space makes this a different name: names are compared exactly, without
    // trimming.
    overlay().LevelAc("NewGame ");
    overlay().LevelAc("");
    frames(1);
    EXPECT_EQ(sceneName(), "Menu");
    EXPECT_TRUE(shown("Canvas/Menu"));
    std::size_t clicks = 0, others = 0;
    const auto& lines = engine().events().lines();
    for (std::size_t i = before; i < lines.size(); ++i) {
        if (lines[i].find(R"("event":"sound_played")") != std::string::npos ||
            lines[i].find(R"("event":"audio_play")") != std::string::npos)
            ++clicks;
        else if (lines[i].find("pref_") != std::string::npos ||
                 lines[i].find("object_") != std::string::npos)
            ++others;
    }
    EXPECT_EQ(others, 0u);
    // One sound for each of the three presses, whether it came through click or LevelAc.
    EXPECT_EQ(clicks, 3u);
}

TEST_F(MenuPanelsTest, ExitQuits) {
    startMenu();
    click("Canvas/Menu/Exit");
    EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
}  // namespace sf::test
