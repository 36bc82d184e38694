// The menu overlay's field table, its start in every scene and in the menu, and the
// button dispatcher.

#include "menu/on_click.h"

#include "platform/engine.h"
#include "platform/system.h"
#include "platform/ui_components.h"

namespace sf {

namespace {
// "level 1 tekrar yuklenecek": the forest intro will reload itself once.
constexpr std::string_view kRestartLine = "level 1 tekrar yuklenecek";
// Path and query only; openMoreGames puts the scheme and the store host in front.
constexpr std::string_view kDeveloperPage = "/store/apps/developer?id=Velmora";
// A screen sleep time-out that never comes.
constexpr int kNeverSleep = -1;

// A label that is not set is skipped, so CountUpdate can write the store and the power panel
// labels even where a scene has just one of the sets.
void setLabel(const Handle<Text>& label, int value) {
    if (Text* t = label.get())
        t->setText(std::to_string(value));
}
}  // namespace

const FieldTable<OnClick>& OnClick::fieldTable() {
    using O = OnClick;
    // Built once, on the first call, and shared by every later one.
    static const auto table =
        FieldTable<O>()
            .field("TestModu", &O::TestModu, "asks the advertising service for test adverts")
            .field("RewardedAdsFailed", &O::RewardedAdsFailed,
                   "panel shown when a rewarded advert ends undetermined")
            .field("Time1", &O::Time1, "countdown panel of instinct vision")
            .field("Time2", &O::Time2, "countdown panel of enemy stop")
            .field("Time3", &O::Time3, "countdown panel of invisibility")
            .field("TimerObject1", &O::TimerObject1, "label in Time1: \"remaining:\" and seconds")
            .field("TimerObject2", &O::TimerObject2, "label in Time2: \"remaining:\" and seconds")
            .field("TimerObject3", &O::TimerObject3, "label in Time3: \"remaining:\" and seconds")
            .field("Powers", &O::Powers, "in-level panel with the three power buttons")
            .field("Menu", &O::Menu, "main menu panel")
            .field("Store", &O::Store, "store panel: power charges and ad removal for adverts")
            .field("Options", &O::Options, "options panel (control scheme)")
            .field("AreYouSure", &O::AreYouSure, "new-game confirmation while a run is on")
            .field("Credits", &O::Credits, "credits panel")
            .field("CreditsFinished", &O::CreditsFinished, "credits after a finished game")
            .field("CreditsBack", &O::CreditsBack, "back button of the credits")
            .field("CreditsFinishBack", &O::CreditsFinishBack,
                   "back button of the finished-game credits")
            .field("InvisibilityColor", &O::InvisibilityColor,
                   "full-screen tint while invisibility is on")
            .field("InstinctColor", &O::InstinctColor,
                   "full-screen tint while instinct vision is on")
            .field("InstinctVisionModeToStoreText", &O::InstinctVisionModeToStoreText,
                   "instinct vision charges, in the store")
            .field("EnemyStopToStoreText", &O::EnemyStopToStoreText,
                   "enemy stop charges, in the store")
            .field("InvisibilityAndSilenceToStoreText", &O::InvisibilityAndSilenceToStoreText,
                   "invisibility charges, in the store")
            .field("InstinctVisionModeText", &O::InstinctVisionModeText,
                   "instinct vision charges, in the power panel")
            .field("EnemyStopText", &O::EnemyStopText, "enemy stop charges, in the power panel")
            .field("InvisibilityAndSilenceText", &O::InvisibilityAndSilenceText,
                   "invisibility charges, in the power panel")
            .field("YouDied", &O::YouDied, "death notice shown when the continue is declined")
            .field("DoYouWannaContinue", &O::DoYouWannaContinue,
                   "the continue offer after the last health is gone")
            .field("RemovedAds", &O::RemovedAds, "ad-removal marker: adverts removed")
            .field("RemoveAds1", &O::RemoveAds1, "ad-removal marker: one advert left")
            .field("RemoveAds2", &O::RemoveAds2, "ad-removal marker: two adverts left")
            .field("Player", &O::Player, "the player the powers act on")
            .field("Enemy1", &O::Enemy1, "first monster the powers act on; may be empty")
            .field("Enemy2", &O::Enemy2,
                   "second monster the powers act on (not by instinct vision in \"Level1\")")
            .field("FingerEnabled", &O::FingerEnabled, "marker: drag control scheme chosen")
            .field("JoystickEnabled", &O::JoystickEnabled, "marker: joystick scheme chosen")
            .field("DevamKapali", &O::DevamKapali, "greyed-out stand-in for Continue")
            .field("DevamButton", &O::DevamButton, "the Continue button; destroyed with no run")
            .field("click", &O::click, "source that plays the click of every button")
            .operation("LevelAc", &O::LevelAc, "the button dispatcher, by button name")
            .operation("tiklama", &O::tiklama, "plays the click")
            .operation("CountUpdate", &O::CountUpdate, "writes the charges into all six labels")
            .operation("RewardedReklamiYukle", &O::RewardedReklamiYukle,
                       "loads the rewarded advert")
            .operation("RewardedReklamGoster", &O::RewardedReklamGoster,
                       "shows the rewarded advert");
    return table;
}

// The service's game ids are settings of the host, read once for this scene.
void OnClick::onCreate() {
    Advertising& ads = engine().ads();
    // Both ids are read whatever the platform; GameID() picks between them when asked.
    Android_GameID = ads.gameId(AdPlatform::Android);
    iOS_GameID = ads.gameId(AdPlatform::IOS);
}

// Every system that is not iOS gets the Android id. The result refers to a member, so it is valid
// only as long as this component.
const std::string& OnClick::GameID() const {
    return engine().system().isIOS() ? iOS_GameID : Android_GameID;
}

// Chooses by the same test as GameID(), so the placement and the game id belong to the same
// platform.
const std::string& OnClick::RewardedPlacementID() const {
    return engine().system().isIOS() ? iOS_RewardedPlacementID : Android_RewardedPlacementID;
}

// Prepares time, adverts and labels for any scene, with an extra step for the menu. It needs the
// game ids that onCreate has read.
void OnClick::onStart() {
    Engine& e = engine();
    Preferences& prefs = e.prefs();
    // Starts each scene at normal speed, whatever scale was left behind, such as the one set when
    // a continue is declined.
    e.time().setTimeScale(1);
    e.ads().initialize(GameID(), TestModu, this);
    e.time().setSleepTimeout(kNeverSleep);
    // Tested from the furthest stage back, so exactly one marker is shown: once RemovedAds is set,
    // RemovedAds1 no longer matters, and with neither flag two adverts are still to be watched.
    if (isFlagSet(prefs, keys::RemovedAds))
        show(RemovedAds);
    else if (isFlagSet(prefs, keys::RemovedAds1))
        show(RemoveAds1);
    else
        show(RemoveAds2);

    if (e.scenes().activeSceneName() == sceneNames::Menu) {
        startInMenu();
    } else {
        setLabel(InstinctVisionModeText, InstinctVisionMode.get(e));
        setLabel(EnemyStopText, EnemyStop.get(e));
        setLabel(InvisibilityAndSilenceText, InvisibilityAndSilence.get(e));
    }
    setLabel(InstinctVisionModeToStoreText, InstinctVisionMode.reload(e));
    setLabel(EnemyStopToStoreText, EnemyStop.reload(e));
    setLabel(InvisibilityAndSilenceToStoreText, InvisibilityAndSilence.reload(e));
}

// Settles what the menu offers from the stored run: whether Continue is available, which control
// scheme is marked, and whether the finished-game credits come up in place of the menu. The checks
// are independent, and more than one can apply in the same start.
void OnClick::startInMenu() {
    Preferences& prefs = engine().prefs();
    auto withdrawContinue = [this] {
        show(DevamKapali);
        destroy(DevamButton);
    };
    if (!isFlagSet(prefs, keys::Level1))
        withdrawContinue();
    if (isFlagSet(prefs, keys::Joystick)) {
        show(JoystickEnabled);
    } else {
        // Without a stored joystick choice, dragging becomes the scheme and is written down, so a
        // first start already leaves a stored scheme.
        prefs.setInt(keys::Finger, 1);
        show(FingerEnabled);
    }
    // A stored health of 0 means the run is over, so its progress is reset even if the Level1 flag
    // was still set above.
    if (prefs.getInt(keys::HealthSave) == 0) {
        withdrawContinue();
        resetRunProgress(prefs);
    }
    if (isFlagSet(prefs, keys::GameFinished)) {
        withdrawContinue();
        show(CreditsFinishBack);
        show(CreditsFinished);
        hide(Menu);
        resetRunProgress(prefs);
        // Deleting the flag makes the credits a one-time event; otherwise every later menu start
        // would show them and reset the run again.
        prefs.deleteKey(keys::GameFinished);
    }
}

// With no source set the button works silently.
void OnClick::tiklama() {
    if (AudioSource* source = click.get())
        source->play();
}

// Writes each of the three counts to its store label and its panel label. The labels hold plain
// text and do not follow the counts, so this has to be called after a charge is gained or spent.
void OnClick::CountUpdate() {
    Engine& e = engine();
    setLabel(InstinctVisionModeToStoreText, InstinctVisionMode.get(e));
    setLabel(EnemyStopToStoreText, EnemyStop.get(e));
    setLabel(InvisibilityAndSilenceToStoreText, InvisibilityAndSilence.get(e));
    setLabel(InstinctVisionModeText, InstinctVisionMode.get(e));
    setLabel(EnemyStopText, EnemyStop.get(e));
    setLabel(InvisibilityAndSilenceText, InvisibilityAndSilence.get(e));
}

// Compares the name with each known button in turn and runs the first match. The click sounds
// before the comparison, so a name that matches nothing still clicks and does nothing more. Names
// are case-sensitive and must match the strings here exactly. Within this body the parameter
// `Button` hides the widget type of that name.
void OnClick::LevelAc(std::string Button) {
    tiklama();
    Engine& e = engine();
    Preferences& prefs = e.prefs();
    Scenes& scenes = e.scenes();
    // A view of the parameter, which lives until the call returns; the comparisons copy nothing.
    const std::string_view name = Button;
    if (name == "NewGame") {
        // With a run on, nothing is reset or loaded yet: only "AreYouSureYes" does that, so a
        // single press cannot lose the run.
        if (isFlagSet(prefs, keys::Level1)) {
            show(AreYouSure);
            hide(Menu);
        } else {
            // GameRestart becomes 1 when the finished-game credits are closed, so a new game begun
            // after them stores the restart flag. It is written before the load, for the next
            // scene to find.
            if (GameRestart == 1) {
                prefs.setInt(keys::ForestLevelRestart, 1);
                e.log(kRestartLine);
            }
            scenes.loadScene(sceneNames::LoadingScene);
        }
    } else if (name == "Continue") {
        // Checked again at the press, so without a run the button only clicks.
        if (isFlagSet(prefs, keys::Level1))
            scenes.loadScene(sceneNames::LoadingScene);
    } else if (name == "Options") {
        show(Options);
        hide(Menu);
    } else if (name == "Finger") {
        // One scheme's key is set and the other's deleted, so the two never stand together.
        // startInMenu looks at Joystick first, and a leftover key there would override this
        // choice.
        prefs.setInt(keys::Finger, 1);
        prefs.deleteKey(keys::Joystick);
        show(FingerEnabled);
        hide(JoystickEnabled);
    } else if (name == "Joystick") {
        prefs.setInt(keys::Joystick, 1);
        prefs.deleteKey(keys::Finger);
        hide(FingerEnabled);
        show(JoystickEnabled);
    } else if (name == "Menu") {
        scenes.loadScene(sceneNames::Menu);
    } else if (name == "OptionsBack") {
        hide(Options);
        show(Menu);
    } else if (name == "Credits") {
        show(Credits);
        show(CreditsBack);
        hide(Menu);
    } else if (name == "StoreButton") {
        show(Store);
        hide(Menu);
    } else if (name == "MoreGames") {
        openMoreGames();
    } else if (name == "Exit") {
        e.system().quit();
    } else if (name == "CreditsBack") {
        hide(Credits);
        hide(CreditsBack);
        show(Menu);
    } else if (name == "CreditsFinishBack") {
        hide(CreditsFinished);
        hide(CreditsFinishBack);
        show(Menu);
        // Remembered for "NewGame", which tests it before loading.
        GameRestart = 1;
    } else if (name == "CloseButton") {
        hide(Store);
        show(Menu);
    } else if (name == "CloseButtonInGame") {
        // Unlike "CloseButton", this leaves the menu panel as it is, because the store was opened
        // over a running level.
        hide(Store);
    } else if (name == "AreYouSureYes") {
        hide(AreYouSure);
        // The old run is wiped before the load, so the loading scene starts from reset progress.
        resetRunProgress(prefs);
        scenes.loadScene(sceneNames::LoadingScene);
    } else if (name == "AreYouSureNo") {
        hide(AreYouSure);
        show(Menu);
    } else if (name == "DoYouWannaYes") {
        // Notes what the advert is to pay for. It is set before the advert is shown, so the reason
        // is already in place however soon the advert ends; the other advert buttons below keep
        // the same order.
        AddHealthButton = 1;
        RewardedReklamGoster();
    } else if (name == "DoYouWannaNo") {
        // The run is given up at once and not after the notice, so quitting while the notice is up
        // does not bring it back.
        resetRunProgress(prefs);
        show(YouDied);
        hide(DoYouWannaContinue);
        startRoutine(No());
        // Stays in force until No() sets the scale back to 1.
        e.time().setTimeScale(kDeclinedTimeScale);
    } else if (name == "SpecialPower") {
        // The member SpecialPower, not the button name, holds whether the panel is open: at 0 a
        // press shows it and stores 1, and the next press hides it and stores 0.
        if (SpecialPower == 0)
            show(Powers);
        else
            hide(Powers);
        SpecialPower = SpecialPower == 0 ? 1 : 0;
    } else if (name == "WatchRemoveAds") {
        RemoveAdsButton = 1;
        RewardedReklamGoster();
    } else if (name == "WatchEnemyStop") {
        EnemyStopButton = 1;
        RewardedReklamGoster();
    } else if (name == "WatchInvisibility") {
        InvisibilityButton = 1;
        RewardedReklamGoster();
    } else if (name == "WatchInstinct") {
        InstinctButton = 1;
        RewardedReklamGoster();
    } else if (name == "FailedOk") {
        hide(RewardedAdsFailed);
    } else if (name == "Instinct") {
        useInstinct();
    } else if (name == "EnemyStop") {
        useEnemyStop();
    } else if (name == "Invisibility") {
        useInvisibility();
    }
}

// The address is built from fixed parts and the host's store setting, and handed to
// the system browser as an address only; without a store host there is nothing to
// open.
void OnClick::openMoreGames() {
    // A reference to the host's services; the store host is read anew at each press and not kept.
    SystemServices& system = engine().system();
    const std::string& host = system.storeHost();
    if (host.empty()) {
        engine().log("MoreGames: no store host is set; nothing to open");
        return;
    }
    system.openUrl("https://" + host + std::string(kDeveloperPage));
}

// Second half of declining the continue: leaves the death notice up for kDeclinedWait, then goes
// to the menu.
Routine OnClick::No() {
    co_await wait(kDeclinedWait);
    // Normal speed is restored before the load, so the changed scale does not reach the menu.
    engine().time().setTimeScale(1);
    engine().scenes().loadScene(sceneNames::Menu);
}

}  // namespace sf
