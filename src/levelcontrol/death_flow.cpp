// The level controller's side of a death: one health lost at the kill, the fade, and
// then the reload of the furthest level, the continue offer, or the end of the run.

#include "levelcontrol/game_controll.h"
#include "levelcontrol/level_texts.h"
#include "menu/saved_state.h"
#include "platform/engine.h"

namespace sf {

namespace {
constexpr float kDeathPanelTime = 3.0f;
// Scaled seconds: four real seconds at the run-over notice's time scale.
constexpr float kRunOverNoticeTime = 0.8f;
constexpr float kRunOverTimeScale = 0.2f;
}  // namespace

Routine GameControll::WaitKillAnim(float killTime) {
    // Stored before anything else, so that quitting during the kill still costs it.
    Health.add(engine(), -1);
    hide(ControlPanel);
    hide(StorePanel);
    destroy(rema1);
    destroy(rema2);
    destroy(rema3);
    co_await wait(killTime);
    playClip(fadeScreen, fadeInAnimName);
    startRoutine(WaitFadeAnim(fadeInAnimName));
}

Routine GameControll::WaitFadeAnim(std::string name) {
    const Animation* fade = fadeScreen.get();
    co_await wait(fade ? fade->clipLength(name) : 0.0f);
    setText(HealthText, "");
    if (const int health = Health.get(engine()); health >= 1) {
        show(DeathPanel);
        setText(DeathPanelHealth, healthText(health));
        startRoutine(DeathScreen());
        co_return;
    }
    // A run with no indoor level reached yet has nothing to continue from, so it ends
    // like a run that was continued once already.
    Preferences& prefs = engine().prefs();
    if (!isFlagSet(prefs, keys::Level1) || isFlagSet(prefs, keys::AddedHealth))
        endRun();
    else
        offerContinue();
}

void GameControll::endRun() {
    show(YouSpawnNoSave);
    engine().time().setTimeScale(kRunOverTimeScale);
    startRoutine(NoSaveWait());
    // Before the wait, so that quitting during the notice still ends the run.
    resetRunProgress(engine().prefs());
}

// Time stands still until one of the offer's buttons answers.
void GameControll::offerContinue() {
    show(DoYouWannaContinue);
    engine().time().setTimeScale(0);
}

Routine GameControll::DeathScreen() {
    co_await wait(kDeathPanelTime);
    engine().scenes().loadScene(sceneAfterDeath(engine().prefs()));
}

Routine GameControll::NoSaveWait() {
    co_await wait(kRunOverNoticeTime);
    engine().scenes().loadScene(sceneNames::Menu);
}

}  // namespace sf
