// The clip player: poses over game time, cross-fades, the timed calls of clips and
// their moments, and what happens at the ends of clips.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/animation.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// Remembers every call made to it by clip events, with the game time of the call.
class CallLog : public Component {
  public:
    // Clip events name their operation as text, and this table ties the text to a method. It is
    // built once, on first use.
    static const FieldTable<CallLog>& fieldTable() {
        static const auto table = FieldTable<CallLog>()
                                      .operation("Mark", &CallLog::Mark)
                                      .operation("Note", &CallLog::Note);
        return table;
    }
    void Mark() { calls.push_back("Mark@" + std::to_string(engine().time().time())); }
    void Note(std::string what) {
        calls.push_back(what + "@" + std::to_string(engine().time().time()));
    }
    std::vector<std::string> calls;
};

// Formats a time just as CallLog does; the two must change together or no expected line will
// match.
std::string at(double t) {
    return "@" + std::to_string(t);
}

class AnimationTest : public EngineFixture {
  protected:
    AnimationTest() {
        // Scene files create components by registered name, so this has to be in place before
        // loadDoor() loads one.
        registrations_.push_back([](ComponentRegistry& r) { r.add<CallLog>("CallLog"); });
    }

    // One object "Door" with a child "Lamp", an Animation with the given clips and a
    // CallLog; nothing plays until asked unless `autoClip` is set.
    void loadDoor(const std::string& clips, const std::string& autoClip = "") {
        // The texts are pasted into the JSON without escaping: `clips` must be a whole JSON array
        // and `autoClip` a plain name. An empty `autoClip` also turns automatic play off.
        writeScene("Room", R"({"objects": [{"name": "Door", "components": [
            {"type": "Animation", "playAutomatically": )" +
                               std::string(autoClip.empty() ? "false" : "true") + R"(, "clip": ")" +
                               autoClip + R"(", "clips": )" + clips +
                               R"(}, {"type": "CallLog"}],
            "children": [{"name": "Lamp"}]}]})");
        load("Room");
    }
    // Looked up afresh on each call and not checked for null, so loadDoor() must have run first.
    Animation& anim() { return *object("Door")->getComponent<Animation>(); }
    CallLog& calls() { return *object("Door")->getComponent<CallLog>(); }
    float x() { return object("Door")->transform().localPosition().x; }
    // Frames of 1/8 s add up exactly, so event moments can be compared as numbers.
    void run(int count) { frames(count, 0.125f); }
};

// The door travels 8 units in 1 s, so with frames of 1/8 s its x equals the number of frames
// played. The events fall exactly on frames 2 and 8.
constexpr const char* kSlide = R"([{"name": "Slide", "length": 1, "tracks": [
    {"property": "position", "keys": [[0, [0, 0, 0]], [1, [8, 0, 0]]]}],
    "events": [{"time": 0.25, "operation": "Mark"}, {"time": 1, "operation": "Note",
                "argument": "end"}]}])";

TEST_F(AnimationTest, PlayedClipMovesWithGameTimeAndStandsStillAtTimeScaleZero) {
    loadDoor(kSlide);
    ASSERT_TRUE(anim().play("Slide"));
    // Two frames are 0.25 s, and 8 * 0.25 gives x = 2.
    run(2);
    EXPECT_FLOAT_EQ(x(), 2);
    engine().time().setTimeScale(0);
    // The clip now rests exactly on the moment of its Mark event. Frames that add no time must not
    // fire it again, hence the single call below.
    run(4);
    EXPECT_FLOAT_EQ(x(), 2);
    EXPECT_FLOAT_EQ(anim().state("Slide")->time, 0.25f);
    EXPECT_EQ(calls().calls, std::vector<std::string>{"Mark" + at(0.25)});
    engine().time().setTimeScale(1);
    // Play goes on from 0.25 s to 0.5 s, with nothing lost or skipped by the pause.
    run(2);
    EXPECT_FLOAT_EQ(x(), 4);
}

TEST_F(AnimationTest, OnceClipStopsAtItsEndWithItsLastPoseAndFiresEachEventOnce) {
    loadDoor(kSlide);
    anim().play("Slide");
    // At 0.875 s the clip is still running; the eighth frame lands on its end.
    run(7);
    EXPECT_TRUE(anim().isPlaying());
    EXPECT_TRUE(anim().isPlaying("Slide"));
    run(1);
    EXPECT_FALSE(anim().isPlaying());
    EXPECT_FLOAT_EQ(x(), 8);
    // Another second after the end changes neither the pose nor the list of calls.
    run(8);
    EXPECT_FLOAT_EQ(x(), 8);
    const std::vector<std::string> expected = {"Mark" + at(0.25), "end" + at(1.0)};
    EXPECT_EQ(calls().calls, expected);
    EXPECT_EQ(eventsOf("animation_event").size(), 2u);
}

