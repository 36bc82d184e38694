#pragma once
// The host's audio: the platform's Audio service, the voices of every source, and the
// record of what was heard ("sound_played", "sound_paused", "sound_stopped" and
// "master_volume" events). Clip lengths come from data/audio/clips.json, a record of
// clip name to seconds; clips not listed there last one second.

#include <map>
#include <string>
#include <vector>

#include "host/audio/audio_backend.h"
#include "host/core/console.h"
#include "host/core/event_log.h"
#include "host/core/host_service.h"
#include "host/data/game_data.h"
#include "platform/audio.h"
#include "platform/engine.h"

namespace sf::host {

class HostEngine;

class AudioService final : public Audio, public HostService {
  public:
    // Clip lengths come from the data folder; sources move on by the clock's real frame
    // time; what is played is recorded in `events`, bad clip data told on the console.
    AudioService(const GameData& data, const Time& clock, EventLog& events, Console& console,
                 AudioBackend& backend);

    // Audio
    void playClipAtPoint(const AudioClipRef& clip, Vec3 position, float volume) override;
    float masterVolume() const override { return masterVolume_; }
    void setMasterVolume(float volume) override;
    float clipLength(const AudioClipRef& clip) const override;
    void addStartListener(Component& owner,
                          std::function<void(const SoundStarted&)> listener) override;

    // Calls of the sources.
    std::uint64_t start(const AudioSource& source, const AudioClipRef& clip, float volume,
                        bool loop, VoiceKind kind);
    void pause(const AudioSource& source, std::uint64_t voice);
    void stop(const AudioSource& source, std::uint64_t voice);
    void setVolume(std::uint64_t voice, float volume) { backend_.setVolume(voice, volume); }

    // HostService: sources move on in real time.
    void lateFrame(Scene& scene, float dt) override;
    // The sources stop moving on with the game; the device is told to wait too.
    void holdChanged(bool held) override { backend_.hold(held); }

    AudioBackend& backend() { return backend_; }

  private:
    void readClipLengths();
    std::uint64_t start(Voice voice);
    void tellListeners(const Voice& voice);

    const GameData& data_;
    const Time& clock_;
    EventLog& events_;
    Console& console_;
    AudioBackend& backend_;
    std::map<std::string, float, std::less<>> lengths_;
    float masterVolume_ = 1;
    std::uint64_t nextVoice_ = 1;
    struct StartListener {
        Handle<Component> owner;
        std::function<void(const SoundStarted&)> listener;
    };
    std::vector<StartListener> startListeners_;
};

// Puts the service behind engine().audio() and registers AudioSource.
void installAudio(HostEngine& engine, AudioService& audio);

}  // namespace sf::host
