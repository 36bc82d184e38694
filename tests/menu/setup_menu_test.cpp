// The setup menu: the return from a level with its earnings, the lock marks read
// from the store, buying with experience, stepping through the entries, the settings,
// clearing every save and starting a game.

#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "platform/audio.h"

namespace sf::test {
namespace {

// Drives a MainMenu component in small JSON scenes and checks the outcome in the Ui objects, the
// preference store and the engine. The constructor writes the scenes; a test fills the store where
// it needs to and then loads a scene, so that the menu starts from the stored values. From there
// the tests call the menu's own methods and read texts, active flags and keys. A scene requested
// through loadScene is in place after the next frame, so each such call is followed by frames(1).
class SetupMenuTest : public MenuFixture {
  protected:
    // The component sits on an object named Setup, which menu() looks up by that name.
    SetupMenuTest() {
        writeScene("Setup", R"({"objects": [)" + setupObjects() + R"(,
            {"name": "Setup", "components": [)" +
                                mainMenu() + "]}]}");
        writeScene("Menu", menuSceneJson("," + mainMenu(), "," + setupObjects()));
    }
    // Gives two objects, Ui and Previews, joined by a comma but with none at either end, so the
    // caller adds the one its list needs. The paths in mainMenu() use these names, so a child
    // renamed here has to be renamed there too. Icons and previews start inactive, which lets a
    // test see that the menu itself showed them.
    static std::string setupObjects() {
        return R"(
            {"name": "Ui", "children": [
                {"name": "Volume", "components": [{"type": "Slider", "value": 0.2}]},
                {"name": "Sensitivity", "components": [{"type": "Slider", "maxValue": 8}]},
                {"name": "Lock", "active": false},
                {"name": "Play", "components": [{"type": "Button"}]},
                {"name": "StartWindow"}, {"name": "SetupWindow", "active": false},
                {"name": "Returned", "active": false},
                {"name": "Plus", "components": [{"type": "Text"}]},
                {"name": "Pictures", "components": [{"type": "Text"}]},
                {"name": "Xp", "components": [{"type": "Text"}]},
                {"name": "LevelName", "components": [{"type": "Text"}]},
                {"name": "LevelText", "components": [{"type": "Text"}]},
                {"name": "BuyLevel", "active": false},
                {"name": "LevelPrice", "components": [{"type": "Text"}]},
                {"name": "LevelPoor", "active": false},
                {"name": "EnemyName", "components": [{"type": "Text"}]},
                {"name": "EnemyText", "components": [{"type": "Text"}]},
                {"name": "BuyEnemy", "active": false},
                {"name": "EnemyPrice", "components": [{"type": "Text"}]},
                {"name": "EnemyPoor", "active": false},
                {"name": "DifficultyName", "components": [{"type": "Text"}]},
                {"name": "DifficultyText", "components": [{"type": "Text"}]}]},
            {"name": "Previews", "children": [
                {"name": "Forest", "active": false}, {"name": "House", "active": false},
                {"name": "Hospital", "active": false}, {"name": "One", "active": false},
                {"name": "Two", "active": false}, {"name": "Three", "active": false}]})";
    }
    // The entries keep similar values apart: enemy ids 1 and 3 and difficulty ids 7 and 9 differ
    // from the list positions 0 and 1, and House loads the scene Level2. A test can therefore tell
    // which of them was stored. An entry without m_lockByDefault counts as unlocked, as Forest and
    // One do.
    static std::string mainMenu() {
        return R"({"type": "MainMenu",
            "volumeSlider": "Ui/Volume", "sensitivitySlider": "Ui/Sensitivity",
            "m_lockImageGameObject": "Ui/Lock", "m_playButton": "Ui/Play",
            "m_startGameWindow": "Ui/StartWindow", "m_setupGameWindow": "Ui/SetupWindow",
            "m_returnedFormGameWindow": "Ui/Returned", "m_plus_Xp_text": "Ui/Plus",
            "m_collectedPicturesCountText": "Ui/Pictures", "m_loadingSceneName": "Loader",
            "m_levels": [
                {"name": "Forest", "m_sceneName": "ForestLevel", "m_description": "trees",
                 "m_levelShowGameobject": "Previews/Forest", "m_price": 0},
                {"name": "House", "m_sceneName": "Level2", "m_description": "rooms",
                 "m_levelShowGameobject": "Previews/House", "m_lockByDefault": true,
                 "m_price": 500},
                {"name": "Hospital", "m_sceneName": "Level3", "m_description": "wards",
                 "m_levelShowGameobject": "Previews/Hospital", "m_lockByDefault": true,
                 "m_price": 900}],
            "m_enemys": [
                {"name": "One", "m_enemyModeId": 1, "m_description": "alone",
                 "m_enemyShowGameobject": ["Previews/One"]},
                {"name": "Two", "m_enemyModeId": 3, "m_description": "pair",
                 "m_enemyShowGameobject": ["Previews/Two", "Previews/Three"],
                 "m_lockByDefault": true, "m_price": 300}],
            "m_difficults": [
                {"name": "Easy", "m_difficultId": 7, "m_description": "slow"},
                {"name": "Hard", "m_difficultId": 9, "m_description": "fast"}],
            "m_xp_text": "Ui/Xp", "m_levelNameText": "Ui/LevelName",
            "m_levelDescriptionText": "Ui/LevelText", "m_buyLevelIconGO": "Ui/BuyLevel",
            "m_levelPriceText": "Ui/LevelPrice", "m_level_NotEnoughXP": "Ui/LevelPoor",
            "m_enemyNameText": "Ui/EnemyName", "m_enemyDescriptionText": "Ui/EnemyText",
            "m_buyEnemyIconGO": "Ui/BuyEnemy", "m_enemyPriceText": "Ui/EnemyPrice",
            "m_enemy_NotEnoughXP": "Ui/EnemyPoor", "m_difficultNameText": "Ui/DifficultyName",
            "m_difficultDescriptionText": "Ui/DifficultyText"})";
    }
    // StartGame goes to the scene named in m_loadingSceneName, so Loader has to exist. Values the
    // menu should find at its start go into the store before this call.
    void openSetup() {
        writeScene("Loader", R"({"objects": []})");
        load("Setup");
    }
    // Looks the component up at each call, because a reload makes a new one; do not keep the
    // reference across a load. The result is not checked for null, so the Setup scene has to be
    // loaded first.
    MainMenu& menu() { return *object("Setup")->getComponent<MainMenu>(); }
    // One button answers for both locks: it is off while the selected level or the selected enemy
    // mode is locked.
    bool playable() { return object("Ui/Play")->getComponent<Button>()->interactable(); }
};

