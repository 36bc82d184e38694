/*
 * Keeps one selected index for each list of levels, enemy modes and difficulties, and mirrors that
 * selection into labels, previews, lock marks and the play button. Stepping a selection changes
 * the index and redraws it; for levels and enemy modes it then goes through UpdateGameInfo, which
 * reads the locks back from the preferences. Buying writes the total and the lock state first and
 * relies on the same refresh to open the play button. StartGame stores the chosen ids for the next
 * scene and refuses while either lock mark is set.
 */
#include "menu/main_menu.h"

#include "menu/settings_sliders.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/system.h"

namespace sf {

namespace {
// A label that is not set is skipped, so callers need not check which texts a scene has.
void setLabel(const Handle<Text>& label, std::string text) {
    if (Text* t = label.get())
        t->setText(std::move(text));
}

std::string xpText(int total) {
    return std::to_string(total) + " XP";
}

// Reads a stored lock state into the entry and the mark: 1 unlocks, 0 locks, any
// other stored value leaves the mark alone; with nothing stored the entry's default
// decides. The buy icon follows the mark it sets.
template <class Entry>
void refreshLock(Preferences& prefs, const std::string& key, Entry& entry, bool& locked,
                 const Handle<GameObject>& buyIcon) {
    // Sets the caller's lock flag and the buy icon together, so the two cannot disagree after a
    // mark. `locked` is a reference to the menu's own member, which UpdateGameInfo reads right
    // after.
    auto mark = [&](bool isLocked) {
        locked = isLocked;
        if (isLocked)
            show(buyIcon);
        else
            hide(buyIcon);
    };
    // A missing key has to be told apart from a stored 0: 0 means locked, while a missing key
    // means the entry's default, which may be open.
    if (!prefs.hasKey(key)) {
        mark(entry.m_lockByDefault);
        return;
    }
    entry.m_lockState = prefs.getInt(key);
    if (entry.m_lockState == 1)
        mark(false);
    else if (entry.m_lockState == 0)
        mark(true);
}
}  // namespace

const FieldTable<MainMenu>& MainMenu::fieldTable() {
    using M = MainMenu;
    // Built once, on the first call, and shared by every later one.
    static const auto table =
        FieldTable<M>()
            .field("volumeSlider", &M::volumeSlider, "master volume, 0 to 1")
            .field("sensitivitySlider", &M::sensitivitySlider, "look sensitivity")
            .field("m_lockImageGameObject", &M::m_lockImageGameObject,
                   "lock picture over the play button while anything selected is locked")
            .field("m_playButton", &M::m_playButton, "starts the game; off while locked")
            .field("m_startGameWindow", &M::m_startGameWindow, "the first window of the menu")
            .field("m_setupGameWindow", &M::m_setupGameWindow, "the setup window")
            .field("m_returnedFormGameWindow", &M::m_returnedFormGameWindow,
                   "result window shown on the way back from a level")
            .field("m_plus_Xp_text", &M::m_plus_Xp_text, "result window: \"+ \" and the earnings")
            .field("m_collectedPicturesCountText", &M::m_collectedPicturesCountText,
                   "result window: \"You Collect N Pictures!\"")
            .field("m_loadingSceneName", &M::m_loadingSceneName, "scene loaded by StartGame")
            .field("m_levels", &M::m_levels, "the selectable levels; at least one")
            .field("m_enemys", &M::m_enemys, "the selectable enemy modes; at least one")
            .field("m_difficults", &M::m_difficults, "the selectable difficulties; at least one")
            .field("m_xp_text", &M::m_xp_text, "the experience total and \" XP\"")
            .field("m_levelNameText", &M::m_levelNameText, "selected level's name")
            .field("m_levelDescriptionText", &M::m_levelDescriptionText,
                   "selected level's description")
            .field("m_buyLevelIconGO", &M::m_buyLevelIconGO, "shown while the level is locked")
            .field("m_levelPriceText", &M::m_levelPriceText, "selected level's price")
            .field("m_level_NotEnoughXP", &M::m_level_NotEnoughXP,
                   "shown when the level costs more than the total")
            .field("m_enemyNameText", &M::m_enemyNameText, "selected enemy mode's name")
            .field("m_enemyDescriptionText", &M::m_enemyDescriptionText,
                   "selected enemy mode's description")
            .field("m_buyEnemyIconGO", &M::m_buyEnemyIconGO, "shown while the mode is locked")
            .field("m_enemyPriceText", &M::m_enemyPriceText, "selected enemy mode's price")
            .field("m_enemy_NotEnoughXP", &M::m_enemy_NotEnoughXP,
                   "shown when the mode costs more than the total")
            .field("m_difficultNameText", &M::m_difficultNameText, "selected difficulty's name")
            .field("m_difficultDescriptionText", &M::m_difficultDescriptionText,
                   "selected difficulty's description")
            .operation("ChangeLevel", &M::ChangeLevel,
                       "steps the level by one toward the sign; no wrap-around")
            .operation("ChangeEnemy", &M::ChangeEnemy,
                       "steps the enemy mode by one toward the sign; no wrap-around")
            .operation("ChangeDifficulty", &M::ChangeDifficulty,
                       "steps the difficulty by one toward the sign; no wrap-around")
            .operation("BuyMode", &M::BuyMode, "1 buys the selected level, 2 the enemy mode")
            .operation("ApplyConfig", &M::ApplyConfig, "stores and applies the two sliders")
            .operation("ClearAllSaves", &M::ClearAllSaves, "deletes every saved key")
            .operation("StartGame", &M::StartGame,
                       "stores the selection and loads m_loadingSceneName, unless locked")
            .operation("QuitGame", &M::QuitGame, "quits the application")
            .operation("GameSetup", &M::GameSetup, "fills the setup window")
            .operation("UpdateGameInfo", &M::UpdateGameInfo,
                       "refreshes the total, the lock marks and the prices");
    return table;
}

// Earnings are added before the total is loaded and written to the label, so the first total on
// screen already holds them. GameSetup comes last, because its lock marks and prices are drawn for
// the initial selection.
void MainMenu::onCreate() {
    Preferences& prefs = engine().prefs();
    if (isFlagSet(prefs, keys::ReturnFromGame))
        returnFromGame();
    setLabel(m_xp_text, xpText(m_XP.reload(engine())));
    restoreSettings();
    GameSetup();
}

void MainMenu::returnFromGame() {
    Preferences& prefs = engine().prefs();
    show(m_returnedFormGameWindow);
    hide(m_startGameWindow);
    const int earned = prefs.getInt(keys::PLUS_XP);
    // The sum starts from the stored total, not from m_XP, which onCreate reloads only afterwards.
    // With 200 stored and 50 earned the new total is 250 and the result window says "+ 50".
    m_XP.set(engine(), prefs.getInt(keys::XP) + earned);
    setLabel(m_plus_Xp_text, "+ " + std::to_string(earned));
    if (prefs.hasKey(keys::CollectedPictures))
        setLabel(
            m_collectedPicturesCountText,
            "You Collect " + std::to_string(prefs.getInt(keys::CollectedPictures)) + " Pictures!");
    // Clearing the flag is what stops the same earnings from being added again at the next menu
    // start, since PLUS_XP itself keeps its value.
    prefs.setInt(keys::ReturnFromGame, 0);
    // The count is set to 0 and not deleted, so the key still exists afterwards and a later return
    // that stores no count reports 0 pictures.
    prefs.setInt(keys::CollectedPictures, 0);
}

void MainMenu::restoreSettings() {
    restoreSliderSettings(engine(), volumeSlider.get(), sensitivitySlider.get());
}

// Does nothing in the scene "Menu". Elsewhere it draws the three selections first and then the
// total, locks and prices that belong to them.
void MainMenu::GameSetup() {
    if (engine().scenes().activeSceneName() == sceneNames::Menu)
        return;
    showLevel();
    showEnemy(true);
    showDifficulty();
    UpdateGameInfo();
}

void MainMenu::showLevel() {
    if (m_levels.empty())
        return;
    // The index is in range for a list that is not empty: it starts at 0 and changes only through
    // step(), which stays within the count.
    const LevelSetup& level = m_levels[levelID];
    setLabel(m_levelNameText, level.name);
    setLabel(m_levelDescriptionText, level.m_description);
    // Shows the selected preview only; the one selected before must already have been hidden by
    // ChangeLevel.
    show(level.m_levelShowGameobject);
}

// Showing sets the texts and every preview of the selected mode. Hiding touches the previews
// alone, as the texts are overwritten when the next mode is shown.
void MainMenu::showEnemy(bool shown) {
    if (m_enemys.empty())
        return;
    const EnemySetup& mode = m_enemys[enemyID];
    if (shown) {
        setLabel(m_enemyNameText, mode.name);
        setLabel(m_enemyDescriptionText, mode.m_description);
    }
    for (const Handle<GameObject>& preview : mode.m_enemyShowGameobject)
        if (shown)
            show(preview);
        else
            hide(preview);
}

void MainMenu::showDifficulty() {
    if (m_difficults.empty())
        return;
    const DifficultSetup& difficulty = m_difficults[difficultID];
    setLabel(m_difficultNameText, difficulty.name);
    setLabel(m_difficultDescriptionText, difficulty.m_description);
}

void MainMenu::showTotal() {
    setLabel(m_xp_text, xpText(m_XP.get(engine())));
}

void MainMenu::refreshLevelLock() {
    if (m_levels.empty())
        return;
    LevelSetup& level = m_levels[levelID];
    // The lock is stored under the level's scene name, so entries that name the same scene share
    // one lock, and renaming a scene loses its stored state.
    refreshLock(engine().prefs(), keys::levelLockState(level.m_sceneName), level,
                m_selectedLevelIsLocked, m_buyLevelIconGO);
}

void MainMenu::refreshEnemyLock() {
    if (m_enemys.empty())
        return;
    EnemySetup& mode = m_enemys[enemyID];
    // Enemy modes are keyed by their mode id and not by their place in the list, so reordering
    // m_enemys keeps the purchases.
    refreshLock(engine().prefs(), keys::enemyLockState(mode.m_enemyModeId), mode,
                m_selectedEnemyIsLocked, m_buyEnemyIconGO);
}

// Must run after a change of level or enemy mode, after a purchase and after the saves are
// cleared, because the lock flags describe only the current selection and are not worked out when
// read.
void MainMenu::UpdateGameInfo() {
    showTotal();
    refreshLevelLock();
    refreshEnemyLock();
    // One locked choice is enough to block the start. Difficulties carry no lock, so they take no
    // part.
    const bool locked = m_selectedLevelIsLocked || m_selectedEnemyIsLocked;
    if (locked)
        show(m_lockImageGameObject);
    else
        hide(m_lockImageGameObject);
    if (Button* play = m_playButton.get())
        play->setInteractable(!locked);
    if (!m_levels.empty())
        setLabel(m_levelPriceText, std::to_string(m_levels[levelID].m_price));
    if (!m_enemys.empty())
        setLabel(m_enemyPriceText, std::to_string(m_enemys[enemyID].m_price));
}

// Only the sign of `value` counts: 5 moves as far as 1, and 0 stays. With 3 entries and 2
// selected, a step up fails 2 + 1 < 3 and returns 2. With no entries, index 0 fails 1 < 0 and
// stays 0, so callers that compare the result with the old index never index an empty list.
int MainMenu::step(int selected, int value, std::size_t count) {
    if (value > 0 && selected + 1 < static_cast<int>(count))
        return selected + 1;
    if (value < 0 && selected > 0)
        return selected - 1;
    return selected;
}

void MainMenu::ChangeLevel(int value) {
    if (const int next = step(levelID, value, m_levels.size()); next != levelID) {
        // The old preview is hidden while levelID still points to it; after the assignment it
        // could no longer be found this way.
        hide(m_levels[levelID].m_levelShowGameobject);
        levelID = next;
    }
    showLevel();
    UpdateGameInfo();
}

void MainMenu::ChangeEnemy(int value) {
    if (const int next = step(enemyID, value, m_enemys.size()); next != enemyID) {
        // Hides the previews of the mode being left, so it has to come before enemyID changes.
        showEnemy(false);
        enemyID = next;
    }
    showEnemy(true);
    UpdateGameInfo();
}

// No UpdateGameInfo here: difficulty affects neither locks nor prices.
void MainMenu::ChangeDifficulty(int value) {
    difficultID = step(difficultID, value, m_difficults.size());
    showDifficulty();
}

// Trades experience for a lock state of 1, written both to the entry and to the preferences. An
// unknown modeID or an empty list changes nothing.
void MainMenu::BuyMode(int modeID) {
    Preferences& prefs = engine().prefs();
    const int total = m_XP.get(engine());
    if (modeID == 2 && !m_enemys.empty()) {
        EnemySetup& mode = m_enemys[enemyID];
        // An open entry returns before the price is looked at, so a second press cannot charge
        // twice.
        if (!m_selectedEnemyIsLocked)
            return;
        // A total equal to the price is enough: 300 against a price of 300 buys and leaves 0,
        // while 299 shows the notice and leaves total and lock as they were.
        if (total < mode.m_price) {
            show(m_enemy_NotEnoughXP);
            return;
        }
        m_XP.set(engine(), total - mode.m_price);
        mode.m_lockState = 1;
        prefs.setInt(keys::enemyLockState(mode.m_enemyModeId), 1);
    } else if (modeID == 1 && !m_levels.empty()) {
        LevelSetup& level = m_levels[levelID];
        if (!m_selectedLevelIsLocked)
            return;
        if (total < level.m_price) {
            show(m_level_NotEnoughXP);
            return;
        }
        m_XP.set(engine(), total - level.m_price);
        level.m_lockState = 1;
        // This stored 1 is what the refresh below reads back to clear the lock mark; without it
        // the play button would stay off.
        prefs.setInt(keys::levelLockState(level.m_sceneName), 1);
    } else {
        return;
    }
    show(m_setupGameWindow);
    UpdateGameInfo();
}

void MainMenu::ApplyConfig() {
    storeSliderSettings(engine(), volumeSlider.get(), sensitivitySlider.get());
}

void MainMenu::ClearAllSaves() {
    m_XP.set(engine(), 0);
    setLabel(m_xp_text, "0");
    clearAllSaves(engine().prefs());
    // Has to follow the clearing: with no stored lock states left, the selected entries fall back
    // to m_lockByDefault. Other entries are looked up again when they are selected.
    UpdateGameInfo();
}

void MainMenu::StartGame() {
    // Checks the same flags as the play button, so a call that does not come from the button is
    // refused too.
    if (m_selectedLevelIsLocked || m_selectedEnemyIsLocked)
        return;
    Preferences& prefs = engine().prefs();
    // What is stored is the entry's own id or scene name, never the list index. An empty list
    // leaves the value from an earlier start in place. All of it is written before the scene load
    // is asked for.
    if (!m_enemys.empty())
        prefs.setInt(keys::EnemyMode, m_enemys[enemyID].m_enemyModeId);
    if (!m_levels.empty())
        prefs.setString(keys::GameLevel, m_levels[levelID].m_sceneName);
    if (!m_difficults.empty())
        prefs.setInt(keys::GameDifficulty, m_difficults[difficultID].m_difficultId);
    engine().scenes().loadScene(m_loadingSceneName);
}

void MainMenu::QuitGame() {
    engine().system().quit();
}

}  // namespace sf
