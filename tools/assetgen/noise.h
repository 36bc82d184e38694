#pragma once
// Seeded random numbers and smooth noise: the raw material of every generated asset.
// Everything here is plain integer and float arithmetic, so the same seed gives the
// same bytes on every run.

#include <cmath>
#include <cstdint>

namespace assetgen {

class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<std::uint32_t>(state_ >> 32);
    }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }
    // Uniform in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    // Uniform in [-1, 1).
    float signedUnit() { return unit() * 2.0f - 1.0f; }

  private:
    std::uint64_t state_;
};

// Lattice value in [0, 1) for integer coordinates, fixed by `seed`.
inline float latticeValue(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

// Smooth value noise that repeats every `period` lattice cells, so textures tile.
inline float valueNoise(float x, float y, int period, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto wrap = [period](int v) { return ((v % period) + period) % period; };
    auto at = [&](int dx, int dy) { return latticeValue(wrap(x0 + dx), wrap(y0 + dy), seed); };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

// Fractal sum of `octaves` layers of value noise over a tile of `cells` cells,
// normalised to [0, 1).
inline float fractalNoise(float u, float v, int cells, int octaves, std::uint32_t seed) {
    float sum = 0, amplitude = 1, norm = 0;
    int period = cells;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * valueNoise(u * period, v * period, period, seed + o * 101u);
        norm += amplitude;
        amplitude *= 0.5f;
        period *= 2;
    }
    return sum / norm;
}

}  // namespace assetgen
