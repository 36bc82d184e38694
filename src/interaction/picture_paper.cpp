/*
 * Moves a picked-up paper to the layer it is shown on and plays its clips and read sound.
 * ShowPaper and ReadPaper are separate steps that share only the Animation handle found at
 * creation, and both play their clip through the same helper. Neither keeps a record of having
 * run, so calling one again repeats its effects.
 */
#include "interaction/picture_paper.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace sf {

const FieldTable<PicturePaper>& PicturePaper::fieldTable() {
    static const auto table =
        FieldTable<PicturePaper>()
            .field("m_pictureEffectType", &PicturePaper::m_pictureEffectType,
                   "what reading the picture does")
            .field("pictureLayer", &PicturePaper::pictureLayer,
                   "layer given to the paper's drawn parts when picked up, so the camera of that "
                   "layer shows it")
            .field("m_showAnimationName", &PicturePaper::m_showAnimationName,
                   "clip played when the paper is picked up")
            .field("m_readAnimationName", &PicturePaper::m_readAnimationName,
                   "clip played when the paper reaches the examine point")
            .field("m_pickupSound", &PicturePaper::m_pickupSound,
                   "played by the probe when the paper is picked up")
            .field("m_readSound", &PicturePaper::m_readSound,
                   "one of these, chosen at random, plays where the paper is read")
            .field("m_pictureIconUI", &PicturePaper::m_pictureIconUI,
                   "icon the HUD shows for this picture")
            .operation("ShowPaper", &PicturePaper::ShowPaper,
                       "moves the paper's parts to pictureLayer and plays the show clip")
            .operation("ReadPaper", &PicturePaper::ReadPaper,
                       "plays the read clip and one of the read sounds");
    return table;
}

void PicturePaper::onCreate() {
    m_paperAnimation = gameObject().getComponent<Animation>();
}

void PicturePaper::ShowPaper() {
    // The drawn sheet sits one level down, under the paper's first child; a paper
    // built without one still plays its clip.
    if (GameObject* sheet = gameObject().child(0)) {
        // Only the sheet's direct children are given the layer; the call is not made on the sheet
        // itself.
        for (auto& part : sheet->children())
            part->setLayer(pictureLayer);
    }
    play(m_showAnimationName);
}

// Interact calls this just after snapping the paper to the examine point, so the sound is played
// from there.
void PicturePaper::ReadPaper() {
    play(m_readAnimationName);
    // A paper with no read sounds stops here, since there would be no valid index to pick.
    if (m_readSound.empty())
        return;
    // This relies on range leaving out its upper bound: with 3 sounds the pick is 0, 1 or 2, and a
    // 3 would read past the end.
    const int pick = engine().random().range(0, static_cast<int>(m_readSound.size()));
    engine().audio().playClipAtPoint(m_readSound[static_cast<std::size_t>(pick)],
                                     transform().position());
}

// A paper without an Animation plays no clip, while its callers still carry out the layer change
// and the sound.
void PicturePaper::play(const std::string& clip) {
    if (Animation* animation = m_paperAnimation.get())
        animation->play(clip);
}

}  // namespace sf
