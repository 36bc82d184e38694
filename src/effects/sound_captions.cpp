/*
 * Turns started sounds into short on-screen captions. The audio engine reports each start to
 * heard, which finds the caption for the clip, fills in the direction and passes the words to
 * show; onUpdate counts down the display time and hides the label. The player's breathing is
 * watched separately, by polling its source's volume in onUpdate. Both routes share one label and
 * one timer, so a new caption replaces the current one and restarts the time.
 */
#include "effects/sound_captions.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace sf {

namespace {
constexpr const char* kCaptionsKey = "Captions";
constexpr const char* kWhere = "{where}";
// Closer than this a sound is the player's own: it has no direction.
constexpr float kOwnSound = 1.0f;
}  // namespace

const FieldTable<SoundCaption>& SoundCaption::fieldTable() {
    static const auto table = FieldTable<SoundCaption>()
                                  .field("clip", &SoundCaption::clip, "the sound that is captioned")
                                  .field("text", &SoundCaption::text,
                                         "the words shown; {where} becomes the sound's direction");
    return table;
}

const FieldTable<SoundCaptions>& SoundCaptions::fieldTable() {
    using C = SoundCaptions;
    static const auto table =
        FieldTable<C>()
            .field("m_captionText", &C::m_captionText, "label the captions are written on")
            .field("m_showTime", &C::m_showTime, "seconds of real time a caption stays")
            .field("m_quietBelow", &C::m_quietBelow,
                   "sounds started quieter than this (0..1) get no caption")
            .field("m_captions", &C::m_captions, "the captioned sounds and their words")
            .field("m_breath", &C::m_breath, "the player's breathing source")
            .field("m_breathCaption", &C::m_breathCaption,
                   "shown when the breathing grows loud, such as \"[heavy breathing]\"")
            .field("m_breathLoud", &C::m_breathLoud, "breathing volume (0..1) that counts as loud")
            .field("m_toggleLabel", &C::m_toggleLabel, "label of the options' captions switch")
            .operation("ToggleCaptions", &C::ToggleCaptions,
                       "switches captions off or on and stores the choice");
    return table;
}

bool SoundCaptions::on() const {
    const Preferences& prefs = engine().prefs();
    // Captions are on until the player has chosen otherwise: a missing key counts as on, so the
    // first toggle stores 0.
    return !prefs.hasKey(kCaptionsKey) || prefs.getInt(kCaptionsKey) != 0;
}

void SoundCaptions::onStart() {
    if (Text* label = m_captionText.get())
        label->gameObject().hide();
    showToggle();
    engine().audio().addStartListener(*this, [this](const SoundStarted& s) { heard(s); });
}

void SoundCaptions::ToggleCaptions() {
    engine().prefs().setInt(kCaptionsKey, on() ? 0 : 1);
    // Comes after the store, because the label's words are read back from the preference.
    showToggle();
}

void SoundCaptions::showToggle() {
    if (Text* label = m_toggleLabel.get())
        label->setText(on() ? "CAPTIONS: ON" : "CAPTIONS: OFF");
}

std::string SoundCaptions::where(Vec3 listenerPosition, Quat listenerRotation, Vec3 sound) {
    // The offset is turned into the listener's own space, where x points right and z ahead. Height
    // is ignored: a sound straight overhead has no direction.
    const Vec3 local = listenerRotation.inverse() * (sound - listenerPosition);
    if (std::hypot(local.x, local.z) < kOwnSound)
        return "";
    // Zero is straight ahead and positive is to the right. A local offset of (3, 0, 3) gives 45
    // and still counts as ahead; (-2, 0, 0) gives -90, to the left.
    const float angle = std::atan2(local.x, local.z) * mathf::kRadToDeg;
    if (std::fabs(angle) <= 45)
        return "ahead";
    if (std::fabs(angle) >= 135)
        return "behind you";
    return angle < 0 ? "to your left" : "to your right";
}

void SoundCaptions::heard(const SoundStarted& sound) {
    // The preference is read for each sound, so a toggle applies from the next one. A volume equal
    // to m_quietBelow still gets its caption.
    if (!isActiveAndEnabled() || !on() || sound.volume < m_quietBelow)
        return;
    // The first entry with the sound's clip decides; later entries for the same clip are never
    // reached.
    for (const SoundCaption& caption : m_captions) {
        if (caption.clip != sound.clip)
            continue;
        std::string text = caption.text;
        bool fromAround = false;
        // Only the first marker is replaced. With no main camera the direction is empty, as it is
        // for a sound close by.
        if (auto at = text.find(kWhere); at != std::string::npos) {
            const Camera* camera = Camera::main(gameObject().scene());
            const std::string direction =
                camera ? where(camera->transform().position(), camera->transform().rotation(),
                               sound.position)
                       : "";
            // "Steps {where}" becomes "Steps behind you", or just "Steps" when there is no
            // direction.
            std::string before = text.substr(0, at);
            const std::string after = text.substr(at + std::string(kWhere).size());
            // Without a direction the words close up around the gap.
            if (direction.empty() && !before.empty() && before.back() == ' ')
                before.pop_back();
            text = before + direction + after;
            // A marker that yielded no direction counts like a caption without one, so it gives
            // way to a directional caption still on screen.
            fromAround = !direction.empty();
        }
        // The player's own sounds never cover a sound from somewhere else.
        if (!fromAround && left_ > 0 && shownFromAround_)
            return;
        show(text);
        shownFromAround_ = fromAround;
        return;
    }
}

void SoundCaptions::show(const std::string& text) {
    Text* label = m_captionText.get();
    // Without a label the timer stays untouched.
    if (!label)
        return;
    label->setText(text);
    label->gameObject().show();
    left_ = m_showTime;
}

void SoundCaptions::onUpdate() {
    // Real time: captions come and go while the game is paused too.
    if (left_ > 0) {
        // Runs before the breathing check, so a caption expiring in this frame cannot hide a
        // breathing caption shown in the same frame.
        left_ -= engine().time().unscaledDeltaTime();
        if (left_ <= 0)
            if (Text* label = m_captionText.get())
                label->gameObject().hide();
    }
    const AudioSource* breath = m_breath.get();
    const bool loud = breath && breath->isPlaying() && breath->volume() >= m_breathLoud;
    // Shown only on the change from quiet to loud; steady heavy breathing does not restart the
    // caption every frame.
    if (loud && !breathLoud_ && on() && !m_breathCaption.empty()) {
        show(m_breathCaption);
        shownFromAround_ = false;
    }
    // Updated even while captions are off, so switching them on in the middle of loud breathing
    // shows nothing until it quietens and grows loud again.
    breathLoud_ = loud;
}

}  // namespace sf
