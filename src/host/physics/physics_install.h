#pragma once
// The physics service of one engine, installed and with its component types
// registered. Bullet stays out of this header, so the host set-up can hold it.

#include <memory>

namespace sf::host {

class HostEngine;
class PhysicsWorld;

class PhysicsInstall {
  public:
    explicit PhysicsInstall(HostEngine& engine);
    ~PhysicsInstall();
    PhysicsInstall(const PhysicsInstall&) = delete;
    PhysicsInstall& operator=(const PhysicsInstall&) = delete;

    // Puts the world behind engine().physics() and into the frame; the host set-up
    // calls it in frame order, after input.
    void install(HostEngine& engine);
    PhysicsWorld& world() { return *world_; }

  private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace sf::host
