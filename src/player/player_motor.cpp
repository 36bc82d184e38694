/*
 * Moves the player's body and camera each frame from the input axes and buttons, and keeps
 * running, stamina, posture and breathing in step. The frame runs in a fixed order: breathing,
 * then look, movement, posture with the buttons, and stamina; while the player is locked, a
 * standstill replaces all but the breathing. The steps meet in moveSpeed, m_running and crouch, so
 * code that changes the run or the posture has to keep the speed matching. Missing handles are
 * tolerated: the work that needs one is skipped or uses a fallback value.
 */
#include "player/player_motor.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/random.h"
#include "player/player_controller.h"

namespace sf {

namespace {
// From silence to full volume takes 1 / 0.5 = 2 seconds, and back to silence 1 / 0.15, about 6.7.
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
// A move speed of 3 gives a step volume of 0.5, and 6 gives 1.
constexpr float kFootStepVolumePerSpeed = 1.0f / 6.0f;
}  // namespace

const FieldTable<PlayerMotor>& PlayerMotor::fieldTable() {
    using M = PlayerMotor;
    static const auto table =
        FieldTable<M>()
            .field("walkSpeed", &M::walkSpeed, "metres per second when walking")
            .field("runSpeed", &M::runSpeed, "metres per second when running")
            .field("crouchSpeed", &M::crouchSpeed, "metres per second when crouched")
            .field("m_staminaBar", &M::m_staminaBar,
                   "image filled to stamina/100; red while exhausted, green once full")
            .field("m_runArrownImage", &M::m_runArrownImage, "shown while running")
            .field("m_stamina", &M::m_stamina, "stamina at the start (100 by default)")
            .field("m_maxStamina", &M::m_maxStamina, "stamina that ends an exhaustion")
            .field("m_staminaConsumptionSpeed", &M::m_staminaConsumptionSpeed,
                   "stamina spent per second of a real run")
            .field("m_staminaRecoverySpeed", &M::m_staminaRecoverySpeed,
                   "stamina gained per second when not running")
            .field("mouseSensetivity", &M::mouseSensetivity,
                   "look speed: a look axis of 1 turns twice this many degrees a second; the "
                   "stored sensitivity or the settings slider replaces it at the level start")
            .field("cameraTransform", &M::cameraTransform,
                   "the main camera's object, a child of the body; pitched by the look")
            .field("cameraAnimation", &M::cameraAnimation, "the camera's head-bob clips")
            .field("cameraHitAnimName", &M::cameraHitAnimName,
                   "the camera's hit clip; not played yet")
            .field("cameraIdleAnimName", &M::cameraIdleAnimName, "head-bob clip when standing")
            .field("cameraMoveAnimName", &M::cameraMoveAnimName,
                   "head-bob clip when moving, sped up with the speed")
            .field("normalHeight", &M::normalHeight, "capsule height standing, metres")
            .field("crouchHeight", &M::crouchHeight, "capsule height crouched, metres")
            .field("cameraNormalOffset", &M::cameraNormalOffset,
                   "camera height over the body's centre standing, metres")
            .field("cameraCrouchOffset", &M::cameraCrouchOffset,
                   "camera height over the body's centre crouched, metres")
            .field("obstacleLayers", &M::obstacleLayers,
                   "layers that can block standing up from a crouch; 3 metres above the feet "
                   "count as free")
            .field("clampXaxis", &M::clampXaxis, "[lower, upper] pitch limits in degrees")
            .field("clampYaxis", &M::clampYaxis, "unused: yaw is never limited")
            .field("m_breathAS", &M::m_breathAS,
                   "breathing source, louder while a monster sees the player")
            .field("footSteps", &M::footSteps, "first footstep set; the first clip is never played")
            .field("footSteps2", &M::footSteps2,
                   "second footstep set (the forest intro); the first clip is never played")
            .field("m_TPS_Player", &M::m_TPS_Player, "the third-person model's animator")
            .operation("SetRun", &M::SetRun, "toggles running; only stops while exhausted")
            .operation("SetCrouch", &M::SetCrouch, "crouches, or stands up when there is head room")
            .operation("ClampXAxis", &M::ClampXAxis, "sets the camera's pitch, degrees")
            .operation("ClampYAxis", &M::ClampYAxis, "sets the body's yaw, degrees")
            .operation("FootStepPlay", &M::FootStepPlay,
                       "plays a random clip of the current footstep set")
            .operation("AudioCheck1", &M::AudioCheck1, "silences the footsteps")
            .operation("AudioCheck2", &M::AudioCheck2, "selects the first footstep set");
    return table;
}

void PlayerMotor::create() {
    setActive(m_runArrownImage, m_running);
    characterController = player_.gameObject().getComponent<CharacterController>();
    moveSpeed = walkSpeed;
}

void PlayerMotor::update() {
    PlayerStates();
    if (player_.locked || player_.lockedByDying) {
        holdStill();
        return;
    }
    // Movement uses the speed left by the previous frame's buttons, since Controll reads them
    // after it. Stamina comes last, so it judges the velocity after this frame's move and a run
    // switched on or off just before.
    CameraRotation();
    Movement();
    Controll();
    Stamina();
}

// Breathing follows the monsters also while the player is frozen.
void PlayerMotor::PlayerStates() {
    AudioSource* breath = m_breathAS.get();
    if (!breath)
        return;
    const float dt = player_.engine().time().deltaTime();
    const float volume = breath->volume();
    if (player_.m_enemySeePlayer && volume < 1)
        breath->setVolume(volume + kBreathRisePerSecond * dt);
    else if (!player_.m_enemySeePlayer && volume > 0)
        breath->setVolume(volume - kBreathFallPerSecond * dt);
}

// Zero is sent every frozen frame because the damping needs repeated calls to bring the model to
// rest; a single call would leave it partly walking.
void PlayerMotor::holdStill() {
    driveModel(0, 0);
}

// The model's direction parameters are named after its own axes: Y is sideways.
void PlayerMotor::driveModel(float sideways, float forward) {
    Animator* model = m_TPS_Player.get();
    if (!model)
        return;
    const float dt = player_.engine().time().deltaTime();
    model->setFloat("DirectionY", sideways, kAnimatorDamping, dt);
    model->setFloat("DirectionX", forward, kAnimatorDamping, dt);
    model->setBool("Crouch", crouch);
    model->setBool("Run", m_running);
}

void PlayerMotor::CameraRotation() {
    const Input& input = player_.engine().input();
    const float dt = player_.engine().time().deltaTime();
    // With an axis of 1, a sensitivity of 50 and a frame of 0.02 seconds this is 1 * 2 * 50 * 0.02
    // = 2 degrees.
    const float yaw = input.axis("Mouse X") * kLookScale * mouseSensetivity * dt;
    float pitch = input.axis("Mouse Y") * kLookScale * mouseSensetivity * dt;
    clampX += pitch;
    clampY += yaw;
    // An upward view has a negative X Euler angle, so the upper pitch limit snaps the
    // camera to the lower bound's angle and the lower limit to the upper's.
    if (clampX > clampXaxis.y) {
        // With limits of -80 and 80, a total of 79 plus 3 gives 82: clampX is cut to 80 and the
        // camera set to an X angle of -80. The pitch is then zeroed, or the rotation below would
        // push the camera past the limit. Limits that mirror each other keep the camera and clampX
        // in agreement.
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
    // The camera takes only the pitch and the body only the yaw. As a child of the body the camera
    // turns with it, and the walking directions, taken from the body, do not tilt when the player
    // looks up or down.
    if (GameObject* camera = cameraTransform.get())
        camera->transform().rotate(-Vec3::right(), pitch);
    player_.transform().rotate(Vec3::up(), yaw);
}

void PlayerMotor::Movement() {
    const Input& input = player_.engine().input();
    const float h = input.axis("Horizontal") * moveSpeed;
    const float v = input.axis("Vertical") * moveSpeed;
    CharacterController* body = characterController.get();
    if (body)
        body->simpleMove(player_.transform().forward() * v + player_.transform().right() * h);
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
void PlayerMotor::playCameraClip(const std::string& name) {
    Animation* bob = cameraAnimation.get();
    if (bob && bob->state(name) && !bob->isPlaying(name))
        bob->play(name);
}

void PlayerMotor::Controll() {
    const float t = player_.engine().time().deltaTime() * kPostureEaseRate;
    if (CharacterController* body = characterController.get()) {
        const float target = crouch ? crouchHeight : normalHeight;
        // With a frame of 0.02 seconds t is 0.2, so from 2 towards 1 the height becomes 1.8 and
        // the centre -(2 - 1.8) / 2 = -0.1. The feet stay put: -0.1 - 0.9 = -1, as when standing.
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
    const Input& input = player_.engine().input();
    if (input.buttonDown("Run"))
        SetRun();
    if (input.buttonDown("Crouch"))
        SetCrouch();
}

// The bar shows the amount before this frame's change. Spending needs all four conditions;
// otherwise stamina recovers, even with m_running set, for instance when crouched or held by a
// wall. With 100 stamina, a spend of 10 and a recovery of 5 per second, a run lasts 10 seconds and
// the lock that follows about 20.
void PlayerMotor::Stamina() {
    Image* bar = m_staminaBar.get();
    if (bar)
        bar->setFillAmount(m_stamina / kStaminaBarFull);
    const float dt = player_.engine().time().deltaTime();
    const CharacterController* body = characterController.get();
    const float speed = body ? body->velocity().length() : 0.0f;
    if (m_running && !crouch && speed > kRunningSpeed && !m_unlimitedStamina) {
        m_stamina -= m_staminaConsumptionSpeed * dt;
        if (m_stamina <= 0) {
            m_running = false;
            hide(m_runArrownImage);
            // Holds running off until stamina is back at m_maxStamina, not just above 0; without
            // it a run could restart at once on a sliver of stamina.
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

float PlayerMotor::speedForPosture() const {
    return crouch ? crouchSpeed : walkSpeed;
}

// While exhausted the button can only switch running off.
void PlayerMotor::SetRun() {
    if (m_running || m_staminaRecovery) {
        m_running = false;
        hide(m_runArrownImage);
        moveSpeed = speedForPosture();
        return;
    }
    m_running = true;
    show(m_runArrownImage);
    // Crouched, only the flag and the arrow change and the speed stays at crouchSpeed; SetCrouch
    // applies runSpeed on standing up.
    if (!crouch)
        moveSpeed = runSpeed;
}

// Going down leaves m_running as it is, so a run resumes on standing. Under a low ceiling the call
// changes nothing and has to be made again later. normalHeight must stay below the 3 that
// CheckDistance reports for open space, or the player could not stand up there.
void PlayerMotor::SetCrouch() {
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

// Skips the head-room check as well as the easing, so it stands the player up even under an
// obstacle. The crouch flag has to change with the heights; left on, it would make Controll ease
// the body back down.
void PlayerMotor::standUpAtOnce() {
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

// Sweeps a sphere as wide as the capsule up from its lowest point, so an obstacle over the edge of
// the body counts too, not just one above the middle. Crouched at height 1 with normalHeight 2,
// the centre is -0.5 and the start -0.5 - 0.5 = -1 from the object's position, the same feet as
// when standing.
float PlayerMotor::CheckDistance() {
    const CharacterController* body = characterController.get();
    if (!body)
        return kOpenHeadRoom;
    const Vec3 bottom =
        player_.transform().position() + body->center - Vec3{0, body->height / 2, 0};
    const auto hit = player_.engine().physics().sphereCast(
        bottom, body->radius, player_.transform().up(), kHeadRoomReach, obstacleLayers);
    return hit ? hit->distance : kOpenHeadRoom;
}

// Sets the angle without limiting it and keeps the other two. clampX is left alone; CameraRotation
// sets it itself before calling.
void PlayerMotor::ClampXAxis(float value) {
    GameObject* camera = cameraTransform.get();
    if (!camera)
        return;
    Vec3 angles = camera->transform().eulerAngles();
    angles.x = value;
    camera->transform().setEulerAngles(angles);
}

void PlayerMotor::ClampYAxis(float value) {
    Vec3 angles = player_.transform().eulerAngles();
    angles.y = value;
    player_.transform().setEulerAngles(angles);
}

void PlayerMotor::FootStepPlay() {
    if (FootStepSound == kFootStepsFirstSet)
        playFootStep(footSteps);
    else if (FootStepSound == kFootStepsSecondSet)
        playFootStep(footSteps2);
}

// The first clip of a set is never picked, so a set needs two clips to make a sound;
// a shorter one stays silent rather than reading past its end.
void PlayerMotor::playFootStep(const std::vector<AudioClipRef>& set) {
    AudioSource* source = player_.AS.get();
    if (set.size() < 2 || !source)
        return;
    // The upper bound is exclusive: with 4 clips the index is 1, 2 or 3.
    const int index = player_.engine().random().range(1, static_cast<int>(set.size()));
    // The volume follows moveSpeed, the chosen pace, not the body's velocity, and stays on the
    // player's source after the step.
    source->setVolume(moveSpeed * kFootStepVolumePerSpeed);
    source->playOneShot(set[static_cast<std::size_t>(index)]);
}

void PlayerMotor::AudioCheck1() {
    FootStepSound = kFootStepsSilent;
}

void PlayerMotor::AudioCheck2() {
    FootStepSound = kFootStepsFirstSet;
}

}  // namespace sf
