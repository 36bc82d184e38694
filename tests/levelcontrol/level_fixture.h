#pragma once
// A small level: a room, a player with its camera and breathing source, a level
// controller with its panels and labels on a canvas, a fade animation, an exit zone
// and two monsters. The same level is written under every level scene name, so that
// the controller's forest rules and the reloads after a death can be watched.

#include <string>
#include <vector>

#include "enemy/enemy.h"
#include "levelcontrol/game_controll.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "player/player_controller.h"
#include "support/engine_fixture.h"
#include "support/level_kit.h"

namespace sf::test {

class LevelFixture : public EngineFixture {
  protected:
    // An eighth of a second is exact in binary, so scaled waits end on known frames.
    static constexpr float kFrame = 0.125f;
    static constexpr float kFadeInLength = 1.5f;

    LevelFixture() {
        registrations_.push_back(registerPlayerComponents);
        registrations_.push_back(registerLevelControlComponents);
        registrations_.push_back([](ComponentRegistry& r) { r.add<Enemy>("Enemy"); });
    }

    // Extra fields of the level controller, further components on its object and
    // further objects, each as JSON text starting with a comma.
    std::string controllerFields;
    std::string levelComponents;
    std::string extraObjects;

    void writeLevels() {
        for (const char* name : {"ForestLevel", "Level1", "Level2", "Level3"})
            writeScene(name, levelJson());
        writeScene("Menu", R"({"objects": []})");
        writeScene("LoadingScene", R"({"objects": []})");
    }

    void loadLevel(const std::string& name) {
        writeLevels();
        load(name);
        if (!input().axisExists("Vertical"))
            input().registerAxis("Vertical");
    }

    Input& input() { return engine().input(); }
    Preferences& prefs() { return engine().prefs(); }
    std::string sceneName() { return engine().scenes().activeSceneName(); }
    double now() { return engine().time().time(); }
    GameControll& level() { return *object("Level")->getComponent<GameControll>(); }
    PlayerController& player() { return *object("Player")->getComponent<PlayerController>(); }
    Enemy& monster(int i) { return *object("Monster" + std::to_string(i))->getComponent<Enemy>(); }
    std::string text(const std::string& path) { return object(path)->getComponent<Text>()->text(); }
    bool shown(const std::string& path) { return object(path)->activeSelf(); }
    void step(int count = 1) { frames(count, kFrame); }
    // Frames until the game time has gone `seconds` past `from`.
    void stepUntil(double from, double seconds) {
        while (now() < from + seconds - 1e-9)
            step();
    }
    // The button goes down in the next frame and comes up after it.
    void press(const char* button) {
        input().pressButton(button);
        step();
        input().releaseButton(button);
    }
    // Puts the player in the middle of the exit zone.
    void walkIntoExit() {
        object("Player")->transform().setPosition({0, 1, 10});
        engine().physics().syncTransforms();
        step(2);
    }

  protected:
    std::string levelJson() const {
        kit::Json player = kit::piece("player");
        kit::setFields(player, "PlayerController",
                       {{"m_breathAS", "Breath"}, {"dyingSound", "dying"}});
        kit::Json controller = kit::piece("level_controller");
        kit::Json& level = controller.back();
        kit::setFields(level, "GameControll", kit::fieldList(controllerFields));
        kit::append(level, "components", kit::recordList(levelComponents));
        kit::SceneKit scene;
        scene.add(kit::piece("floor")).add(kit::piece("breath")).add(player);
        const Vec3 monsters[] = {{5, 1, 5}, {-5, 1, 5}};
        for (int i = 0; i < 2; ++i) {
            kit::Json monster = kit::piece("monster", "Monster" + std::to_string(i));
            monster["position"] = kit::vec(monsters[i]);
            scene.add(monster);
        }
        scene.add(kit::piece("exit"))
            .add(kit::json(R"({"name": "Crate", "position": [6, 1, 10],
                "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})"))
            .add(controller)
            .add(kit::recordList(extraObjects));
        return scene.text();
    }
};

}  // namespace sf::test
