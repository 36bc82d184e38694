#pragma once
// The window's debug views, each toggled by a function key: F1 colliders (trigger
// zones in yellow), F2 the navigation mesh, F3 monster routes and sight cones, F4 the
// frame-time overlay. They are drawn over the main camera's view and change nothing
// in the game.

#include <string>
#include <vector>

#include "host/gl/opengl_backend.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace sf::app {

class DebugViews {
  public:
    // Returns false for keys that toggle no view.
    bool toggle(int functionKey);
    bool frameTimeShown() const { return frameTime_; }
    bool anyLines() const { return colliders_ || navMesh_ || monsters_; }

    std::vector<host::DebugLine> lines(const Scene& scene, Physics& physics,
                                       const Navigation* navigation) const;
    // The slowest, average and last of the recent frames, in milliseconds.
    void noteFrame(double milliseconds);
    std::string frameTimeText() const;

  private:
    bool colliders_ = false;
    bool navMesh_ = false;
    bool monsters_ = false;
    bool frameTime_ = false;
    std::vector<double> recent_;
};

}  // namespace sf::app
