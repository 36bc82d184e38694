#pragma once
// The sliding doors that a level starts with shut for the player, and what opens each,
// as the game opens them: a locked door (not jammed) when its key is dropped on it;
// any door when a designer event of something the player uses calls its Unlock, which
// clears the lock and the jam; a door that is not locked when such an event calls its
// SetPower. The player uses a thing by tapping it (an InteractObject, with the item it
// takes in hand) or by walking into it (a TriggerEvents zone); InteractCall relays are
// followed.

#include <string>
#include <vector>

namespace sf {
class AutomaticDoor;
class GameObject;
class Scene;
}  // namespace sf

namespace sf::app {

struct Opener {
    // Tapped, or the item dropped on it; or walked into when `enter`.
    const GameObject* at;
    bool enter = false;
    // The item id it takes, or InteractObject::kNoItemNeeded.
    int item;
    // Every object that carries the item.
    std::vector<const GameObject*> items;
    // How a finding names it: "its key 5 (Hall/Key)", "the switch Hall/Breaker" ...
    std::string text;
};

struct Gate {
    const AutomaticDoor* door;
    // Openers whose item no object of the level carries are left out: none could open it.
    std::vector<Opener> openers;
    // The field that keeps it shut, and the words for it: m_jamned ("jammed",
    // "forces"), m_keyId ("locked", "unlocks") or m_needPower ("without power",
    // "powers").
    std::string field, state, verb;
};

std::vector<Gate> shutDoors(const Scene& scene);

// The door's object and everything below it.
std::vector<const GameObject*> partsOf(const GameObject& door);

}  // namespace sf::app
