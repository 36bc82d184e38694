#pragma once
// The player: a first-person body moved by a character controller, with the main
// camera as a child. The motor (look, walk, run on stamina, crouch, breathing,
// footsteps) lives in player_motor.cpp; the level script, the interstitial adverts
// and the capture step belong to the same class and go in files of their own.

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/ui_components.h"

namespace sf {

class GameControll;

class PlayerController : public Component {
  public:
    static const FieldTable<PlayerController>& fieldTable();

    // Designer fields and the state other behaviours read or write, in the order the
    // level data documents them.
    Handle<GameControll> gameControll;
    float walkSpeed = 0;
    float runSpeed = 0;
    float crouchSpeed = 0;
    // Either one freezes look, movement, the buttons and stamina; lockedByDying is
    // also what refuses pausing and a second capture.
    bool locked = false;
    bool lockedByDying = false;
    bool playerMoving = false;
    // Written every frame by the level controller.
    bool m_enemySeePlayer = false;
    Handle<Image> m_staminaBar;
    Handle<GameObject> m_runArrownImage;
    float m_stamina = 100;
    float m_maxStamina = 100;
    bool m_unlimitedStamina = false;
    float m_staminaConsumptionSpeed = 0;
    float m_staminaRecoverySpeed = 0;
    bool m_running = false;
    float mouseSensetivity = 0;
    // The main camera's object, a child of the body.
    Handle<GameObject> cameraTransform;
    Handle<Animation> cameraAnimation;
    std::string cameraHitAnimName;
    std::string cameraIdleAnimName;
    std::string cameraMoveAnimName;
    float normalHeight = 0;
    float crouchHeight = 0;
    float cameraNormalOffset = 0;
    float cameraCrouchOffset = 0;
    LayerMask obstacleLayers;
    // x is the lower and y the upper pitch limit in degrees.
    Vec2 clampXaxis;
    // Yaw is never limited; kept so that level data keeps its shape.
    Vec2 clampYaxis;
    bool crouch = false;
    Handle<AudioSource> m_breathAS;
    std::vector<AudioClipRef> footSteps;
    std::vector<AudioClipRef> footSteps2;
    AudioClipRef dyingSound;
    // The source on the player's own object; found at creation.
    Handle<AudioSource> AS;
    Handle<Animator> m_TPS_Player;

    // Footstep sets selected by FootStepSound.
    static constexpr int kFootStepsFirstSet = 1;
    static constexpr int kFootStepsSecondSet = 7;
    static constexpr int kFootStepsSilent = 0;

    // Operations.
    void SetRun();
    void SetCrouch();
    // Free room above the bottom of the capsule; 3 when nothing is within reach.
    float CheckDistance();
    void ClampXAxis(float value);
    void ClampYAxis(float value);
    void FootStepPlay();
    void AudioCheck1();
    void AudioCheck2();
    // Ends a crouch at once, without the transition, at walking speed: the capture's
    // hold on the body. Running and stamina are left as they are.
    void standUpAtOnce();

    // Read-only views of the private motor state.
    float currentMoveSpeed() const { return moveSpeed; }
    bool staminaRecovering() const { return m_staminaRecovery; }
    float pitch() const { return clampX; }
    float yaw() const { return clampY; }
    int footStepSet() const { return FootStepSound; }
    CharacterController* controller() const { return characterController.get(); }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    void PlayerStates();
    void CameraRotation();
    void Movement();
    void Controll();
    void Stamina();
    void holdStill();
    void driveModel(float sideways, float forward);
    void playCameraClip(const std::string& name);
    void playFootStep(const std::vector<AudioClipRef>& set);
    float speedForPosture() const;

    Handle<CharacterController> characterController;
    float moveSpeed = 0;
    bool m_staminaRecovery = false;
    float clampX = 0;
    float clampY = 0;
    int FootStepSound = kFootStepsFirstSet;
};

void registerPlayerComponents(ComponentRegistry& registry);

}  // namespace sf
