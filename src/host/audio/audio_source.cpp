/*
 * Keeps each source's own play state and asks the audio service to make the sound. play() gets a
 * voice number from the service, and later volume, pause and stop calls name that voice. The
 * device is not asked how far a clip has got: advance() adds up real time and compares it with the
 * clip's length.
 */
#include <cmath>

#include "host/audio/audio_service.h"
#include "platform/audio.h"
#include "platform/engine.h"

namespace sf {

namespace {
// The cast is unchecked: the engine's audio must be the host's AudioService when a source calls
// it.
host::AudioService& serviceOf(const Component& c) {
    return static_cast<host::AudioService&>(c.engine().audio());
}
}  // namespace

const FieldTable<AudioSource>& AudioSource::fieldTable() {
    static const auto table =
        FieldTable<AudioSource>()
            .field("clip", &AudioSource::clip, "the sound played")
            .field("volume", &AudioSource::volume_, "loudness, 0 (silent) to 1 (as recorded)")
            .field("loop", &AudioSource::loop, "start the clip again each time it ends")
            .field("playOnAwake", &AudioSource::playOnAwake,
                   "play the clip each time the source is enabled or its object shown")
            .operation("Play", &AudioSource::play,
                       "starts the clip from its beginning, also after a pause")
            .operation("Pause", &AudioSource::pause, "holds the clip where it is")
            .operation("Stop", &AudioSource::stop,
                       "stops the clip; the next Play starts it from its beginning");
    return table;
}

void AudioSource::onCreate() {
    volume_ = mathf::clamp01(volume_);
}

void AudioSource::onEnable() {
    if (playOnAwake)
        play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::setVolume(float volume) {
    volume_ = mathf::clamp01(volume);
    if (playing_)
        serviceOf(*this).setVolume(voice_, volume_);
}

void AudioSource::play() {
    if (!clip)
        return;
    auto& audio = serviceOf(*this);
    // A restart is one sound that begins again, not a stop and a new start.
    if (playing_)
        audio.backend().stop(voice_);
    voice_ = audio.start(*this, clip, volume_, loop, host::VoiceKind::Play);
    playing_ = true;
    paused_ = false;
    time_ = 0;
}

void AudioSource::pause() {
    if (!isPlaying())
        return;
    // playing_ stays true through a pause, so stop(), setVolume() and a restart still reach the
    // held voice.
    paused_ = true;
    serviceOf(*this).pause(*this, voice_);
}

void AudioSource::stop() {
    if (!playing_)
        return;
    playing_ = false;
    paused_ = false;
    time_ = 0;
    serviceOf(*this).stop(*this, voice_);
}

void AudioSource::playOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot)
        return;
    // The voice number is dropped, so later stop, pause and volume calls do not touch a one-shot.
    // Its loudness is fixed here: volume 0.5 with scale 0.5 starts it at 0.25.
    serviceOf(*this).start(*this, oneShot, volume_ * mathf::clamp01(volumeScale), false,
                           host::VoiceKind::OneShot);
}

void AudioSource::advance(float realSeconds) {
    if (!isPlaying())
        return;
    const float length = serviceOf(*this).clipLength(clip);
    time_ += realSeconds;
    if (time_ < length)
        return;
    if (loop) {
        // Keeps the overshoot, so the count stays in step with the loop: 2.1 seconds into a 2
        // second clip becomes 0.1.
        time_ = std::fmod(time_, length);
        return;
    }
    // The device lets the clip run out by itself; only the state changes here.
    playing_ = false;
    time_ = 0;
}

}  // namespace sf
