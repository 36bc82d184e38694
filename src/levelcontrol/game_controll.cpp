// The level controller's field table and life cycle: creation, the level start with
// the forest intro, and the checks of every frame.

#include "levelcontrol/game_controll.h"

#include "enemy/enemy.h"
#include "interaction/inventory.h"
#include "levelcontrol/level_texts.h"
#include "menu/saved_state.h"
#include "menu/settings_sliders.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "player/player_controller.h"

namespace sf {

namespace {
// The forest intro shows its three stages for this long each.
constexpr float kIntroFirstStage = 14.0f;
// The label stays blank and patlamaSonrasi stays unshown for the sum of the three stages: 14 + 14
// + 12 = 40 seconds.
constexpr float kIntroSecondStage = 14.0f;
constexpr float kIntroThirdStage = 12.0f;
// Much shorter than the first stage, so a pending restart reloads the scene while resim1 is still
// up.
constexpr float kForestRestartDelay = 0.5f;
// Set when the forest intro plays; other level starts go on with the saved count.
constexpr int kRunHealth = 3;
}  // namespace

// The table is built on the first call and shared by every instance. The fields of views,
// deathFlow and spawner are merged in by include, so each part keeps its own table. The player,
// enemy and inventory handles are not listed because onCreate fills them, and the two running
// counts, m_eyesCount and m_currenPicturestCount, start at 0 instead of coming from level data.
const FieldTable<GameControll>& GameControll::fieldTable() {
    using G = GameControll;
    static const auto table =
        FieldTable<G>()
            .field(
                "m_mobileTouchInput", &G::m_mobileTouchInput,
                "the interaction probe takes taps on the screen, and dragged icons follow touch 0")
            .field("m_loadingSceneName", &G::m_loadingSceneName,
                   "scene loaded when leaving for the menu")
            .field("m_mainMenuSceneName", &G::m_mainMenuSceneName,
                   "scene the loading scene goes on to, stored under \"GameLevel\" when leaving")
            .field("m_difficultyModes", &G::m_difficultyModes,
                   "difficulty records; the one with the stored \"GameDifficulty\" applies")
            .field("m_eyesPillsCountText", &G::m_eyesPillsCountText,
                   "HUD label showing the eye pills held")
            .field("m_eyesPillsAnimationUI", &G::m_eyesPillsAnimationUI,
                   "HUD animation played when eye pills are added")
            .field("m_addEyesPillsAnimation", &G::m_addEyesPillsAnimation,
                   "clip of m_eyesPillsAnimationUI played when eye pills are added")
            .field("m_enemyModes", &G::m_enemyModes,
                   "enemy-mode records; the one with the stored \"EnemyMode\" picks the monsters")
            .include(&G::views, SurveillanceViews::fieldTable())
            .include(&G::deathFlow, DeathFlow::fieldTable())
            .include(&G::spawner, ItemsSpawner::fieldTable())
            .field("fadeScreen", &G::fadeScreen, "the full-screen fade's clip player")
            .field("fadeOutAnimName", &G::fadeOutAnimName,
                   "clip of fadeScreen that fades the screen out")
            .field("fadeInAnimName", &G::fadeInAnimName,
                   "clip of fadeScreen that fades the screen in; a death waits for its length")
            .field("gameControllPanel", &G::gameControllPanel, "the in-level HUD and controls")
            .field("pausePanel", &G::pausePanel, "the pause menu, shown while paused")
            .field("gameWinPanel", &G::gameWinPanel, "shown when the level is won")
            .field("volumeSlider", &G::volumeSlider,
                   "pause-menu slider of the sound volume, 0 to 1")
            .field("sensitivitySlider", &G::sensitivitySlider,
                   "pause-menu slider of the look sensitivity; starts at half its range when none "
                   "is stored")
            .field("m_TipText", &G::m_TipText, "label showing one-line tips")
            .field("m_TipShowTime", &G::m_TipShowTime, "seconds a tip stays on screen")
            .field("m_currentPicture", &G::m_currentPicture,
                   "HUD image of the last picture collected")
            .field("m_currentPapersCountText", &G::m_currentPapersCountText,
                   "HUD label showing pictures collected and needed, as \"2/5\"")
            .field("m_needPicturesCount", &G::m_needPicturesCount,
                   "pictures the exit needs before it lets the player win")
            .field("m_paperPicturesAnimationUI", &G::m_paperPicturesAnimationUI,
                   "HUD animation played when a picture is counted")
            .field("m_addPaperPictureAnimation", &G::m_addPaperPictureAnimation,
                   "clip of m_paperPicturesAnimationUI played when a picture is counted")
            .field("m_gameHadrnesMultip", &G::m_gameHadrnesMultip,
                   "experience multiplier of the exits; the chosen difficulty's replaces it")
            .field("resim1", &G::resim1, "first stage of the forest intro, shown for 14 seconds")
            .field("resim2", &G::resim2, "second stage of the forest intro, shown for 14 seconds")
            .field("resim3", &G::resim3, "third stage of the forest intro, shown for 12 seconds")
            .field("patlamaSonrasi", &G::patlamaSonrasi,
                   "shown when the forest intro ends, or at once when it is skipped")
            .field(
                "HealthText", &G::HealthText,
                "HUD label showing \"Health:\" and the lives left; blank during the forest intro "
                "and after a death's fade")
            .operation("PauseGame", &G::PauseGame,
                       "pauses the level (time stopped, pause menu shown), or resumes it; refused "
                       "during a kill or after a win")
            .operation("GameWin", &G::GameWin,
                       "declares the level won: HUD hidden, win panel shown, player locked, "
                       "monsters hidden")
            .operation("MainMenuExit", &G::MainMenuExit,
                       "leaves for the menu: 0 plainly, 1 or 2 with the pictures and experience "
                       "stored (100 or 250 per picture); other numbers do nothing")
            .operation("ConfigureApply", &G::ConfigureApply,
                       "stores and applies the volume and sensitivity sliders")
            .operation("ResetPlayerStates", &G::ResetPlayerStates,
                       "closes the monster's-eyes view and the camera view if they are open")
            .operation("ScreenFade", &G::ScreenFade,
                       "0 fades the screen out, 1 in, 2 starts the kill's fade and death screen; "
                       "other numbers do nothing")
            .operation("AddPaperPicture", &G::AddPaperPicture,
                       "counts one more picture and plays the HUD picture animation")
            .operation("ChangePaperPictureIcon", &G::ChangePaperPictureIcon,
                       "shows the icon of the paper just read in the HUD picture")
            .operation("AddEyePills", &G::AddEyePills,
                       "adds that many eye pills and plays the HUD pill animation");
    return table;
}

// Gathers what onStart and the frame checks rely on: the monster list that applyChosenModes later
// trims, the player, the cameras and the pill places that SpawnPills draws from. Nothing is
// started here. The player is kept locked until onStart releases it.
void GameControll::onCreate() {
    Scene& scene = gameObject().scene();
    // Takes the monsters of every mode; those outside the chosen one are hidden and dropped from
    // the list in applyChosenModes.
    for (Enemy* monster : scene.findObjectsOfType<Enemy>())
        enemy.emplace_back(monster);
    player = scene.findObjectOfType<PlayerController>();
    views.findCameras(scene);
    // Has to come before onStart, since SpawnPills draws only from the places already listed.
    spawner.findPlaces();
    inventory = gameObject().getComponent<Inventory>();
    if (PlayerController* p = player.get())
        p->locked = true;
    // Clears whatever text the label was saved with in the scene, so the level opens with no tip.
    hideTip();
    // Runs after the player look-up above, because the restored sensitivity is written to the
    // player's motor.
    PrepareGame();
}

// Hands the stored settings to the sliders and passes the sensitivity on to the player. If no
// sensitivity comes back, or there is no player, the motor keeps the value it already has.
void GameControll::PrepareGame() {
    const std::optional<float> sensitivity =
        restoreSliderSettings(engine(), volumeSlider.get(), sensitivitySlider.get());
    PlayerController* p = player.get();
    if (p && sensitivity)
        p->motor.mouseSensetivity = *sensitivity;
}

// Brings the level into its playing state. The first part applies to every level; after the scene
// name check only the forest level goes on, either straight to patlamaSonrasi or through the intro
// with fresh health.
void GameControll::onStart() {
    if (PlayerController* p = player.get())
        p->locked = false;
    spawner.SpawnPills();
    // PauseGame stops time and MainMenuExit does not start it again, so a level entered after
    // leaving from the pause menu could otherwise begin frozen.
    engine().time().setTimeScale(1);
    hide(pausePanel);
    hide(views.enemyEyesControllPanel);
    showPictureCount();
    // Needs the full monster list from onCreate, and runs ahead of the forest branch so that its
    // early returns cannot skip the chosen modes.
    applyChosenModes();

    Preferences& prefs = engine().prefs();
    // Must precede showHealth, which reads the counter; otherwise the label could show a count
    // from before the reload.
    Health.reload(engine());
    showHealth();

    if (engine().scenes().activeSceneName() != sceneNames::ForestLevel)
        return;
    // With this flag set the intro is skipped, and so is the health reset below: the player goes
    // on with the reloaded count.
    if (isFlagSet(prefs, keys::Level3)) {
        show(patlamaSonrasi);
        return;
    }
    // The label is not refreshed here: Beginning blanks it right away and writes the new count
    // when the last stage ends.
    Health.set(engine(), kRunHealth);
    startRoutine(Beginning());
    if (isFlagSet(prefs, keys::ForestLevelRestart)) {
        // The flag is removed before the reload, or each new start would find it again and reload
        // the level every half second. As it is, the first start deletes it and reloads, and the
        // second finds no flag and lets the intro run through.
        prefs.deleteKey(keys::ForestLevelRestart);
        startRoutine(ForestLevelRenew());
    }
}

// Counted from the level start, resim1 shows from 0 to 14 seconds, resim2 from 14 to 28 and resim3
// from 28 to 40. Each stage is shown before the one it replaces is destroyed, so no gap opens
// between them. The stages are destroyed, not hidden, so the intro can play once per scene load.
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
    // Reads the counter again instead of assuming the starting 3, so a change made during the
    // intro is shown correctly.
    showHealth();
}

