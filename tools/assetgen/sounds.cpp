// The game's sounds, each made from seeded noise and a few oscillators. Clip names
// are the file names; audio/clips.json gives the lengths the headless host uses.

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "assets.h"
#include "noise.h"
#include "sound.h"

namespace assetgen {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

struct Clip {
    std::string name;
    Sound sound;
};

// Leaves and twigs: a soft low thud with a crackle on top.
Sound grassStep(std::uint64_t seed) {
    Rng rng(seed);
    Sound s(0.28f);
    LowPass body(900);
    HighPass crackle(2500);
    s.add(0, 0.28f, 1, [&](float t) {
        const float n = rng.signedUnit();
        const float crunch = rng.unit() < 0.08f ? crackle(n) * 3 : crackle(n * 0.2f);
        return body(n) * 2.5f * envelope(t, 0.01f, 0.03f, 0.05f) +
               crunch * envelope(t, 0.02f, 0.05f, 0.04f);
    });
    s.normalise(0.5f);
    return s;
}

// A heel on old boards: a hollow knock and a faint creak.
Sound woodStep(std::uint64_t seed) {
    Rng rng(seed);
    Sound s(0.3f);
    LowPass click(3000);
    const float pitch = rng.range(85, 110), creak = rng.range(380, 460);
    s.add(0, 0.3f, 1, [&](float t) {
        return std::sin(kTwoPi * pitch * t) * envelope(t, 0.003f, 0.0f, 0.06f) +
               click(rng.signedUnit()) * 0.6f * envelope(t, 0.001f, 0.0f, 0.015f) +
               std::sin(kTwoPi * creak * t + 3 * std::sin(kTwoPi * 7 * t)) * 0.08f *
                   envelope(t, 0.05f, 0.05f, 0.05f);
    });
    s.normalise(0.55f);
    return s;
}

// A heel on tiles or concrete: a sharp tick, a short dull knock and the hard room's
// first echo a few hundredths of a second later. As long as a wooden step, so a
// caption stays up as long on either floor.
Sound hardStep(std::uint64_t seed) {
    Rng rng(seed);
    Sound s(0.3f);
    HighPass tick(2000);
    const float knock = rng.range(140, 180), echo = rng.range(0.025f, 0.035f);
    s.add(0, 0.3f, 1, [&](float t) {
        const float hit = tick(rng.signedUnit()) * envelope(t, 0.0005f, 0.0f, 0.012f) +
                          std::sin(kTwoPi * knock * t) * 0.5f * envelope(t, 0.002f, 0.0f, 0.03f);
        const float late = t - echo;
        const float reflection =
            late > 0 ? std::sin(kTwoPi * knock * late) * 0.15f * envelope(late, 0.002f, 0.0f, 0.04f)
                     : 0.0f;
        return hit + reflection;
    });
    s.normalise(0.5f);
    return s;
}

// Something heavy dragging its feet.
Sound monsterStep(std::uint64_t seed) {
    Rng rng(seed);
    Sound s(0.45f);
    LowPass thud(300);
    LowPass scrape(1200);
    s.add(0, 0.45f, 1, [&](float t) {
        const float n = rng.signedUnit();
        return thud(n) * 6 * envelope(t, 0.005f, 0.02f, 0.08f) +
               scrape(n) * 0.8f * envelope(t, 0.08f, 0.1f, 0.1f);
    });
    s.normalise(0.7f);
    return s;
}

// A shaky breath in and out, looped by the player's breathing source.
Sound breathing() {
    Rng rng(7);
    Sound s(2.6f);
    BandPass in(1.5f), out(1.2f);
    s.add(0, 2.6f, 1, [&](float t) {
        const float n = rng.signedUnit();
        const float phase = std::fmod(t, 1.3f);
        const float tremble = 1 + 0.25f * std::sin(kTwoPi * 9 * t);
        if (phase < 0.55f)
            return in(n, 900 + 500 * phase) * std::sin(phase / 0.55f * 3.1416f) * tremble;
        const float p = (phase - 0.55f) / 0.75f;
        return out(n, 600 - 200 * p) * std::sin(p * 3.1416f) * 0.8f * tremble;
    });
    s.normalise(0.6f);
    return s;
}

// Hinges that have not been oiled in years.
Sound doorCreak() {
    Rng rng(11);
    Sound s(1.3f);
    BandPass res(12);
    float phase = 0;
    s.add(0, 1.3f, 1, [&](float t) {
        const float pitch = 320 - 140 * t + 25 * std::sin(kTwoPi * 5 * t);
        phase += kTwoPi * pitch / kSampleRate;
        const float saw = std::fmod(phase / kTwoPi, 1.0f) * 2 - 1;
        const float stick = 0.6f + 0.4f * std::sin(kTwoPi * 23 * t);
        return (res(saw + 0.3f * rng.signedUnit(), pitch * 3) * 2 + saw * 0.15f) * stick *
               envelope(t, 0.05f, 0.9f, 0.15f);
    });
    s.normalise(0.6f);
    return s;
}

// A sliding ward door: a motor hum and rollers.
Sound doorSlide() {
    Rng rng(12);
    Sound s(1.1f);
    LowPass roll(600);
    s.add(0, 1.1f, 1, [&](float t) {
        return (std::sin(kTwoPi * 100 * t) * 0.3f + std::sin(kTwoPi * 150 * t) * 0.15f +
                roll(rng.signedUnit()) * 1.5f) *
               envelope(t, 0.1f, 0.7f, 0.1f);
    });
    s.normalise(0.5f);
    return s;
}

// A lock turning: two metal clicks.
Sound doorUnlock() {
    Rng rng(13);
    Sound s(0.5f);
    HighPass metal(1800);
    s.add(0, 0.5f, 1, [&](float t) {
        const float n = metal(rng.signedUnit());
        return n * (envelope(t, 0.002f, 0, 0.01f) +
                    (t > 0.25f ? envelope(t - 0.25f, 0.002f, 0, 0.015f) : 0)) +
               std::sin(kTwoPi * 2400 * t) * 0.2f * envelope(t, 0.002f, 0, 0.05f);
    });
    s.normalise(0.6f);
    return s;
}

// Keys on a ring: a few bright partials with their own decays.
Sound keyJingle() {
    Rng rng(14);
    Sound s(0.6f);
    for (int hit = 0; hit < 4; ++hit) {
        const float at = hit * 0.09f + rng.range(0, 0.03f);
        const float f1 = rng.range(2200, 3600), f2 = f1 * rng.range(1.4f, 1.7f);
        s.add(at, 0.6f - at, 0.5f, [=](float t) {
            return (std::sin(kTwoPi * f1 * t) + 0.6f * std::sin(kTwoPi * f2 * t)) *
                   envelope(t, 0.001f, 0, 0.08f);
        });
    }
    s.normalise(0.5f);
    return s;
}

// Paper being unfolded: short bursts of bright noise.
Sound paperRustle() {
    Rng rng(15);
    Sound s(0.7f);
    HighPass crisp(1500);
    float burst = 0;
    s.add(0, 0.7f, 1, [&](float t) {
        if (rng.unit() < 0.004f)
            burst = rng.range(0.4f, 1.0f);
        burst *= 0.995f;
        return crisp(rng.signedUnit()) * (burst + 0.05f) * envelope(t, 0.02f, 0.5f, 0.08f);
    });
    s.normalise(0.45f);
    return s;
}

// A pill bottle shaken once.
Sound pillRattle() {
    Rng rng(16);
    Sound s(0.35f);
    HighPass tick(2500);
    s.add(0, 0.35f, 1, [&](float t) {
        return tick(rng.unit() < 0.02f ? rng.signedUnit() * 4 : 0) *
               envelope(t, 0.01f, 0.2f, 0.05f);
    });
    s.normalise(0.4f);
    return s;
}

// A low growl: a rough saw whose loudness is shaken by noise.
Sound growl(float seconds, float pitch, std::uint64_t seed) {
    Rng rng(seed);
    Sound s(seconds);
    LowPass throat(700), rasp(40);
    float phase = 0;
    s.add(0, seconds, 1, [&](float t) {
        const float f = pitch * (1 + 0.08f * std::sin(kTwoPi * 3 * t));
        phase += kTwoPi * f / kSampleRate;
        const float saw = std::fmod(phase / kTwoPi, 1.0f) * 2 - 1;
        const float shake = 0.5f + std::fabs(rasp(rng.signedUnit())) * 8;
        return throat(saw * shake + 0.3f * rng.signedUnit()) *
               envelope(t, 0.15f, seconds - 0.5f, 0.15f);
    });
    s.normalise(0.8f);
    return s;
}

// The shriek when a monster catches the player.
Sound scream() {
    Rng rng(17);
    Sound s(1.0f);
    float phase = 0;
    BandPass formant(4);
    s.add(0, 1.0f, 1, [&](float t) {
        const float f = 420 + 260 * t + 30 * std::sin(kTwoPi * 11 * t);
        phase += kTwoPi * f / kSampleRate;
        const float v = std::tanh(3 * std::sin(phase)) + 0.4f * rng.signedUnit();
        return formant(v, 1400) * 2 * envelope(t, 0.02f, 0.6f, 0.15f);
    });
    s.normalise(0.8f);
    return s;
}

// The player's last breath.
Sound dying() {
    Rng rng(18);
    Sound s(1.4f);
    BandPass gasp(2);
    s.add(0, 1.4f, 1, [&](float t) {
        return gasp(rng.signedUnit(), 700 - 300 * t) * envelope(t, 0.05f, 0.4f, 0.35f);
    });
    s.normalise(0.6f);
    return s;
}

// The HUD's tap.
Sound click() {
    Sound s(0.06f);
    s.add(0, 0.06f, 1,
          [](float t) { return std::sin(kTwoPi * 1800 * t) * envelope(t, 0.001f, 0, 0.01f); });
    s.normalise(0.4f);
    return s;
}

// Wind through the trees, with a far-off tone now and then; loops.
Sound forestAmbient() {
    Rng rng(19);
    Sound s(4.5f);
    LowPass wind(350), gust(0.4f);
    s.add(0, 4.5f, 1, [&](float t) {
        const float strength = 0.4f + std::fabs(gust(rng.signedUnit())) * 30;
        return wind(rng.signedUnit()) * strength +
               std::sin(kTwoPi * 196 * t) * 0.02f * (0.5f + 0.5f * std::sin(kTwoPi * 0.3f * t));
    });
    s.makeLoop(1.5f);
    s.normalise(0.35f);
    return s;
}

// The hum of a building's wiring and a distant drip; loops.
Sound buildingAmbient() {
    Rng rng(20);
    Sound s(4.0f);
    LowPass air(200);
    s.add(0, 4.0f, 1, [&](float t) {
        const float drip =
            std::fmod(t, 1.7f) < 0.03f
                ? std::sin(kTwoPi * 1300 * t) * envelope(std::fmod(t, 1.7f), 0.001f, 0, 0.01f)
                : 0;
        return std::sin(kTwoPi * 50 * t) * 0.15f + std::sin(kTwoPi * 100 * t) * 0.06f +
               air(rng.signedUnit()) * 0.8f + drip * 0.3f;
    });
    s.makeLoop(1.0f);
    s.normalise(0.3f);
    return s;
}

// A camera switching channels: a click and a burst of static.
Sound cameraSwitch() {
    Rng rng(21);
    Sound s(0.35f);
    s.add(0, 0.35f, 1, [&](float t) {
        return rng.signedUnit() * 0.4f * envelope(t, 0.005f, 0.15f, 0.05f) +
               std::sin(kTwoPi * 900 * t) * envelope(t, 0.001f, 0, 0.01f);
    });
    s.normalise(0.4f);
    return s;
}

// A heavy lever and a breaker closing.
Sound lever() {
    Rng rng(22);
    Sound s(0.8f);
    LowPass clunk(250);
    s.add(0, 0.8f, 1, [&](float t) {
        return clunk(rng.signedUnit()) * 4 * envelope(t, 0.005f, 0.05f, 0.1f) +
               std::sin(kTwoPi * 60 * t) * 0.3f *
                   (t > 0.3f ? envelope(t - 0.3f, 0.05f, 0.2f, 0.2f) : 0);
    });
    s.normalise(0.6f);
    return s;
}

Asset clipsIndex(const std::vector<Clip>& clips) {
    std::string json = "{\n";
    for (std::size_t i = 0; i < clips.size(); ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "  \"%s\": %.3f%s\n", clips[i].name.c_str(),
                      clips[i].sound.seconds(), i + 1 < clips.size() ? "," : "");
        json += line;
    }
    json += "}\n";
    return {"audio/clips.json", std::vector<std::uint8_t>(json.begin(), json.end())};
}

}  // namespace

