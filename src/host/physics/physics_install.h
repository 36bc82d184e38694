#pragma once
// The physics service of one engine, installed and with its component types
// registered. Bullet stays out of this header, so the host set-up can hold it.

#include <memory>

namespace sf::host {

class HostEngine;
class HostService;
class PhysicsWorld;

class PhysicsInstall {
  public:
    explicit PhysicsInstall(HostEngine& engine);
    ~PhysicsInstall();
    PhysicsInstall(const PhysicsInstall&) = delete;
    PhysicsInstall& operator=(const PhysicsInstall&) = delete;

    // Puts the world behind engine().physics() and registers the physics components.
    void install(HostEngine& engine);
    PhysicsWorld& world() { return *world_; }
    // The world's place in the frame.
    HostService& service();

  private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace sf::host
