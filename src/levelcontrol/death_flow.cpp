#include "levelcontrol/death_flow.h"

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

const FieldTable<DeathFlow>& DeathFlow::fieldTable() {
    using D = DeathFlow;
    static const auto table =
        FieldTable<D>()
            .field("DoYouWannaContinue", &D::DoYouWannaContinue,
                   "the continue offer, shown with time stopped when the last health is lost")
            .field("ControlPanel", &D::ControlPanel, "the on-screen controls; hidden at the kill")
            .field("StorePanel", &D::StorePanel, "the store button; hidden at the kill")
            .field("YouSpawnNoSave", &D::YouSpawnNoSave,
                   "the run-over notice, shown before the menu when the run ends")
            .field("DeathPanel", &D::DeathPanel,
                   "shown for 3 seconds after the fade while health is left")
            .field("rema1", &D::rema1, "destroyed when a kill starts")
            .field("rema2", &D::rema2, "destroyed when a kill starts")
            .field("rema3", &D::rema3, "destroyed when a kill starts")
            .field("DeathPanelHealth", &D::DeathPanelHealth,
                   "label on the death panel showing the health left");
    return table;
}

void DeathFlow::begin() {
    level_.startRoutine(WaitKillAnim(kKillAnimTime));
}

Routine DeathFlow::WaitKillAnim(float killTime) {
    // Stored before anything else, so that quitting during the kill still costs it.
    level_.Health.add(level_.engine(), -1);
    hide(ControlPanel);
    hide(StorePanel);
    destroy(rema1);
    destroy(rema2);
    destroy(rema3);
    co_await wait(killTime);
    level_.ScreenFade(GameControll::kFadeIn);
    level_.startRoutine(WaitFadeAnim(level_.fadeInAnimName));
}

Routine DeathFlow::WaitFadeAnim(std::string name) {
    const Animation* fade = level_.fadeScreen.get();
    co_await wait(fade ? fade->clipLength(name) : 0.0f);
    setText(level_.HealthText, "");
    if (const int health = level_.Health.get(level_.engine()); health >= 1) {
        show(DeathPanel);
        setText(DeathPanelHealth, healthText(health));
        level_.startRoutine(DeathScreen());
        co_return;
    }
    // A run with no indoor level reached yet has nothing to continue from, so it ends
    // like a run that was continued once already.
    Preferences& prefs = level_.engine().prefs();
    if (!isFlagSet(prefs, keys::Level1) || isFlagSet(prefs, keys::AddedHealth))
        endRun();
    else
        offerContinue();
}

void DeathFlow::endRun() {
    show(YouSpawnNoSave);
    level_.engine().time().setTimeScale(kRunOverTimeScale);
    level_.startRoutine(NoSaveWait());
    // Before the wait, so that quitting during the notice still ends the run.
    resetRunProgress(level_.engine().prefs());
}

// Time stands still until one of the offer's buttons answers. Without the offer's
// panel nothing could answer, so the offer counts as declined and the run ends.
void DeathFlow::offerContinue() {
    if (!DoYouWannaContinue.get()) {
        level_.engine().log(level_.gameObject().path() +
                            ": DoYouWannaContinue: no continue panel; the run ends");
        endRun();
        return;
    }
    show(DoYouWannaContinue);
    level_.engine().time().setTimeScale(0);
}

Routine DeathFlow::DeathScreen() {
    co_await wait(kDeathPanelTime);
    Scenes& scenes = level_.engine().scenes();
    Preferences& prefs = level_.engine().prefs();
    const std::string next = sceneToReload(scenes, prefs);
    // A death in the forest intro carries the run on into the first indoor level. The
    // run has reached it then, as through the intro's exit; without the flag the
    // menu's continue would go back to the intro and the last health lost would end
    // the run with no continue offered.
    if (next == sceneNames::Level1 && !isFlagSet(prefs, keys::Level1))
        prefs.setInt(keys::Level1, 1);
    scenes.loadScene(next);
}

Routine DeathFlow::NoSaveWait() {
    co_await wait(kRunOverNoticeTime);
    level_.engine().scenes().loadScene(sceneNames::Menu);
}

}  // namespace sf
