/*
 * Runs a monster's frame in a fixed order: walking animation, patrol or interaction points while
 * it is not chasing, the sight test with its choice of destination, and last the kill step. Two
 * flags set the mode: `seePlayer` outranks `searchPlayer`, and with both clear the monster
 * patrols. Sight comes after patrol, so a sighting replaces a destination picked earlier in the
 * same frame. Once `killState` leaves 0, only the kill step still drives the monster.
 */
#include "enemy/enemy.h"

#include <algorithm>
#include <cmath>

#include "enemy/enemy_interact_point.h"
#include "enemy/way_points.h"
#include "menu/saved_state.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace sf {

namespace {
constexpr float kStartSpeedDelay = 0.2f;
constexpr float kMoveSpeedDamping = 0.2f;
// Both timers run at twice the game time: a follow lasts lostTime / 2 seconds and a
// search lingers patrolTime / 2 seconds near the last seen point.
constexpr float kTimerRate = 2;
// Metres around the last seen point within which the search timer runs down.
constexpr float kSearchReach = 2;
// Compared with a squared length, so it means 0.00001 metres from the world origin.
constexpr float kNoPointSquared = 1e-10f;
// Below this product of lengths the view angle has no meaning, and dividing by it could give NaN.
constexpr float kDegenerateView = 1e-15f;
// An agent comes to rest at its stopping distance give or take a rounding error, and
// stands on the mesh, which may lie up to one voxel above the floor it was built from;
// without this slack a monster would never count as arrived at a point on the floor.
constexpr float kArrivalSlack = 0.1f;
}  // namespace

const FieldTable<Enemy>& Enemy::fieldTable() {
    using E = Enemy;
    static const auto table =
        FieldTable<E>()
            .field("head", &E::head,
                   "the monster's head: where it looks from, and what the player's camera turns to "
                   "in a kill")
            .field("searchLayers", &E::searchLayers,
                   "layers the sight ray can hit; the player's layer must be one, the others block "
                   "the view")
            .field("seeDistance", &E::seeDistance,
                   "metres within which the monster can see the player; the chosen difficulty's "
                   "replaces it")
            .field("enemyFOV", &E::enemyFOV,
                   "degrees: smallest and largest angle from the head's facing at which the player "
                   "is in view")
            .field("closeDistance", &E::closeDistance,
                   "metres; set by the invisibility power and read by nothing else")
            .field("lostTime", &E::lostTime,
                   "after the last sighting the monster follows the player for lostTime / 2 "
                   "seconds")
            .field("patrolTime", &E::patrolTime,
                   "seconds the monster waits at a patrol point; a search lingers patrolTime / 2 "
                   "seconds near the last seen point")
            .field("walkSpeed", &E::walkSpeed,
                   "metres per second given to the agent at creation; 2.3 once the monster starts")
            .field("seePlayer", &E::seePlayer,
                   "chasing: the player is in view, or was seen less than lostTime / 2 seconds ago")
            .field("searchPlayer", &E::searchPlayer,
                   "searching: heading for the point it last saw or heard of the player")
            .field("alwaysSeePlayer", &E::alwaysSeePlayer,
                   "always knows where the player is (a picture's effect)")
            .field("killDistance", &E::killDistance,
                   "metres within which a chasing monster catches the player")
            .field("playerKillPos", &E::playerKillPos,
                   "where the player's body is pulled during the kill")
            .field("playerLookSpeed", &E::playerLookSpeed,
                   "degrees per second of every turn of the player during the kill")
            .field("m_enemyHeadCamera", &E::m_enemyHeadCamera,
                   "camera object on the monster's head, shown by the monster's-eyes view")
            .field("footSteps", &E::footSteps, "footstep sounds; nothing plays them yet")
            .field("catchSound", &E::catchSound, "played when the catch starts")
            .field("killSound", &E::killSound, "played when the kill is committed")
            .field("wayPointWaitTime", &E::wayPointWaitTime,
                   "seconds; read by nothing, patrolTime sets the wait")
            .field("m_useEnemyInteractPoints", &E::m_useEnemyInteractPoints,
                   "the monster looks for interaction points while it patrols or searches")
            .field("m_interactPoint", &E::m_interactPoint,
                   "the interaction point chosen; none when empty")
            .field("m_enemyUsingPoint", &E::m_enemyUsingPoint,
                   "the chosen point's action is playing")
            .field("m_enemyHandsObjects", &E::m_enemyHandsObjects,
                   "props in the monster's hands, shown by interaction points by index")
            .field("m_radiusToFindInteractObjects", &E::m_radiusToFindInteractObjects,
                   "metres: largest radius and length of the cast that finds interaction points")
            .operation("ResetPatrol", &E::ResetPatrol,
                       "drops any search and patrol point; a new patrol point is chosen next frame")
            .operation("ReachEnemyStop0", &E::ReachEnemyStop0,
                       "stops the monster where it stands (agent speed 0)")
            .operation("ReachEnemyStop2", &E::ReachEnemyStop2,
                       "lets the monster walk again at 2.3 metres per second")
            .operation("ReachInvisibility", &E::ReachInvisibility,
                       "blinds the monster: sight distance 0")
            .operation("InvisibilityFinished", &E::InvisibilityFinished,
                       "gives the monster back its sight: sight distance 20 metres");
    return table;
}

