#pragma once
// Turns the pairs that touch after each fixed step into the trigger and contact calls
// of the components: enter for a new pair, stay for one that goes on, exit for one
// that ended. Trigger calls come first, ordered by the zone's place in the scene and
// then the other collider's; contact calls follow in the same kind of order.

#include <vector>

#include "platform/physics.h"

namespace sf::host {

class EventLog;

// A pair touching after a step. For a trigger pair `first` is the zone.
struct Touch {
    int firstId = 0;
    int secondId = 0;
    Handle<Collider> first;
    Handle<Collider> second;
    float relativeSpeed = 0;
    Vec3 point;
};

class ContactTracker {
  public:
    void update(std::vector<Touch> triggers, std::vector<Touch> contacts, EventLog& log);
    // A new scene starts with nothing touching.
    void clear();

  private:
    std::vector<Touch> triggers_;
    std::vector<Touch> contacts_;
};

}  // namespace sf::host
