// Counting the level's pictures and eye pills on the HUD.

#include "levelcontrol/game_controll.h"
#include "levelcontrol/level_texts.h"

namespace sf {

void GameControll::AddPaperPicture() {
    ++m_currenPicturestCount;
    playClip(m_paperPicturesAnimationUI, m_addPaperPictureAnimation);
    showPictureCount();
}

// The probe only writes the icon; the HUD animation decides when it appears.
void GameControll::ChangePaperPictureIcon() {
    if (Image* picture = m_currentPicture.get())
        picture->setSprite(m_nextPicture);
}

// The count label follows every frame.
void GameControll::AddEyePills(int cnt) {
    m_eyesCount += cnt;
    playClip(m_eyesPillsAnimationUI, m_addEyesPillsAnimation);
}

// A level without the animation simply shows nothing.
void GameControll::playClip(const Handle<Animation>& animation, const std::string& clip) {
    if (Animation* a = animation.get())
        a->play(clip);
}

}  // namespace sf
