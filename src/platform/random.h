#pragma once
// Deterministic random numbers: the same seed gives the same sequence on every
// machine and compiler, which headless runs rely on.

#include <cstdint>

namespace sf {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    // Uniform in lo .. hi-1 (lo when hi <= lo).
    int range(int lo, int hi);
    // Uniform in lo .. hi.
    float range(float lo, float hi);
    // Uniform in 0 .. 1.
    float value();

  private:
    std::uint64_t next();
    std::uint64_t state_[4]{};
};

}  // namespace sf
