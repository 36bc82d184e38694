#pragma once
// Steps the timed routines of every component, in the order they were started.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/handle.h"
#include "platform/routine.h"

namespace sf {
class Component;
}

namespace sf::host {

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine to its first wait before returning; 0 when it finished at once.
    RoutineId start(Component& owner, Routine routine, double now, std::uint64_t frame);
    // Resumes every routine whose wait is over at game time `now` in frame `frame`.
    void step(double now, std::uint64_t frame);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    void clear();

    std::size_t active() const;

  private:
    struct Entry {
        RoutineId id = 0;
        const Component* owner = nullptr;
        std::weak_ptr<LifeToken> ownerAlive;
        Routine::Handle handle;
        double resumeAt = 0;
        std::uint64_t waitFrame = 0;
        bool running = false;
        bool finished = false;
    };

    void resume(Entry& e, double now, std::uint64_t frame);
    void finish(Entry& e);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int stepping_ = 0;
    bool anyFinished_ = false;
};

}  // namespace sf::host
