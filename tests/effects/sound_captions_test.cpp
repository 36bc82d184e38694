// Captions: a captioned sound puts its words on the label with the direction it came
// from, for the time set and no longer; the choice in the options is stored and kept;
// the breathing's caption shows when it grows loud.

#include <gtest/gtest.h>

#include <string>

#include "effects/effects_components.h"
#include "effects/sound_captions.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// Plays sounds in a small hall and reads the words that come up on the caption label. loadHall
// builds the listener's camera, the sound sources, the labels and the SoundCaptions component that
// joins them, then runs one frame. A test then starts a sound or changes a volume and runs a frame
// before reading caption(), so that the component has had a chance to notice. The direction itself
// is checked apart from any scene, through the static where().
class SoundCaptionsTest : public EngineFixture {
  protected:
    SoundCaptionsTest() { registrations_.push_back(registerEffectsComponents); }

    void loadHall() {
        // The camera stands at the origin facing +Z, so the steps at z = -6 are behind it. The
        // breathing already loops at volume 0, so raising the volume is enough to make it heard.
        // Captions show for one second.
        writeScene("Hall", R"({"objects": [
          {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
          {"name": "Steps", "position": [0, 0, -6], "components": [
            {"type": "AudioSource", "clip": "monster_step_1", "playOnAwake": false}]},
          {"name": "Breath", "components": [
            {"type": "AudioSource", "clip": "breath", "loop": true, "volume": 0}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Caption", "components": [{"type": "UiRect"}, {"type": "Text"}]},
            {"name": "Switch", "components": [{"type": "UiRect"}, {"type": "Text"}]}]},
          {"name": "Captions", "components": [{"type": "SoundCaptions",
            "m_captionText": "Canvas/Caption", "m_showTime": 1, "m_toggleLabel": "Canvas/Switch",
            "m_breath": "Breath", "m_breathCaption": "[heavy breathing]",
            "m_captions": [{"clip": "monster_step_1", "text": "[footsteps {where}]"},
                           {"clip": "door_creak", "text": "[a door creaks {where}]"}]}]}]})");
        load("Hall");
        frames(1);
    }
    std::string caption() {
        GameObject* label = object("Canvas/Caption");
        // A hidden label counts as empty, whatever text it may still hold.
        return label->activeInHierarchy() ? label->getComponent<Text>()->text() : "";
    }
};

TEST(SoundCaptionsWhere, DirectionIsSeenFromTheListener) {
    struct Case {
        Vec3 sound;
        float yaw;
        const char* where;
    } cases[] = {
        {{0, 0, 5}, 0, "ahead"},         {{0, 0, -5}, 0, "behind you"},
        {{-5, 0, 0}, 0, "to your left"}, {{5, 0, 0}, 0, "to your right"},
        {{5, 0, 0}, 90, "ahead"},        {{0.5f, 3, 0}, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoundCaptions::where({}, Quat::euler(0, c.yaw, 0), c.sound), c.where)
            << c.sound.x << "," << c.sound.z << " yaw " << c.yaw;
}

TEST_F(SoundCaptionsTest, CaptionedSoundShowsItsWordsWithItsDirectionForAWhile) {
    loadHall();
    object("Steps")->getComponent<AudioSource>()->play();
    frames(1);
    EXPECT_EQ(caption(), "[footsteps behind you]");
    // The player's own door does not cover the steps behind it; nor does an uncaptioned
    // sound.
    engine().audio().playClipAtPoint({"door_creak"}, {0.2f, 0, 0.2f});
    engine().audio().playClipAtPoint({"click"}, {0, 0, 3});
    frames(1);
    EXPECT_EQ(caption(), "[footsteps behind you]");
    // Enough frames to outlast the one-second show time.
    frames(61);
    EXPECT_EQ(caption(), "");
    // The same door that gave way to the steps is captioned now that the label is free. At about
    // 0.28 from the listener it has no direction, and the space before {where} goes with the
    // placeholder.
    engine().audio().playClipAtPoint({"door_creak"}, {0.2f, 0, 0.2f});
    frames(1);
    EXPECT_EQ(caption(), "[a door creaks]");
}

TEST_F(SoundCaptionsTest, SwitchedOffNothingIsCaptionedAndTheChoiceIsStored) {
    loadHall();
    // Captions are on before any choice has been made.
    EXPECT_EQ(object("Canvas/Switch")->getComponent<Text>()->text(), "CAPTIONS: ON");
    engine().scene().findPath("Captions")->getComponent<SoundCaptions>()->ToggleCaptions();
    EXPECT_EQ(engine().prefs().getInt("Captions"), 0);
    EXPECT_EQ(object("Canvas/Switch")->getComponent<Text>()->text(), "CAPTIONS: OFF");
    // The same sound is captioned in the test above, so an empty label here is due to the switch.
    object("Steps")->getComponent<AudioSource>()->play();
    frames(1);
    EXPECT_EQ(caption(), "");
}

TEST_F(SoundCaptionsTest, LoudBreathingIsCaptionedOncePerRise) {
    loadHall();
    AudioSource* breath = object("Breath")->getComponent<AudioSource>();
    EXPECT_EQ(caption(), "");
    breath->setVolume(0.5f);
    frames(1);
    EXPECT_EQ(caption(), "[heavy breathing]");
    // Lets the first caption run out; otherwise it would still be on the label at the last check.
    frames(70);
    // Louder still, but the volume never fell back in between, so this is not a new rise.
    breath->setVolume(0.6f);
    frames(1);
    EXPECT_EQ(caption(), "");
}

}  // namespace
}  // namespace sf::test
