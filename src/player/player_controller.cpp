#include "player/player_controller.h"

#include "levelcontrol/game_controll.h"
#include "player/button_controll.h"
#include "player/joystick_controll.h"

namespace sf {

// Designer fields, plus the public tuning values a level may start from.
const FieldTable<PlayerController>& PlayerController::fieldTable() {
    using P = PlayerController;
    static const auto table = FieldTable<P>()
                                  .field("gameControll", &P::gameControll)
                                  .field("walkSpeed", &P::walkSpeed)
                                  .field("runSpeed", &P::runSpeed)
                                  .field("crouchSpeed", &P::crouchSpeed)
                                  .field("m_staminaBar", &P::m_staminaBar)
                                  .field("m_runArrownImage", &P::m_runArrownImage)
                                  .field("m_stamina", &P::m_stamina)
                                  .field("m_maxStamina", &P::m_maxStamina)
                                  .field("m_staminaConsumptionSpeed", &P::m_staminaConsumptionSpeed)
                                  .field("m_staminaRecoverySpeed", &P::m_staminaRecoverySpeed)
                                  .field("mouseSensetivity", &P::mouseSensetivity)
                                  .field("cameraTransform", &P::cameraTransform)
                                  .field("cameraAnimation", &P::cameraAnimation)
                                  .field("cameraHitAnimName", &P::cameraHitAnimName)
                                  .field("cameraIdleAnimName", &P::cameraIdleAnimName)
                                  .field("cameraMoveAnimName", &P::cameraMoveAnimName)
                                  .field("normalHeight", &P::normalHeight)
                                  .field("crouchHeight", &P::crouchHeight)
                                  .field("cameraNormalOffset", &P::cameraNormalOffset)
                                  .field("cameraCrouchOffset", &P::cameraCrouchOffset)
                                  .field("obstacleLayers", &P::obstacleLayers)
                                  .field("clampXaxis", &P::clampXaxis)
                                  .field("clampYaxis", &P::clampYaxis)
                                  .field("m_breathAS", &P::m_breathAS)
                                  .field("footSteps", &P::footSteps)
                                  .field("footSteps2", &P::footSteps2)
                                  .field("dyingSound", &P::dyingSound)
                                  .field("m_TPS_Player", &P::m_TPS_Player)
                                  .operation("SetRun", &P::SetRun)
                                  .operation("SetCrouch", &P::SetCrouch)
                                  .operation("ClampXAxis", &P::ClampXAxis)
                                  .operation("ClampYAxis", &P::ClampYAxis)
                                  .operation("FootStepPlay", &P::FootStepPlay)
                                  .operation("AudioCheck1", &P::AudioCheck1)
                                  .operation("AudioCheck2", &P::AudioCheck2);
    return table;
}

void registerPlayerComponents(ComponentRegistry& registry) {
    registry.add<PlayerController>("PlayerController");
    registry.add<JoystickControll>("JoystickControll");
    registry.add<ButtonControll>("ButtonControll");
}

}  // namespace sf
