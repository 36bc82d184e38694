/*
 * Plays and blends clips on a game object and the objects below it. prepare() loads the clips once
 * and builds one entry in states_ and one in playbacks_ for each, so all three lists share an
 * index. play(), crossFade() and stop() only set flags, times, weights and fade rates. advance()
 * then moves the fades and clip times, applies the blended pose, retires the clips that have ended
 * and last of all runs the events that were reached.
 */
#include "platform/animation.h"

#include <algorithm>

#include "host/animation/clip_reader.h"
#include "host/animation/pose.h"
#include "host/core/host_engine.h"
#include "host/data/game_data.h"
#include "host/scene/operations.h"
#include "platform/game_object.h"

namespace sf {

namespace {

constexpr int kMaxLoopPassesPerFrame = 1000;

}  // namespace

const FieldTable<Animation>& Animation::fieldTable() {
    static const auto table =
        FieldTable<Animation>()
            .field("clips", &Animation::clips,
                   "the clips this player can play, inline records or clip file names")
            .field("clip", &Animation::clip,
                   "the clip played when the component is enabled; \"\" plays the first clip")
            .field("playAutomatically", &Animation::playAutomatically,
                   "play `clip` as soon as the component is enabled")
            .operation("Play", &Animation::playNamed,
                       "plays the named clip from its start at full weight and stops the others")
            .operation("Stop", static_cast<void (Animation::*)()>(&Animation::stop),
                       "stops every clip where it is");
    return table;
}

void Animation::onCreate() {
    prepare();
}

void Animation::onEnable() {
    if (playAutomatically && !clips.empty())
        play();
}

namespace {
// Field tracks name components and fields that loading could not check; a track that
// does not fit is reported once here rather than failing every frame.
void checkFieldTracks(host::HostEngine& host, GameObject& animated, const AnimationClip& clip,
                      const std::string& where) {
    for (auto& track : clip.tracks) {
        if (track.property != TrackProperty::Field)
            continue;
        const GameObject* object = animated.findPath(track.path);
        const std::string err = object
                                    ? host::checkFieldTrack(host.registry(), *object, track)
                                    : "no object \"" + track.path + "\" below the animated object";
        if (!err.empty())
            host.log(where + "clip \"" + clip.name + "\" track: " + err);
    }
}
}  // namespace

// Events are resolved to a callable once, so advance() only has to call it. One that cannot be
// bound is logged and left out, so it never fires.
void Animation::bindEvents(const AnimationClip& c, Playback& p, const std::string& where) {
    auto& host = host::hostOf(engine());
    for (auto& e : c.events) {
        BoundEvent bound{e.time, e.operation, {}};
        const DataValue* arg = e.argument ? &*e.argument : nullptr;
        if (auto err = host::bindOperation(host.registry(), gameObject(), e.operation, e.component,
                                           arg, bound.action);
            !err.empty()) {
            host.log(where + "clip \"" + c.name + "\" event: " + err);
            continue;
        }
        p.events.push_back(std::move(bound));
    }
}

void Animation::prepare() {
    if (prepared_)
        return;
    // Set before the work, because indexOf() below calls prepare() again and would otherwise
    // recurse without end.
    prepared_ = true;
    auto& host = host::hostOf(engine());
    const std::string where = gameObject().path() + ": Animation: ";
    for (auto& c : clips)
        if (!c.file.empty())
            if (auto err = host::loadClipFile(host.data().dir(), c); !err.empty())
                host.log(where + err);
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const AnimationClip& c = clips[i];
        // states_ holds only the earlier clips at this point, so a hit means a duplicate. It still
        // gets its entries, which keeps the indexes in step with `clips`, but a lookup by name
        // stops at the first.
        if (indexOf(c.name) >= 0)
            host.log(where + "a second clip named \"" + c.name + "\" is never played");
        checkFieldTracks(host, gameObject(), c, where);
        AnimationState s;
        s.name = c.name;
        s.length = c.length;
        s.speed = c.speed;
        s.wrap = c.wrap;
        Playback p;
        p.clip = i;
        bindEvents(c, p, where);
        states_.push_back(std::move(s));
        playbacks_.push_back(std::move(p));
    }
}