std::vector<Asset> sounds() {
    std::vector<Clip> clips;
    for (int i = 1; i <= 3; ++i) {
        clips.push_back({"step_grass_" + std::to_string(i), grassStep(100 + i)});
        clips.push_back({"step_wood_" + std::to_string(i), woodStep(200 + i)});
        clips.push_back({"step_hard_" + std::to_string(i), hardStep(250 + i)});
    }
    for (int i = 1; i <= 2; ++i)
        clips.push_back({"monster_step_" + std::to_string(i), monsterStep(300 + i)});
    clips.push_back({"breath", breathing()});
    clips.push_back({"door_creak", doorCreak()});
    clips.push_back({"door_slide", doorSlide()});
    clips.push_back({"door_unlock", doorUnlock()});
    clips.push_back({"key", keyJingle()});
    clips.push_back({"paper", paperRustle()});
    clips.push_back({"pill", pillRattle()});
    clips.push_back({"monster_growl", growl(1.6f, 70, 23)});
    clips.push_back({"monster_catch", scream()});
    clips.push_back({"monster_kill", growl(0.9f, 55, 24)});
    clips.push_back({"dying", dying()});
    clips.push_back({"click", click()});
    clips.push_back({"camera_switch", cameraSwitch()});
    clips.push_back({"lever", lever()});
    clips.push_back({"ambient_forest", forestAmbient()});
    clips.push_back({"ambient_building", buildingAmbient()});

    std::vector<Asset> out;
    for (const Clip& c : clips)
        out.push_back({"audio/" + c.name + ".wav", c.sound.wav()});
    out.push_back(clipsIndex(clips));
    return out;
}

}  // namespace assetgen