TEST_F(SetupMenuTest, TheFirstEntriesAreShownWithTheirLocksAndPrices) {
    openSetup();
    EXPECT_EQ(text("Ui/LevelName"), "Forest");
    EXPECT_EQ(text("Ui/LevelText"), "trees");
    EXPECT_TRUE(shown("Previews/Forest"));
    EXPECT_EQ(text("Ui/EnemyName"), "One");
    EXPECT_TRUE(shown("Previews/One"));
    EXPECT_EQ(text("Ui/DifficultyName"), "Easy");
    EXPECT_EQ(text("Ui/Xp"), "0 XP");
    EXPECT_EQ(text("Ui/LevelPrice"), "0");
    EXPECT_FALSE(shown("Ui/BuyLevel"));
    EXPECT_FALSE(shown("Ui/Lock"));
    EXPECT_TRUE(playable());
}

TEST_F(SetupMenuTest, StepsStopAtTheEndsAndRefreshTheScreen) {
    openSetup();
    // Already at index 0, so the step back changes nothing.
    menu().ChangeLevel(-1);
    EXPECT_EQ(menu().selectedLevel(), 0);
    EXPECT_TRUE(shown("Previews/Forest"));
    menu().ChangeLevel(1);
    // From index 1 a step of 5 would give 6; with three levels the index ends at 2.
    menu().ChangeLevel(5);
    EXPECT_EQ(menu().selectedLevel(), 2);
    menu().ChangeLevel(1);
    EXPECT_EQ(menu().selectedLevel(), 2);
    EXPECT_EQ(text("Ui/LevelName"), "Hospital");
    EXPECT_FALSE(shown("Previews/Forest"));
    EXPECT_FALSE(shown("Previews/House"));
    EXPECT_TRUE(shown("Previews/Hospital"));
    EXPECT_EQ(text("Ui/LevelPrice"), "900");
    EXPECT_TRUE(shown("Ui/BuyLevel"));
    EXPECT_TRUE(shown("Ui/Lock"));
    EXPECT_FALSE(playable());

    menu().ChangeEnemy(1);
    EXPECT_FALSE(shown("Previews/One"));
    EXPECT_TRUE(shown("Previews/Two"));
    EXPECT_TRUE(shown("Previews/Three"));
    EXPECT_TRUE(shown("Ui/BuyEnemy"));
    menu().ChangeEnemy(-1);
    EXPECT_TRUE(shown("Previews/One"));
    EXPECT_FALSE(shown("Previews/Two"));

    // With two difficulties the second step has nowhere to go, and the step of 0 below leaves
    // index 1 as well.
    menu().ChangeDifficulty(1);
    menu().ChangeDifficulty(1);
    EXPECT_EQ(menu().selectedDifficulty(), 1);
    EXPECT_EQ(text("Ui/DifficultyText"), "fast");
    menu().ChangeDifficulty(0);
    EXPECT_EQ(menu().selectedDifficulty(), 1);
}

