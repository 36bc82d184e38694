// The menu overlay as listener of the rewarded advert: what a watched advert pays,
// and asking for the next one.

#include "menu/on_click.h"
#include "platform/engine.h"

namespace sf {

namespace {
std::string failureLine(std::string_view prefix, const std::string& placement,
                        std::string_view error, const std::string& message) {
    return std::string(prefix) + placement + " - " + std::string(error) + " - " + message;
}
}  // namespace

void OnClick::RewardedReklamiYukle() {
    // The result comes back to this object as listener, in onAdLoaded or onAdFailedToLoad. A load
    // is asked for after initialization, after each finished show of the rewarded placement, and
    // when onUpdate finds a retry due.
    engine().ads().load(RewardedPlacementID(), this);
}

void OnClick::RewardedReklamGoster() {
    engine().ads().show(RewardedPlacementID(), this);
}

void OnClick::onInitializationComplete() {
    RewardedReklamiYukle();
}

void OnClick::onInitializationFailed(AdInitializationError error, const std::string& message) {
    engine().log("Nexa Ads Initialize edilemedi: " + std::string(adErrorName(error)) + " - " +
                 message);
}

void OnClick::onAdLoaded(const std::string& placementId) {
    if (placementId == RewardedPlacementID())
        reloads_.succeeded();
}

void OnClick::onAdFailedToLoad(const std::string& placementId, AdLoadError error,
                               const std::string& message) {
    engine().log(failureLine("Reklam yuklenemedi: ", placementId, adErrorName(error), message));
    // Nothing is loaded from here: the failure is only noted with its time, and onUpdate asks
    // again once the pacing says a retry is due.
    if (placementId == RewardedPlacementID())
        reloads_.failed(engine().time());
}

void OnClick::onShowStart(const std::string&) {}

void OnClick::onShowFailure(const std::string& placementId, AdShowError error,
                            const std::string& message) {
    engine().log(failureLine("Reklam gösterilemedi: ", placementId, adErrorName(error), message));
    // A failed show goes through the same pacing as a failed load, so a fresh advert is requested
    // later. No grant flag is touched.
    if (placementId == RewardedPlacementID())
        reloads_.failed(engine().time());
}

void OnClick::onShowClick(const std::string&) {}

// A grant is cleared only when it is paid: after a skipped or failed advert it stays
// pending, and the next completed one pays every grant that is set.
void OnClick::onShowComplete(const std::string& placementId, AdShowCompletion state) {
    if (placementId != RewardedPlacementID())
        return;
    if (state == AdShowCompletion::Undetermined)
        show(RewardedAdsFailed);
    else if (state == AdShowCompletion::Completed)
        payGrants();
    // Runs for every outcome of the rewarded placement, a skipped advert included, so that the
    // next press has an advert to show.
    RewardedReklamiYukle();
}

void OnClick::payGrants() {
    // The checks are independent, so one completed advert can pay several grants. Each flag is
    // lowered before its payment, which keeps a later advert from paying the same grant again.
    if (RemoveAdsButton == 1) {
        RemoveAdsButton = 0;
        payRemoveAds();
    }
    if (InstinctButton == 1) {
        InstinctButton = 0;
        payPower(InstinctVisionMode, InstinctVisionModeToStoreText);
    }
    if (EnemyStopButton == 1) {
        EnemyStopButton = 0;
        payPower(EnemyStop, EnemyStopToStoreText);
    }
    if (InvisibilityButton == 1) {
        InvisibilityButton = 0;
        payPower(InvisibilityAndSilence, InvisibilityAndSilenceToStoreText);
    }
    // Stands last because payContinue asks for a scene load; the other grants have been paid by
    // then.
    if (AddHealthButton == 1) {
        AddHealthButton = 0;
        payContinue();
    }
}

void OnClick::payRemoveAds() {
    Preferences& prefs = engine().prefs();
    if (isFlagSet(prefs, keys::RemovedAds))
        return;
    // Removal takes two adverts: the first sets RemovedAds1 and swaps RemoveAds2 for RemoveAds1,
    // the second sets RemovedAds and shows the final panel. Once RemovedAds is set, a further
    // grant changes nothing.
    if (isFlagSet(prefs, keys::RemovedAds1)) {
        prefs.setInt(keys::RemovedAds, 1);
        show(RemovedAds);
        hide(RemoveAds1);
    } else {
        prefs.setInt(keys::RemovedAds1, 1);
        show(RemoveAds1);
        hide(RemoveAds2);
    }
}

void OnClick::payPower(const LastingCount& count, const Handle<Text>& storeLabel) {
    count.add(engine(), 1);
    // In a level the counts are refreshed by CountUpdate; in the menu only the label of the paid
    // power is rewritten, so 2 charges become "3" there.
    if (engine().scenes().activeSceneName() != sceneNames::Menu) {
        CountUpdate();
        return;
    }
    if (Text* label = storeLabel.get())
        label->setText(std::to_string(count.get(engine())));
}

void OnClick::payContinue() {
    Preferences& prefs = engine().prefs();
    // Both keys are stored before the load so that the reloaded scene can read them. They belong
    // to keys::runProgress, so resetRunProgress deletes them with the rest of the run.
    prefs.setInt(keys::HealthSave, 1);
    prefs.setInt(keys::AddedHealth, 1);
    engine().scenes().loadScene(sceneToReload(engine().scenes(), prefs));
}

}  // namespace sf
