#pragma once
// The scene checker's walk: whether the player can get from the start to an exit and
// reach every picture, pick-up and pill place on the way, judged on the level's
// navigation mesh.
//
// The mesh is cut from the geometry the monsters' is, but for the player's body, with
// doors open and pick-ups and pictures gone. Ground is "connected" when the mesh joins
// it to ground inside an exit zone (a GameEndTrigger, or a passage of the level
// script). Things on tables and shelves are tapped from the floor: a thing counts as
// reached when some connected ground lies within the probe's tap reach of it, with no
// wall between the player's eyes there and the thing. Then the walk starts again from
// the player's start with every locked, jammed or powerless sliding door shut, and
// opens each only once it reaches what opens that door (walk_doors.h): what it then
// still cannot reach is told with the doors that keep it out.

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
