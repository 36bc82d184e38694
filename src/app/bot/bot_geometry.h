#pragma once
// Measures and look-ups the bot's level play shares between its files.

#include <cmath>
#include <vector>

#include "enemy/enemy.h"
#include "interaction/inventory.h"
#include "interaction/slot.h"
#include "levelcontrol/game_controll.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "player/player_controller.h"

namespace sf::app::bot {

inline constexpr float kReach = 1.4f;        // how close the bot stands to what it taps
inline constexpr double kBlockedFor = 12.0;  // seconds a target that could not be reached is left

// Distance along the floor, height left out.
inline float flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

inline float yawTo(Vec3 from, Vec3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * mathf::kRadToDeg;
}

inline float wrap180(float a) {
    while (a > 180)
        a -= 360;
    while (a < -180)
        a += 360;
    return a;
}

inline float pathLength(const std::vector<Vec3>& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += (path[i] - path[i - 1]).length();
    return length;
}

inline PlayerController* thePlayer(Scene& scene) {
    return scene.findObjectOfType<PlayerController>();
}

// Some monster that has seen the player is within `reach` metres of `at`.
inline bool chasedWithin(Scene& scene, Vec3 at, float reach) {
    bool chased = false;
    for (Enemy* e : scene.findObjectsOfType<Enemy>())
        chased = chased || (e->seePlayer && flat(e->transform().position(), at) < reach);
    return chased;
}

}  // namespace sf::app::bot
