#pragma once
// A walled room with a floor, a movable ceiling slab and a player with its camera,
// stamina bar, run arrow, breathing source and third-person model. Tests set the
// player's fields before loading and then drive the virtual axes and buttons.

#include <fstream>
#include <map>
#include <string>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "player/player_controller.h"
#include "support/engine_fixture.h"
#include "support/level_kit.h"

namespace sf::test {

class PlayerFixture : public EngineFixture {
  protected:
    static constexpr float kStep = 0.02f;

    PlayerFixture() {
        std::ofstream(dataDir_ / "layers.json")
            << R"(["Default", "IgnoreCasts", "Player", "Walls", "Props", "Ground"])";
        // One frame is one fixed step.
        options_.fixedDeltaTime = kStep;
        registrations_.push_back(registerPlayerComponents);
    }

    // Field values of the player as JSON text, by field name, over the kit player's.
    std::map<std::string, std::string> playerFields = {
        {"m_staminaBar", R"("UI/StaminaBar")"},
        {"m_runArrownImage", R"("UI/RunArrow")"},
        {"m_staminaConsumptionSpeed", "50"},
        {"m_staminaRecoverySpeed", "25"},
        {"mouseSensetivity", "100"},
        {"cameraAnimation", R"("Player/Camera")"},
        {"cameraIdleAnimName", R"("Idle")"},
        {"cameraMoveAnimName", R"("Move")"},
        {"obstacleLayers", R"(["Walls"])"},
        {"clampXaxis", "[-80, 80]"},
        {"m_breathAS", R"("Breath")"},
        {"m_TPS_Player", R"("Player/Model")"},
    };
    // The capsule's centre starts this high, so that its bottom is on the floor.
    float playerHeight = 2;

    void loadRoom(const std::string& sceneName = "Room") {
        kit::Json floor = kit::piece("floor");
        floor["layer"] = "Ground";
        kit::Json breath = kit::piece("breath");
        kit::setFields(breath, "AudioSource", {{"clip", "breath"}, {"volume", 0}});
        kit::Json player = kit::piece("player");
        player["layer"] = "Player";
        player["position"] = kit::vec({0, playerHeight / 2, -10});
        kit::setFields(player, "CharacterController", {{"height", playerHeight}, {"radius", 0.5}});
        kit::Json fields = {{"gameControll", nullptr}};
        for (auto& [name, value] : playerFields)
            fields[name] = kit::json(value);
        kit::setFields(player, "PlayerController", fields);
        kit::append(kit::child(player, "Camera"), "components",
                    kit::json(R"({"type": "Animation", "playAutomatically": false, "clips": [
                        {"name": "Idle", "length": 1, "wrap": "loop"},
                        {"name": "Move", "length": 1, "wrap": "loop"}]})"));
        kit::append(player, "children",
                    kit::json(R"({"name": "Model", "components": [{"type": "Animator"}]})"));
        kit::SceneKit scene;
        scene.add(floor).add(kit::json(R"([
            {"name": "WallNorth", "layer": "Walls", "position": [0, 2, 20],
             "components": [{"type": "BoxCollider", "size": [40, 4, 1]}]},
            {"name": "WallSouth", "layer": "Walls", "position": [0, 2, -20],
             "components": [{"type": "BoxCollider", "size": [40, 4, 1]}]},
            {"name": "WallEast", "layer": "Walls", "position": [20, 2, 0],
             "components": [{"type": "BoxCollider", "size": [1, 4, 40]}]},
            {"name": "WallWest", "layer": "Walls", "position": [-20, 2, 0],
             "components": [{"type": "BoxCollider", "size": [1, 4, 40]}]},
            {"name": "Slab", "layer": "Walls", "position": [10, 50, 10],
             "components": [{"type": "BoxCollider", "size": [4, 0.2, 4]}]},
            {"name": "UI", "components": [{"type": "Canvas"}], "children": [
                {"name": "StaminaBar", "components": [{"type": "UiRect"}, {"type": "Image"}]},
                {"name": "RunArrow", "components": [{"type": "UiRect"}, {"type": "Image"}]}]}])"));
        writeScene(sceneName, scene.add(breath).add(player).text());
        load(sceneName);
        for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
            if (!input().axisExists(axis))
                input().registerAxis(axis);
    }

    Input& input() { return engine().input(); }
    PlayerController& player() { return *object("Player")->getComponent<PlayerController>(); }
    CharacterController& body() { return *object("Player")->getComponent<CharacterController>(); }
    Transform& camera() { return object("Player/Camera")->transform(); }
    Image& staminaBar() { return *object("UI/StaminaBar")->getComponent<Image>(); }
    bool arrowShown() { return object("UI/RunArrow")->activeSelf(); }
    AudioSource& breath() { return *object("Breath")->getComponent<AudioSource>(); }
    Animator& model() { return *object("Player/Model")->getComponent<Animator>(); }

    void step(int count = 1) { frames(count, kStep); }
    void setAxis(const char* name, float value) { input().setAxis(name, value); }
    // The button goes down in the next frame and comes up after it.
    void press(const char* button) {
        input().pressButton(button);
        step();
        input().releaseButton(button);
    }
    // Puts the ceiling slab right above the player, its underside `height` over the floor.
    void slabOverPlayer(float height) {
        const Vec3 p = object("Player")->transform().position();
        object("Slab")->transform().setPosition({p.x, height + 0.1f, p.z});
        engine().physics().syncTransforms();
    }
};

}  // namespace sf::test
