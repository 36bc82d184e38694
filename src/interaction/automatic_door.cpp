#include "interaction/automatic_door.h"

#include "interaction/door_trigger.h"
#include "platform/engine.h"
#include "platform/transform.h"

namespace sf {

const FieldTable<AutomaticDoor>& AutomaticDoor::fieldTable() {
    static const auto table =
        FieldTable<AutomaticDoor>()
            .field("m_doorAnimation", &AutomaticDoor::m_doorAnimation)
            .field("m_triggerA", &AutomaticDoor::m_triggerA)
            .field("m_triggerB", &AutomaticDoor::m_triggerB)
            .field("m_triggersParent", &AutomaticDoor::m_triggersParent)
            .field("m_open_A_Name", &AutomaticDoor::m_open_A_Name)
            .field("m_open_B_Name", &AutomaticDoor::m_open_B_Name)
            .field("m_close_A_Name", &AutomaticDoor::m_close_A_Name)
            .field("m_close_B_Name", &AutomaticDoor::m_close_B_Name)
            .field("m_locked", &AutomaticDoor::m_locked)
            .field("m_jamned", &AutomaticDoor::m_jamned)
            .field("m_needPower", &AutomaticDoor::m_needPower)
            .field("m_keyId", &AutomaticDoor::m_keyId)
            .field("m_openSound", &AutomaticDoor::m_openSound)
            .field("m_closeSound", &AutomaticDoor::m_closeSound)
            .field("m_unlockSound", &AutomaticDoor::m_unlockSound)
            .operation("Unlock", &AutomaticDoor::Unlock)
            .operation("SetPower", &AutomaticDoor::SetPower)
            .operation("ActorEnterOnTrigger", &AutomaticDoor::ActorEnterOnTrigger)
            .operation("ActorExitTrigger", &AutomaticDoor::ActorExitTrigger);
    return table;
}

void AutomaticDoor::onCreate() {
    setActive(m_triggersParent, !m_locked && !m_jamned && !m_needPower);
}

void AutomaticDoor::Unlock() {
    if (m_unlockSound)
        playAtDoor(m_unlockSound);
    startRoutine(WaitForUnlock());
}

Routine AutomaticDoor::WaitForUnlock() {
    co_await wait(1.0f);
    m_locked = false;
    m_jamned = false;
    show(m_triggersParent);
}

void AutomaticDoor::SetPower() {
    m_needPower = false;
    show(m_triggersParent);
}

void AutomaticDoor::ActorEnterOnTrigger(int triggerID) {
    if (m_locked || m_state != kClosed)
        return;
    if (triggerID == kSideA) {
        playAtDoor(m_openSound);
        playClip(m_open_A_Name);
        m_state = kOpenFromA;
    } else if (triggerID == kSideB) {
        playAtDoor(m_openSound);
        playClip(m_open_B_Name);
        m_state = kOpenFromB;
    }
}

void AutomaticDoor::ActorExitTrigger(int) {
    if (m_locked || actorOnEitherSide())
        return;
    if (m_state == kOpenFromB) {
        playClip(m_close_B_Name);
        playAtDoor(m_closeSound);
    } else if (m_state == kOpenFromA) {
        playClip(m_close_A_Name);
        playAtDoor(m_closeSound);
    } else {
        return;
    }
    m_state = kClosed;
}

bool AutomaticDoor::actorOnEitherSide() const {
    auto occupied = [](const Handle<DoorTrigger>& side) {
        const DoorTrigger* zone = side.get();
        return zone && zone->m_actorOnTrigger;
    };
    return occupied(m_triggerA) || occupied(m_triggerB);
}

void AutomaticDoor::playAtDoor(const AudioClipRef& clip) {
    engine().audio().playClipAtPoint(clip, transform().position());
}

void AutomaticDoor::playClip(const std::string& name) {
    if (Animation* animation = m_doorAnimation.get())
        animation->play(name);
}

}  // namespace sf
