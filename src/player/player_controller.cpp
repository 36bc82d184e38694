#include "player/player_controller.h"

#include "levelcontrol/game_controll.h"
#include "player/button_controll.h"
#include "player/joystick_controll.h"

namespace sf {

const FieldTable<PlayerController>& PlayerController::fieldTable() {
    using P = PlayerController;
    static const auto table =
        FieldTable<P>()
            .field("gameControll", &P::gameControll, "the level's controller")
            .include(&P::motor, PlayerMotor::fieldTable())
            .field("dyingSound", &P::dyingSound, "played on the player's own source at the kill");
    return table;
}

void PlayerController::onCreate() {
    AS = gameObject().getComponent<AudioSource>();
    motor.create();
}

void PlayerController::onStart() {
    motor.start();
}

void PlayerController::onUpdate() {
    motor.update();
}

void registerPlayerComponents(ComponentRegistry& registry) {
    registry.add<PlayerController>("PlayerController");
    registry.add<JoystickControll>("JoystickControll");
    registry.add<ButtonControll>("ButtonControll");
}

}  // namespace sf
