#pragma once
// A small level for monster tests: a 40 x 40 floor whose top is at y = 0 (on a layer
// the sight ray ignores), a level controller, a patrol route, monsters with their
// agent, animator and sound source, and the player. Monsters come before the player
// in scene order, so that on the first frame they see the player exactly where the
// scene put it. Each monster's head is one unit above its feet, at the height of the
// player's pivot, and looks along the monster's forward axis; its kill point is one
// unit in front of it at the same height.

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "enemy/enemy.h"
#include "enemy/enemy_components.h"
#include "levelcontrol/game_controll.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "player/player_controller.h"
#include "support/engine_fixture.h"

namespace sf::test {

inline std::string vec(Vec3 v) {
    std::ostringstream o;
    o << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return o.str();
}

struct MonsterSpec {
    std::string name = "Monster";
    Vec3 position;
    float yaw = 0;
    // Extra Enemy fields as JSON text starting with a comma; they override the defaults.
    std::string fields;
};

struct LevelSpec {
    std::vector<MonsterSpec> monsters = {MonsterSpec{}};
    Vec3 player{0, 1, 5};
    // The offset of the player's collider from its pivot.
    Vec3 playerCenter{};
    // No route object at all when false.
    bool route = true;
    std::vector<Vec3> routePoints = {{0, 0, -15}, {15, 0, -15}, {-15, 0, -15}};
    // Extra objects as JSON text, each starting with a comma.
    std::string extra;
};

class EnemyFixture : public EngineFixture {
  protected:
    // An eighth of a second is exact in binary, so timers end on known frames.
    static constexpr float kFrame = 0.125f;

    EnemyFixture() {
        std::ofstream(dataDir_ / "layers.json")
            << R"(["Default", "IgnoreCasts", "Player", "Enemy", "Interact", "Walls", "Props",
                  "Ground"])";
        registrations_.push_back(registerPlayerComponents);
        registrations_.push_back(registerLevelControlComponents);
        registrations_.push_back(registerEnemyComponents);
    }

    void loadLevel(const LevelSpec& spec, const std::string& sceneName = "Level") {
        writeScene(sceneName, levelJson(spec));
        load(sceneName);
    }

    static std::string wall(const std::string& layer, Vec3 at, Vec3 size) {
        return R"(, {"name": "Wall", "layer": ")" + layer + R"(", "position": )" + vec(at) +
               R"(, "components": [{"type": "BoxCollider", "size": )" + vec(size) + "}]}";
    }

    Enemy& monster(const std::string& name = "Monster") {
        return *object(name)->getComponent<Enemy>();
    }
    NavMeshAgent& agentOf(const std::string& name = "Monster") {
        return *object(name)->getComponent<NavMeshAgent>();
    }
    PlayerController& player() { return *object("Player")->getComponent<PlayerController>(); }
    GameObject& camera() { return *object("Player/Camera"); }
    double now() { return engine().time().time(); }
    void step(int count = 1) { frames(count, kFrame); }

    void placePlayer(Vec3 at) {
        player().transform().setPosition(at);
        engine().physics().syncTransforms();
    }
    // Sound events of one clip.
    std::size_t soundsOf(const std::string& clip) {
        std::size_t n = 0;
        for (auto& line : eventsOf("sound_played"))
            n += line.find("\"clip\":\"" + clip + "\"") != std::string::npos;
        return n;
    }
    static float horizontalDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

  private:
    static std::string monsterJson(const MonsterSpec& m) {
        const std::string& n = m.name;
        return R"(, {"name": ")" + n + R"(", "tag": "Enemy", "layer": "Enemy", "position": )" +
               vec(m.position) + R"(, "rotation": [0, )" + std::to_string(m.yaw) +
               R"(, 0], "components": [
                {"type": "NavMeshAgent", "stoppingDistance": 0.5},
                {"type": "Animator"},
                {"type": "AudioSource", "playOnAwake": false},
                {"type": "Enemy", "head": ")" +
               n + R"(/Head", "searchLayers": ["Player", "Walls"], "seeDistance": 10,
                 "enemyFOV": [0, 60], "lostTime": 4, "patrolTime": 6, "walkSpeed": 1,
                 "killDistance": 0.1, "playerKillPos": ")" +
               n + R"(/KillPos", "playerLookSpeed": 180, "catchSound": "catch",
                 "killSound": "kill", "m_enemyHeadCamera": ")" +
               n + R"(/Head/Camera")" + m.fields + R"(}],
               "children": [
                {"name": "Head", "position": [0, 1, 0],
                 "children": [{"name": "Camera", "active": false}]},
                {"name": "KillPos", "position": [0, 1, 1]}]})";
    }

    static std::string levelJson(const LevelSpec& spec) {
        std::string out = R"({"objects": [
            {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
            {"name": "Level", "components": [{"type": "GameControll"}]})";
        if (spec.route) {
            out += R"(, {"name": "Route", "components": [
                {"type": "WayPoints", "m_sphereDrawRadius": 0.3, "m_color": "#ff000080"}],
                "children": [)";
            for (std::size_t i = 0; i < spec.routePoints.size(); ++i)
                out += std::string(i ? ", " : "") + R"({"name": "P)" + std::to_string(i) +
                       R"(", "position": )" + vec(spec.routePoints[i]) + "}";
            out += "]}";
        }
        for (const MonsterSpec& m : spec.monsters)
            out += monsterJson(m);
        out += spec.extra;
        out += R"(, {"name": "Player", "tag": "Player", "layer": "Player", "position": )" +
               vec(spec.player) + R"(, "components": [
                {"type": "CharacterController", "height": 2, "radius": 0.4, "center": )" +
               vec(spec.playerCenter) + R"(},
                {"type": "AudioSource", "playOnAwake": false},
                {"type": "PlayerController", "gameControll": "Level", "walkSpeed": 2,
                 "runSpeed": 4, "crouchSpeed": 1, "normalHeight": 2, "crouchHeight": 1,
                 "cameraNormalOffset": 0.8, "cameraCrouchOffset": 0.3,
                 "cameraTransform": "Player/Camera"}],
               "children": [{"name": "Camera", "position": [0, 0.8, 0]}]}
        ]})";
        return out;
    }
};

}  // namespace sf::test
