// The motor of the player: look, walk, run on a stamina budget, crouch with a
// head-room check, breathing, footsteps and the third-person model's parameters.

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/random.h"
#include "player/player_controller.h"

namespace sf {

namespace {
constexpr float kBreathRisePerSecond = 0.5f;
constexpr float kBreathFallPerSecond = 0.15f;
// The third-person model's parameters settle over this many seconds.
constexpr float kAnimatorDamping = 0.2f;
constexpr float kLookScale = 2.0f;
constexpr float kSpineAnglePerPitch = 1.3f;
// Above this the body counts as moving and the camera bobs.
constexpr float kMovingSpeed = 0.5f;
constexpr float kBobSpeedDivisor = 3.0f;
// How fast the capsule and the camera ease towards the posture's height, per second.
constexpr float kPostureEaseRate = 10.0f;
// Only a real run (not running in place or against a wall) spends stamina.
constexpr float kRunningSpeed = 3.5f;
// The bar is scaled to a fixed 100 whatever the maximum.
constexpr float kStaminaBarFull = 100.0f;
constexpr float kHeadRoomReach = 10.0f;
// Reported by CheckDistance when nothing is within reach above.
constexpr float kOpenHeadRoom = 3.0f;
constexpr float kFootStepVolumePerSpeed = 1.0f / 6.0f;
}  // namespace

void PlayerController::onCreate() {
    setActive(m_runArrownImage, m_running);
    AS = gameObject().getComponent<AudioSource>();
    characterController = gameObject().getComponent<CharacterController>();
    moveSpeed = walkSpeed;
}

void PlayerController::onUpdate() {
    PlayerStates();
    if (locked || lockedByDying) {
        holdStill();
        return;
    }
    CameraRotation();
    Movement();
    Controll();
    Stamina();
}

// Breathing follows the monsters also while the player is frozen.
void PlayerController::PlayerStates() {
    AudioSource* breath = m_breathAS.get();
    if (!breath)
        return;
    const float dt = engine().time().deltaTime();
    const float volume = breath->volume();
    if (m_enemySeePlayer && volume < 1)
        breath->setVolume(volume + kBreathRisePerSecond * dt);
    else if (!m_enemySeePlayer && volume > 0)
        breath->setVolume(volume - kBreathFallPerSecond * dt);
}

void PlayerController::holdStill() {
    driveModel(0, 0);
}

// The model's direction parameters are named after its own axes: Y is sideways.
void PlayerController::driveModel(float sideways, float forward) {
    Animator* model = m_TPS_Player.get();
    if (!model)
        return;
    const float dt = engine().time().deltaTime();
    model->setFloat("DirectionY", sideways, kAnimatorDamping, dt);
    model->setFloat("DirectionX", forward, kAnimatorDamping, dt);
    model->setBool("Crouch", crouch);
    model->setBool("Run", m_running);
}

void PlayerController::CameraRotation() {
    const Input& input = engine().input();
    const float dt = engine().time().deltaTime();
    const float yaw = input.axis("Mouse X") * kLookScale * mouseSensetivity * dt;
    float pitch = input.axis("Mouse Y") * kLookScale * mouseSensetivity * dt;
    clampX += pitch;
    clampY += yaw;
    // An upward view has a negative X Euler angle, so the upper pitch limit snaps the
    // camera to the lower bound's angle and the lower limit to the upper's.
    if (clampX > clampXaxis.y) {
        clampX = clampXaxis.y;
        ClampXAxis(clampXaxis.x);
        pitch = 0;
    } else if (clampX < clampXaxis.x) {
        clampX = clampXaxis.x;
        ClampXAxis(clampXaxis.y);
        pitch = 0;
    }
    if (Animator* model = m_TPS_Player.get())
        model->setFloat("SpineAngle", clampX * kSpineAnglePerPitch, kAnimatorDamping, dt);
    if (GameObject* camera = cameraTransform.get())
        camera->transform().rotate(-Vec3::right(), pitch);
    transform().rotate(Vec3::up(), yaw);
}

void PlayerController::Movement() {
    const Input& input = engine().input();
    const float h = input.axis("Horizontal") * moveSpeed;
    const float v = input.axis("Vertical") * moveSpeed;
    CharacterController* body = characterController.get();
    if (body)
        body->simpleMove(transform().forward() * v + transform().right() * h);
    driveModel(h, v);
    const float speed = body ? body->velocity().length() : 0.0f;
    playerMoving = speed > kMovingSpeed;
    if (playerMoving) {
        playCameraClip(cameraMoveAnimName);
        if (Animation* bob = cameraAnimation.get())
            bob->setSpeed(cameraMoveAnimName, speed / kBobSpeedDivisor);
    } else {
        playCameraClip(cameraIdleAnimName);
    }
}

// The clip keeps running once started; restarting it every frame would freeze the bob.
void PlayerController::playCameraClip(const std::string& name) {
    Animation* bob = cameraAnimation.get();
    if (bob && bob->state(name) && !bob->isPlaying(name))
        bob->play(name);
}

void PlayerController::Controll() {
    const float t = engine().time().deltaTime() * kPostureEaseRate;
    if (CharacterController* body = characterController.get()) {
        const float target = crouch ? crouchHeight : normalHeight;
        body->height = mathf::lerp(body->height, target, t);
        // Shrinking about the feet, not the middle, keeps the player on the floor.
        body->center = {0, -(normalHeight - body->height) / 2, 0};
    }
    if (GameObject* camera = cameraTransform.get()) {
        const float target = crouch ? cameraCrouchOffset : cameraNormalOffset;
        Vec3 local = camera->transform().localPosition();
        local.y = mathf::lerp(local.y, target, t);
        camera->transform().setLocalPosition(local);
    }
    const Input& input = engine().input();
    if (input.buttonDown("Run"))
        SetRun();
    if (input.buttonDown("Crouch"))
        SetCrouch();
}

void PlayerController::Stamina() {
    Image* bar = m_staminaBar.get();
    if (bar)
        bar->setFillAmount(m_stamina / kStaminaBarFull);
    const float dt = engine().time().deltaTime();
    const CharacterController* body = characterController.get();
    const float speed = body ? body->velocity().length() : 0.0f;
    if (m_running && !crouch && speed > kRunningSpeed && !m_unlimitedStamina) {
        m_stamina -= m_staminaConsumptionSpeed * dt;
        if (m_stamina <= 0) {
            m_running = false;
            hide(m_runArrownImage);
            m_staminaRecovery = true;
            if (bar)
                bar->setColor(Color::red());
            moveSpeed = speedForPosture();
        }
    } else if (m_stamina < m_maxStamina) {
        m_stamina += m_staminaRecoverySpeed * dt;
        if (m_stamina >= m_maxStamina) {
            if (bar)
                bar->setColor(Color::green());
            m_staminaRecovery = false;
        }
    }
}

float PlayerController::speedForPosture() const {
    return crouch ? crouchSpeed : walkSpeed;
}

// While exhausted the button can only switch running off.
void PlayerController::SetRun() {
    if (m_running || m_staminaRecovery) {
        m_running = false;
        hide(m_runArrownImage);
        moveSpeed = speedForPosture();
        return;
    }
    m_running = true;
    show(m_runArrownImage);
    if (!crouch)
        moveSpeed = runSpeed;
}

void PlayerController::SetCrouch() {
    if (!crouch) {
        crouch = true;
        moveSpeed = crouchSpeed;
        return;
    }
    if (CheckDistance() > normalHeight) {
        crouch = false;
        moveSpeed = m_running ? runSpeed : walkSpeed;
    }
}

void PlayerController::standUpAtOnce() {
    if (CharacterController* body = characterController.get()) {
        body->height = normalHeight;
        // The same feet-fixed centre the transition ends on.
        body->center = Vec3::zero();
    }
    if (GameObject* camera = cameraTransform.get())
        camera->transform().setLocalPosition({0, cameraNormalOffset, 0});
    crouch = false;
    moveSpeed = walkSpeed;
}

float PlayerController::CheckDistance() {
    const CharacterController* body = characterController.get();
    if (!body)
        return kOpenHeadRoom;
    const Vec3 bottom = transform().position() + body->center - Vec3{0, body->height / 2, 0};
    const auto hit = engine().physics().sphereCast(bottom, body->radius, transform().up(),
                                                   kHeadRoomReach, obstacleLayers);
    return hit ? hit->distance : kOpenHeadRoom;
}

void PlayerController::ClampXAxis(float value) {
    GameObject* camera = cameraTransform.get();
    if (!camera)
        return;
    Vec3 angles = camera->transform().eulerAngles();
    angles.x = value;
    camera->transform().setEulerAngles(angles);
}

void PlayerController::ClampYAxis(float value) {
    Vec3 angles = transform().eulerAngles();
    angles.y = value;
    transform().setEulerAngles(angles);
}

void PlayerController::FootStepPlay() {
    if (FootStepSound == kFootStepsFirstSet)
        playFootStep(footSteps);
    else if (FootStepSound == kFootStepsSecondSet)
        playFootStep(footSteps2);
}

// The first clip of a set is never picked, so a set needs two clips to make a sound;
// a shorter one stays silent rather than reading past its end.
void PlayerController::playFootStep(const std::vector<AudioClipRef>& set) {
    AudioSource* source = AS.get();
    if (set.size() < 2 || !source)
        return;
    const int index = engine().random().range(1, static_cast<int>(set.size()));
    source->setVolume(moveSpeed * kFootStepVolumePerSpeed);
    source->playOneShot(set[static_cast<std::size_t>(index)]);
}

void PlayerController::AudioCheck1() {
    FootStepSound = kFootStepsSilent;
}

void PlayerController::AudioCheck2() {
    FootStepSound = kFootStepsFirstSet;
}

}  // namespace sf
