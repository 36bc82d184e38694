/*
 * Finds the sliding doors that start locked, jammed or without power, and for each the things that
 * open it. shutDoors() makes one gate per such door; its openers come from the door's own key and
 * from a scan of the scene for events that get to the door, directly or through relays. An opener
 * whose item has no carrier is dropped, so a gate may end up with none. Gates hold bare pointers,
 * so the scene must outlive them.
 */
#include "app/walk_doors.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "interaction/automatic_door.h"
#include "interaction/interact_call_event.h"
#include "interaction/interact_object.h"
#include "interaction/item.h"
#include "interaction/trigger_events.h"
#include "platform/events.h"
#include "platform/scene.h"

namespace sf::app {

namespace {

// Whether running the list calls `operation` on the door, directly or through relays.
bool calls(const EventList& list, const GameObject& door, std::string_view operation,
           std::set<const EventList*>& seen) {
    // Each list is entered once, so relays that call each other in a ring end here and do not
    // recurse forever.
    if (!seen.insert(&list).second)
        return false;
    for (const EventList::Action& action : list.actions()) {
        const GameObject* target = action.target.get();
        if (!target)
            continue;
        if (target == &door && action.operation == operation)
            return true;
        if (const auto* relay = target->getComponent<InteractCallEvent>();
            relay && action.operation == "InteractCall" &&
            calls(relay->interactEvent, door, operation, seen))
            return true;
    }
    return false;
}

// Whether the list lets the player through the door.
bool opens(const EventList& list, const AutomaticDoor& door) {
    std::set<const EventList*> seen;
    if (calls(list, door.gameObject(), "Unlock", seen))
        return true;
    // Without this the second search would find the outermost list already marked and return false
    // at once.
    seen.clear();
    return !door.m_locked && calls(list, door.gameObject(), "SetPower", seen);
}

std::vector<const GameObject*> carriers(const Scene& scene, int itemId) {
    std::vector<const GameObject*> found;
    scene.forEachObject([&](GameObject& o) {
        if (const Item* item = o.getComponent<Item>(); item && item->itemID == itemId)
            found.push_back(&o);
    });
    return found;
}

std::vector<Opener> openersOf(const Scene& scene, const AutomaticDoor& door) {
    std::vector<Opener> openers;
    const auto add = [&](Opener opener) {
        if (opener.item != InteractObject::kNoItemNeeded) {
            opener.items = carriers(scene, opener.item);
            if (opener.items.empty())
                return;
        }
        openers.push_back(std::move(opener));
    };
    const auto itemText = [&](int item) {
        // Gives for example "5 (Hall/Key)", naming the first carrier if there are several.
        const std::vector<const GameObject*> found = carriers(scene, item);
        return std::to_string(item) + (found.empty() ? "" : " (" + found.front()->path() + ")");
    };
    // This opener is placed at the door itself, so the player has to reach both the key and the
    // door.
    if (door.m_locked && !door.m_jamned)
        add({&door.gameObject(), false, door.m_keyId, {}, "its key " + itemText(door.m_keyId)});
    scene.forEachObject([&](GameObject& o) {
        if (const auto* used = o.getComponent<InteractObject>();
            used && opens(used->Interact_Event, door)) {
            const int item = used->m_itemToInteractId;
            add({&o,
                 false,
                 item,
                 {},
                 item == InteractObject::kNoItemNeeded
                     ? "the switch " + o.path()
                     : "the item " + itemText(item) + " used on " + o.path()});
        }
        // Tested apart from the InteractObject, so an object with both can give two openers.
        if (const auto* zone = o.getComponent<TriggerEvents>();
            zone && opens(zone->interactEvent, door))
            add({&o, true, InteractObject::kNoItemNeeded, {}, "the zone " + o.path()});
    });
    return openers;
}

}  // namespace

std::vector<Gate> shutDoors(const Scene& scene) {
    std::vector<Gate> gates;
    scene.forEachObject([&](GameObject& o) {
        const auto* door = o.getComponent<AutomaticDoor>();
        if (!door || !(door->m_locked || door->m_jamned || door->m_needPower))
            return;
        Gate gate{door, openersOf(scene, *door), "m_needPower", "without power", "powers"};
        // The gate starts out worded for missing power. A jam overrides that, and a lock does so
        // when there is no jam, so a door both jammed and locked reads "jammed".
        if (door->m_jamned)
            std::tie(gate.field, gate.state, gate.verb) =
                std::tuple("m_jamned", "jammed", "forces");
        else if (door->m_locked)
            std::tie(gate.field, gate.state, gate.verb) =
                std::tuple("m_keyId", "locked", "unlocks");
        gates.push_back(std::move(gate));
    });
    return gates;
}

std::vector<const GameObject*> partsOf(const GameObject& door) {
    std::vector<const GameObject*> parts{&door};
    // The list grows while it is walked, which takes in the deeper levels; an index stays valid
    // when push_back moves the storage.
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (const auto& child : parts[i]->children())
            parts.push_back(child.get());
    return parts;
}

}  // namespace sf::app