int Animation::indexOf(std::string_view name) {
    prepare();
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

bool Animation::refuse(std::string_view name) {
    engine().log(gameObject().path() + ": Animation has no clip \"" + std::string(name) + "\"");
    return false;
}

// Rewinds the state only: applyPose() skips stopped clips, so stopping does not move the objects
// back to the clip's start.
void Animation::stopAt(std::size_t index) {
    AnimationState& s = states_[index];
    s.playing = false;
    s.time = 0;
    s.weight = 0;
    playbacks_[index].targetWeight = 0;
    playbacks_[index].fadeRate = 0;
}

bool Animation::play() {
    prepare();
    if (!clip.empty())
        return play(clip);
    if (states_.empty())
        return refuse("(default)");
    return play(states_.front().name);
}

void Animation::playNamed(std::string name) {
    play(name);
}

bool Animation::play(std::string_view name) {
    const int index = indexOf(name);
    if (index < 0)
        return refuse(name);
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (static_cast<int>(i) != index)
            stopAt(i);
    AnimationState& s = states_[index];
    Playback& p = playbacks_[index];
    // This also cancels a crossfade under way, so a clip that was fading out returns to full
    // weight without starting over.
    s.weight = 1;
    p.targetWeight = 1;
    p.fadeRate = 0;
    // Behaviours ask every frame for the clip that fits their state (a walking bob);
    // only a clip that is not already running starts over.
    if (s.playing)
        return true;
    s.playing = true;
    s.time = 0;
    p.atStart = true;
    host::hostOf(engine()).events().emit("animation_played",
                                         {{"object", gameObject().path()}, {"clip", s.name}});
    return true;
}

bool Animation::crossFade(std::string_view name, float fadeLength) {
    const int index = indexOf(name);
    if (index < 0)
        return refuse(name);
    // Weight per second: a fade of 0.25 gives 4, so a weight goes from 0 to 1 in a quarter of a
    // second. A zero or negative length gives rate 0, which here means switching at once.
    const float rate = fadeLength > 0 ? 1.0f / fadeLength : 0;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (static_cast<int>(i) == index || !states_[i].playing)
            continue;
        if (rate == 0) {
            stopAt(i);
        } else {
            playbacks_[i].targetWeight = 0;
            playbacks_[i].fadeRate = rate;
        }
    }
    AnimationState& s = states_[index];
    // A clip already running keeps its time and present weight, so a fade turned round halfway
    // does not jump.
    if (!s.playing) {
        s.playing = true;
        s.time = 0;
        s.weight = 0;
        playbacks_[index].atStart = true;
    }
    playbacks_[index].targetWeight = 1;
    playbacks_[index].fadeRate = rate;
    if (rate == 0)
        s.weight = 1;
    host::hostOf(engine()).events().emit(
        "animation_crossfade",
        {{"object", gameObject().path()}, {"clip", s.name}, {"fade", fadeLength}});
    return true;
}

void Animation::stop() {
    for (std::size_t i = 0; i < states_.size(); ++i)
        stopAt(i);
}

void Animation::stop(std::string_view name) {
    if (const int index = indexOf(name); index >= 0)
        stopAt(index);
}

// A clip that is fading out, or held by speed 0, still counts as playing.
bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(),
                       [](const AnimationState& s) { return s.playing; });
}

bool Animation::isPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->playing;
}

AnimationState* Animation::state(std::string_view name) {
    const int index = indexOf(name);
    return index < 0 ? nullptr : &states_[index];
}

// Being const, this cannot call prepare(): before that has run it finds nothing, so
// isPlaying(name) is false and speed() is 0.
const AnimationState* Animation::state(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name)
            return &s;
    return nullptr;
}

float Animation::clipLength(std::string_view name) const {
    for (auto& c : clips)
        if (c.name == name)
            return c.length;
    return 0;
}

float Animation::speed(std::string_view name) const {
    const AnimationState* s = state(name);
    return s ? s->speed : 0;
}

