#pragma once
// A headless script: timed inputs, checked in full before the first frame and played
// between frames.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/core/host_engine.h"
#include "platform/data_value.h"

namespace sf::app {

struct ScriptStep {
    // Exactly one of the two is set: seconds of real time since start-up, or a frame.
    std::optional<double> at;
    std::optional<std::int64_t> frame;
    std::string action;
    DataValue data;
    std::string where;
};

class Script {
  public:
    // Reads and checks every step; the error names the file and the step.
    static std::optional<Script> load(const std::string& file, const host::ScriptCommands& commands,
                                      std::string& error);
    static std::optional<Script> parse(const DataValue& data, const std::string& file,
                                       const host::ScriptCommands& commands, std::string& error);

    // Carries out the steps that are due before frame `frame` (1-based) starts at
    // real time `now`. A step that fails stops the steps there: the error, naming the
    // step, is returned and written as a console line. `played` hears each step
    // carried out.
    std::string playDue(host::HostEngine& engine, std::int64_t frame, double now,
                        const std::function<void(const DataValue&)>& played = {});
    bool finished() const {
        return nextByFrame_ >= byFrame_.size() && nextByTime_ >= byTime_.size();
    }
    // The seed a recording was played with; the replay uses it.
    std::optional<std::uint64_t> seed() const { return seed_; }
    const std::vector<ScriptStep>& steps() const { return steps_; }

  private:
    void order();

    std::vector<ScriptStep> steps_;
    // Step indices in the order they fall due, one list per kind of time, each with a
    // cursor: a frame looks only at the steps it runs, however long the script.
    std::vector<std::size_t> byFrame_, byTime_;
    std::size_t nextByFrame_ = 0, nextByTime_ = 0;
    std::vector<std::size_t> due_;
    std::optional<std::uint64_t> seed_;
};

}  // namespace sf::app
