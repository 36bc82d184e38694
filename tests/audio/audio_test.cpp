// Sources, one-shots, sounds at a point and the master volume, as the headless
// recorder hears them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/audio/audio_service.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// Runs the engine on small scenes and checks audio from three sides: the state an AudioSource
// reports, the events returned by eventsOf, and what the recording backend received. The clip list
// is written in SetUp, before a test body loads its scene, and gives Step half a second and Breath
// two. The tests then move time on with frames(count, seconds), so expected positions are plain
// multiples of the frame length.
class AudioTest : public EngineFixture {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dataDir_ / "audio");
        std::ofstream(dataDir_ / "audio" / "clips.json") << R"({"Step": 0.5, "Breath": 2})";
    }
    // A source on "Player" at (1, 2, 3), stopped unless `playOnAwake`.
    void loadPlayer(const std::string& sourceFields = "") {
        // The extra fields are spliced in straight after playOnAwake, so a non-empty string has to
        // begin with a comma.
        writeScene("Room", R"({"objects": [{"name": "Player", "position": [1, 2, 3],
            "components": [{"type": "AudioSource", "clip": "Breath", "playOnAwake": false)" +
                               sourceFields + "}]}]}");
        load("Room");
    }
    // Dereferenced unchecked, so loadPlayer has to run first.
    AudioSource& source() { return *object("Player")->getComponent<AudioSource>(); }
    host::RecordingAudioBackend& heard() {
        auto& audio = static_cast<host::AudioService&>(engine().audio());
        // Casting to a reference throws std::bad_cast if the backend is not the recorder, so a
        // wrong setup fails the test at once.
        return dynamic_cast<host::RecordingAudioBackend&>(audio.backend());
    }
};

TEST_F(AudioTest, VolumesAreKeptWithinZeroAndOne) {
    loadPlayer(R"(, "volume": 3)");
    // The 3 in the scene file is clamped on load, not just in the setter.
    EXPECT_FLOAT_EQ(source().volume(), 1);
    struct Case {
        float set, expected;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {0, 0}, {1, 1}};
    for (auto& c : cases) {
        source().setVolume(c.set);
        EXPECT_FLOAT_EQ(source().volume(), c.expected) << c.set;
        engine().audio().setMasterVolume(c.set);
        EXPECT_FLOAT_EQ(engine().audio().masterVolume(), c.expected) << c.set;
    }
    // The last case sets 1, so that is what the backend is left with.
    EXPECT_FLOAT_EQ(heard().masterVolume(), 1);
    auto master = eventsOf("master_volume");
    ASSERT_EQ(master.size(), 5u);
    // Entry 1 belongs to the -0.5 case and holds the clamped value. The closing brace in the
    // pattern keeps 0 from matching a longer number such as 0.25.
    EXPECT_NE(master[1].find(R"("value":0})"), std::string::npos) << master[1];
}

TEST_F(AudioTest, PlayPauseAndStopAreHeardAndRecorded) {
    loadPlayer(R"(, "volume": 0.5)");
    source().play();
    EXPECT_TRUE(source().isPlaying());
    source().pause();
    EXPECT_FALSE(source().isPlaying());
    // Pausing a paused source records nothing, hence the single sound_paused below; the second
    // stop is ignored likewise.
    source().pause();
    source().play();
    source().stop();
    source().stop();
    EXPECT_FALSE(source().isPlaying());
    auto played = eventsOf("sound_played");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_NE(played[0].find(R"("object":"Player","clip":"Breath","volume":0.5,"kind":"play")"),
              std::string::npos)
        << played[0];
    EXPECT_EQ(eventsOf("sound_paused").size(), 1u);
    EXPECT_EQ(eventsOf("sound_stopped").size(), 1u);
}