// Without a route object `wayPoints` stays empty. The agent must be looked up before `setSpeed`,
// which does nothing while the handle is empty.
void Enemy::onCreate() {
    Scene& scene = gameObject().scene();
    wayPoints.clear();
    if (WayPoints* route = scene.findObjectOfType<WayPoints>())
        for (const auto& point : route->gameObject().children())
            wayPoints.emplace_back(point.get());
    player = scene.findObjectOfType<PlayerController>();
    AS = gameObject().getComponent<AudioSource>();
    agent = gameObject().getComponent<NavMeshAgent>();
    animator = gameObject().getComponent<Animator>();
    setSpeed(walkSpeed);
    wpID = kNoWayPoint;
    lastSawPoint = Vec3::zero();
}

void Enemy::onStart() {
    setSpeed(kPatrolSpeed);
    startRoutine(enemyspeed());
}

// Sets the patrol speed a second time, 0.2 seconds after the start, over whatever speed was set in
// between.
Routine Enemy::enemyspeed() {
    co_await wait(kStartSpeedDelay);
    setSpeed(kPatrolSpeed);
}

void Enemy::onUpdate() {
    // A released point clears its handle and this flag together, so the flag without a point means
    // the point was destroyed in mid-action. It is handled first so that the steps below do not
    // see a monster still busy.
    if (m_enemyUsingPoint && !m_interactPoint)
        releaseVanishedPoint();
    // From the catch on, sight is no longer tested and the follow timer stands still, so losing
    // view of the player does not clear `seePlayer` here and break off the kill.
    if (killState == 0) {
        UpdateMovement();
        if (!seePlayer) {
            if (!searchPlayer && !m_interactPoint)
                PatrolWayPoints();
            if (m_useEnemyInteractPoints) {
                advanceFindRadius();
                SearchInteractPoints();
            }
        }
        // Written anew each frame because `ResetPatrol` clears both values, and before
        // `SearchPlayer`, which turns them into a destination.
        if (alwaysSeePlayer) {
            if (PlayerController* target = player.get()) {
                searchPlayer = true;
                lastSawPoint = target->transform().position();
            }
        }
        SearchPlayer();
    }
    PlayerController* target = player.get();
    // Runs after `SearchPlayer`, so a player first seen this frame can be caught in it. A monster
    // still playing a point's action does not kill.
    if (target && seePlayer && !m_enemyUsingPoint) {
        // With its agent off the monster stops walking, and `EnemySetDestination` ignores further
        // requests.
        if (target->lockedByDying)
            if (NavMeshAgent* a = agent.get())
                a->setEnabled(false);
        KillPlayer();
    }
}

