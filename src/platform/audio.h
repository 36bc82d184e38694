#pragma once
// Sound: clips named in level data, sources on scene objects, one-shot sounds at a
// point in the world, and the master volume. Sounds play in real time, so they go
// on while the game is paused.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace sf {

// A sound that has just started, as whoever puts sounds on screen hears it.
struct SoundStarted {
    AudioClipRef clip;
    // Where in the world it comes from.
    Vec3 position;
    // Within 0..1, before the master volume.
    float volume = 1;
};

class Audio {
  public:
    virtual ~Audio() = default;
    // Calls `listener` for every sound that starts, until `owner` is gone.
    virtual void addStartListener(Component& owner,
                                  std::function<void(const SoundStarted&)> listener) = 0;
    // A one-shot sound heard from `position`; `volume` is kept within 0..1.
    virtual void playClipAtPoint(const AudioClipRef& clip, Vec3 position, float volume = 1.0f) = 0;
    // Scales everything heard; kept within 0..1.
    virtual float masterVolume() const = 0;
    virtual void setMasterVolume(float volume) = 0;
    // Seconds; clips without a known length last one second.
    virtual float clipLength(const AudioClipRef& clip) const = 0;
};

// A sound emitter on a scene object. Hiding the object or disabling the source stops
// what it plays.
class AudioSource : public Component {
  public:
    AudioClipRef clip;
    bool loop = false;
    // Plays `clip` each time the source is enabled (its object shown).
    bool playOnAwake = true;

    static const FieldTable<AudioSource>& fieldTable();

    float volume() const { return volume_; }
    // Kept within 0..1.
    void setVolume(float volume);

    // Starts `clip` from its beginning, also after a pause.
    void play();
    void pause();
    void stop();
    // `clip` is sounding: not paused, and a clip without loop has not yet ended.
    bool isPlaying() const { return playing_ && !paused_; }
    // Seconds into `clip`.
    float time() const { return time_; }
    // A sound laid over whatever the source plays, at volume() times `volumeScale`; it
    // does not change isPlaying().
    void playOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);

    // Moves the playback on by real seconds; called by the host.
    void advance(float realSeconds);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

  private:
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    // The back end's voice for `clip` while it plays.
    std::uint64_t voice_ = 0;
};

}  // namespace sf
