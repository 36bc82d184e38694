// The mixer back end heard through SDL's disk audio driver, which writes the mixed
// output to a file instead of a sound card: 16-bit stereo, left sample first.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "host/audio/mixer_backend.h"
#include "window_session.h"

namespace sf::test {
namespace {

// One second of a 440 Hz tone, mono, as a WAV file.
std::string toneWav() {
    constexpr int kRate = 44100;
    std::vector<std::int16_t> samples(kRate);
    for (int i = 0; i < kRate; ++i)
        samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265 * 440 * i / kRate));
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string wav = "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                      u32(kRate) + u32(kRate * 2) + u16(2) + u16(16) + "data" + u32(bytes);
    wav.append(reinterpret_cast<const char*>(samples.data()), bytes);
    return wav;
}

struct Loudness {
    double left = 0, right = 0;
};

class SoundTest : public ::testing::Test {
  protected:
    SoundTest() { data_.write("audio/Tone.wav", toneWav()); }

    // Plays `clip` at `point` for a moment to a listener at the origin whose right is +x.
    Loudness hear(const std::string& clip, Vec3 point) {
        const auto out = data_.path / ("heard" + std::to_string(++runs_) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.string().c_str(), 1);
        {
            const host::AssetCatalogue assets(data_.path);
            host::MixerAudioBackend mixer(assets,
                                          [this](std::string_view l) { lines_.emplace_back(l); });
            EXPECT_TRUE(mixer.open());
            mixer.setListener({0, 0, 0}, {1, 0, 0});
            host::Voice v;
            v.id = 1;
            v.clip = clip;
            v.kind = host::VoiceKind::AtPoint;
            v.position = point;
            mixer.start(v);
            SDL_Delay(300);
            mixer.stop(1);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::ifstream in(out, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const auto* pcm = reinterpret_cast<const std::int16_t*>(bytes.data());
        Loudness l;
        const std::size_t frames = bytes.size() / 4;
        for (std::size_t i = 0; i < frames; ++i) {
            l.left += double(pcm[2 * i]) * pcm[2 * i];
            l.right += double(pcm[2 * i + 1]) * pcm[2 * i + 1];
        }
        if (frames) {
            l.left = std::sqrt(l.left / frames);
            l.right = std::sqrt(l.right / frames);
        }
        return l;
    }

    TempFolder data_;
    std::vector<std::string> lines_;
    int runs_ = 0;
};

TEST_F(SoundTest, ASoundToTheRightIsLouderOnTheRightAndQuieterFurtherAway) {
    const Loudness near = hear("Tone", {3, 0, 0});
    EXPECT_GT(near.right, 100);
    EXPECT_GT(near.right, near.left * 4);
    const Loudness far = hear("Tone", {12, 0, 0});
    EXPECT_GT(far.right, 10);
    EXPECT_LT(far.right, near.right * 0.6);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(SoundTest, AClipOutsideTheListingIsOneConsoleLineAndOtherClipsStillPlay) {
    // A real clip beside the audio folder: a name must not lead the mixer to it.
    data_.write("Beside.wav", toneWav());
    for (const std::string name : {"Nowhere", "../Beside"}) {
        lines_.clear();
        const Loudness missing = hear(name, {0, 0, 1});
        EXPECT_LT(missing.left + missing.right, 1) << name;
        ASSERT_EQ(lines_.size(), 1u) << name;
        EXPECT_NE(lines_[0].find("no audio clip \"" + name + "\""), std::string::npos) << lines_[0];
        const Loudness tone = hear("Tone", {0, 0, 1});
        EXPECT_GT(tone.left, 100);
        EXPECT_GT(tone.right, 100);
        EXPECT_EQ(lines_.size(), 1u);
    }
}

}  // namespace
}  // namespace sf::test
