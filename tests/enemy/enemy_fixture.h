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
#include "support/level_kit.h"

namespace sf::test {

struct MonsterSpec {
    std::string name = "Monster";
    Vec3 position;
    float yaw = 0;
    // Extra Enemy fields as JSON text starting with a comma; they override the defaults.
    std::string fields;
    // A capsule body like the shipped monsters' (radius 0.4, two units tall, standing on
    // the feet); without it nothing of the monster is solid.
    bool body = false;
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
        return R"(, {"name": "Wall", "layer": ")" + layer + R"(", "position": )" +
               kit::vec(at).dump() + R"(, "components": [{"type": "BoxCollider", "size": )" +
               kit::vec(size).dump() + "}]}";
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
    // The kit's monster, walking on its agent, seeing from its head and killing at a
    // point in front of it.
    static kit::Json monster(const MonsterSpec& m) {
        kit::Json monster = kit::piece("monster");
        monster["layer"] = "Enemy";
        monster["position"] = kit::vec(m.position);
        monster["rotation"] = {0, m.yaw, 0};
        kit::Json& components = monster["components"];
        const kit::Json body = kit::json(R"([{"type": "NavMeshAgent", "stoppingDistance": 0.5},
            {"type": "Animator"}, {"type": "AudioSource", "playOnAwake": false}])");
        components.insert(components.begin(), body.begin(), body.end());
        if (m.body)
            kit::append(monster, "components", kit::json(R"({"type": "CapsuleCollider",
                "center": [0, 1, 0], "radius": 0.4, "height": 2})"));
        kit::setFields(monster, "Enemy", kit::json(R"({"head": "Monster/Head",
            "searchLayers": ["Player", "Walls"], "seeDistance": 10, "enemyFOV": [0, 60],
            "lostTime": 4, "patrolTime": 6, "walkSpeed": 1, "killDistance": 0.1,
            "playerKillPos": "Monster/KillPos", "playerLookSpeed": 180, "catchSound": "catch",
            "killSound": "kill", "m_enemyHeadCamera": "Monster/Head/Camera"})"));
        kit::setFields(monster, "Enemy", kit::fieldList(m.fields));
        kit::Json& head = kit::child(monster, "Head");
        head.erase("active");
        head["position"] = {0, 1, 0};
        head["children"] = kit::json(R"([{"name": "Camera", "active": false}])");
        kit::append(monster, "children",
                    kit::json(R"({"name": "KillPos", "position": [0, 1, 1]})"));
        return kit::rename(monster, m.name);
    }

    static std::string levelJson(const LevelSpec& spec) {
        kit::SceneKit scene;
        kit::Json floor = kit::piece("floor");
        floor["layer"] = "Ground";
        scene.add(floor).add(
            kit::json(R"({"name": "Level", "components": [{"type": "GameControll"}]})"));
        if (spec.route) {
            kit::Json route = kit::piece("route");
            for (std::size_t i = 0; i < spec.routePoints.size(); ++i)
                kit::append(route, "children",
                            {{"name", "P" + std::to_string(i)},
                             {"position", kit::vec(spec.routePoints[i])}});
            scene.add(route);
        }
        for (const MonsterSpec& m : spec.monsters)
            scene.add(monster(m));
        scene.add(kit::recordList(spec.extra));
        kit::Json player = kit::piece("player");
        player["layer"] = "Player";
        player["position"] = kit::vec(spec.player);
        kit::setFields(player, "CharacterController", {{"center", kit::vec(spec.playerCenter)}});
        kit::setFields(player, "PlayerController", {{"runSpeed", 4}});
        return scene.add(player).text();
    }
};

}  // namespace sf::test
