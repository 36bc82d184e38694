/*
 * Keeps an interstitial on hand through a cycle of requests and answers. The player is passed as
 * listener with each request, and its callbacks, defined at the end, forward the answers to this
 * part. A finished initialisation sends the first load, and a completed show sends the next one at
 * once. A failed load or show is instead noted in reloads_, and reloadWhenDue, which has to be
 * called regularly, turns it into a new load later.
 */
#include "levelscript/interstitial_adverts.h"

#include "platform/engine.h"
#include "platform/system.h"
#include "player/player_controller.h"

namespace sf {

const FieldTable<InterstitialAdverts>& InterstitialAdverts::fieldTable() {
    using A = InterstitialAdverts;
    static const auto table =
        FieldTable<A>()
            .field("TestModu", &A::TestModu, "asks the advertising service for test adverts")
            .operation("InterstitialReklamiYukle", &A::InterstitialReklamiYukle,
                       "loads an interstitial for the device's placement")
            .operation("InterstitialGoster", &A::InterstitialGoster,
                       "shows the device's interstitial, loaded or not");
    return table;
}

bool InterstitialAdverts::onIOS() const {
    return player_.engine().system().isIOS();
}

std::string InterstitialAdverts::GameID() const {
    // Whatever is not iOS counts as Android, here and in the choice of placement, so the two ids
    // always belong to the same store.
    return player_.engine().ads().gameId(onIOS() ? AdPlatform::IOS : AdPlatform::Android);
}

const std::string& InterstitialAdverts::InterstitialPlacementID() const {
    return onIOS() ? iOS_InterstitialPlacementID : Android_InterstitialPlacementID;
}

void InterstitialAdverts::initialise() {
    player_.engine().ads().initialize(GameID(), TestModu, &player_);
}

void InterstitialAdverts::InterstitialReklamiYukle() {
    player_.engine().ads().load(InterstitialPlacementID(), &player_);
}

void InterstitialAdverts::InterstitialGoster() {
    // Nothing here checks that a load has finished. A show that the service reports as failed
    // comes back through showFailed, which books a new load.
    player_.engine().ads().show(InterstitialPlacementID(), &player_);
}

void InterstitialAdverts::reloadWhenDue() {
    // A retry is an ordinary load, so its answer arrives through loaded or loadFailed like the
    // first, and another failure books another wait.
    if (reloads_.takeDue(player_.engine().time()))
        InterstitialReklamiYukle();
}

void InterstitialAdverts::loaded(const std::string& placementId) {
    // Answers for other placements must not touch the pacing of this one.
    if (isInterstitial(placementId))
        reloads_.succeeded();
}

void InterstitialAdverts::initialisationFailed(AdInitializationError error,
                                               const std::string& message) {
    // Only logged: reloads_ is left alone, so this failure books no retry.
    player_.engine().log("Nexa Ads Initialize edilemedi: " + std::string(adErrorName(error)) +
                         " - " + message);
}

void InterstitialAdverts::loadFailed(const std::string& placementId, AdLoadError error,
                                     const std::string& message) {
    player_.engine().log("Reklam yüklenemedi: " + placementId + " - " +
                         std::string(adErrorName(error)) + " - " + message);
    // Failures of every placement are logged, but only the interstitial's own starts a wait,
    // counted from the current game time.
    if (isInterstitial(placementId))
        reloads_.failed(player_.engine().time());
}

void InterstitialAdverts::showFailed(const std::string& placementId, AdShowError error,
                                     const std::string& message) {
    player_.engine().log("Reklam gösterilemedi: " + placementId + " - " +
                         std::string(adErrorName(error)) + " - " + message);
    // What gets retried is the load, not the show; the advert appears only when a show is asked
    // for again.
    if (isInterstitial(placementId))
        reloads_.failed(player_.engine().time());
}

void InterstitialAdverts::showCompleted(const std::string& placementId) {
    // This load skips the pacing. It cannot loop by itself, because a load does not start another
    // show.
    if (isInterstitial(placementId))
        InterstitialReklamiYukle();
}

// The player is the service's listener; the answers are this part's business.

void PlayerController::onInitializationComplete() {
    adverts.InterstitialReklamiYukle();
}

void PlayerController::onInitializationFailed(AdInitializationError error,
                                              const std::string& message) {
    adverts.initialisationFailed(error, message);
}

void PlayerController::onAdLoaded(const std::string& placementId) {
    adverts.loaded(placementId);
}

void PlayerController::onAdFailedToLoad(const std::string& placementId, AdLoadError error,
                                        const std::string& message) {
    adverts.loadFailed(placementId, error, message);
}

// Nothing to do on start or click: the next load depends only on how the show ends.
void PlayerController::onShowStart(const std::string&) {}

void PlayerController::onShowFailure(const std::string& placementId, AdShowError error,
                                     const std::string& message) {
    adverts.showFailed(placementId, error, message);
}

void PlayerController::onShowClick(const std::string&) {}

// Whatever way the advert ended, the next one is fetched.
void PlayerController::onShowComplete(const std::string& placementId, AdShowCompletion) {
    adverts.showCompleted(placementId);
}

}  // namespace sf
