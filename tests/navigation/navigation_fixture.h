#pragma once
// Scenes for navigation tests: a 20 x 20 floor whose top is at y = 0, optionally a wall
// 8 long, 1 thick and 2 high across the middle (x -4..4, z -0.5..0.5), and whatever
// objects the test adds.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/navigation.h"
#include "support/engine_fixture.h"

namespace sf::test {

inline constexpr const char* kFloor =
    R"({"name": "Floor", "position": [0, -0.5, 0],
        "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]})";
inline constexpr const char* kWall =
    R"({"name": "Wall", "position": [0, 1, 0],
        "components": [{"type": "BoxCollider", "size": [8, 2, 1]}]})";

// Horizontal distance from a point to the wall's footprint; 0 inside it.
inline float distanceToWall(Vec3 p) {
    const float dx = std::max(std::abs(p.x) - 4.0f, 0.0f);
    const float dz = std::max(std::abs(p.z) - 0.5f, 0.0f);
    return std::sqrt(dx * dx + dz * dz);
}

class NavigationFixture : public EngineFixture {
  protected:
    // Loads scene "Level" holding `objects` (a comma-separated list of object records).
    void loadLevel(const std::string& objects) {
        writeScene("Level", R"({"objects": [)" + objects + "]}");
        load("Level");
    }
    NavMeshAgent& agent(const std::string& path = "Walker") {
        auto* a = object(path)->getComponent<NavMeshAgent>();
        EXPECT_NE(a, nullptr) << path;
        return *a;
    }
    static std::string walker(Vec3 at, const std::string& fields = "") {
        return R"({"name": "Walker", "position": [)" + std::to_string(at.x) + ", " +
               std::to_string(at.y) + ", " + std::to_string(at.z) +
               R"(], "components": [{"type": "NavMeshAgent")" + fields + "}]}";
    }
    std::vector<std::string> navigationLines() const {
        std::vector<std::string> out;
        for (auto& line : eventsOf("console"))
            if (line.find("navigation: ") != std::string::npos)
                out.push_back(line);
        return out;
    }
};

}  // namespace sf::test
