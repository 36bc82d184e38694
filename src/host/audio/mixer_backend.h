#pragma once
// The window's audio back end: SDL2_mixer plays each voice on a channel of its own.
// Clips are the WAV or Ogg files the asset catalogue lists, read on first use; sounds
// at a point of the world are attenuated with distance and panned from the listener.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/audio/audio_backend.h"
#include "host/data/asset_catalogue.h"

namespace sf::host {

// Each ear's gain, 0..1, for a sound at `point` heard at `listener` facing so that
// `right` points to its right.
struct EarGains {
    float left = 1, right = 1;
};
EarGains spatialGains(Vec3 listener, Vec3 right, Vec3 point);

class MixerAudioBackend final : public AudioBackend {
  public:
    // `log` takes console lines (a clip that is missing, a device that does not open).
    MixerAudioBackend(const AssetCatalogue& assets, std::function<void(std::string_view)> log);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void start(const Voice& voice) override;
    void pause(std::uint64_t voice) override;
    void stop(std::uint64_t voice) override;
    void setVolume(std::uint64_t voice, float volume) override;
    void setMasterVolume(float volume) override;
    void setListener(Vec3 position, Vec3 right) override;
    void hold(bool held) override;

    // False when no sound device opened; the game then runs silent.
    bool open() const { return open_; }

  private:
    struct Chunk;
    struct Playing {
        int channel = -1;
        const Chunk* chunk = nullptr;
        bool atPoint = false;
        Vec3 position;
    };
    const Chunk* clip(const std::string& name);
    // The voice's channel while it still plays its own clip, else -1.
    int channelOf(std::uint64_t voice) const;
    void place(const Playing& p) const;

    const AssetCatalogue& assets_;
    std::function<void(std::string_view)> log_;
    bool open_ = false;
    std::map<std::string, std::unique_ptr<Chunk>, std::less<>> chunks_;
    std::set<std::string, std::less<>> missing_;
    std::map<std::uint64_t, Playing> voices_;
    // The voices a hold paused, to be resumed when it ends.
    std::vector<std::uint64_t> heldVoices_;
    Vec3 listener_;
    Vec3 right_ = Vec3::right();
};

}  // namespace sf::host
