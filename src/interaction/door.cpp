/*
 * Toggles a door between open and closed on each accepted Interact, keeping the result in m_isOpen
 * and choosing both clip and sound from it. The clip player is optional and also serves as the
 * guard against toggling in mid-swing.
 */
#include "interaction/door.h"

#include "platform/engine.h"
#include "platform/transform.h"

namespace sf {

const FieldTable<Door>& Door::fieldTable() {
    static const auto table =
        FieldTable<Door>()
            .field("m_doorAnimation", &Door::m_doorAnimation,
                   "the clip player that swings the door")
            .field("m_openDoorAnimationName", &Door::m_openDoorAnimationName,
                   "clip that opens the door")
            .field("m_closeDoorAnimationName", &Door::m_closeDoorAnimationName,
                   "clip that closes the door")
            .field("openSound", &Door::openSound, "played at the door when it opens")
            .field("closeSound", &Door::closeSound, "played at the door when it closes")
            .operation("Interact", &Door::Interact,
                       "opens a closed door or closes an open one; ignored while a clip plays");
    return table;
}

void Door::Interact() {
    Animation* animation = m_doorAnimation.get();
    // Returns before m_isOpen changes, so an ignored tap leaves the flag in step with the door's
    // pose.
    if (animation && animation->isPlaying())
        return;
    // Flipped first, so the choices below use the new state: a closed door becomes true here and
    // gets the opening clip and openSound.
    m_isOpen = !m_isOpen;
    const std::string& clip = m_isOpen ? m_openDoorAnimationName : m_closeDoorAnimationName;
    if (animation)
        animation->play(clip);
    engine().audio().playClipAtPoint(m_isOpen ? openSound : closeSound, transform().position());
}

}  // namespace sf
