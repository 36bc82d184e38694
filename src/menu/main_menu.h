#pragma once
// The setup screen: pick a level, an enemy mode and a difficulty, buy locked levels
// and modes with experience, set volume and look sensitivity, and start a game. It
// also receives the player back from a level, showing and adding what the level paid.
// In the scene "Menu" the setup screen is left as the scene has it.

#include <string>
#include <vector>

#include "menu/saved_state.h"
#include "menu/setup_entries.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/lasting.h"
#include "platform/ui_components.h"

namespace sf {

class MainMenu : public Component {
  public:
    static const FieldTable<MainMenu>& fieldTable();

    Handle<Slider> volumeSlider;
    Handle<Slider> sensitivitySlider;
    Handle<GameObject> m_lockImageGameObject;
    Handle<Button> m_playButton;
    Handle<GameObject> m_startGameWindow;
    Handle<GameObject> m_setupGameWindow;
    Handle<GameObject> m_returnedFormGameWindow;
    Handle<Text> m_plus_Xp_text;
    Handle<Text> m_collectedPicturesCountText;
    std::string m_loadingSceneName;
    std::vector<LevelSetup> m_levels;
    std::vector<EnemySetup> m_enemys;
    std::vector<DifficultSetup> m_difficults;
    Handle<Text> m_xp_text;
    Handle<Text> m_levelNameText;
    Handle<Text> m_levelDescriptionText;
    Handle<GameObject> m_buyLevelIconGO;
    Handle<Text> m_levelPriceText;
    Handle<GameObject> m_level_NotEnoughXP;
    Handle<Text> m_enemyNameText;
    Handle<Text> m_enemyDescriptionText;
    Handle<GameObject> m_buyEnemyIconGO;
    Handle<Text> m_enemyPriceText;
    Handle<GameObject> m_enemy_NotEnoughXP;
    Handle<Text> m_difficultNameText;
    Handle<Text> m_difficultDescriptionText;

    // The experience total, shared by every setup menu.
    static constexpr LastingCount m_XP{keys::XP};

    void ChangeLevel(int value);
    void ChangeEnemy(int value);
    void ChangeDifficulty(int value);
    // 1 buys the selected level, 2 the selected enemy mode.
    void BuyMode(int modeID);
    void ApplyConfig();
    void ClearAllSaves();
    void StartGame();
    void QuitGame();
    void GameSetup();
    void UpdateGameInfo();

    int selectedLevel() const { return levelID; }
    int selectedDifficulty() const { return difficultID; }
    bool selectedLevelIsLocked() const { return m_selectedLevelIsLocked; }
    bool selectedEnemyIsLocked() const { return m_selectedEnemyIsLocked; }

    void onCreate() override;

  private:
    void returnFromGame();
    void restoreSettings();
    void showLevel();
    void showEnemy(bool shown);
    void showDifficulty();
    void refreshLevelLock();
    void refreshEnemyLock();
    void showTotal();
    // The selection stepped by one toward the sign of `value`, kept within the list.
    static int step(int selected, int value, std::size_t count);

    int levelID = 0;
    int enemyID = 0;
    int difficultID = 0;
    bool m_selectedLevelIsLocked = false;
    bool m_selectedEnemyIsLocked = false;
};

}  // namespace sf
