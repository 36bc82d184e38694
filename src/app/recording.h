#pragma once
// A window game's inputs as a runner script: every step the window carried out, at
// its frame, with each frame's time step and the seed, so that
// `stillframe --headless --script FILE` plays the same game and gives the same events.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_value.h"

namespace sf::app {

class Recording {
  public:
    explicit Recording(std::uint64_t seed) : seed_(seed) {}

    // A step carried out before frame `frame` starts; its own time keys are replaced.
    void add(std::int64_t frame, const DataValue& step);
    // Frame `frame` runs for `seconds`; written only when it differs from the frame before.
    void frameTime(std::int64_t frame, float seconds);

    // "" or the error naming the file.
    std::string write(const std::filesystem::path& file) const;

  private:
    std::uint64_t seed_;
    std::vector<DataValue> steps_;
    std::optional<float> lastFrameTime_;
};

}  // namespace sf::app
