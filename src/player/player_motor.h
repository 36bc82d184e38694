#pragma once
// The motor of the player: look, walk, run on a stamina budget, crouch with a
// head-room check, breathing, footsteps and the third-person model's parameters. A
// part of PlayerController: its fields and operations sit flat in the player's level
// data.

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/ui_components.h"

namespace sf {

class PlayerController;

struct PlayerMotor {
    explicit PlayerMotor(PlayerController& player) : player_(player) {}
    static const FieldTable<PlayerMotor>& fieldTable();

    float walkSpeed = 0;
    float runSpeed = 0;
    float crouchSpeed = 0;
    bool playerMoving = false;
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
    // The ground underfoot, as the level script knows it: one of the sets above.
    void setFootStepSet(int set) { FootStepSound = set; }
    CharacterController* controller() const { return characterController.get(); }

    // The owner's life cycle.
    void create();
    void update();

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

    PlayerController& player_;
    Handle<CharacterController> characterController;
    float moveSpeed = 0;
    bool m_staminaRecovery = false;
    float clampX = 0;
    float clampY = 0;
    int FootStepSound = kFootStepsFirstSet;
};

}  // namespace sf