void Enemy::UpdateMovement() {
    Animator* a = animator.get();
    if (!a)
        return;
    const NavMeshAgent* walker = agent.get();
    const float speed = walker ? walker->velocity().length() : 0.0f;
    a->setFloat("MoveSpeed", speed, kMoveSpeedDamping, engine().time().deltaTime());
}

// Measures the angle in three dimensions, so height counts as much as sideways offset. With a
// facing of (0, 0, 1), a player offset of (3, 0, 3) gives 3 / 4.24 = 0.707, or 45 degrees: in view
// for limits of 0 and 60.
bool Enemy::PlayerFOV() const {
    const PlayerController* target = player.get();
    if (!target)
        return false;
    const Vec3 v = target->transform().position() - headPosition();
    const Vec3 f = headForward();
    const float lengths = std::sqrt(v.lengthSquared() * f.lengthSquared());
    // Rounding can push the quotient just past 1 for a player straight ahead; unclamped, `acos`
    // would give NaN, which fails both comparisons below. A player exactly at the head counts as 0
    // degrees.
    const float angle =
        lengths < kDegenerateView
            ? 0.0f
            : std::acos(mathf::clamp(dot(v, f) / lengths, -1.0f, 1.0f)) * mathf::kRadToDeg;
    return enemyFOV.x <= angle && angle <= enemyFOV.y;
}

namespace {
// The distance from `from` to the farthest corner of the object's own colliders, or an
// endless reach when none of them is in the world.
float farSideOf(const GameObject& object, Vec3 from) {
    float farthest = -1;
    for (const Collider* collider : object.getComponentsInChildren<Collider>()) {
        // The search also returns colliders of child objects, but `PlayerRaycast` accepts only a
        // hit on the player's own object.
        if (&collider->gameObject() != &object)
            continue;
        const Collider::Bounds box = collider->bounds();
        if (box.empty())
            continue;
        // On each axis the farther of the two faces counts. From the origin, a box spanning x 4 to
        // 5, y 0 to 2 and z -0.5 to 0.5 gives (5, 2, 0.5), a reach of about 5.41.
        const Vec3 corner{std::max(std::abs(from.x - box.min.x), std::abs(from.x - box.max.x)),
                          std::max(std::abs(from.y - box.min.y), std::abs(from.y - box.max.y)),
                          std::max(std::abs(from.z - box.min.z), std::abs(from.z - box.max.z))};
        farthest = std::max(farthest, corner.length());
    }
    constexpr float kMargin = 0.01f;
    // The margin keeps rounding from ending the ray just short of the farthest corner.
    return farthest < 0 ? Physics::kInfinity : farthest + kMargin;
}
}  // namespace

bool Enemy::PlayerRaycast() const {
    const PlayerController* target = player.get();
    if (!target)
        return false;
    const Vec3 from = transform().position();
    const Vec3 to = target->transform().position();
    // The distance rule decides alone when the player is too far: no ray is needed.
    const float reach = distance(from, to);
    // Exactly `seeDistance` away still counts as near enough.
    if (reach > seeDistance)
        return false;
    // The ray runs on past the pivot: a collider offset from the pivot, or one that does
    // not contain it, may lie beyond it on the line of sight. It ends at the far side of
    // the player's colliders, since nothing behind them can be the player: the same hit
    // as an endless ray, without testing the rest of the level behind the player.
    const auto hit = engine().physics().raycast(
        from, to - from, farSideOf(target->gameObject(), from), searchLayers);
    // Only the first hit counts: a wall on a searched layer in front of the player hides it.
    return hit && hit->object.get() == &target->gameObject();
}

bool Enemy::playerVisible() const {
    return (PlayerFOV() && PlayerRaycast()) || touchesPlayer();
}

