#pragma once
// The player: a first-person body moved by a character controller, with the main
// camera as a child. Its parts keep their own fields in their own files (the motor:
// look, walk, run on stamina, crouch, breathing, footsteps; in src/levelscript/ the
// level script, the set pieces and the interstitial adverts); the capture acts on the
// player as a whole. The player is the listener of its adverts.

#include <string>

#include "levelscript/interstitial_adverts.h"
#include "levelscript/level_script.h"
#include "levelscript/set_pieces.h"
#include "platform/ads.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "player/player_motor.h"

namespace sf {

class GameControll;

class PlayerController : public Component,
                         public AdInitializationListener,
                         public AdLoadListener,
                         public AdShowListener {
  public:
    static const FieldTable<PlayerController>& fieldTable();

    Handle<GameControll> gameControll;
    // Either one freezes look, movement, the buttons and stamina; lockedByDying is
    // also what refuses pausing and a second capture.
    bool locked = false;
    bool lockedByDying = false;
    // Written every frame by the level controller.
    bool m_enemySeePlayer = false;
    PlayerMotor motor{*this};
    LevelScript levelScript{*this};
    SetPieces setPieces{*this};
    InterstitialAdverts adverts{*this};
    AudioClipRef dyingSound;
    // The source on the player's own object; found at creation.
    Handle<AudioSource> AS;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onTriggerEnter(Collider& zone) override;
    void onTriggerExit(Collider& zone) override;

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
};

void registerPlayerComponents(ComponentRegistry& registry);

}  // namespace sf