TEST_F(AnimationTest, LoopClipKeepsPlayingAndFiresItsEventsOncePerPass) {
    loadDoor(R"([{"name": "Idle", "length": 1, "wrap": "loop",
        "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [8, 0, 0]]]}],
        "events": [{"time": 0, "operation": "Note", "argument": "start"},
                   {"time": 0.25, "operation": "Mark"},
                   {"time": 1, "operation": "Note", "argument": "end"}]}])",
             "Idle");
    // 20 frames are 2.5 s, two full passes and half of a third, so x is back at 4.
    run(20);
    EXPECT_TRUE(anim().isPlaying("Idle"));
    EXPECT_FLOAT_EQ(x(), 4);
    // The pass that begins as the last one ends gets its start in the same frame.
    const std::vector<std::string> expected = {
        "start" + at(0.125), "Mark" + at(0.25), "end" + at(1.0),   "start" + at(1.0),
        "Mark" + at(1.25),   "end" + at(2.0),   "start" + at(2.0), "Mark" + at(2.25)};
    EXPECT_EQ(calls().calls, expected);
}

TEST_F(AnimationTest, PlayKeepsARunningClipGoingAndRestartsAnEndedOne) {
    loadDoor(kSlide);
    for (int frame = 0; frame < 4; ++frame) {
        // Asking again in each frame must not rewind the clip. If it did, x would stay at 1
        // instead of reaching 4.
        anim().play("Slide");
        run(1);
    }
    EXPECT_FLOAT_EQ(x(), 4);
    // Four more frames take the clip to its end at 1 s, so the next play starts it afresh.
    run(4);
    ASSERT_FALSE(anim().isPlaying());
    anim().play("Slide");
    EXPECT_FLOAT_EQ(anim().state("Slide")->time, 0);
    run(2);
    EXPECT_FLOAT_EQ(x(), 2);
    // The second Mark comes at 1.25, the restart at 1 s plus the event's 0.25 s. Game time does
    // not rewind with the clip.
    const std::vector<std::string> expected = {"Mark" + at(0.25), "end" + at(1.0),
                                               "Mark" + at(1.25)};
    EXPECT_EQ(calls().calls, expected);
    // One record for the first start and one for the restart; the repeated requests in between
    // leave none.
    EXPECT_EQ(eventsOf("animation_played").size(), 2u);
}

TEST_F(AnimationTest, StopRewindsSoThatTheNextPlayStartsOver) {
    loadDoor(kSlide);
    anim().play("Slide");
    run(4);
    anim().stop();
    EXPECT_FALSE(anim().isPlaying("Slide"));
    anim().play("Slide");
    // A single frame gives x = 1. Had stop() kept the time at 0.5 s, it would be 5.
    run(1);
    EXPECT_FLOAT_EQ(x(), 1);
}

TEST_F(AnimationTest, CrossFadeBlendsThePoseAndStopsTheClipFadedOut) {
    // Each clip holds one fixed pose, x = 0 or x = 8, so x during the fade shows the weight of
    // Right directly.
    loadDoor(R"([{"name": "Left", "length": 1, "wrap": "loop",
                  "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]]]}]},
                 {"name": "Right", "length": 1, "wrap": "loop",
                  "tracks": [{"property": "position", "keys": [[0, [8, 0, 0]]]}]}])",
             "Left");
    run(1);
    ASSERT_TRUE(anim().crossFade("Right", 0.5f));
    // Half of the 0.5 s fade has passed, so both clips weigh the same and x is 8 * 0.5 = 4.
    run(2);
    EXPECT_FLOAT_EQ(x(), 4);
    EXPECT_TRUE(anim().isPlaying("Left"));
    run(2);
    EXPECT_FLOAT_EQ(x(), 8);
    // Left loops and would never end by itself; the finished fade is what stops it.
    EXPECT_FALSE(anim().isPlaying("Left"));
    EXPECT_TRUE(anim().isPlaying("Right"));
    auto fades = eventsOf("animation_crossfade");
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_NE(fades[0].find(R"("object":"Door","clip":"Right","fade":0.5)"), std::string::npos)
        << fades[0];
}

TEST_F(AnimationTest, CrossFadeToAPlayingClipKeepsItsTime) {
    loadDoor(kSlide);
    anim().play("Slide");
    run(2);
    // The target is already playing, so it goes on from 0.25 s instead of starting over.
    anim().crossFade("Slide", 0.25f);
    EXPECT_FLOAT_EQ(anim().state("Slide")->time, 0.25f);
}

