/*
 * Maps voice numbers to mixer channels. start() loads the clip on first use, takes a free channel,
 * sets its volume and panning and notes the pair in voices_. Later calls look the voice up through
 * channelOf() and do nothing when it answers -1. Loaded clips stay in memory until the destructor.
 * Without a device start() returns early, so voices_ stays empty and the other calls find nothing
 * to act on.
 */
#include "host/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace sf::host {

namespace {
// Full volume within this distance; beyond it the level falls as 1 / distance, and is
// cut off at the far distance.
constexpr float kNearDistance = 1;
constexpr float kFarDistance = 60;
constexpr int kChannels = 32;
}  // namespace

// Owns one loaded clip and frees it, which has to happen while the mixer is still open.
struct MixerAudioBackend::Chunk {
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
};

EarGains spatialGains(Vec3 listener, Vec3 right, Vec3 point) {
    const Vec3 toSound = point - listener;
    const float d = toSound.length();
    const float level = d >= kFarDistance ? 0.0f : kNearDistance / std::max(d, kNearDistance);
    // -1 fully left .. 1 fully right; a sound on the listener is centred.
    const float pan =
        d > 1e-4f ? mathf::clamp(dot(toSound / d, right.normalized()), -1.0f, 1.0f) : 0.0f;
    // Equal power, so a sound moving across keeps its loudness.
    return {level * std::sqrt((1 - pan) / 2), level * std::sqrt((1 + pan) / 2)};
}

MixerAudioBackend::MixerAudioBackend(const AssetCatalogue& assets,
                                     std::function<void(std::string_view)> log)
    : assets_(assets), log_(std::move(log)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log_(std::string("no sound device; the game runs silent: ") + Mix_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (open_) {
        // The order matters: channels stop first because they read from the chunks, and the chunks
        // are freed before the mixer that loaded them closes.
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const MixerAudioBackend::Chunk* MixerAudioBackend::clip(const std::string& name) {
    if (auto it = chunks_.find(name); it != chunks_.end())
        return it->second.get();
    if (missing_.contains(name))
        return nullptr;
    if (const auto file = assets_.file(AssetKind::Sound, name)) {
        auto chunk = std::make_unique<Chunk>();
        chunk->chunk = Mix_LoadWAV(file->string().c_str());
        if (chunk->chunk)
            return chunks_.emplace(name, std::move(chunk)).first->second.get();
        log_(file->string() + ": cannot be played: " + Mix_GetError());
    } else {
        log_(assets_.find(AssetKind::Sound, name) + "; it stays silent");
    }
    // Said once; the other clips play on.
    missing_.insert(name);
    return nullptr;
}

int MixerAudioBackend::channelOf(std::uint64_t voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return -1;
    const Playing& p = it->second;
    // A channel that finished may have been given to another voice since.
    return Mix_GetChunk(p.channel) == p.chunk->chunk &&
                   (Mix_Playing(p.channel) || Mix_Paused(p.channel))
               ? p.channel
               : -1;
}

void MixerAudioBackend::place(const Playing& p) const {
    // A voice without a place gets gain 1 for both ears, and 255 on both sides means no panning to
    // the mixer.
    const EarGains g = p.atPoint ? spatialGains(listener_, right_, p.position) : EarGains{};
    Mix_SetPanning(p.channel, static_cast<Uint8>(std::lround(g.left * 255)),
                   static_cast<Uint8>(std::lround(g.right * 255)));
}

void MixerAudioBackend::start(const Voice& voice) {
    if (!open_)
        return;
    const Chunk* chunk = clip(voice.clip);
    if (!chunk)
        return;
    // Channel -1 asks for any free one; a loop count of -1 repeats without end and 0 plays once.
    // With all 32 channels busy the call fails and the voice is dropped.
    const int channel = Mix_PlayChannel(-1, chunk->chunk, voice.loop ? -1 : 0);
    if (channel < 0)
        return;
    Mix_Volume(channel, static_cast<int>(std::lround(voice.volume * MIX_MAX_VOLUME)));
    Playing p{channel, chunk, voice.kind == VoiceKind::AtPoint, voice.position};
    place(p);
    voices_[voice.id] = p;
    // Nothing reports a clip's end, so each start sweeps out voices that have run out. The new
    // voice is already playing on its channel and stays.
    std::erase_if(voices_, [this](const auto& v) { return channelOf(v.first) < 0; });
}

void MixerAudioBackend::pause(std::uint64_t voice) {
    if (const int c = channelOf(voice); c >= 0)
        Mix_Pause(c);
}

void MixerAudioBackend::stop(std::uint64_t voice) {
    if (const int c = channelOf(voice); c >= 0)
        Mix_HaltChannel(c);
    // Erased even when the channel has already ended, so the entry does not linger.
    voices_.erase(voice);
}

void MixerAudioBackend::setVolume(std::uint64_t voice, float volume) {
    if (const int c = channelOf(voice); c >= 0)
        Mix_Volume(c, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::setMasterVolume(float volume) {
    if (open_)
        Mix_MasterVolume(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::hold(bool held) {
    if (held) {
        // A voice that is already paused is not noted, so the end of the hold does not resume a
        // sound the game paused itself.
        for (const auto& [id, p] : voices_)
            if (const int c = channelOf(id); c >= 0 && !Mix_Paused(c)) {
                Mix_Pause(c);
                heldVoices_.push_back(id);
            }
        return;
    }
    // Looked up again, since a voice may have been stopped during the hold.
    for (std::uint64_t id : heldVoices_)
        if (const int c = channelOf(id); c >= 0)
            Mix_Resume(c);
    heldVoices_.clear();
}

void MixerAudioBackend::setListener(Vec3 position, Vec3 right) {
    listener_ = position;
    right_ = right;
    // Panning is set per channel and does not follow the listener by itself, so sounds at a point
    // are placed anew on each move.
    for (auto& [id, p] : voices_)
        if (p.atPoint && channelOf(id) >= 0)
            place(p);
}

}  // namespace sf::host
