// What the level's controls and other behaviours ask of the level controller:
// pausing, winning, leaving for the menu, applying the settings sliders, closing the
// views, the fade, and the tip line.

#include "enemy/enemy.h"
#include "levelcontrol/game_controll.h"
#include "levelcontrol/level_texts.h"
#include "levelcontrol/security_computer.h"
#include "menu/saved_state.h"
#include "menu/settings_sliders.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "player/player_controller.h"

namespace sf {

// Switches between paused and running. The resume branch comes before the lockedByDying check, so
// that check can refuse only a new pause and never traps the level in a paused state.
void GameControll::PauseGame() {
    PlayerController* p = player.get();
    if (pause) {
        pause = false;
        hide(pausePanel);
        engine().time().setTimeScale(1);
        if (p)
            p->locked = false;
        return;
    }
    // No pause during a kill or after the win.
    if (p && p->lockedByDying)
        return;
    pause = true;
    show(pausePanel);
    engine().time().setTimeScale(0);
    if (p)
        p->locked = true;
}

// Ends play without stopping time. The monsters are hidden but stay in the enemy list.
void GameControll::GameWin() {
    hide(gameControllPanel);
    show(gameWinPanel);
    if (PlayerController* p = player.get()) {
        p->locked = true;
        // This is the flag PauseGame tests. With locked alone, pausing and resuming after the win
        // would set the player free again.
        p->lockedByDying = true;
    }
    for (const Handle<Enemy>& monster : enemy)
        if (Enemy* e = monster.get())
            e->gameObject().hide();
}

void GameControll::MainMenuExit(int type) {
    Preferences& prefs = engine().prefs();
    // Types 1 and 2 store the result for the menu, 0 skips straight to the scene change, and
    // anything else returns before a key is written.
    if (type == 1 || type == 2) {
        prefs.setInt(keys::ReturnFromGame, 1);
        prefs.setInt(keys::CollectedPictures, m_currenPicturestCount);
        // The result is dereferenced without a test, which holds only as long as plusXpForExit
        // gives a value for both types let through above.
        prefs.setInt(keys::PLUS_XP,
                     *plusXpForExit(type, m_currenPicturestCount, m_gameHadrnesMultip));
    } else if (type != 0) {
        return;
    }
    // Stored before the load because the loading scene takes its destination from this key.
    prefs.setString(keys::GameLevel, m_mainMenuSceneName);
    engine().scenes().loadScene(m_loadingSceneName);
}

// Besides storing the sliders, passes the sensitivity to the running player's motor, so the change
// is felt in this level and not just at the next start.
void GameControll::ConfigureApply() {
    const float sensitivity =
        storeSliderSettings(engine(), volumeSlider.get(), sensitivitySlider.get());
    if (PlayerController* p = player.get())
        p->motor.mouseSensetivity = sensitivity;
}

void GameControll::ResetPlayerStates() {
    views.closeOpenViews();
}

void GameControll::ScreenFade(int state) {
    if (state == kFadeOut)
        playClip(fadeScreen, fadeOutAnimName);
    else if (state == kFadeIn)
        playClip(fadeScreen, fadeInAnimName);
    else if (state == kFadeKill)
        deathFlow.begin();
}

// A new tip replaces the one on screen and gets the full show time.
void GameControll::ShowTip(int, int type) {
    // A type without text returns before the running timer is touched, so a tip already on screen
    // keeps its time.
    const std::string_view text = tipText(type);
    if (text.empty())
        return;
    // Without this the older timer would cut the new tip short. With a show time of 3 seconds, a
    // tip at 0 and another at 2, the first timer would hide the second tip at 3, after a single
    // second.
    stopRoutine(tipRoutine_);
    if (Text* tip = m_TipText.get()) {
        tip->gameObject().show();
        tip->setText(std::string(text));
    }
    tipRoutine_ = startRoutine(WaitForTip());
}

Routine GameControll::WaitForTip() {
    co_await wait(m_TipShowTime);
    hideTip();
}

// Serves both the end of a tip's time and onCreate, where it clears the label before play.
void GameControll::hideTip() {
    if (Text* tip = m_TipText.get()) {
        tip->setText("");
        tip->gameObject().hide();
    }
}

// Empty because the trigger has nothing to set in level data; it finds its controller in onCreate.
const FieldTable<GameEndTrigger>& GameEndTrigger::fieldTable() {
    static const auto table = FieldTable<GameEndTrigger>();
    return table;
}

void GameEndTrigger::onCreate() {
    m_gameControll = gameObject().scene().findObjectOfType<GameControll>();
}

void GameEndTrigger::onTriggerEnter(Collider& other) {
    GameControll* level = m_gameControll.get();
    // Monsters and other colliders can cross the zone too; only an object tagged "Player" may win
    // or get the tip.
    if (!level || !other.gameObject().compareTag("Player"))
        return;
    if (level->m_currenPicturestCount == level->m_needPicturesCount)
        level->GameWin();
    else
        level->ShowTip(0, kTipNeedAllPictures);
}

// ItemsSpawner is not registered, since it is a plain member of GameControll and not a component;
// its marker ItemSpawnPlace is one and needs its own entry.
void registerLevelControlComponents(ComponentRegistry& registry) {
    registry.add<GameControll>("GameControll");
    registry.add<GameEndTrigger>("GameEndTrigger");
    registry.add<Videcam>("Videcam");
    registry.add<SecurityComputer>("SecurityComputer");
    registry.add<ItemSpawnPlace>("ItemSpawnPlace");
}

}  // namespace sf
