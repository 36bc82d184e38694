#pragma once
// The level-sized scene the monster and navigation benchmarks share: an 80 x 80 floor
// under a 6 x 6 grid of 12-unit rooms whose walls have a door gap in the middle.

#include <sstream>
#include <string>

#include "platform/math.h"

namespace sf::bench {

inline constexpr int kRooms = 6;
inline constexpr float kRoomSize = 12;
inline constexpr float kHalfLevel = kRooms * kRoomSize / 2 + 4;

inline std::string vec(Vec3 v) {
    std::ostringstream o;
    o << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return o.str();
}

// A box collider object; on the default layer when `layer` is empty.
inline std::string box(const std::string& name, Vec3 at, Vec3 size, const std::string& layer = "") {
    const std::string onLayer = layer.empty() ? "" : R"(", "layer": ")" + layer;
    return R"({"name": ")" + name + onLayer + R"(", "position": )" + vec(at) +
           R"(, "components": [{"type": "BoxCollider", "size": )" + vec(size) + "}]}";
}

inline std::string floorBox() {
    return box("Floor", {0, -0.5f, 0}, {2 * kHalfLevel, 1, 2 * kHalfLevel});
}

// Half the side of the floor under a grid of `rooms` x `rooms` rooms.
inline float halfLevel(int rooms) {
    return rooms * kRoomSize / 2 + 4;
}

// Room i counts along x first, then along z, and wraps after the last room.
inline Vec3 roomCentre(int i, int rooms = kRooms) {
    const float start = -rooms * kRoomSize / 2 + kRoomSize / 2;
    return {start + (i % rooms) * kRoomSize, 0, start + (i / rooms % rooms) * kRoomSize};
}

// Every wall of the grid, each record led by a comma.
inline std::string roomWalls(const std::string& layer = "", int rooms = kRooms) {
    std::string out;
    const float start = -rooms * kRoomSize / 2;
    const float piece = (kRoomSize - 2) / 2;
    int n = 0;
    for (int i = 0; i <= rooms; ++i)
        for (int j = 0; j < rooms; ++j) {
            const float line = start + i * kRoomSize;
            const float from = start + j * kRoomSize;
            for (float offset : {piece / 2, kRoomSize - piece / 2}) {
                out += ", " + box("WallX" + std::to_string(n++), {from + offset, 1.5f, line},
                                  {piece, 3, 0.3f}, layer);
                out += ", " + box("WallZ" + std::to_string(n++), {line, 1.5f, from + offset},
                                  {0.3f, 3, piece}, layer);
            }
        }
    return out;
}

// The patrol route of twelve points, a quarter of the rooms apart, each record led by a
// comma.
inline std::string patrolRoute() {
    std::string out = R"(, {"name": "Route", "components": [{"type": "WayPoints"}], "children": [)";
    for (int i = 0; i < 12; ++i)
        out += std::string(i ? ", " : "") + R"({"name": "P)" + std::to_string(i) +
               R"(", "position": )" + vec(roomCentre(i * 3)) + "}";
    return out + "]}";
}

// Monsters one to a room until every room has one, each record led by a comma. Every
// monster sees 200 units wide, so each frame casts its sight ray, and looks for
// interaction points, so each frame also casts its sphere. With `colliders` each carries
// a capsule, as the game's monsters do.
inline std::string monsterObjects(int count, bool colliders, float offsetZ = 0) {
    const std::string capsule =
        colliders
            ? R"({"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2},)"
            : "";
    std::string out;
    for (int i = 0; i < count; ++i) {
        const std::string name = "Monster" + std::to_string(i);
        const Vec3 at = roomCentre(i) + Vec3{(i / 36) * 0.7f, 0, offsetZ};
        out += R"(, {"name": ")" + name + R"(", "tag": "Enemy", "layer": "Enemy", "position": )" +
               vec(at) + R"(, "components": [)" + capsule + R"(
                {"type": "NavMeshAgent", "stoppingDistance": 0.5},
                {"type": "Animator"},
                {"type": "AudioSource", "playOnAwake": false},
                {"type": "Enemy", "head": ")" +
               name + R"(/Head", "searchLayers": ["Player", "Walls"], "seeDistance": 200,
                 "enemyFOV": [0, 180], "lostTime": 4, "patrolTime": 2, "killDistance": 1,
                 "playerLookSpeed": 180, "m_useEnemyInteractPoints": true,
                 "m_radiusToFindInteractObjects": 3}],
               "children": [{"name": "Head", "position": [0, 1.6, 0]}]})";
    }
    return out;
}

}  // namespace sf::bench
