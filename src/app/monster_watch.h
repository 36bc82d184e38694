#pragma once
// What a designer needs to see of the monsters in the events: each change of a
// monster's state (patrol, chase, search, interaction spot, kill) and, when asked, the
// positions of the player and every monster at a fixed interval of game time.

#include <map>
#include <optional>
#include <string>

#include "host/core/host_engine.h"
#include "host/core/host_service.h"

namespace sf {
class Enemy;
}

namespace sf::app {

// What a designer calls the monster's state: patrol, chase, search, interaction spot or kill.
const char* monsterState(const Enemy& monster);

class MonsterWatch final : public host::HostService {
  public:
    // `trackEvery`: seconds of game time between two sets of position events.
    // What it tells goes to `events`, at times of the clock's game time.
    MonsterWatch(const Time& clock, host::EventLog& events, std::optional<double> trackEvery)
        : clock_(clock), events_(events), trackEvery_(trackEvery) {}

    void endFrame(Scene& scene) override;
    void sceneLoaded(Scene&) override;

  private:
    void track(const Scene& scene);

    const Time& clock_;
    host::EventLog& events_;
    std::optional<double> trackEvery_;
    double nextTrack_ = 0;
    // The last state told, by the monster's path.
    std::map<std::string, std::string> told_;
};

}  // namespace sf::app
