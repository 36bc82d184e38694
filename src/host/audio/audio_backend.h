#pragma once
// The seam between what the game asks to hear and a device that makes it heard. The
// headless recorder keeps a list; a mixer back end plays the same voices aloud.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace sf::host {

enum class VoiceKind { Play, OneShot, AtPoint };

// One sound that starts: a source's clip, a one-shot laid over a source, or a sound
// at a point of the world.
struct Voice {
    std::uint64_t id = 0;
    std::string clip;
    // Within 0..1, before the master volume.
    float volume = 1;
    bool loop = false;
    VoiceKind kind = VoiceKind::Play;
    // Path of the emitting object; "point" for sounds at a point.
    std::string object;
    Vec3 position;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void start(const Voice& voice) = 0;
    virtual void pause(std::uint64_t voice) = 0;
    virtual void stop(std::uint64_t voice) = 0;
    virtual void setVolume(std::uint64_t voice, float volume) = 0;
    virtual void setMasterVolume(float volume) = 0;
    // Where the listener is (the main camera) and its right-hand direction, once a
    // frame: sounds at a point are panned and attenuated from there.
    virtual void setListener(Vec3 position, Vec3 right) = 0;
    // While the game is held every voice that plays waits, and those go on after; the
    // voices the game paused itself stay paused.
    virtual void hold(bool held) = 0;
};

// Hears nothing and remembers every voice that started, in order.
class RecordingAudioBackend final : public AudioBackend {
  public:
    void start(const Voice& voice) override { started_.push_back(voice); }
    void pause(std::uint64_t) override {}
    void stop(std::uint64_t) override {}
    void setVolume(std::uint64_t voice, float volume) override;
    void setMasterVolume(float volume) override { masterVolume_ = volume; }
    void setListener(Vec3, Vec3) override {}
    void hold(bool) override {}

    const std::vector<Voice>& started() const { return started_; }
    float masterVolume() const { return masterVolume_; }

  private:
    std::vector<Voice> started_;
    float masterVolume_ = 1;
};

}  // namespace sf::host
