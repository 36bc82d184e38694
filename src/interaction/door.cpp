#include "interaction/door.h"

#include "platform/engine.h"
#include "platform/transform.h"

namespace sf {

const FieldTable<Door>& Door::fieldTable() {
    static const auto table =
        FieldTable<Door>()
            .field("m_doorAnimation", &Door::m_doorAnimation)
            .field("m_openDoorAnimationName", &Door::m_openDoorAnimationName)
            .field("m_closeDoorAnimationName", &Door::m_closeDoorAnimationName)
            .field("openSound", &Door::openSound)
            .field("closeSound", &Door::closeSound)
            .operation("Interact", &Door::Interact);
    return table;
}

void Door::Interact() {
    Animation* animation = m_doorAnimation.get();
    if (animation && animation->isPlaying())
        return;
    m_isOpen = !m_isOpen;
    const std::string& clip = m_isOpen ? m_openDoorAnimationName : m_closeDoorAnimationName;
    if (animation)
        animation->play(clip);
    engine().audio().playClipAtPoint(m_isOpen ? openSound : closeSound, transform().position());
}

}  // namespace sf
