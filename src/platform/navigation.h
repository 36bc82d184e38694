#pragma once
// Walking on the level: the navigation mesh the host builds from a scene's static
// geometry when the scene loads, and the agents that walk on it. An agent drives its
// object's transform after the frame's routines, in scaled game time, so agents stand
// still while the game is paused.

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace sf {

namespace host {
class AgentMotion;
class NavigationService;
}  // namespace host

// How the scene's mesh is cut: put one on any object of the scene (the first active
// one counts); a scene without one uses these defaults. Sizes are in world units,
// the slope in degrees.
class NavigationSettings : public Component {
  public:
    // How close the walker's centre may come to a wall.
    float agentRadius = 0.5f;
    // Headroom needed to walk under something.
    float agentHeight = 2.0f;
    // The highest step the walker climbs without a ramp.
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // Voxel size across and up: smaller follows walls closer, larger builds faster.
    float cellSize = 0.15f;
    float cellHeight = 0.1f;

    static const FieldTable<NavigationSettings>& fieldTable();
};

// Leaves the colliders of its object and of the object's children out of the mesh:
// for doors and props that code moves, which agents should walk through or around
// on their own.
class NavigationIgnore : public Component {
  public:
    static const FieldTable<NavigationIgnore>& fieldTable();
};

// The mesh of the active scene, for the game's own path questions and debug views.
class Navigation {
  public:
    virtual ~Navigation() = default;
    // False when the scene gave nothing to walk on (the console said why).
    virtual bool hasMesh() const = 0;
    // Corners of the shortest walk from `from` to `to`, both ends included, each end
    // moved to the closest point of the mesh. Empty when an end is not near the mesh;
    // a `to` that cannot be reached gives the walk to the closest point that can.
    virtual std::vector<Vec3> findPath(Vec3 from, Vec3 to) const = 0;
    // The point of the mesh closest to `point` within an agent's reach of it.
    virtual bool closestPoint(Vec3 point, Vec3& onMesh) const = 0;
    // Every polygon of the mesh as a loop of world-space corners.
    virtual std::vector<std::vector<Vec3>> polygons() const = 0;
};

// Walks its object over the scene's mesh toward a destination: the object's pivot
// is its feet. Turning the component off (setEnabled) leaves the object wherever
// code puts it; turned back on, the agent goes on from there. Moving the object by
// code while the agent is on has the same effect.
class NavMeshAgent : public Component {
  public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Top speed in units per second; 0 stands still.
    float speed = 3.5f;
    // Degrees per second of turning toward the walking direction.
    float angularSpeed = 120.0f;
    // Units per second squared of speeding up and braking; 0 or less changes speed at once.
    float acceleration = 8.0f;
    // The agent stops once the walk left to its destination is this short.
    float stoppingDistance = 0.0f;

    // Plans a walk from where the object stands. Ignored (false) while the agent is
    // off or inactive; false when there is no mesh or no point of it near either end.
    // An agent copied from a template in this frame is given the scene's mesh when
    // the frame's agents walk: until then it takes every destination (true) and plans
    // the last one then.
    bool setDestination(Vec3 target);
    // The end of the walk: the point of the mesh closest to the target asked for.
    Vec3 destination() const;
    bool hasPath() const;
    // Length of the walk left along the path; 0 without one.
    float remainingDistance() const;
    // Its motion in the last frame, units per second.
    Vec3 velocity() const;
    // A stopped agent brakes and stands but keeps its destination.
    bool isStopped() const;
    void setStopped(bool stopped);
    // Drops the destination.
    void resetPath();
    // Puts the object on the mesh at the point closest to `position`, without a path.
    // False (and the object left alone) when no point of the mesh is near.
    bool warp(Vec3 position);
    // The mesh this agent walks on; nullptr before the scene's mesh is known.
    const Navigation* navigation() const;

    void onDisable() override;

    static const FieldTable<NavMeshAgent>& fieldTable();

  private:
    friend class host::NavigationService;
    std::unique_ptr<host::AgentMotion> motion_;
};

}  // namespace sf
