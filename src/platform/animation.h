#pragma once
// Keyframed motion of scene objects: the clip player (named clips that play,
// cross-fade and fire timed operations) and the animator (named parameters that a
// renderer or a state machine reads). Both advance in scaled game time, after the
// frame's routines, so they stand still while the game is paused.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/data_value.h"
#include "platform/events.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace sf {

enum class WrapMode { Once, Loop };

template <>
struct EnumNames<WrapMode> {
    static const std::vector<std::pair<const char*, WrapMode>>& names() {
        static const std::vector<std::pair<const char*, WrapMode>> n = {{"once", WrapMode::Once},
                                                                        {"loop", WrapMode::Loop}};
        return n;
    }
};

// What a track moves: the local transform of its object, whether it is shown, or a
// number field (a float, vector or colour) of one of its components.
enum class TrackProperty { Position, Rotation, Scale, Active, Field };

struct AnimationKey {
    float time = 0;
    // The track's numbers: position and scale as they are; rotation as Euler degrees,
    // blended per angle so that a key of 360 after 0 makes a whole turn; a field's
    // value. Only the track's width of them is used.
    std::array<float, 4> value{};
    // Active tracks hold their last key until the next one.
    bool active = true;
};

struct AnimationTrack {
    // Below the animated object; "" is the object itself.
    std::string path;
    TrackProperty property = TrackProperty::Position;
    // Field tracks: the registered component type on that object and its field, which
    // is written as the scene file would write it.
    std::string component;
    std::string field;
    // Numbers per key: 3 for the transform, 1 to 4 for a field.
    int width = 3;
    // A field whose keys are plain numbers rather than lists.
    bool scalar = false;
    // Sorted by time.
    std::vector<AnimationKey> keys;
};

// A timed call on the animated object, bound like a designer event action.
struct AnimationEventKey {
    float time = 0;
    std::string operation;
    // Restricts the call to the component of that registered type ("" for any).
    std::string component;
    std::optional<DataValue> argument;
};

struct AnimationClip {
    std::string name;
    // Seconds; 0 takes the time of the last key or event.
    float length = 0;
    float speed = 1;
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEventKey> events;
    // Set when the clip lives in data/animations/NAME.json; the file is read when the
    // player is created, and the clips are fixed from then on.
    std::string file;
};

// A clip is written inline as a record, or as the name of a clip file:
//   {"name": "Open", "length": 1, "wrap": "once",
//    "tracks": [{"path": "Hinge", "property": "rotation",
//                "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
//               {"path": "Glow", "property": "field", "component": "Light",
//                "field": "intensity", "keys": [[0, 0], [1, 2]]}],
//    "events": [{"time": 1, "operation": "DoorOpened"}]}
//   "DoorSwing"
template <>
struct FieldCodec<AnimationClip> {
    static std::string typeName() { return "animation clip"; }
    static std::string read(const DataValue& v, AnimationClip& out, LoadContext& ctx);
    static std::string text(const AnimationClip& clip) { return quotedText(clip.name); }
};

// The playback of one clip on one player.
struct AnimationState {
    std::string name;
    float length = 0;
    // Starts at the clip's speed from the data; settable at any time. Speeds below 0
    // hold the clip where it is.
    float speed = 1;
    WrapMode wrap = WrapMode::Once;
    // Seconds into the clip.
    float time = 0;
    float weight = 0;
    bool playing = false;
};

// The clip player.
class Animation : public Component {
  public:
    std::vector<AnimationClip> clips;
    // Played when the component is enabled if playAutomatically is set.
    std::string clip;
    bool playAutomatically = true;

    static const FieldTable<Animation>& fieldTable();

    // Plays the default clip (`clip`, or the first one when that is empty).
    bool play();
    // Plays the clip at full weight and stops every other clip. A clip that is not
    // playing starts from its beginning; one that is playing keeps its time, so that
    // asking for the same clip every frame lets it run. An unknown name is refused
    // with a console line and false.
    bool play(std::string_view name);
    // Fades the clip in over `fadeLength` seconds while every other clip fades out;
    // a clip that is already playing continues from where it is.
    bool crossFade(std::string_view name, float fadeLength = 0.3f);
    void stop();
    void stop(std::string_view name);
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    // nullptr for an unknown name.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    const std::vector<AnimationState>& states() const { return states_; }
    // Seconds at speed 1; 0 for an unknown name.
    float clipLength(std::string_view name) const;
    float speed(std::string_view name) const;
    void setSpeed(std::string_view name, float speed);

    // Advances every playing clip by `dt` seconds of game time, poses the objects and
    // then makes the event calls whose times were passed. Called by the host.
    void advance(float dt);

    void onCreate() override;
    void onEnable() override;

  private:
    struct BoundEvent {
        float time;
        std::string operation;
        EventList::Action action;
    };
    struct Playback {
        std::size_t clip = 0;
        std::vector<BoundEvent> events;
        float targetWeight = 0;
        float fadeRate = 0;
        bool atStart = false;
    };

    void playNamed(std::string name);
    void prepare();
    void bindEvents(const AnimationClip& clip, Playback& playback, const std::string& where);
    int indexOf(std::string_view name);
    bool refuse(std::string_view name);
    void stopAt(std::size_t index);
    void collectEvents(std::size_t index, float from, float to, bool includeFrom,
                       std::vector<std::pair<std::size_t, const BoundEvent*>>& out) const;
    void applyPose();

    std::vector<AnimationState> states_;
    std::vector<Playback> playbacks_;
    bool prepared_ = false;
};

// Named parameters of an animated character. Writing a parameter that was never
// written before creates it; reading an unknown one gives 0 or false.
class Animator : public Component {
  public:
    static const FieldTable<Animator>& fieldTable();

    void setFloat(std::string_view name, float value);
    // Moves the parameter toward `value` like a critically damped spring that takes
    // about `dampTime` seconds, by one step of `deltaTime` seconds.
    void setFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInt(std::string_view name, int value);
    int getInt(std::string_view name) const;

  private:
    struct FloatParameter {
        float value = 0;
        float velocity = 0;
    };
    std::map<std::string, FloatParameter, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
};

}  // namespace sf
