#pragma once
// A mono sound being synthesised: noise and oscillators shaped by filters and
// envelopes, and its WAV encoding.

#include <cstdint>
#include <functional>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 11025;

class Sound {
  public:
    explicit Sound(float seconds);
    float seconds() const { return static_cast<float>(samples_.size()) / kSampleRate; }
    std::size_t size() const { return samples_.size(); }
    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }

    // Adds `source(t)` (t in seconds) times `gain` from `start` seconds on, for `length`.
    void add(float start, float length, float gain, const std::function<float(float)>& source);
    // Multiplies every sample by `envelope(t)`.
    void shape(const std::function<float(float)>& envelope);
    // Scales the loudest sample to `peak`.
    void normalise(float peak);
    // Blends the last `seconds` into the start so that the sound loops without a click.
    void makeLoop(float seconds);

    // 16-bit PCM WAV bytes.
    std::vector<std::uint8_t> wav() const;

  private:
    std::vector<float> samples_;
};

// Filters that run over a signal sample by sample.
class LowPass {
  public:
    explicit LowPass(float cutoffHz);
    float operator()(float x);

  private:
    float k_, y_ = 0;
};

class HighPass {
  public:
    explicit HighPass(float cutoffHz) : low_(cutoffHz) {}
    float operator()(float x) { return x - low_(x); }

  private:
    LowPass low_;
};

// A resonant band pass whose centre may move between samples.
class BandPass {
  public:
    explicit BandPass(float q) : q_(q) {}
    float operator()(float x, float centreHz);

  private:
    float q_, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack, hold and exponential decay: rises over `attack` s, stays, then falls with
// time constant `decay` s after `attack + hold`.
float envelope(float t, float attack, float hold, float decay);

}  // namespace assetgen