TEST_F(AnimationTest, TracksMoveChildrenByPathAndTurnWholeRounds) {
    // The rotation keys, 0 and 360 degrees, are the same orientation. The turn exists only if the
    // angles themselves are interpolated.
    loadDoor(R"([{"name": "Flicker", "length": 1, "tracks": [
        {"path": "Lamp", "property": "active", "keys": [[0, false], [0.5, true]]},
        {"path": "Lamp", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 360, 0]]]},
        {"path": "Lamp", "property": "scale", "keys": [[0, [1, 1, 1]], [1, [3, 3, 3]]]}]}])",
             "Flicker");
    GameObject* lamp = object("Door/Lamp");
    // Compares with a tolerance, since the sines and cosines of the turn are not exact.
    auto expectForward = [&](Vec3 expected) {
        const Vec3 f = lamp->transform().localRotation().forward();
        EXPECT_NEAR(f.x, expected.x, 1e-4);
        EXPECT_NEAR(f.z, expected.z, 1e-4);
    };
    // At 0.25 s the lamp has turned 90 degrees and faces +x. Active is not blended: it keeps the
    // value of the last key passed, still false here.
    run(2);
    EXPECT_FALSE(lamp->activeSelf());
    expectForward({1, 0, 0});
    // At 0.5 s the turn is 180 degrees, the second active key has been reached and the scale is
    // halfway from 1 to 3.
    run(2);
    EXPECT_TRUE(lamp->activeSelf());
    expectForward({0, 0, -1});
    EXPECT_FLOAT_EQ(lamp->transform().localScale().x, 2);
}

TEST_F(AnimationTest, FieldTracksWriteComponentFieldsOfNumbersAndColours) {
    // Two good tracks and two bad ones: a list of three numbers for the single number `range`, and
    // a component the object does not have. The bad ones must not stop the load or the good tracks
    // beside them.
    writeScene("Room", R"({"objects": [{"name": "Lamp", "components": [
        {"type": "Light"},
        {"type": "Animation", "clip": "Glow", "clips": [{"name": "Glow", "length": 1,
          "tracks": [
            {"property": "field", "component": "Light", "field": "intensity",
             "keys": [[0, 0], [1, 2]]},
            {"property": "field", "component": "Light", "field": "color",
             "keys": [[0, [0, 0, 0, 0]], [1, [1, 0.5, 0, 1]]]},
            {"property": "field", "component": "Light", "field": "range",
             "keys": [[0, [1, 2, 3]]]},
            {"property": "field", "component": "Camera", "field": "depth",
             "keys": [[0, 1]]}]}]}]}]})");
    load("Room");
    frames(4, 0.125f);
    const Light& light = *object("Lamp")->getComponent<Light>();
    EXPECT_FLOAT_EQ(light.intensity, 1);
    // Halfway between the keys at 0.5 s; alpha is blended like the other channels.
    EXPECT_EQ(light.color, (Color{0.5f, 0.25f, 0, 0.5f}));
    // The scene sets no range, so 10 is the light's own default, untouched by the rejected track.
    EXPECT_FLOAT_EQ(light.range, 10);
    std::string console;
    for (auto& line : eventsOf("console"))
        console += line + "\n";
    EXPECT_NE(console.find("Light.range is a float field"), std::string::npos) << console;
    EXPECT_NE(console.find("has no Camera"), std::string::npos) << console;
}

TEST_F(AnimationTest, ClipEventCanPlayTheNextClipThroughThePlayOperation) {
    // The event sits at the very end of Open, so one frame both ends that clip and starts Swing.
    // Ending Open must not stop the clip its event has just started.
    loadDoor(R"([{"name": "Open", "length": 0.5,
                  "events": [{"time": 0.5, "operation": "Play", "argument": "Swing"}]},
                 {"name": "Swing", "length": 1, "wrap": "loop"}])",
             "Open");
    run(4);
    EXPECT_TRUE(anim().isPlaying("Swing"));
    EXPECT_FALSE(anim().isPlaying("Open"));
    auto played = eventsOf("animation_played");
    // The automatic start of Open is recorded as well, which puts Swing second.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_NE(played[1].find(R"("clip":"Swing")"), std::string::npos);
}

TEST_F(AnimationTest, SpeedScalesPlaybackAndLengthStaysTheClipsOwn) {
    loadDoor(kSlide);
    anim().play("Slide");
    // The speed is set on a clip already playing and applies from the next frame: 0.25 s of game
    // time moves it 0.5 s, so x = 4.
    anim().setSpeed("Slide", 2);
    run(2);
    EXPECT_FLOAT_EQ(x(), 4);
    EXPECT_FLOAT_EQ(anim().speed("Slide"), 2);
    EXPECT_FLOAT_EQ(anim().clipLength("Slide"), 1);
    // An unknown clip has length 0 and is not an error.
    EXPECT_FLOAT_EQ(anim().clipLength("Nope"), 0);
}

