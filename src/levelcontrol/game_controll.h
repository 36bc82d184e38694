#pragma once
// The controller of one level run: it finds the player, the monsters and the security
// cameras, restores the audio and look settings, starts the level (health, picture
// counter, the forest intro), watches the pause button every frame, and owns the
// level's panels, the full-screen fade, the health counter, winning, dying and leaving
// for the menu. One instance lives in every level scene.

#include <string>
#include <vector>

#include "levelcontrol/death_flow.h"
#include "levelcontrol/items_spawner.h"
#include "levelcontrol/level_modes.h"
#include "levelcontrol/picture_effect.h"
#include "levelcontrol/surveillance_views.h"
#include "menu/saved_state.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/lasting.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "platform/ui_components.h"

namespace sf {

class Enemy;
class Inventory;
class PlayerController;

class GameControll : public Component {
  public:
    static const FieldTable<GameControll>& fieldTable();

    // The run's remaining health, shared by every level scene. Each level start
    // reloads it from "HealthSave", and every change is written back.
    static constexpr LastingCount Health{keys::HealthSave};

    bool m_mobileTouchInput = false;
    Handle<PlayerController> player;
    // The eye pills put out at the level start, with their own fields.
    ItemsSpawner spawner{*this};
    Handle<Inventory> inventory;
    std::string m_loadingSceneName;
    std::string m_mainMenuSceneName;
    std::vector<DifficultyModes> m_difficultyModes;
    Handle<Text> m_eyesPillsCountText;
    std::vector<Handle<Enemy>> enemy;
    Handle<Animation> m_eyesPillsAnimationUI;
    std::string m_addEyesPillsAnimation;
    int m_eyesCount = 0;
    std::vector<EnemyModes> m_enemyModes;
    // The security-camera and monster's-eyes views, with their own fields.
    SurveillanceViews views{*this};
    Handle<Animation> fadeScreen;
    std::string fadeOutAnimName;
    std::string fadeInAnimName;
    Handle<GameObject> gameControllPanel;
    Handle<GameObject> pausePanel;
    Handle<GameObject> gameWinPanel;
    Handle<Slider> volumeSlider;
    Handle<Slider> sensitivitySlider;
    Handle<Text> m_TipText;
    float m_TipShowTime = 0;
    Handle<Image> m_currentPicture;
    // The icon of the paper just read, written by the interaction probe.
    SpriteRef m_nextPicture;
    Handle<Text> m_currentPapersCountText;
    int m_needPicturesCount = 0;
    int m_currenPicturestCount = 0;
    Handle<Animation> m_paperPicturesAnimationUI;
    std::string m_addPaperPictureAnimation;
    // The kill, the fade and what follows a death, with their own fields.
    DeathFlow deathFlow{*this};
    // The three stages of the forest intro, shown in turn, and what follows them.
    Handle<GameObject> resim1;
    Handle<GameObject> resim2;
    Handle<GameObject> resim3;
    Handle<GameObject> patlamaSonrasi;
    Handle<Text> HealthText;

    // Pausing, winning and leaving.
    void PauseGame();
    void GameWin();
    void MainMenuExit(int type);
    void ConfigureApply();
    // Closes the monster's-eyes view and the security-camera view if they are open.
    void ResetPlayerStates();
    // 0 plays the fade-out clip, 1 the fade-in clip, 2 starts the death flow.
    static constexpr int kFadeOut = 0;
    static constexpr int kFadeIn = 1;
    static constexpr int kFadeKill = 2;
    void ScreenFade(int state);
    bool SomeEnemySeePlayer() const;
    // Positions in the mode tables of the first record with the id, or -1.
    int GetEnemyModeById(int id) const;
    int GetDifficultyModeById(int id) const;
    void ShowTip(int itemId, int type);

    // Pictures, their effects and eye pills. Reading a paper first undoes the lasting
    // effect of the paper before it.
    void SetEffect(effectType type);
    void DisableCurrentEffect(effectType type);
    void AddPaperPicture();
    void ChangePaperPictureIcon();
    void AddEyePills(int cnt);
    // The effect in force; after a random paper, the kind it drew.
    effectType currentEffect() const { return m_currentEffect; }

    bool paused() const { return pause; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    void PrepareGame();
    void ControllGame();
    void UpdateStats();
    Routine Beginning();
    Routine ForestLevelRenew();
    Routine WaitForTip();
    void hideTip();
    void showPictureCount();
    void applyChosenModes();
    static void playClip(const Handle<Animation>& animation, const std::string& clip);
    void showHealth();
    void applyEffect(effectType type);

    bool pause = false;
    effectType m_currentEffect = effectType::Null;
    // Scales the experience a level exit pays; level data may set it, nothing else does.
    float m_gameHadrnesMultip = 0;
    RoutineId tipRoutine_ = 0;
};

// The level's exit: a trigger zone that lets the player out once every picture of the
// level is collected.
class GameEndTrigger : public Component {
  public:
    static const FieldTable<GameEndTrigger>& fieldTable();

    void onCreate() override;
    void onTriggerEnter(Collider& other) override;

  private:
    Handle<GameControll> m_gameControll;
};

void registerLevelControlComponents(ComponentRegistry& registry);

}  // namespace sf
