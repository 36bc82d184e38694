#pragma once
// Captions for deaf and hard-of-hearing players: every sound with a caption puts its
// words on a screen label for a moment, with where it came from ("[footsteps behind
// you]"), and the breathing source's caption shows when it grows loud. Players switch
// them off and on in the options ("Captions": absent or 1 on, 0 off).

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/ui_components.h"

namespace sf {

// One clip's words; "{where}" in them becomes the direction of the sound.
struct SoundCaption {
    AudioClipRef clip;
    std::string text;

    static const FieldTable<SoundCaption>& fieldTable();
};

class SoundCaptions : public Component {
  public:
    static const FieldTable<SoundCaptions>& fieldTable();

    Handle<Text> m_captionText;
    float m_showTime = 2.5f;
    // Quieter sounds than this get no caption (a source started silent, for one).
    float m_quietBelow = 0.05f;
    std::vector<SoundCaption> m_captions;
    Handle<AudioSource> m_breath;
    std::string m_breathCaption;
    float m_breathLoud = 0.3f;
    // Label of the options' switch: "CAPTIONS: ON" or "CAPTIONS: OFF".
    Handle<Text> m_toggleLabel;

    // The options' switch: stores the choice and shows it.
    void ToggleCaptions();

    void onStart() override;
    void onUpdate() override;

    // "ahead", "behind you", "to your left" or "to your right", seen from the main
    // camera; "" when there is no camera or the sound is where the camera is.
    static std::string where(Vec3 listenerPosition, Quat listenerRotation, Vec3 sound);

  private:
    bool on() const;
    void heard(const SoundStarted& sound);
    void show(const std::string& text);
    void showToggle();

    float left_ = 0;
    // The caption on screen names where its sound came from.
    bool shownFromAround_ = false;
    bool breathLoud_ = false;
};

}  // namespace sf
