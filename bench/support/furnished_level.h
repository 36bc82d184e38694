#pragma once
// A furnished level of the size the game's levels have: the 6 x 6 grid of 12-unit
// rooms, four props in every room (144), a resting crate in every room (36), a trigger
// zone in every room (36), the HUD and level controller of the demonstration level,
// a player that walks back and forth in a closed cell (so no monster ever sees it and
// the frame keeps its shape), and monsters with capsule colliders on a patrol route.
// `extraObjects` pads the scene with inert objects, to measure growth with scene size.

#include <fstream>
#include <sstream>
#include <string>

#include "hosted_level.h"
#include "room_grid.h"

namespace sf::bench {

inline std::string furniture(int rooms = kRooms) {
    std::string out;
    for (int room = 0; room < rooms * rooms; ++room) {
        const Vec3 c = roomCentre(room, rooms);
        const std::string r = std::to_string(room);
        for (int k = 0; k < 4; ++k) {
            const Vec3 at = c + Vec3{k % 2 ? 3.5f : -3.5f, 0.5f, k / 2 ? 3.5f : -3.5f};
            out += R"(, {"name": "Prop)" + r + "_" + std::to_string(k) +
                   R"(", "layer": "Props", "position": )" + vec(at) +
                   R"(, "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
                       {"type": "MeshRenderer", "shape": "box"}]})";
        }
        out += R"(, {"name": "Crate)" + r + R"(", "layer": "Props", "position": )" +
               vec(c + Vec3{-2, 0.4f, 0}) +
               R"(, "components": [{"type": "BoxCollider", "size": [0.8, 0.8, 0.8]},
                   {"type": "Rigidbody", "mass": 5}, {"type": "MeshRenderer", "shape": "box"}]})";
        out +=
            R"(, {"name": "Zone)" + r + R"(", "layer": "Triggers", "position": )" +
            vec(c + Vec3{0, 1, -4}) +
            R"(, "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}]})";
    }
    return out;
}

inline std::string padding(int count) {
    std::string out;
    if (count > 0) {
        out += R"(, {"name": "Padding", "children": [)";
        for (int i = 0; i < count; ++i)
            out += std::string(i ? ", " : "") + R"({"name": "Pad)" + std::to_string(i) + R"("})";
        out += "]}";
    }
    return out;
}

inline std::string readDataFile(const std::string& relativePath) {
    std::ifstream in(std::string(STILLFRAME_DATA_DIR) + "/" + relativePath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The demonstration level's player, HUD, panels and level controller, with the player
// moved into a closed cell in the last room.
inline std::string demonstrationCast(int rooms = kRooms) {
    const std::string scene = readDataFile("scenes/SpineDemo.json");
    // The cast is everything after the hall, which is the scene's first object.
    const auto start = scene.find(R"({"name": "Breath")");
    const auto end = scene.rfind(']');
    std::string cast = scene.substr(start, end - start);
    const Vec3 cell = roomCentre(rooms * rooms - 1, rooms) + Vec3{0, 0, 2};
    const std::string from = R"("position": [0, 1, 0])";
    cast.replace(cast.find(from), from.size(), R"("position": )" + vec(cell + Vec3{0, 1, 0}));
    cast += ", " + box("CellN", cell + Vec3{0, 1.5f, 1.5f}, {3.3f, 3, 0.3f}, "Walls");
    cast += ", " + box("CellS", cell + Vec3{0, 1.5f, -1.5f}, {3.3f, 3, 0.3f}, "Walls");
    cast += ", " + box("CellE", cell + Vec3{1.5f, 1.5f, 0}, {0.3f, 3, 3.3f}, "Walls");
    cast += ", " + box("CellW", cell + Vec3{-1.5f, 1.5f, 0}, {0.3f, 3, 3.3f}, "Walls");
    return cast;
}

// `rooms` rooms a side; the route and the monsters keep to the first rooms.
inline std::string furnishedLevelScene(int monsters, int extraObjects = 0, int rooms = kRooms) {
    const float half = halfLevel(rooms);
    return R"({"objects": [)" + box("Floor", {0, -0.5f, 0}, {2 * half, 1, 2 * half}, "Ground") +
           roomWalls("Walls", rooms) + furniture(rooms) + patrolRoute() +
           monsterObjects(monsters, true, 0.5f) + padding(extraObjects) + ", " +
           demonstrationCast(rooms) + "]}";
}

}  // namespace sf::bench
