/*
 * Walks an agent's object over a navigation mesh, one step a frame, by steering a Detour path
 * corridor. A step first squares the corridor with where the object really stands, plans a route
 * if one is owed, then sets the speed from the distance left and moves corridor and object
 * together. placed_ remembers the position last written, so that a move by other code is noticed
 * and the route planned again. A destination asked for without a world waits in requested_ until a
 * step finds a mesh.
 */
#include "host/navigation/agent_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/navigation.h"
#include "platform/transform.h"

namespace sf::host {

namespace {
// Farther than this from where the agent put it, the object was moved by code.
constexpr float kMovedBy = 1e-4f;
}  // namespace

AgentMotion::AgentMotion() {
    corridor_.init(NavigationWorld::kMaxPathPolygons);
}

// The corridor's polygons belong to the mesh it was set on, so clearing onMesh_ makes the next
// follow() look the object up again in the new world.
void AgentMotion::attach(const std::shared_ptr<NavigationWorld>& world) {
    world_ = world;
    onMesh_ = false;
    if (hasPath_)
        planPending_ = true;
}

bool AgentMotion::attachedTo(const NavigationWorld* world) const {
    return world_.lock().get() == world;
}

bool AgentMotion::setDestination(Vec3 objectPosition, Vec3 target) {
    auto world = world_.lock();
    if (!world) {
        // With no world to ask, true means just that the request is kept for step() to plan.
        requested_ = destination_ = target;
        hasPath_ = planPending_ = true;
        return true;
    }
    if (!world->hasMesh())
        return false;
    // Goes before the comparison because it may plan again and drop the path, and because plan()
    // starts from the corridor's position.
    follow(*world, objectPosition);
    // Searching and patrolling monsters ask for the same point every frame; the walk
    // planned for it still holds.
    if (hasPath_ && !planPending_ && target == requested_)
        return true;
    return plan(*world, target);
}

void AgentMotion::resetPath() {
    hasPath_ = planPending_ = false;
    remaining_ = 0;
}

bool AgentMotion::warp(Transform& transform, Vec3 position) {
    auto world = world_.lock();
    if (world) {
        // A point with no mesh near it is refused before anything changes, so the old path and
        // position stay.
        const MeshSpot spot = world->nearest(position);
        if (!spot.ref)
            return false;
        corridor_.reset(spot.ref, asFloats(spot.point));
        position = spot.point;
    }
    onMesh_ = world != nullptr;
    resetPath();
    speed_ = 0;
    velocity_ = Vec3::zero();
    transform.setPosition(position);
    placed_ = transform.position();
    return true;
}

void AgentMotion::follow(const NavigationWorld& world, Vec3 objectPosition) {
    if (onMesh_ && (objectPosition - placed_).lengthSquared() <= kMovedBy * kMovedBy)
        return;
    placed_ = objectPosition;
    const MeshSpot spot = world.nearest(objectPosition);
    onMesh_ = spot.ref != 0;
    speed_ = 0;
    if (!onMesh_)
        return;
    corridor_.reset(spot.ref, asFloats(spot.point));
    if (hasPath_)
        plan(world, requested_);
}

// The waiting request is used up whatever the outcome, and hasPath_ comes back only when the whole
// plan succeeds.
bool AgentMotion::plan(const NavigationWorld& world, Vec3 target) {
    planPending_ = false;
    hasPath_ = false;
    if (!onMesh_)
        return false;
    const MeshSpot start{corridor_.getFirstPoly(), toVec3(corridor_.getPos())};
    MeshSpot end = world.nearest(target);
    if (!world.planCorridor(start, end, polys_))
        return false;
    corridor_.setCorridor(asFloats(end.point), polys_.data(), static_cast<int>(polys_.size()));
    requested_ = target;
    destination_ = end.point;
    hasPath_ = true;
    Corners corners;
    findCorners(world, corners);
    remaining_ = lengthAlong(start.point, corners);
    return true;
}

void AgentMotion::findCorners(const NavigationWorld& world, Corners& corners) {
    corners.count = corridor_.findCorners(corners.xyz, corners.flags, corners.polys, kMaxCorners,
                                          world.query(), world.filter());
}

float AgentMotion::lengthAlong(Vec3 from, const Corners& corners) const {
    float length = 0;
    for (int i = 0; i < corners.count; ++i) {
        length += distance(from, corners.at(i));
        from = corners.at(i);
    }
    // Past the corners we looked at, the rest is at least the straight line.
    if (corners.count == kMaxCorners && !(corners.flags[kMaxCorners - 1] & DT_STRAIGHTPATH_END))
        length += distance(from, destination_);
    return length;
}

// With corners 3 and 7 metres along a straight line and a length of 5, the first leg uses up 3 and
// the remaining 2 reach halfway into the second. The length must be above zero, or a corner at the
// start would divide by zero.
Vec3 AgentMotion::pointAlong(Vec3 from, const Corners& corners, float length) {
    for (int i = 0; i < corners.count; ++i) {
        const Vec3 next = corners.at(i);
        const float d = distance(from, next);
        if (d >= length)
            return from + (next - from) * (length / d);
        length -= d;
        from = next;
    }
    return from;
}

void AgentMotion::step(const NavMeshAgent& agent, Transform& transform, float dt) {
    auto world = world_.lock();
    if (!world || !world->hasMesh()) {
        velocity_ = Vec3::zero();
        return;
    }
    follow(*world, transform.position());
    if (planPending_)
        plan(*world, requested_);
    if (!onMesh_ || dt <= 0)
        return;

    const Vec3 from = toVec3(corridor_.getPos());
    Corners corners;
    float left = 0;
    if (hasPath_) {
        findCorners(*world, corners);
        remaining_ = lengthAlong(from, corners);
        left = remaining_ - agent.stoppingDistance;
    }
    const float top = std::max(agent.speed, 0.0f);
    float wanted = 0;
    // With an acceleration of 8 and 1 metre left, the speed allowed is sqrt(2 * 8 * 1) = 4. A
    // stopped agent wants 0 but still has distance left, so it slows down gradually.
    if (hasPath_ && !stopped_ && left > 0) {
        // Brakes so that it comes to rest exactly where the walk ends.
        wanted =
            agent.acceleration > 0 ? std::min(top, std::sqrt(2 * agent.acceleration * left)) : top;
    }
    speed_ = agent.acceleration > 0 ? mathf::moveTowards(speed_, wanted, agent.acceleration * dt)
                                    : wanted;
    // A lowered agent.speed takes hold at once, without braking.
    speed_ = std::min(speed_, top);
    // Never goes past the stopping distance. Without a path left is 0, so dropping the destination
    // halts the agent at once.
    const float travel = std::min(speed_ * dt, std::max(left, 0.0f));
    if (travel <= 0 || corners.count == 0) {
        speed_ = 0;
        velocity_ = Vec3::zero();
        return;
    }

    const Vec3 goal = pointAlong(from, corners, travel);
    corridor_.movePosition(asFloats(goal), world->query(), world->filter());
    const Vec3 to = toVec3(corridor_.getPos());
    // Taken from the distance the corridor really moved, since the mesh may hold it short of the
    // goal.
    velocity_ = (to - from) / dt;
    remaining_ = std::max(0.0f, remaining_ - travel);
    transform.setPosition(to);
    placed_ = transform.position();

    const Vec3 flat{velocity_.x, 0, velocity_.z};
    if (flat.lengthSquared() > 1e-8f)
        transform.setRotation(
            rotateTowards(transform.rotation(), Quat::lookRotation(flat), agent.angularSpeed * dt));
}

}  // namespace sf::host
