#pragma once
// The player: a first-person body moved by a character controller, with the main
// camera as a child. Its parts keep their own fields in their own files (the motor:
// look, walk, run on stamina, crouch, breathing, footsteps); the capture acts on the
// player as a whole.

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/registry.h"
#include "player/player_motor.h"

namespace sf {

class GameControll;

class PlayerController : public Component {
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
    AudioClipRef dyingSound;
    // The source on the player's own object; found at creation.
    Handle<AudioSource> AS;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
};

void registerPlayerComponents(ComponentRegistry& registry);

}  // namespace sf