TEST_F(SetupMenuTest, BuyingNeedsTheWholePrice) {
    struct Case {
        int total;
        bool bought;
        int left;
    };
    // 500 is the exact price of House and 499 is one short, so the pair pins the comparison down:
    // having just the price is enough.
    for (const Case c : {Case{500, true, 0}, Case{499, false, 499}}) {
        SCOPED_TRACE(c.total);
        // The first case stores House as bought. Without emptying the store, the second would find
        // it unlocked and have nothing to buy.
        prefs().deleteAll();
        prefs().setInt(keys::XP, c.total);
        engine().scenes().loadScene("Setup");
        frames(1);
        menu().ChangeLevel(1);
        menu().BuyMode(1);
        // The running total and the stored one are checked apart, since a purchase has to change
        // both: 500 - 500 leaves 0, while the refused 499 stays 499.
        EXPECT_EQ(MainMenu::m_XP.get(engine()), c.left);
        EXPECT_EQ(shown("Ui/LevelPoor"), !c.bought);
        EXPECT_EQ(prefs().hasKey("Level2LockState"), c.bought);
        EXPECT_EQ(prefs().getInt(keys::XP), c.total - (c.bought ? 500 : 0));
        EXPECT_EQ(shown("Ui/SetupWindow"), c.bought);
        EXPECT_EQ(menu().selectedLevelIsLocked(), !c.bought);
        EXPECT_EQ(text("Ui/Xp"), std::to_string(c.left) + " XP");
    }
}

TEST_F(SetupMenuTest, AnUnlockedEntryOrAnUnknownKindSpendsNothing) {
    prefs().setInt(keys::XP, 800);
    openSetup();
    // Kind 1 buys the selected level, kind 2 the selected enemy mode, and 0 and 3 are neither.
    // Forest and One are already unlocked, and with 800 at hand a lack of experience cannot be
    // what stops the purchase.
    for (int kind : {1, 2, 0, 3}) {
        menu().BuyMode(kind);
        EXPECT_EQ(MainMenu::m_XP.get(engine()), 800) << kind;
    }
    EXPECT_FALSE(prefs().hasKey("ForestLevelLockState"));
    EXPECT_FALSE(prefs().hasKey("Enemy1LockState"));
}

TEST_F(SetupMenuTest, ABoughtEnemyModeStaysUnlockedAfterARestart) {
    prefs().setInt(keys::XP, 300);
    openSetup();
    menu().ChangeEnemy(1);
    EXPECT_FALSE(playable());
    menu().BuyMode(2);
    // The key is built from the enemy's id 3, not from its index 1.
    EXPECT_EQ(prefs().getInt("Enemy3LockState"), 1);
    EXPECT_FALSE(shown("Ui/BuyEnemy"));
    EXPECT_TRUE(playable());
    // The reload brings back m_lockByDefault from the scene file, so the unlocked mark below has
    // to come from the stored 1.
    engine().scenes().loadScene("Setup");
    frames(1);
    menu().ChangeEnemy(1);
    EXPECT_FALSE(menu().selectedEnemyIsLocked());
    EXPECT_TRUE(playable());
    EXPECT_EQ(text("Ui/Xp"), "0 XP");
}

TEST_F(SetupMenuTest, AStoredLockStateOverridesTheDefault) {
    struct Case {
        int stored;
        bool locked;
    };
    // Any other value leaves the mark as the previous entry set it.
    for (const Case c : {Case{1, false}, Case{0, true}, Case{7, false}}) {
        SCOPED_TRACE(c.stored);
        // House is locked by default, and Forest before it in the list is open. A stored 1 opens
        // House and 0 locks it; 7 is neither, so House takes over the open mark of Forest. The
        // previous case is not the source, since it left House locked.
        prefs().setInt("Level2LockState", c.stored);
        engine().scenes().loadScene("Setup");
        frames(1);
        menu().ChangeLevel(1);
        EXPECT_EQ(menu().selectedLevelIsLocked(), c.locked);
    }
}

