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

    // Field values of the player as JSON text, by field name.
    std::map<std::string, std::string> playerFields = {
        {"walkSpeed", "2"},
        {"runSpeed", "5"},
        {"crouchSpeed", "1"},
        {"m_staminaBar", R"("UI/StaminaBar")"},
        {"m_runArrownImage", R"("UI/RunArrow")"},
        {"m_staminaConsumptionSpeed", "50"},
        {"m_staminaRecoverySpeed", "25"},
        {"mouseSensetivity", "100"},
        {"cameraTransform", R"("Player/Camera")"},
        {"cameraAnimation", R"("Player/Camera")"},
        {"cameraIdleAnimName", R"("Idle")"},
        {"cameraMoveAnimName", R"("Move")"},
        {"normalHeight", "2"},
        {"crouchHeight", "1"},
        {"cameraNormalOffset", "0.8"},
        {"cameraCrouchOffset", "0.3"},
        {"obstacleLayers", R"(["Walls"])"},
        {"clampXaxis", "[-80, 80]"},
        {"m_breathAS", R"("Breath")"},
        {"m_TPS_Player", R"("Player/Model")"},
    };
    // The capsule's centre starts this high, so that its bottom is on the floor.
    float playerHeight = 2;

    void loadRoom(const std::string& sceneName = "Room") {
        std::string fields;
        for (auto& [name, value] : playerFields)
            fields += R"(, ")" + name + R"(": )" + value;
        const std::string half = std::to_string(playerHeight / 2);
        writeScene(sceneName, R"({"objects": [
            {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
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
                {"name": "RunArrow", "components": [{"type": "UiRect"}, {"type": "Image"}]}]},
            {"name": "Breath", "components": [
                {"type": "AudioSource", "clip": "breath", "loop": true, "volume": 0}]},
            {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, )" +
                                  half + R"(, -10],
             "components": [
                {"type": "CharacterController", "height": )" +
                                  std::to_string(playerHeight) + R"(, "radius": 0.5},
                {"type": "AudioSource", "playOnAwake": false},
                {"type": "PlayerController")" +
                                  fields + R"(}],
             "children": [
                {"name": "Camera", "position": [0, 0.8, 0], "components": [
                    {"type": "Animation", "playAutomatically": false, "clips": [
                        {"name": "Idle", "length": 1, "wrap": "loop"},
                        {"name": "Move", "length": 1, "wrap": "loop"}]}]},
                {"name": "Model", "components": [{"type": "Animator"}]}]}
        ]})");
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
