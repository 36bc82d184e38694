// Where a monster goes when it is not after the player: the patrol route, and the
// scripted interaction points it finds with a pulsing sphere cast on the way.

#include <algorithm>

#include "enemy/enemy.h"
#include "enemy/enemy_interact_point.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/random.h"

namespace sf {

namespace {
// Per second, in world units.
constexpr float kRadiusPulseRate = 20;
// How far from the last seen point a searching monster's point may stand.
constexpr float kSearchPointReach = 15;
// Per second, as a fraction of the way left to the point's pose.
constexpr float kAlignRate = 1.5f;
constexpr float kAlignedAngle = 5;
}  // namespace

void Enemy::PatrolWayPoints() {
    if (!seePlayer && !searchPlayer && wpID == kNoWayPoint) {
        // The first route point is never a target, so a route needs two points; with
        // fewer the monster stands where it is and only watches.
        const int count = static_cast<int>(wayPoints.size());
        if (count < 2)
            return;
        const int i = engine().random().range(1, count);
        GameObject* point = wayPoints[i].get();
        if (!point)
            return;
        stopAllRoutines();
        EnemySetDestination(point->transform().position());
        wpID = i;
        point->setSiblingIndex(0);
    }
    if (wpID == kNoWayPoint)
        return;
    const GameObject* point = wayPoints[wpID].get();
    if (!point)
        return;
    if (distance(transform().position(), point->transform().position()) <= arrivalDistance()) {
        EnemySetDestination(transform().position());
        startRoutine(WaitPatrolTime());
    }
}

// Started on every frame the monster stands at its point: the first to end resets the
// patrol, and picking the next point cancels the others.
Routine Enemy::WaitPatrolTime() {
    co_await wait(patrolTime);
    ResetPatrol();
}

void Enemy::advanceFindRadius() {
    const float step = kRadiusPulseRate * engine().time().deltaTime();
    if (radDegres != 0) {
        m_findRadius -= step;
        if (m_findRadius <= 0)
            radDegres = 0;
    } else {
        m_findRadius += step;
        if (m_findRadius >= m_radiusToFindInteractObjects)
            radDegres = 1;
    }
}

void Enemy::SearchInteractPoints() {
    EnemyInteractPoint* chosen = m_interactPoint.get();
    if (chosen) {
        if (!m_enemyUsingPoint)
            approachInteractPoint(*chosen);
        return;
    }
    const Vec3 from = transform().position();
    const Vec3 up = transform().up();
    if (!pointWithinCast(from, up))
        return;
    Physics& physics = engine().physics();
    const auto hit = physics.sphereCast(from, m_findRadius, up, m_radiusToFindInteractObjects,
                                        physics.defaultLayers());
    GameObject* found = hit ? hit->object.get() : nullptr;
    if (!found || !found->compareTag(EnemyInteractPoint::kTag))
        return;
    if (EnemyInteractPoint* point = found->getComponent<EnemyInteractPoint>())
        takeInteractPoint(*point);
}

bool Enemy::pointWithinCast(Vec3 from, Vec3 up) const {
    // A zero radius casts a ray; either kind of hit lies within a hundredth of a unit of
    // the collider's box, so this slack leaves a tenfold margin.
    constexpr float kSlack = 0.1f;
    const Vec3 to = from + up.normalized() * m_radiusToFindInteractObjects;
    const float reach = std::max(m_findRadius, 0.0f) + kSlack;
    const Vec3 widen{reach, reach, reach};
    return EnemyInteractPoint::anyMightMeet(
        gameObject().scene(),
        Vec3{std::min(from.x, to.x), std::min(from.y, to.y), std::min(from.z, to.z)} - widen,
        Vec3{std::max(from.x, to.x), std::max(from.y, to.y), std::max(from.z, to.z)} + widen);
}

void Enemy::takeInteractPoint(EnemyInteractPoint& point) {
    const GameObject* start = point.m_enemyStartActionPoint.get();
    // A point without a place to stand could never be reached.
    if (point.m_used || point.m_alreadyUsed || !start)
        return;
    if (searchPlayer) {
        if (!point.m_useIfSearch ||
            distance(start->transform().position(), lastSawPoint) > kSearchPointReach)
            return;
        ResetPatrol();
    } else if (point.m_useIfSearch) {
        return;
    }
    point.m_alreadyUsed = true;
    m_interactPoint = &point;
}

void Enemy::approachInteractPoint(EnemyInteractPoint& point) {
    const GameObject* start = point.m_enemyStartActionPoint.get();
    if (!start) {
        m_interactPoint.reset();
        return;
    }
    const Vec3 target = start->transform().position();
    EnemySetDestination(target);
    if (distance(transform().position(), target) > arrivalDistance())
        return;
    // Both blends clamp the step, so a long frame lands on the pose rather than past it.
    const float t = kAlignRate * engine().time().deltaTime();
    transform().setPosition(lerp(transform().position(), target, t));
    transform().setRotation(lerp(transform().rotation(), start->transform().rotation(), t));
    if (angle(transform().rotation(), start->transform().rotation()) < kAlignedAngle) {
        point.m_enemyAI = this;
        m_enemyUsingPoint = true;
        point.EnemyStartAction();
    }
}

void Enemy::dropInteractPoint() {
    EnemyInteractPoint* point = m_interactPoint.get();
    if (!point)
        return;
    if (m_enemyUsingPoint)
        point->BreakAction();
    m_interactPoint.reset();
}

// A point that went away while its action played can no longer end or break it: the
// monster takes back its agent and patrols again rather than standing frozen.
void Enemy::releaseVanishedPoint() {
    m_enemyUsingPoint = false;
    if (NavMeshAgent* a = agent.get())
        a->setEnabled(true);
    if (Animator* a = animator.get())
        a->setInt(EnemyInteractPoint::kActionParameter, EnemyInteractPoint::kNoAction);
    ResetPatrol();
}

}  // namespace sf