void Animation::setSpeed(std::string_view name, float speed) {
    if (AnimationState* s = state(name))
        s->speed = speed;
}

// The range leaves out `from` and takes in `to`, so with steps 0 to 0.1 and 0.1 to 0.2 an event at
// 0.1 fires once. includeFrom is for the start of a pass, which no earlier range has covered.
void Animation::collectEvents(std::size_t index, float from, float to, bool includeFrom,
                              std::vector<std::pair<std::size_t, const BoundEvent*>>& out) const {
    for (auto& e : playbacks_[index].events)
        if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to)
            out.emplace_back(index, &e);
}

void Animation::advance(float dt) {
    prepare();
    std::vector<std::pair<std::size_t, const BoundEvent*>> fired;
    std::vector<std::size_t> ended;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        Playback& p = playbacks_[i];
        if (!s.playing)
            continue;
        // Fades run before the speed check, so a clip held by speed 0 still fades.
        if (p.fadeRate > 0) {
            s.weight = mathf::moveTowards(s.weight, p.targetWeight, p.fadeRate * dt);
            if (s.weight == p.targetWeight) {
                p.fadeRate = 0;
                if (s.weight == 0)
                    ended.push_back(i);
            }
        }
        // A negative speed counts as 0: the clip holds its time and does not run backwards.
        const float step = std::max(0.0f, s.speed) * dt;
        if (step <= 0)
            continue;
        // An event fires in the frame whose clip time reaches it; the start of a pass
        // counts as reached only once the clip moves.
        bool fromStart = p.atStart;
        p.atStart = false;
        float from = s.time;
        float to = from + step;
        // A clip without length goes this way whatever its wrap mode, since taking 0 off `to`
        // would get the loop below nowhere.
        if (s.wrap == WrapMode::Once || s.length <= 0) {
            to = std::min(to, s.length);
            collectEvents(i, from, to, fromStart, fired);
            s.time = to;
            if (to >= s.length)
                ended.push_back(i);
            continue;
        }
        // With length 1, time 0.9 and step 0.3, `to` is 1.2: the first pass covers 0.9 to 1, then
        // `to` becomes 0.2 and the range 0 to 0.2 follows with its start included, so an event at
        // 0 fires again.
        for (int pass = 0; to >= s.length && pass < kMaxLoopPassesPerFrame; ++pass) {
            collectEvents(i, from, s.length, fromStart, fired);
            to -= s.length;
            from = 0;
            fromStart = true;
        }
        to = std::min(to, s.length);
        collectEvents(i, from, to, fromStart, fired);
        s.time = to;
    }
    // Applied while ended clips still count as playing, so a Once clip shows its final pose.
    applyPose();
    for (std::size_t i : ended) {
        states_[i].playing = false;
        playbacks_[i].fadeRate = 0;
        // Only a faded-out clip is rewound; a Once clip that ran out at some weight keeps its end
        // time until it is started again or stopped.
        if (states_[i].weight == 0)
            states_[i].time = 0;
    }
    auto& events = host::hostOf(engine()).events();
    // Run last, because an action may call play() or stop() on this component: the loops over
    // states_ are done by then, and those calls leave the events that `fired` points to in place.
    // The order is by clip index, then pass, then place in the clip's list.
    for (auto& [index, event] : fired) {
        events.emit("animation_event", {{"object", gameObject().path()},
                                        {"clip", states_[index].name},
                                        {"operation", event->operation}});
        if (event->action.call)
            event->action.call();
    }
}

void Animation::applyPose() {
    host::PoseBlend pose;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const AnimationState& s = states_[i];
        if (!s.playing || s.weight <= 0)
            continue;
        // Paths are looked up afresh at each call, so objects added or removed later are noticed;
        // a track without an object is passed over.
        for (auto& track : clips[playbacks_[i].clip].tracks)
            if (GameObject* object = gameObject().findPath(track.path))
                pose.add(*object, track, s.time, s.weight);
    }
    pose.apply(host::hostOf(engine()).registry());
}

}  // namespace sf