TEST_F(AnimationTest, ClipLengthDefaultsToItsLastKeyOrEvent) {
    // No length is given, so the later of the last key at 0.75 s and the last event at 0.5 s
    // decides.
    loadDoor(R"([{"name": "Short", "tracks": [{"property": "position",
                  "keys": [[0, [0, 0, 0]], [0.75, [1, 0, 0]]]}],
                  "events": [{"time": 0.5, "operation": "Mark"}]}])");
    EXPECT_FLOAT_EQ(anim().clipLength("Short"), 0.75f);
}

TEST_F(AnimationTest, ClipFilesAreReadByName) {
    std::filesystem::create_directories(dataDir_ / "animations");
    // The file carries no name of its own; the clip is known by the file's name. It must exist
    // before loadDoor() loads the scene.
    std::ofstream(dataDir_ / "animations" / "Swing.json")
        << R"({"length": 2, "tracks": [{"property": "position",
              "keys": [[0, [0, 0, 0]], [2, [8, 0, 0]]]}]})";
    // A plain string in the clip list refers to a file, where an object would define the clip in
    // place.
    loadDoor(R"(["Swing"])", "Swing");
    // Half a second of a 2 s clip is a quarter of the way, so x = 8 / 4 = 2.
    run(4);
    EXPECT_FLOAT_EQ(x(), 2);
    EXPECT_FLOAT_EQ(anim().clipLength("Swing"), 2);
}

TEST_F(AnimationTest, UnknownClipsAndUnboundEventsAreConsoleLines) {
    // Three faults in one list: an operation that nothing on the object offers, a clip without a
    // file and a repeated name. The scene must load in spite of them.
    loadDoor(R"([{"name": "Bad", "length": 1, "events": [{"time": 0.5, "operation": "Nope"}]},
                 "Missing", {"name": "Bad", "length": 2}])");
    EXPECT_FALSE(anim().play("Other"));
    EXPECT_FALSE(anim().isPlaying());
    std::string console;
    for (auto& line : eventsOf("console"))
        console += line + "\n";
    // Console events are stored as JSON, so a quote in the message appears with a backslash before
    // it, and both need escaping here. "Bad" is never played, so this complaint does not wait for
    // the event to fire.
    EXPECT_NE(console.find("no operation \\\"Nope\\\""), std::string::npos) << console;
    EXPECT_NE(console.find("Missing.json"), std::string::npos) << console;
    EXPECT_NE(console.find("no clip \\\"Other\\\""), std::string::npos) << console;
    EXPECT_NE(console.find("a second clip named \\\"Bad\\\""), std::string::npos) << console;
    // Of two clips with one name the first is kept, with its length of 1 and not 2.
    EXPECT_FLOAT_EQ(anim().clipLength("Bad"), 1);
}

TEST_F(AnimationTest, BrokenClipRecordsAreLoadErrors) {
    // Unlike the faults reported on the console, these make the whole scene fail to load. Each
    // case pairs a clip list with a part of the message it must produce.
    struct Case {
        const char* clips;
        const char* message;
    } cases[] = {
        {R"([{"length": 1}])", "name: missing"},
        {R"([{"name": "A", "wrap": "bounce"}])", "expected once or loop"},
        {R"([{"name": "A", "tracks": [{"property": "colour", "keys": [[0, 1]]}]}])",
         "expected one of position, rotation, scale, active, field"},
        {R"([{"name": "A", "tracks": [{"property": "field", "keys": [[0, 1]]}]}])",
         "needs \"component\" and \"field\""},
        {R"([{"name": "A", "tracks": [{"property": "field", "component": "Light",
              "field": "range", "keys": [[0, 1], [1, [1, 2]]]}]}])",
         "keys[1]: expected a number"},
        {R"([{"name": "A", "tracks": [{"property": "position", "keys": [[0, 1]]}]}])",
         "expected [x, y, z]"},
        {R"([{"name": "A", "events": [{"time": -1, "operation": "Mark"}]}])", "cannot be negative"},
        {R"(["../up"])", "a plain name"},
    };
    for (auto& c : cases) {
        // The same scene file is rewritten for each case, so one broken list cannot affect the
        // next.
        writeScene("Broken", R"({"objects": [{"name": "Door", "components": [
            {"type": "Animation", "clips": )" +
                                 std::string(c.clips) + "}]}]}");
        const std::string error = loadError("Broken");
        // The message must also name the component and field at fault, so that the place can be
        // found in a large scene.
        EXPECT_NE(error.find("Animation.clips"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.clips << " -> " << error;
    }
}

}  // namespace
}  // namespace sf::test
