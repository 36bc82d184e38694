#include "enemy/enemy_interact_point.h"

#include <string>

#include "enemy/enemy.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace sf {

namespace {
void setAgentEnabled(Enemy& monster, bool enabled) {
    if (NavMeshAgent* agent = monster.agent.get())
        agent->setEnabled(enabled);
}

void setAction(Enemy& monster, int actionId) {
    if (Animator* animator = monster.animator.get())
        animator->setInt(EnemyInteractPoint::kActionParameter, actionId);
}

// Written so that a box with a NaN in it meets everything.
bool meets(const Collider::Bounds& a, Vec3 min, Vec3 max) {
    return !(a.max.x < min.x || a.max.y < min.y || a.max.z < min.z || max.x < a.min.x ||
             max.y < a.min.y || max.z < a.min.z);
}
}  // namespace

bool EnemyInteractPoint::anyMightMeet(const Scene& scene, Vec3 min, Vec3 max) {
    // The scene's search holds every point on an active object, one whose object is to
    // be destroyed at the end of the frame included: the only ones whose colliders a
    // cast can meet.
    for (const EnemyInteractPoint* point : scene.findObjectsOfType<EnemyInteractPoint>())
        for (const auto& component : point->gameObject().components())
            if (const auto* collider = dynamic_cast<const Collider*>(component.get());
                collider && !collider->bounds().empty() && meets(collider->bounds(), min, max))
                return true;
    return false;
}

const FieldTable<EnemyInteractPoint>& EnemyInteractPoint::fieldTable() {
    using P = EnemyInteractPoint;
    static const auto table =
        FieldTable<P>()
            .field("m_enemyAI", &P::m_enemyAI,
                   "the monster using the point; set by that monster when the action starts")
            .field("m_enemyHandItemId", &P::m_enemyHandItemId,
                   "index into the monster's m_enemyHandsObjects of the prop shown from the "
                   "middle of the action to its end; -1 none")
            .field("m_enemyAnimatorActionId", &P::m_enemyAnimatorActionId,
                   "the monster's animator \"ActionId\" while the action plays")
            .field("m_enemyStartActionPoint", &P::m_enemyStartActionPoint,
                   "where the monster stands, and which way it faces, during the action; a "
                   "point without one is never taken")
            .field("m_usingOnceTime", &P::m_usingOnceTime, "the point stays used after one action")
            .field("m_used", &P::m_used, "the action is playing, or the point is spent")
            .field("m_alreadyUsed", &P::m_alreadyUsed,
                   "a monster has chosen the point; never cleared")
            .field("m_useIfSearch", &P::m_useIfSearch,
                   "only a searching monster takes the point, within 15 metres of where it last "
                   "saw the player; when false only one that is not searching")
            .field("m_waitTimeToEndEvent", &P::m_waitTimeToEndEvent,
                   "seconds from the start of the action to its end")
            .field("m_waitTimeToMidleEvent", &P::m_waitTimeToMidleEvent,
                   "seconds from the start of the action to its middle")
            .field("EnemyStartEvent", &P::EnemyStartEvent, "actions run when the action starts")
            .field("EnemyMidleEvent", &P::EnemyMidleEvent,
                   "actions run at the middle of the action")
            .field("EnemyEndEvent", &P::EnemyEndEvent,
                   "actions run when the action ends, not when it breaks")
            .operation("EnemyStartAction", &P::EnemyStartAction,
                       "starts the action: the monster at the start point, its animator action, "
                       "the start event, the middle and end timers")
            .operation("EnemyMidleAction", &P::EnemyMidleAction,
                       "shows the prop and runs the middle event")
            .operation("EnemyEndAction", &P::EnemyEndAction,
                       "ends the action: prop hidden, end event, the monster back on patrol")
            .operation("BreakAction", &P::BreakAction,
                       "breaks off the action: prop hidden, timers stopped, the monster back on "
                       "patrol, no end event");
    return table;
}

// The monster is touched only while it is still on this point: a designer event may
// start, end or break the point at any moment, and a monster that has since moved on
// to a chase or to another point must not lose its agent or its plans to it.
Enemy* EnemyInteractPoint::user() const {
    Enemy* monster = m_enemyAI.get();
    return monster && monster->m_interactPoint.get() == this ? monster : nullptr;
}

void EnemyInteractPoint::EnemyStartAction() {
    // A second start restarts the timers rather than running two ends.
    stopAllRoutines();
    playing_ = true;
    Enemy* monster = user();
    if (monster) {
        setAgentEnabled(*monster, false);
        setAction(*monster, m_enemyAnimatorActionId);
    }
    m_used = true;
    EnemyStartEvent.invoke();
    const GameObject* start = m_enemyStartActionPoint.get();
    if (monster && start) {
        monster->transform().setPosition(start->transform().position());
        monster->transform().setRotation(start->transform().rotation());
    }
    startRoutine(WaitForMidleEvent());
    startRoutine(WaitForEndEvent());
}

Routine EnemyInteractPoint::WaitForMidleEvent() {
    co_await wait(m_waitTimeToMidleEvent);
    EnemyMidleAction();
}

Routine EnemyInteractPoint::WaitForEndEvent() {
    co_await wait(m_waitTimeToEndEvent);
    EnemyEndAction();
}

// The middle does not wait for the end: with an end that comes first, the prop still
// appears in the hands of the monster that played the point, after it has walked off.
void EnemyInteractPoint::EnemyMidleAction() {
    setProp(m_enemyAI.get(), true);
    EnemyMidleEvent.invoke();
}

void EnemyInteractPoint::EnemyEndAction() {
    if (!playing_)
        return;
    releaseMonster();
    EnemyEndEvent.invoke();
    if (!m_usingOnceTime)
        m_used = false;
}

void EnemyInteractPoint::BreakAction() {
    stopAllRoutines();
    if (!playing_)
        return;
    releaseMonster();
    if (!m_usingOnceTime)
        m_used = false;
}

// Ending and breaking both give the monster back its agent, clear its point and reset
// its patrol, so that no monster stays frozen after an action.
void EnemyInteractPoint::releaseMonster() {
    Enemy* monster = user();
    setProp(monster, false);
    playing_ = false;
    if (!monster)
        return;
    monster->m_interactPoint.reset();
    setAgentEnabled(*monster, true);
    setAction(*monster, kNoAction);
    monster->m_enemyUsingPoint = false;
    monster->ResetPatrol();
}

void EnemyInteractPoint::setProp(Enemy* monster, bool shown) {
    if (m_enemyHandItemId == kNoHandItem || !monster)
        return;
    const auto& props = monster->m_enemyHandsObjects;
    if (m_enemyHandItemId < 0 || m_enemyHandItemId >= static_cast<int>(props.size())) {
        engine().log(gameObject().path() + ": " + monster->gameObject().path() +
                     " has no hand prop " + std::to_string(m_enemyHandItemId));
        return;
    }
    setActive(props[m_enemyHandItemId], shown);
}

}  // namespace sf
