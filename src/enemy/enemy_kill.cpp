// The kill: the monster takes over the player's body and camera, pulls the body to its
// kill point, turns both of them to face each other and, once the camera looks at its
// head, commits the kill and hands over to the death flow.

#include "enemy/enemy.h"
#include "platform/engine.h"
#include "player/catch_player.h"

namespace sf {

namespace {
constexpr int kNoKill = 0;
constexpr int kCatching = 1;
constexpr int kKilling = 2;
// Per second, as a fraction of the way left to the kill point.
constexpr float kPullRate = 10;
constexpr float kCommitAngle = 4;
}  // namespace

void Enemy::KillPlayer() {
    PlayerController* target = player.get();
    if (!target)
        return;
    if (killState == kNoKill) {
        if (target->lockedByDying)
            return;
        if (distance(transform().position(), target->transform().position()) > killDistance)
            return;
        catchPlayer(*target);
    }
    const KillTurn turn = turnDuringKill(*target);
    if (killState == kCatching && angle(turn.camera, turn.look) <= kCommitAngle)
        commitKill(*target, turn);
}

void Enemy::catchPlayer(PlayerController& target) {
    if (NavMeshAgent* a = agent.get())
        a->setEnabled(false);
    target.locked = true;
    CatchPlayer(target, kPlayerCaught);
    killState = kCatching;
    if (AudioSource* source = AS.get(); source && catchSound)
        source->playOneShot(catchSound);
}

Enemy::KillTurn Enemy::turnDuringKill(PlayerController& target) {
    const float dt = engine().time().deltaTime();
    const float maxTurn = playerLookSpeed * dt;
    KillTurn turn;
    GameObject* camera = target.motor.cameraTransform.get();
    if (camera) {
        turn.look = Quat::lookRotation(headPosition() - camera->transform().position());
        turn.camera = rotateTowards(camera->transform().rotation(), turn.look, maxTurn);
        camera->transform().setRotation(turn.camera);
    } else {
        // A player without a camera has nothing to turn: the kill commits at once.
        turn.look = turn.camera = Quat::identity();
    }

    Transform& body = target.transform();
    body.setPosition(slerp(body.position(), killPosition(target), kPullRate * dt));

    Vec3 d = body.position() - transform().position();
    d.y = 0;
    turn.face = Quat::lookRotation(d);
    turn.back = Quat::lookRotation(-d);
    transform().setRotation(rotateTowards(transform().rotation(), turn.face, maxTurn));
    body.setRotation(rotateTowards(body.rotation(), turn.back, maxTurn));
    return turn;
}

void Enemy::commitKill(PlayerController& target, const KillTurn& turn) {
    if (AudioSource* source = AS.get(); source && killSound)
        source->playOneShot(killSound);
    transform().setRotation(turn.face);
    target.transform().setPosition(killPosition(target));
    target.transform().setRotation(turn.back);
    if (GameObject* camera = target.motor.cameraTransform.get())
        camera->transform().setRotation(
            Quat::lookRotation(headPosition() - camera->transform().position()));
    if (Animator* a = animator.get())
        a->setBool("KillPlayer", true);
    killState = kKilling;
    CatchPlayer(target, kPlayerKilled);
}

// Without a kill point in the level data the body stays where it was caught.
Vec3 Enemy::killPosition(const PlayerController& target) const {
    const GameObject* point = playerKillPos.get();
    return point ? point->transform().position() : target.transform().position();
}

}  // namespace sf
