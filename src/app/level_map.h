#pragma once
// A level seen from above, for a designer to read after a headless run: what stops and
// what triggers, the walkable mesh, the patrol routes and sight cones, pictures, items
// and doors, and where the player and every monster went (a monster's track coloured by
// its state at each point).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/core/host_engine.h"
#include "host/core/host_service.h"
#include "platform/math.h"

namespace sf {
class Navigation;
}

namespace sf::app {

class LevelMap final : public host::HostService {
  public:
    // `trackEvery`: seconds of game time between two track points; every frame without it.
    LevelMap(const Time& clock, std::optional<double> trackEvery)
        : clock_(clock), trackEvery_(trackEvery) {}

    void endFrame(Scene& scene) override;
    void sceneLoaded(Scene&) override;

    // The active scene as it stands and the tracks since it loaded, as an SVG document.
    std::string svg(host::HostEngine& engine, const Navigation* navigation) const;

  private:
    struct TrackPoint {
        Vec3 position;
        std::string state;
    };
    void add(const std::string& object, Vec3 position, const std::string& state);

    const Time& clock_;
    std::optional<double> trackEvery_;
    double nextPoint_ = 0;
    // By the object's path; the player's points have the state "player".
    std::map<std::string, std::vector<TrackPoint>> tracks_;
};

}  // namespace sf::app
