/*
 * Expands one 64-bit seed into four state words, then steps them once per raw draw, from which the
 * integer and float results are derived.
 */
#include "platform/random.h"

namespace sf {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
    // Each call advances seed by reference, so the four words differ and even seed 0 avoids the
    // all-zero state, where next() would return zero forever.
    for (auto& s : state_)
        s = splitmix(seed);
}

// xoshiro256**: small, fast and its output is fixed by its definition.
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int lo, int hi) {
    if (hi <= lo)
        return lo;
    // Subtracting in 64 bits keeps a range wider than INT_MAX from overflowing.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

float Random::value() {
    // The top 24 bits fit a float exactly, so the largest result is 1 - 2^-24, never 1.
    return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24);
}

float Random::range(float lo, float hi) {
    return lo + (hi - lo) * value();
}

}  // namespace sf
