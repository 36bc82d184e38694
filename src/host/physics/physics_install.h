#pragma once
// The physics service of one engine, installed and with its component types
// registered. Bullet stays out of this header, so the host set-up can hold it.

#include <memory>

#include "host/core/console.h"
#include "host/core/event_log.h"
#include "host/data/game_data.h"
#include "platform/engine.h"

namespace sf::host {

class HostEngine;
class HostService;
class PhysicsWorld;

class PhysicsInstall {
  public:
    // What the world is given (see PhysicsWorld).
    PhysicsInstall(const GameData& data, const Time& clock, EventLog& events, Console& console);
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