TEST_F(SetupMenuTest, ClearingEverySaveRestoresTheDefaultLocksAndNoExperience) {
    prefs().setInt(keys::XP, 2000);
    prefs().setInt(keys::InstinctSave, 4);
    openSetup();
    menu().ChangeLevel(1);
    menu().BuyMode(1);
    // If the purchase had failed, finding the level locked after the clearing would prove nothing.
    ASSERT_FALSE(menu().selectedLevelIsLocked());
    // House stays selected and no step follows, so ClearAllSaves itself has to refresh the lock,
    // the buy icon and the experience text, which stood at 2000 - 500 = 1500.
    menu().ClearAllSaves();
    EXPECT_EQ(text("Ui/Xp"), "0 XP");
    EXPECT_EQ(MainMenu::m_XP.get(engine()), 0);
    EXPECT_TRUE(menu().selectedLevelIsLocked());
    EXPECT_TRUE(shown("Ui/BuyLevel"));
    EXPECT_FALSE(prefs().hasKey(keys::XP));
    EXPECT_FALSE(prefs().hasKey(keys::InstinctSave));
    EXPECT_FALSE(prefs().hasKey("Level2LockState"));
}

TEST_F(SetupMenuTest, StartingStoresTheSelectionUnlessSomethingIsLocked) {
    openSetup();
    menu().ChangeLevel(1);
    menu().StartGame();
    // A refused start and a scene change still waiting for its frame look alike until a frame has
    // run.
    frames(1);
    EXPECT_EQ(sceneName(), "Setup");
    EXPECT_FALSE(prefs().hasKey(keys::GameLevel));
    menu().ChangeLevel(-1);
    menu().ChangeDifficulty(1);
    // The selection is stored at once, ahead of the scene change on the next frame. What is kept
    // is the scene name, the enemy id 1 and the difficulty id 9, not the difficulty's index 1.
    menu().StartGame();
    EXPECT_EQ(prefs().getString(keys::GameLevel), "ForestLevel");
    EXPECT_EQ(prefs().getInt(keys::EnemyMode), 1);
    EXPECT_EQ(prefs().getInt(keys::GameDifficulty), 9);
    frames(1);
    EXPECT_EQ(sceneName(), "Loader");
}

TEST_F(SetupMenuTest, SettingsAreRestoredAndApplied) {
    openSetup();
    // With nothing stored the volume is 1, in place of the 0.2 written in the scene, and the
    // sensitivity is 4.
    EXPECT_FLOAT_EQ(engine().audio().masterVolume(), 1);
    EXPECT_FLOAT_EQ(object("Ui/Volume")->getComponent<Slider>()->value(), 1);
    EXPECT_FLOAT_EQ(object("Ui/Sensitivity")->getComponent<Slider>()->value(), 4);
    object("Ui/Volume")->getComponent<Slider>()->setValue(0.25f);
    object("Ui/Sensitivity")->getComponent<Slider>()->setValue(6);
    // Takes its values from the sliders, so they are set first. It stores both and hands the
    // volume to the engine.
    menu().ApplyConfig();
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::Volume), 0.25f);
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::Sensitivity), 6);
    EXPECT_FLOAT_EQ(engine().audio().masterVolume(), 0.25f);
    engine().scenes().loadScene("Setup");
    frames(1);
    EXPECT_FLOAT_EQ(object("Ui/Volume")->getComponent<Slider>()->value(), 0.25f);
    EXPECT_FLOAT_EQ(object("Ui/Sensitivity")->getComponent<Slider>()->value(), 6);
}

TEST_F(SetupMenuTest, TheReturnFromALevelAddsItsEarningsOnce) {
    prefs().setInt(keys::XP, 150);
    prefs().setInt(keys::PLUS_XP, 600);
    prefs().setInt(keys::ReturnFromGame, 1);
    prefs().setInt(keys::CollectedPictures, 4);
    load("Menu");
    EXPECT_TRUE(shown("Ui/Returned"));
    EXPECT_FALSE(shown("Ui/StartWindow"));
    EXPECT_EQ(text("Ui/Plus"), "+ 600");
    EXPECT_EQ(text("Ui/Pictures"), "You Collect 4 Pictures!");
    EXPECT_EQ(text("Ui/Xp"), "750 XP");
    EXPECT_EQ(prefs().getInt(keys::XP), 750);
    // Left at 1, this mark would make the second load below add the earnings again: 750 + 600 =
    // 1350.
    EXPECT_EQ(prefs().getInt(keys::ReturnFromGame), 0);
    EXPECT_EQ(prefs().getInt(keys::CollectedPictures), 0);
    // "Menu" leaves the setup screen as the scene has it.
    EXPECT_EQ(text("Ui/LevelName"), "");
    EXPECT_FALSE(shown("Previews/Forest"));
    engine().scenes().loadScene("Menu");
    frames(1);
    EXPECT_EQ(prefs().getInt(keys::XP), 750);
}

}  // namespace
}  // namespace sf::test
