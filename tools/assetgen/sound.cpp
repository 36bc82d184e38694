/*
 * Synthesises mono sounds as float samples and encodes them as WAV bytes. A clip is filled by add,
 * optionally shaped or looped, then normalised and written by wav. The filters carry state from
 * one sample to the next, so each signal needs its own instance, fed in time order.
 */
#include "sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

Sound::Sound(float seconds) : samples_(static_cast<std::size_t>(seconds * kSampleRate)) {}

// The source's clock starts at 0 at `start`, not at the clip's beginning. It is called once per
// sample in order, which stateful sources rely on; whatever runs past the clip's end is dropped.
void Sound::add(float start, float length, float gain, const std::function<float(float)>& source) {
    const auto first = static_cast<std::size_t>(std::max(start, 0.0f) * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i)
        samples_[first + i] += gain * source(static_cast<float>(i) / kSampleRate);
}

void Sound::shape(const std::function<float(float)>& env) {
    for (std::size_t i = 0; i < samples_.size(); ++i)
        samples_[i] *= env(static_cast<float>(i) / kSampleRate);
}

void Sound::normalise(float peak) {
    float loudest = 0;
    for (float s : samples_)
        loudest = std::max(loudest, std::fabs(s));
    // A silent clip is left alone, since it has no peak to divide by.
    if (loudest > 0)
        for (float& s : samples_)
            s *= peak / loudest;
}

void Sound::makeLoop(float seconds) {
    // Capping the blend at half the clip keeps the tail being read clear of the samples being
    // overwritten.
    const auto n = std::min(static_cast<std::size_t>(seconds * kSampleRate), samples_.size() / 2);
    const std::size_t tail = samples_.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / n;
        // The first sample becomes samples_[tail], which originally followed the last one kept, so
        // the wrap is continuous. The clip gets shorter: 4.5 s with a 1.5 s blend leaves 3 s.
        samples_[i] = samples_[i] * t + samples_[tail + i] * (1 - t);
    }
    samples_.resize(tail);
}

std::vector<std::uint8_t> Sound::wav() const {
    const auto dataBytes = static_cast<std::uint32_t>(samples_.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kSampleRate);
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float s : samples_) {
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767);
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
    }
    return out;
}

// k_ is the share of the gap to the input closed per sample, about 0.4 for 900 Hz.
LowPass::LowPass(float cutoffHz)
    : k_(1 - std::exp(-2 * std::numbers::pi_v<float> * cutoffHz / kSampleRate)) {}

float LowPass::operator()(float x) {
    y_ += k_ * (x - y_);
    return y_;
}

// Coefficients are recomputed on each call so the centre can glide; a higher q_ narrows the band.
float BandPass::operator()(float x, float centreHz) {
    const float w = 2 * std::numbers::pi_v<float> * centreHz / kSampleRate;
    const float alpha = std::sin(w) / (2 * q_);
    const float a0 = 1 + alpha;
    const float y = (alpha * x - alpha * x2_ + 2 * std::cos(w) * y1_ - (1 - alpha) * y2_) / a0;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// With a zero attack the first branch is skipped for t >= 0, so nothing divides by zero. Callers
// with a delayed onset test t first, because a negative t would give a negative level.
float envelope(float t, float attack, float hold, float decay) {
    if (t < attack)
        return t / attack;
    if (t < attack + hold)
        return 1;
    return std::exp(-(t - attack - hold) / decay);
}

}  // namespace assetgen
