#pragma once
// The behaviour behind every button of the main menu and of the in-level overlay:
// each button calls the dispatcher LevelAc with its name. It keeps the store in which
// power charges and the removal of interstitial adverts are earned by watching
// rewarded adverts, the continue offer after the last health is gone, and the three
// timed powers a level can spend (instinct vision, enemy stop, invisibility).

#include <string>

#include "menu/saved_state.h"
#include "platform/ad_pacing.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/lasting.h"
#include "platform/routine.h"
#include "platform/ui_components.h"

namespace sf {

class OnClick : public Component,
                public AdInitializationListener,
                public AdLoadListener,
                public AdShowListener {
  public:
    static const FieldTable<OnClick>& fieldTable();

    // Every power lasts this long in scaled game time; its countdown starts here.
    static constexpr float kPowerTime = 10.0f;
    // The declined continue: the time scale it sets, and the scaled wait before the
    // menu (four real seconds at that scale).
    static constexpr float kDeclinedTimeScale = 0.1f;
    static constexpr float kDeclinedWait = 0.4f;

    // Charges of each power, shared by every OnClick in every scene.
    static constexpr LastingCount InstinctVisionMode{keys::InstinctSave};
    static constexpr LastingCount EnemyStop{keys::EnemyStopSave};
    static constexpr LastingCount InvisibilityAndSilence{keys::InvisibilitySave};

    bool TestModu = false;
    Handle<GameObject> RewardedAdsFailed;
    Handle<GameObject> Time1;
    Handle<GameObject> Time2;
    Handle<GameObject> Time3;
    Handle<Text> TimerObject1;
    Handle<Text> TimerObject2;
    Handle<Text> TimerObject3;
    Handle<GameObject> Powers;
    Handle<GameObject> Menu;
    Handle<GameObject> Store;
    Handle<GameObject> Options;
    Handle<GameObject> AreYouSure;
    Handle<GameObject> Credits;
    Handle<GameObject> CreditsFinished;
    Handle<GameObject> CreditsBack;
    Handle<GameObject> CreditsFinishBack;
    Handle<GameObject> InvisibilityColor;
    Handle<GameObject> InstinctColor;
    Handle<Text> InstinctVisionModeToStoreText;
    Handle<Text> EnemyStopToStoreText;
    Handle<Text> InvisibilityAndSilenceToStoreText;
    Handle<Text> InstinctVisionModeText;
    Handle<Text> EnemyStopText;
    Handle<Text> InvisibilityAndSilenceText;
    Handle<GameObject> YouDied;
    Handle<GameObject> DoYouWannaContinue;
    Handle<GameObject> RemovedAds;
    Handle<GameObject> RemoveAds1;
    Handle<GameObject> RemoveAds2;
    Handle<GameObject> Player;
    Handle<GameObject> Enemy1;
    Handle<GameObject> Enemy2;
    Handle<GameObject> FingerEnabled;
    Handle<GameObject> JoystickEnabled;
    Handle<GameObject> DevamKapali;
    Handle<GameObject> DevamButton;
    Handle<AudioSource> click;

    // The button dispatcher: plays the click, then acts on the exact, case-sensitive
    // name; any other name does nothing more.
    void LevelAc(std::string Button);
    void tiklama();
    void CountUpdate();
    void RewardedReklamiYukle();
    void RewardedReklamGoster();
    const std::string& GameID() const;
    const std::string& RewardedPlacementID() const;

    Routine InstinctTime();
    Routine EnemyStopTime();
    Routine InvisibilityTime();
    Routine No();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void onInitializationComplete() override;
    void onInitializationFailed(AdInitializationError error, const std::string& message) override;
    void onAdLoaded(const std::string& placementId) override;
    void onAdFailedToLoad(const std::string& placementId, AdLoadError error,
                          const std::string& message) override;
    void onShowStart(const std::string& placementId) override;
    void onShowFailure(const std::string& placementId, AdShowError error,
                       const std::string& message) override;
    void onShowClick(const std::string& placementId) override;
    void onShowComplete(const std::string& placementId, AdShowCompletion state) override;

    // Read-only views for the overlay's tests and tools.
    bool instinctActive() const { return InstinctControl == 1; }
    bool invisibilityActive() const { return InvisibilityControl == 1; }
    bool powerPanelOpen() const { return SpecialPower == 1; }

  private:
    void startInMenu();
    void openStore();
    void useInstinct();
    void useEnemyStop();
    void useInvisibility();
    // The shared steps of using a power; false when it could not be used.
    bool spendCharge(const LastingCount& count, int& control);
    void showCountdown(const Handle<GameObject>& panel, float& timer, int& control);
    void closePowerPanel();
    void tickCountdown(int control, float& timer, const Handle<Text>& label);
    void switchOutlines(bool on);
    template <class Action>
    void forEachMonster(Action action);
    void payGrants();
    void payRemoveAds();
    void payPower(const LastingCount& count, const Handle<Text>& storeLabel);
    void payContinue();
    void openMoreGames();

    std::string Android_GameID;
    std::string iOS_GameID;
    std::string Android_RewardedPlacementID = "Android_Rewarded";
    std::string iOS_RewardedPlacementID = "iOS_Rewarded";
    int SpecialPower = 0;
    int GameRestart = 0;
    float Timer1 = 0;
    float Timer2 = 0;
    float Timer3 = 0;
    int InstinctControl = 0;
    int EnemyStopControl = 0;
    int InvisibilityControl = 0;
    int RemoveAdsButton = 0;
    int InstinctButton = 0;
    int EnemyStopButton = 0;
    int InvisibilityButton = 0;
    int AddHealthButton = 0;
    // New rewarded loads after failures, paced in real time.
    AdRetryPacing reloads_;
};

}  // namespace sf
