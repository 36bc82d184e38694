#pragma once
// The scene checker's walk: whether the player can get from the start to an exit and
// reach every picture and pick-up on the way, judged on the level's navigation mesh.
//
// The mesh is cut from the geometry the monsters' is, but for the player's body, with
// doors open (the player opens them, with the key when one is needed) and pick-ups
// and pictures gone. Ground is "connected" when the mesh joins it to
// ground inside an exit zone (a GameEndTrigger, or a passage of the level script).
// Things on tables and shelves are tapped from the floor: a picture or pick-up counts
// as reached when some connected ground lies within the probe's tap reach of it, with
// no wall between the player's eyes there and the thing. Walking from the start, a
// locked door stays shut until one of its keys can be tapped, so that a key lying
// only beyond the doors it opens is found.

#include <string>
#include <vector>

namespace sf {
class GameObject;
class Scene;
}  // namespace sf

namespace sf::app {

struct WalkFinding {
    const GameObject* object;
    std::string field;
    std::string message;
};

std::vector<WalkFinding> walkFindings(const Scene& scene);

}  // namespace sf::app
