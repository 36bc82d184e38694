// The level controller's field table and life cycle: creation, the level start with
// the forest intro, and the checks of every frame.

#include "levelcontrol/game_controll.h"

#include "enemy/enemy.h"
#include "interaction/inventory.h"
#include "levelcontrol/level_texts.h"
#include "menu/saved_state.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "player/player_controller.h"

namespace sf {

namespace {
// The forest intro shows its three stages for this long each.
constexpr float kIntroFirstStage = 14.0f;
constexpr float kIntroSecondStage = 14.0f;
constexpr float kIntroThirdStage = 12.0f;
constexpr float kForestRestartDelay = 0.5f;
constexpr int kRunHealth = 3;
}  // namespace

const FieldTable<GameControll>& GameControll::fieldTable() {
    using G = GameControll;
    static const auto table =
        FieldTable<G>()
            .field("m_mobileTouchInput", &G::m_mobileTouchInput)
            .field("m_loadingSceneName", &G::m_loadingSceneName)
            .field("m_mainMenuSceneName", &G::m_mainMenuSceneName)
            .field("m_difficultyModes", &G::m_difficultyModes,
                   "difficulty records; the one with the stored \"GameDifficulty\" applies")
            .field("m_eyesPillsCountText", &G::m_eyesPillsCountText)
            .field("m_eyesPillsAnimationUI", &G::m_eyesPillsAnimationUI)
            .field("m_addEyesPillsAnimation", &G::m_addEyesPillsAnimation)
            .field("m_enemyModes", &G::m_enemyModes,
                   "enemy-mode records; the one with the stored \"EnemyMode\" picks the monsters")
            .include(&G::views, SurveillanceViews::fieldTable())
            .include(&G::deathFlow, DeathFlow::fieldTable())
            .include(&G::spawner, ItemsSpawner::fieldTable())
            .field("fadeScreen", &G::fadeScreen)
            .field("fadeOutAnimName", &G::fadeOutAnimName)
            .field("fadeInAnimName", &G::fadeInAnimName)
            .field("gameControllPanel", &G::gameControllPanel)
            .field("pausePanel", &G::pausePanel)
            .field("gameWinPanel", &G::gameWinPanel)
            .field("volumeSlider", &G::volumeSlider)
            .field("sensitivitySlider", &G::sensitivitySlider)
            .field("m_TipText", &G::m_TipText)
            .field("m_TipShowTime", &G::m_TipShowTime)
            .field("m_currentPicture", &G::m_currentPicture)
            .field("m_currentPapersCountText", &G::m_currentPapersCountText)
            .field("m_needPicturesCount", &G::m_needPicturesCount)
            .field("m_paperPicturesAnimationUI", &G::m_paperPicturesAnimationUI)
            .field("m_addPaperPictureAnimation", &G::m_addPaperPictureAnimation)
            .field("m_gameHadrnesMultip", &G::m_gameHadrnesMultip,
                   "experience multiplier of the exits; the chosen difficulty's replaces it")
            .field("resim1", &G::resim1)
            .field("resim2", &G::resim2)
            .field("resim3", &G::resim3)
            .field("patlamaSonrasi", &G::patlamaSonrasi)
            .field("HealthText", &G::HealthText)
            .operation("PauseGame", &G::PauseGame)
            .operation("GameWin", &G::GameWin)
            .operation("MainMenuExit", &G::MainMenuExit)
            .operation("ConfigureApply", &G::ConfigureApply)
            .operation("ResetPlayerStates", &G::ResetPlayerStates)
            .operation("ScreenFade", &G::ScreenFade)
            .operation("AddPaperPicture", &G::AddPaperPicture)
            .operation("ChangePaperPictureIcon", &G::ChangePaperPictureIcon)
            .operation("AddEyePills", &G::AddEyePills);
    return table;
}

void GameControll::onCreate() {
    Scene& scene = gameObject().scene();
    for (Enemy* monster : scene.findObjectsOfType<Enemy>())
        enemy.emplace_back(monster);
    player = scene.findObjectOfType<PlayerController>();
    views.findCameras(scene);
    spawner.findPlaces();
    inventory = gameObject().getComponent<Inventory>();
    if (PlayerController* p = player.get())
        p->locked = true;
    hideTip();
    PrepareGame();
}

void GameControll::PrepareGame() {
    Preferences& prefs = engine().prefs();
    const float volume = prefs.hasKey(keys::Volume) ? prefs.getFloat(keys::Volume) : absent::Volume;
    engine().audio().setMasterVolume(volume);
    if (Slider* slider = volumeSlider.get())
        slider->setValue(volume);

    PlayerController* p = player.get();
    Slider* slider = sensitivitySlider.get();
    if (prefs.hasKey(keys::Sensitivity)) {
        const float sensitivity = prefs.getFloat(keys::Sensitivity);
        if (slider)
            slider->setValue(sensitivity);
        if (p)
            p->motor.mouseSensetivity = sensitivity;
    } else if (slider) {
        slider->setValue(slider->maxValue() / 2);
        if (p)
            p->motor.mouseSensetivity = slider->value();
    }
}

void GameControll::onStart() {
    if (PlayerController* p = player.get())
        p->locked = false;
    spawner.SpawnPills();
    engine().time().setTimeScale(1);
    hide(pausePanel);
    hide(views.enemyEyesControllPanel);
    showPictureCount();
    applyChosenModes();

    Preferences& prefs = engine().prefs();
    Health.reload(engine());
    showHealth();

    if (engine().scenes().activeSceneName() != sceneNames::ForestLevel)
        return;
    if (isFlagSet(prefs, keys::Level3)) {
        show(patlamaSonrasi);
        return;
    }
    Health.set(engine(), kRunHealth);
    startRoutine(Beginning());
    if (isFlagSet(prefs, keys::ForestLevelRestart)) {
        prefs.deleteKey(keys::ForestLevelRestart);
        startRoutine(ForestLevelRenew());
    }
}

Routine GameControll::Beginning() {
    show(resim1);
    setText(HealthText, "");
    co_await wait(kIntroFirstStage);
    show(resim2);
    destroy(resim1);
    co_await wait(kIntroSecondStage);
    show(resim3);
    destroy(resim2);
    co_await wait(kIntroThirdStage);
    destroy(resim3);
    show(patlamaSonrasi);
    showHealth();
}

Routine GameControll::ForestLevelRenew() {
    co_await wait(kForestRestartDelay);
    engine().scenes().loadScene(sceneNames::ForestLevel);
}

void GameControll::onUpdate() {
    ControllGame();
    UpdateStats();
}

void GameControll::ControllGame() {
    if (engine().input().buttonDown("Pause"))
        PauseGame();
    views.countWatchTime(engine().time().deltaTime());
}

void GameControll::UpdateStats() {
    setText(m_eyesPillsCountText, std::to_string(m_eyesCount));
    if (PlayerController* p = player.get())
        p->m_enemySeePlayer = SomeEnemySeePlayer();
}

bool GameControll::SomeEnemySeePlayer() const {
    for (const Handle<Enemy>& monster : enemy)
        if (Enemy* e = monster.get(); e && e->seePlayer)
            return true;
    return false;
}

void GameControll::showPictureCount() {
    setText(m_currentPapersCountText,
            pictureCountText(m_currenPicturestCount, m_needPicturesCount));
}

void GameControll::showHealth() {
    setText(HealthText, healthText(Health.get(engine())));
}

}  // namespace sf