TEST_F(AudioTest, ClipEndsAfterItsLengthInRealTimeUnlessItLoops) {
    writeScene("Room", R"({"objects": [
        {"name": "Once", "components": [{"type": "AudioSource", "clip": "Breath"}]},
        {"name": "Looped", "components": [{"type": "AudioSource", "clip": "Breath",
                                           "loop": true}]}]})");
    load("Room");
    auto* once = object("Once")->getComponent<AudioSource>();
    auto* looped = object("Looped")->getComponent<AudioSource>();
    // Scaled time stands still from here, so only real time can end the clip.
    engine().time().setTimeScale(0);
    // 7 x 0.25 = 1.75 s, just short of Breath's 2 s; the eighth frame reaches the end.
    frames(7, 0.25f);
    EXPECT_TRUE(once->isPlaying());
    frames(1, 0.25f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    frames(2, 0.25f);
    // Ten frames make 2.5 s, which wraps past the 2 s length to 0.5.
    EXPECT_FLOAT_EQ(looped->time(), 0.5f);
}

TEST_F(AudioTest, PausedClipDoesNotRunOut) {
    loadPlayer();
    source().play();
    frames(2, 0.5f);
    source().pause();
    // Another 4 s would outlast the clip if the pause did not hold it at 1 s.
    frames(8, 0.5f);
    EXPECT_FLOAT_EQ(source().time(), 1);
}

TEST_F(AudioTest, OneShotIsLaidOverThePlayingClip) {
    loadPlayer(R"(, "volume": 0.5)");
    source().play();
    frames(1, 0.5f);
    source().playOneShot(AudioClipRef{"Step"}, 0.5f);
    // An empty clip reference starts nothing, so two sounds are counted, not three.
    source().playOneShot(AudioClipRef{}, 1);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_FLOAT_EQ(source().time(), 0.5f);
    auto played = eventsOf("sound_played");
    ASSERT_EQ(played.size(), 2u);
    // The one-shot's 0.5 is multiplied by the source's 0.5, giving 0.25.
    EXPECT_NE(played[1].find(R"("clip":"Step","volume":0.25,"kind":"one_shot")"), std::string::npos)
        << played[1];
    ASSERT_EQ(heard().started().size(), 2u);
    EXPECT_NE(heard().started()[0].id, heard().started()[1].id);
}

TEST_F(AudioTest, ClipAtPointIsHeardFromThatPoint) {
    loadPlayer();
    // Door is not in the clip list yet still plays, and the volume of 2 is clamped to 1.
    engine().audio().playClipAtPoint(AudioClipRef{"Door"}, {4, 0, 2.5f}, 2);
    auto played = eventsOf("sound_played");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(
        played[0].find(
            R"("object":"point","clip":"Door","volume":1,"kind":"at_point","position":"4,0,2.5")"),
        std::string::npos)
        << played[0];
    ASSERT_EQ(heard().started().size(), 1u);
    EXPECT_EQ(heard().started()[0].position, (Vec3{4, 0, 2.5f}));
}

TEST_F(AudioTest, SourcePlaysOnAwakeAndStopsWhenItsObjectIsHidden) {
    // With playOnAwake left out, the source starts on load.
    writeScene("Room", R"({"objects": [{"name": "Radio",
        "components": [{"type": "AudioSource", "clip": "Song", "loop": true}]}]})");
    load("Room");
    EXPECT_EQ(eventsOf("sound_played").size(), 1u);
    object("Radio")->hide();
    EXPECT_FALSE(object("Radio")->getComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(eventsOf("sound_stopped").size(), 1u);
    // Showing the object starts the clip again, which adds a second sound_played.
    object("Radio")->show();
    EXPECT_EQ(eventsOf("sound_played").size(), 2u);
}

TEST_F(AudioTest, ClipLengthsComeFromTheClipListOrDefaultToOneSecond) {
    loadPlayer();
    EXPECT_FLOAT_EQ(engine().audio().clipLength(AudioClipRef{"Step"}), 0.5f);
    EXPECT_FLOAT_EQ(engine().audio().clipLength(AudioClipRef{"Unlisted"}), 1);
}

}  // namespace
}  // namespace sf::test
