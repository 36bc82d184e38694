/*
 * Times single quaternion and vector operations over one shared table of random inputs. The table
 * is filled from a fixed seed on the first call to inputs() and is only read afterwards. Each
 * benchmark fetches it before its timed loop, starts at index 0 and steps round with next(),
 * handing every result to DoNotOptimize so that the call is not removed. Operations with two
 * operands pair an entry with the one after it.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "platform/math.h"
#include "platform/random.h"

namespace {

// Enough distinct inputs that the compiler cannot fold them, few enough to stay in cache.
constexpr std::size_t kInputs = 256;

// The arrays run in parallel: quats[i] is built from degrees[i], so both Euler conversions work on
// the same set of rotations.
struct Inputs {
    std::array<sf::Quat, kInputs> quats;
    std::array<sf::Vec3, kInputs> vectors;
    std::array<sf::Vec3, kInputs> degrees;
    std::array<float, kInputs> fractions;

    Inputs() {
        // The fixed seed repeats the same draws in each run. Adding, removing or reordering a draw
        // changes the values that follow, and timings are then no longer taken on the same data.
        sf::Random random(7);
        for (std::size_t i = 0; i < kInputs; ++i) {
            degrees[i] = {random.range(-90.0f, 90.0f), random.range(0.0f, 360.0f),
                          random.range(-180.0f, 180.0f)};
            quats[i] = sf::Quat::euler(degrees[i]);
            // Not normalised: with components up to 5 either way, lengths go up to about 8.7.
            vectors[i] = {random.range(-5.0f, 5.0f), random.range(-5.0f, 5.0f),
                          random.range(-5.0f, 5.0f)};
            fractions[i] = random.value();
        }
    }
};

const Inputs& inputs() {
    static const Inputs shared;
    return shared;
}

// Wraps at the end of the table, so index 255 goes to 0 and the last entry is paired with the
// first.
std::size_t next(std::size_t i) {
    return (i + 1) % kInputs;
}

void BM_QuatMultiply(benchmark::State& state) {
    const Inputs& in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in.quats[i] * in.quats[next(i)]);
        i = next(i);
    }
}
BENCHMARK(BM_QuatMultiply);

void BM_QuatRotateVector(benchmark::State& state) {
    const Inputs& in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in.quats[i] * in.vectors[i]);
        i = next(i);
    }
}
BENCHMARK(BM_QuatRotateVector);

void BM_QuatSlerp(benchmark::State& state) {
    const Inputs& in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sf::slerp(in.quats[i], in.quats[next(i)], in.fractions[i]));
        i = next(i);
    }
}
BENCHMARK(BM_QuatSlerp);

void BM_QuatLookRotation(benchmark::State& state) {
    const Inputs& in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sf::Quat::lookRotation(in.vectors[i]));
        i = next(i);
    }
}
BENCHMARK(BM_QuatLookRotation);

// The fraction is scaled to vary the turn limit from call to call; 0.5 gives a limit of 45.
void BM_QuatRotateTowards(benchmark::State& state) {
    const Inputs& in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            sf::rotateTowards(in.quats[i], in.quats[next(i)], in.fractions[i] * 90.0f));
        i = next(i);
    }
}
BENCHMARK(BM_QuatRotateTowards);

void BM_QuatFromEuler(benchmark::State& state) {
    const Inputs& in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sf::Quat::euler(in.degrees[i]));
        i = next(i);
    }
}
BENCHMARK(BM_QuatFromEuler);

void BM_QuatToEuler(benchmark::State& state) {
    const Inputs& in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(in.quats[i].eulerAngles());
        i = next(i);
    }
}
BENCHMARK(BM_QuatToEuler);

void BM_VectorSlerp(benchmark::State& state) {
    const Inputs& in = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sf::slerp(in.vectors[i], in.vectors[next(i)], in.fractions[i]));
        i = next(i);
    }
}
BENCHMARK(BM_VectorSlerp);

}  // namespace
