/*
 * Opens and closes a door from what its two zones report, and handles its lock, jam and power. A
 * zone's entry reaches ActorEnterOnTrigger, which picks the clip for that side and records the
 * side in m_state; an exit reaches ActorExitTrigger, which reads both zones' flags and closes with
 * the clip that matches m_state. The zones must update their own flag before they report an exit.
 * Unlock works through a routine, while SetPower acts at once.
 */
#include "interaction/automatic_door.h"

#include "interaction/door_trigger.h"
#include "platform/engine.h"
#include "platform/transform.h"

namespace sf {

const FieldTable<AutomaticDoor>& AutomaticDoor::fieldTable() {
    static const auto table =
        FieldTable<AutomaticDoor>()
            .field("m_doorAnimation", &AutomaticDoor::m_doorAnimation,
                   "the clip player that swings the door")
            .field("m_triggerA", &AutomaticDoor::m_triggerA, "the zone on side A")
            .field("m_triggerB", &AutomaticDoor::m_triggerB, "the zone on side B")
            .field("m_triggersParent", &AutomaticDoor::m_triggersParent,
                   "parent of both zones; hidden while the door cannot open by itself")
            .field("m_open_A_Name", &AutomaticDoor::m_open_A_Name,
                   "clip that opens the door for an actor in the side A zone")
            .field("m_open_B_Name", &AutomaticDoor::m_open_B_Name,
                   "clip that opens the door for an actor in the side B zone")
            .field("m_close_A_Name", &AutomaticDoor::m_close_A_Name,
                   "clip that closes the door after it opened from side A")
            .field("m_close_B_Name", &AutomaticDoor::m_close_B_Name,
                   "clip that closes the door after it opened from side B")
            .field("m_locked", &AutomaticDoor::m_locked,
                   "needs the key m_keyId before its zones open it")
            .field("m_jamned", &AutomaticDoor::m_jamned,
                   "jammed: the zones stay hidden and a tap only says so, until Unlock")
            .field("m_needPower", &AutomaticDoor::m_needPower,
                   "stays shut, zones hidden, until SetPower")
            .field("m_keyId", &AutomaticDoor::m_keyId, "item id of the key that unlocks the door")
            .field("m_openSound", &AutomaticDoor::m_openSound, "played at the door when it opens")
            .field("m_closeSound", &AutomaticDoor::m_closeSound,
                   "played at the door when it closes")
            .field("m_unlockSound", &AutomaticDoor::m_unlockSound,
                   "played at the door when it is unlocked")
            .operation("Unlock", &AutomaticDoor::Unlock,
                       "plays the unlock sound and, one second later, clears the lock and the jam "
                       "and shows the zones")
            .operation("SetPower", &AutomaticDoor::SetPower,
                       "gives the door power and shows its zones, whatever its lock and jam")
            .operation("ActorEnterOnTrigger", &AutomaticDoor::ActorEnterOnTrigger,
                       "an actor entered zone 0 (side A) or 1 (side B): a closed, unlocked door "
                       "opens from that side")
            .operation("ActorExitTrigger", &AutomaticDoor::ActorExitTrigger,
                       "an actor left a zone: once both zones are empty the door closes from the "
                       "side it opened");
    return table;
}

// One obstacle is enough to hide the zones: a door that is unlocked and not jammed but needs power
// still starts with them hidden.
void AutomaticDoor::onCreate() {
    setActive(m_triggersParent, !m_locked && !m_jamned && !m_needPower);
}

// Returns at once. The door stays locked until the routine resumes, so callers can't count on it
// being open to actors straight after this call.
void AutomaticDoor::Unlock() {
    if (m_unlockSound)
        playAtDoor(m_unlockSound);
    startRoutine(WaitForUnlock());
}

Routine AutomaticDoor::WaitForUnlock() {
    // During this second m_locked still holds, and both zone handlers return early on it.
    co_await wait(1.0f);
    m_locked = false;
    m_jamned = false;
    // Shown only after the flags are cleared, so an entry the zones report finds the door
    // unlocked.
    show(m_triggersParent);
}

void AutomaticDoor::SetPower() {
    m_needPower = false;
    show(m_triggersParent);
}

// An id that is neither side plays nothing and leaves the door closed.
void AutomaticDoor::ActorEnterOnTrigger(int triggerID) {
    // The state test keeps the second zone from replaying an opening. An actor crossing from A to
    // B sets m_state to 1 in zone A; entering zone B then changes nothing.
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

// Which zone was left doesn't matter, so the id is unnamed: the clip follows the side the door
// opened from. After a crossing from A to B, leaving A keeps the door open because B is occupied,
// and leaving B closes it with m_close_A_Name.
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
        // Already closed, so there is no clip or sound to repeat.
        return;
    }
    // Set as the closing clip starts, not when it ends, so a new entry can open the door while it
    // is still swinging shut.
    m_state = kClosed;
}

bool AutomaticDoor::actorOnEitherSide() const {
    // A zone that is unset or gone counts as empty, so a door with a single zone can still close.
    auto occupied = [](const Handle<DoorTrigger>& side) {
        const DoorTrigger* zone = side.get();
        return zone && zone->m_actorOnTrigger;
    };
    return occupied(m_triggerA) || occupied(m_triggerB);
}

// The sound comes from this component's own object, not from the zone or the animated part.
void AutomaticDoor::playAtDoor(const AudioClipRef& clip) {
    engine().audio().playClipAtPoint(clip, transform().position());
}

// Without a clip player the door still changes state and plays its sounds.
void AutomaticDoor::playClip(const std::string& name) {
    if (Animation* animation = m_doorAnimation.get())
        animation->play(name);
}

}  // namespace sf
