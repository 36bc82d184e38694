#pragma once
// The level's full-screen adverts between play: the advertising service is started at
// every level start, one interstitial is kept loaded (asking again after a failure at
// the game's shared pace), and the level script asks for it at the start and at a
// checkpoint. The player itself is the service's listener (each level has its own
// player) and hands the answers on to this part. A part of PlayerController: its
// fields and operations sit flat in the player's level data.

#include <string>

#include "platform/ad_pacing.h"
#include "platform/ads.h"
#include "platform/fields.h"

namespace sf {

class PlayerController;

struct InterstitialAdverts {
    explicit InterstitialAdverts(PlayerController& player) : player_(player) {}
    static const FieldTable<InterstitialAdverts>& fieldTable();

    // Handed to the service's initialisation as its test-mode switch.
    bool TestModu = false;

    // The account's id on the store of the device, asked afresh on every read.
    std::string GameID() const;
    // The placement of the device's store, asked afresh on every read.
    const std::string& InterstitialPlacementID() const;

    void initialise();
    void InterstitialReklamiYukle();
    void InterstitialGoster();

    // Once a frame: sends the new load that a failure earned, once its wait is over.
    void reloadWhenDue();

    void initialisationFailed(AdInitializationError error, const std::string& message);
    void loaded(const std::string& placementId);
    void loadFailed(const std::string& placementId, AdLoadError error, const std::string& message);
    void showFailed(const std::string& placementId, AdShowError error, const std::string& message);
    void showCompleted(const std::string& placementId);

  private:
    bool isInterstitial(const std::string& placementId) const {
        return placementId == InterstitialPlacementID();
    }
    bool onIOS() const;

    PlayerController& player_;
    // A failed load or show asks again, but at the shared pace, so that a service that
    // fails at once cannot spin the game.
    AdRetryPacing reloads_;
    std::string Android_InterstitialPlacementID = "Android_Interstitial";
    std::string iOS_InterstitialPlacementID = "iOS_Interstitial";
};

}  // namespace sf