// Sight loads both timers. While the follow timer lasts, the monster heads for the player's
// present position even when it is hidden; `lastSawPoint` stays at the last real sighting, and the
// search goes there afterwards.
void Enemy::SearchPlayer() {
    if (engine().scenes().activeSceneName() == sceneNames::Menu)
        return;
    PlayerController* target = player.get();
    if (!target)
        return;
    const float dt = engine().time().deltaTime();
    if (playerVisible()) {
        // Both calls must come before the assignments: breaking an action resets the patrol too,
        // and `ResetPatrol` wipes the search flag, the search timer and the last seen point set
        // below.
        dropInteractPoint();
        ResetPatrol();
        seePlayer = true;
        searchPlayer = true;
        lastSawPoint = target->transform().position();
        m_currentSearchTime = patrolTime;
        m_currentFollowTime = lostTime;
    } else if (!alwaysSeePlayer) {
        // A `lostTime` of 6 is used up after 3 seconds out of sight. While `alwaysSeePlayer`
        // holds, the timer does not run, so a chase under way goes on.
        m_currentFollowTime -= kTimerRate * dt;
        if (m_currentFollowTime <= 0)
            seePlayer = false;
    }
    if (seePlayer) {
        EnemySetDestination(target->transform().position());
        return;
    }
    if (!searchPlayer)
        return;
    if (lastSawPoint.lengthSquared() < kNoPointSquared) {
        ResetPatrol();
        return;
    }
    EnemySetDestination(lastSawPoint);
    // The walk to the point costs no search time. With a `patrolTime` of 8 the monster spends 4
    // seconds within 2 metres before it gives up.
    if (distance(transform().position(), lastSawPoint) <= kSearchReach) {
        m_currentSearchTime -= kTimerRate * dt;
        if (m_currentSearchTime <= 0)
            ResetPatrol();
    }
}

// Leaves `seePlayer`, the interaction point and the agent's present walk alone.
void Enemy::ResetPatrol() {
    m_currentSearchTime = 0;
    searchPlayer = false;
    wpID = kNoWayPoint;
    lastSawPoint = Vec3::zero();
}

void Enemy::CallEnemy(Vec3 pos) {
    if (seePlayer)
        return;
    // Comes first because breaking an action resets the patrol, which would erase the new search
    // point.
    dropInteractPoint();
    lastSawPoint = pos;
    searchPlayer = true;
}

void Enemy::ReachEnemyStop0() {
    setSpeed(0);
}

void Enemy::ReachEnemyStop2() {
    setSpeed(kPatrolSpeed);
}

// A chase under way does not end at once; it lasts until the follow timer runs out.
void Enemy::ReachInvisibility() {
    seeDistance = 0;
    closeDistance = 0;
}

void Enemy::InvisibilityFinished() {
    seeDistance = kSeeDistanceAfterInvisibility;
    closeDistance = kCloseDistanceAfterInvisibility;
}

void Enemy::EnemySetDestination(Vec3 pos) {
    NavMeshAgent* a = agent.get();
    if (!a || !a->enabled())
        return;
    // A fixed point is planned once, while a moving player gives a new position and so a new plan.
    // An agent that has no path is asked again.
    if (hasAskedDestination_ && askedDestination_ == pos && a->hasPath())
        return;
    // A refused destination leaves the flag false, so the next request for the same point is tried
    // again.
    hasAskedDestination_ = a->setDestination(pos);
    askedDestination_ = pos;
}

void Enemy::setSpeed(float speed) {
    if (NavMeshAgent* a = agent.get())
        a->speed = speed;
}

Vec3 Enemy::headPosition() const {
    const GameObject* h = head.get();
    return h ? h->transform().position() : transform().position();
}

Vec3 Enemy::headForward() const {
    const GameObject* h = head.get();
    return h ? h->transform().forward() : transform().forward();
}

// A stopping distance of 0.5 counts as arrived within 0.6 metres; without an agent only the slack
// remains.
float Enemy::arrivalDistance() const {
    const NavMeshAgent* a = agent.get();
    return (a ? a->stoppingDistance : 0.0f) + kArrivalSlack;
}

}  // namespace sf
