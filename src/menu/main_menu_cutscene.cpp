/*
 * Loops through the pictures using m_pictureID for the next one to fly and m_playing to keep
 * onUpdate from starting a second flight. WaitForPictureFly sits out the flight, then either wraps
 * to the first picture or passes on to WaitRandom; whichever ends the step clears m_playing, and a
 * later update launches the next flight.
 */
#include "menu/main_menu_cutscene.h"

#include "platform/engine.h"

namespace sf {

const FieldTable<MainMenuCutscene>& MainMenuCutscene::fieldTable() {
    using M = MainMenuCutscene;
    static const auto table =
        FieldTable<M>()
            .field("m_pictures", &M::m_pictures, "the flying pictures, in flight order")
            .field("m_flyAnim", &M::m_flyAnim, "the flight clip played on each picture")
            .field("m_flyTime", &M::m_flyTime, "seconds a flight is given before the next step");
    return table;
}

void MainMenuCutscene::onUpdate() {
    // A cutscene without pictures has nothing to fly.
    if (m_playing || m_pictures.empty())
        return;
    m_playing = true;
    if (Animation* picture = m_pictures[m_pictureID].get())
        picture->play(m_flyAnim);
    startRoutine(WaitForPictureFly());
}

Routine MainMenuCutscene::WaitForPictureFly() {
    co_await wait(m_flyTime);
    // With a single picture, 0 == 1 - 1 holds after each flight, so it repeats without a pause.
    if (m_pictureID == static_cast<int>(m_pictures.size()) - 1) {
        m_pictureID = 0;
        m_playing = false;
        co_return;
    }
    ++m_pictureID;
    // The upper bound is exclusive, so 5 + 1 lets a pause of 5 s be drawn.
    startRoutine(
        WaitRandom(static_cast<float>(engine().random().range(kShortestPause, kLongestPause + 1))));
}

Routine MainMenuCutscene::WaitRandom(float time) {
    co_await wait(time);
    m_playing = false;
}

}  // namespace sf
