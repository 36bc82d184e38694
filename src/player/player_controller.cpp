/*
 * Ties the player's parts to the engine's callbacks: each frame goes to the adverts and the motor,
 * and trigger zones go to the level script by the name of their object, so renaming a zone changes
 * what the script is told. The parts share state through the player they refer to, such as the
 * lock flags and the audio source.
 */
#include "player/player_controller.h"

#include "levelcontrol/game_controll.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "player/button_controll.h"
#include "player/control_scheme.h"
#include "player/finger_move.h"
#include "player/joystick_controll.h"

namespace sf {

const FieldTable<PlayerController>& PlayerController::fieldTable() {
    using P = PlayerController;
    static const auto table =
        FieldTable<P>()
            .field("gameControll", &P::gameControll, "the level's controller")
            .include(&P::motor, PlayerMotor::fieldTable())
            .include(&P::levelScript, LevelScript::fieldTable())
            .include(&P::setPieces, SetPieces::fieldTable())
            .include(&P::adverts, InterstitialAdverts::fieldTable())
            .field("dyingSound", &P::dyingSound, "played on the player's own source at the kill");
    return table;
}

// The motor's constructor only stores a reference to the player; until create() runs it has no
// character controller and a move speed of 0.
void PlayerController::onCreate() {
    AS = gameObject().getComponent<AudioSource>();
    motor.create();
}

void PlayerController::onStart() {
    levelScript.restoreStage();
}

void PlayerController::onUpdate() {
    // Adverts keep loading while the player is frozen.
    adverts.reloadWhenDue();
    motor.update();
}

void PlayerController::onTriggerEnter(Collider& zone) {
    levelScript.zoneEntered(zone.gameObject().name());
}

void PlayerController::onTriggerExit(Collider& zone) {
    levelScript.zoneLeft(zone.gameObject().name());
}

void registerPlayerComponents(ComponentRegistry& registry) {
    registry.add<PlayerController>("PlayerController");
    registry.add<JoystickControll>("JoystickControll");
    registry.add<ButtonControll>("ButtonControll");
    registry.add<FingerMove>("FingerMove");
    registry.add<ControlScheme>("ControlScheme");
}

}  // namespace sf
