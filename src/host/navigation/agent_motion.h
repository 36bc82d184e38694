#pragma once
// What an agent knows while it walks: the mesh it is on, its corridor of polygons
// toward the destination, and its speed. The agent component is the face the game
// sees; this is the part that talks to Detour.

#include <recastnavigation/DetourPathCorridor.h>

#include <memory>
#include <vector>

#include "host/navigation/navigation_world.h"

namespace sf {
class NavMeshAgent;
class Transform;
}  // namespace sf

namespace sf::host {

class AgentMotion {
  public:
    AgentMotion();
    // The corridor owns its polygon buffer.
    AgentMotion(const AgentMotion&) = delete;
    AgentMotion& operator=(const AgentMotion&) = delete;

    // The scene's world; an agent without one keeps a destination asked for until the
    // world arrives.
    void attach(const std::shared_ptr<NavigationWorld>& world);
    bool attachedTo(const NavigationWorld* world) const;
    const NavigationWorld* world() const { return world_.lock().get(); }

    bool setDestination(Vec3 objectPosition, Vec3 target);
    void resetPath();
    bool warp(Transform& transform, Vec3 position);
    // The agent was turned off: it stands where code leaves it.
    void halt() { velocity_ = Vec3::zero(); }
    // One frame of walking, `dt` seconds of game time.
    void step(const NavMeshAgent& agent, Transform& transform, float dt);

    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    float remainingDistance() const { return hasPath_ ? remaining_ : 0.0f; }
    Vec3 velocity() const { return velocity_; }
    bool stopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }

  private:
    static constexpr int kMaxCorners = 8;
    struct Corners {
        float xyz[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef polys[kMaxCorners];
        int count = 0;
        Vec3 at(int i) const { return {xyz[i * 3], xyz[i * 3 + 1], xyz[i * 3 + 2]}; }
    };

    // Puts the corridor where the object stands when it is not where the agent left
    // it, and plans again toward the destination from there.
    void follow(const NavigationWorld& world, Vec3 objectPosition);
    bool plan(const NavigationWorld& world, Vec3 target);
    void findCorners(const NavigationWorld& world, Corners& corners);
    float lengthAlong(Vec3 from, const Corners& corners) const;
    // The point `length` along the corners from `from`.
    static Vec3 pointAlong(Vec3 from, const Corners& corners, float length);

    std::weak_ptr<NavigationWorld> world_;
    dtPathCorridor corridor_;
    std::vector<dtPolyRef> polys_;
    bool onMesh_ = false;
    // Where this agent last put its object; any other position was set by code.
    Vec3 placed_;
    bool hasPath_ = false;
    // Asked for before the world was known: planned once it is.
    bool planPending_ = false;
    Vec3 requested_;
    Vec3 destination_;
    float remaining_ = 0;
    float speed_ = 0;
    Vec3 velocity_;
    bool stopped_ = false;
};

}  // namespace sf::host
