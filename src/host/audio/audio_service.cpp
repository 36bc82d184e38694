/*
 * Turns requests for sound into numbered voices, and reports each one to the event log, the back
 * end and the start listeners, in that order. Sounds from a source and sounds at a point both
 * build a Voice and meet in start(Voice). Clip lengths come from an optional data file read at
 * construction. Once a frame lateFrame places the listener at the main camera and moves the
 * enabled sources on by unscaled time.
 */
#include "host/audio/audio_service.h"

#include "host/core/host_engine.h"
#include "host/data/game_data.h"
#include "host/data/json_data.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/transform.h"

namespace sf::host {

namespace {
// In seconds; stands in for clips that have no length in clips.json.
constexpr float kDefaultClipLength = 1.0f;

const char* kindName(VoiceKind kind) {
    switch (kind) {
        case VoiceKind::Play:
            return "play";
        case VoiceKind::OneShot:
            return "one_shot";
        case VoiceKind::AtPoint:
            return "at_point";
    }
    return "";
}
}  // namespace

// Overwrites the volume in the record, so started() shows a voice's latest volume, not the one it
// began with. An unknown id changes nothing.
void RecordingAudioBackend::setVolume(std::uint64_t voice, float volume) {
    for (auto& v : started_)
        if (v.id == voice)
            v.volume = volume;
}

AudioService::AudioService(const GameData& data, const Time& clock, EventLog& events,
                           Console& console, AudioBackend& backend)
    : data_(data), clock_(clock), events_(events), console_(console), backend_(backend) {
    // Uses data_ and console_, which the initialiser list has set by now.
    readClipLengths();
}

void AudioService::readClipLengths() {
    const auto file = data_.dir() / "audio" / "clips.json";
    // The file is optional: without it every clip gets the default length.
    if (!std::filesystem::exists(file))
        return;
    std::string error;
    auto data = readJsonFile(file, error);
    if (!data || !data->isRecord()) {
        console_.log(error.empty() ? file.string() + ": expected a record of clip lengths" : error);
        return;
    }
    for (auto& [name, seconds] : data->asRecord()) {
        constexpr double kLongest = 24 * 3600;
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        // A bad entry is logged and skipped while the others still load.
        if (!seconds.isNumber() || !(seconds.asNumber() > 0 && seconds.asNumber() <= kLongest)) {
            console_.log(file.string() + ": " + name +
                         ": expected a length in seconds above 0 and at most 86400");
            continue;
        }
        lengths_[name] = static_cast<float>(seconds.asNumber());
    }
}

float AudioService::clipLength(const AudioClipRef& clip) const {
    auto it = lengths_.find(clip.name);
    return it == lengths_.end() ? kDefaultClipLength : it->second;
}

// The clamped value is what gets stored, sent and logged: 1.5 becomes 1.
void AudioService::setMasterVolume(float volume) {
    masterVolume_ = mathf::clamp01(volume);
    backend_.setMasterVolume(masterVolume_);
    events_.emit("master_volume", {{"value", masterVolume_}});
}

// The id is taken before listeners run, so a sound started by a listener gets a later id, and its
// event follows this one in the log.
std::uint64_t AudioService::start(Voice voice) {
    voice.id = nextVoice_++;
    std::vector<EventField> fields = {{"object", voice.object},
                                      {"clip", voice.clip},
                                      {"volume", voice.volume},
                                      {"kind", kindName(voice.kind)}};
    // A sound at a point has no object to tell where it was heard.
    if (voice.kind == VoiceKind::AtPoint)
        fields.emplace_back("position", formatNumber(voice.position.x) + "," +
                                            formatNumber(voice.position.y) + "," +
                                            formatNumber(voice.position.z));
    events_.emit("sound_played", fields);
    backend_.start(voice);
    tellListeners(voice);
    return voice.id;
}

// Holds the owner by handle, so the listener falls away once the owner is destroyed and needs no
// explicit removal.
void AudioService::addStartListener(Component& owner,
                                    std::function<void(const SoundStarted&)> listener) {
    startListeners_.push_back({Handle<Component>(&owner), std::move(listener)});
}

void AudioService::tellListeners(const Voice& voice) {
    std::erase_if(startListeners_, [](const StartListener& l) { return !l.owner.get(); });
    // A listener may start sounds or add listeners: those wait for the next sound.
    const std::vector<StartListener> now = startListeners_;
    const SoundStarted started{AudioClipRef{voice.clip}, voice.position, voice.volume};
    // The owner is checked again because an earlier listener in this same round may have destroyed
    // it.
    for (const StartListener& l : now)
        if (l.owner.get())
            l.listener(started);
}

// An empty clip is ignored without an event. The voice does not loop, and its id is dropped, so
// the caller cannot pause or stop it.
void AudioService::playClipAtPoint(const AudioClipRef& clip, Vec3 position, float volume) {
    if (!clip)
        return;
    Voice v;
    v.clip = clip.name;
    v.volume = mathf::clamp01(volume);
    v.kind = VoiceKind::AtPoint;
    v.object = "point";
    v.position = position;
    start(std::move(v));
}

// Path and position are copied at the start; the voice does not follow the source when it moves.
std::uint64_t AudioService::start(const AudioSource& source, const AudioClipRef& clip, float volume,
                                  bool loop, VoiceKind kind) {
    Voice v;
    v.clip = clip.name;
    v.volume = mathf::clamp01(volume);
    v.loop = loop;
    v.kind = kind;
    v.object = source.gameObject().path();
    v.position = source.transform().position();
    return start(std::move(v));
}

// The event names the clip now set on the source, not one looked up from the voice id.
void AudioService::pause(const AudioSource& source, std::uint64_t voice) {
    backend_.pause(voice);
    events_.emit("sound_paused",
                 {{"object", source.gameObject().path()}, {"clip", source.clip.name}});
}

void AudioService::stop(const AudioSource& source, std::uint64_t voice) {
    backend_.stop(voice);
    events_.emit("sound_stopped",
                 {{"object", source.gameObject().path()}, {"clip", source.clip.name}});
}

void AudioService::lateFrame(Scene& scene, float) {
    // Without a main camera the listener stays where it was last placed.
    if (const Camera* ear = Camera::main(scene))
        backend_.setListener(ear->transform().position(), ear->transform().right());
    // Unscaled, so slowing or speeding up game time does not change how fast sources move through
    // their clips.
    const float real = clock_.unscaledDeltaTime();
    for (AudioSource* s : scene.findObjectsOfType<AudioSource>())
        if (s->enabled())
            s->advance(real);
}

void installAudio(HostEngine& engine, AudioService& audio) {
    engine.setAudio(audio);
    engine.registry().add<AudioSource>("AudioSource");
}

}  // namespace sf::host