// Runs beside Beginning, which has been started just before it; loading the scene anew then starts
// the level over.
Routine GameControll::ForestLevelRenew() {
    co_await wait(kForestRestartDelay);
    engine().scenes().loadScene(sceneNames::ForestLevel);
}

void GameControll::onUpdate() {
    ControllGame();
    UpdateStats();
}

void GameControll::ControllGame() {
    // One button both pauses and resumes, since PauseGame switches on the current state. This
    // check therefore has to keep running while the level is paused.
    if (engine().input().buttonDown("Pause"))
        PauseGame();
    views.countWatchTime(engine().time().deltaTime());
}

// The pill label is rewritten every frame, so code that changes m_eyesCount need not refresh it.
// The player gets the joint answer of all listed monsters, not that of a single one.
void GameControll::UpdateStats() {
    setText(m_eyesPillsCountText, std::to_string(m_eyesCount));
    if (PlayerController* p = player.get())
        p->m_enemySeePlayer = SomeEnemySeePlayer();
}

// Stops at the first monster that sees the player. Handles whose monster is gone are passed over,
// and an empty list gives false. Monsters dropped by the enemy mode are no longer in the list and
// cannot count.
bool GameControll::SomeEnemySeePlayer() const {
    for (const Handle<Enemy>& monster : enemy)
        if (Enemy* e = monster.get(); e && e->seePlayer)
            return true;
    return false;
}

// Not part of the frame checks, so it has to be called after either number changes. At the level
// start nothing is collected yet, giving for instance "0/5".
void GameControll::showPictureCount() {
    setText(m_currentPapersCountText,
            pictureCountText(m_currenPicturestCount, m_needPicturesCount));
}

// Like the picture count, this is written on demand: call it after the counter changes, or the
// label keeps the old number.
void GameControll::showHealth() {
    setText(HealthText, healthText(Health.get(engine())));
}

}  // namespace sf
