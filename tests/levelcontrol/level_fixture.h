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
        return R"({"objects": [
            {"name": "Floor", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
            {"name": "Breath", "components": [{"type": "AudioSource", "loop": true}]},
            {"name": "Player", "tag": "Player", "position": [0, 1, 0],
             "components": [
                {"type": "CharacterController", "height": 2, "radius": 0.4},
                {"type": "AudioSource", "playOnAwake": false},
                {"type": "PlayerController", "walkSpeed": 2, "runSpeed": 5, "crouchSpeed": 1,
                 "normalHeight": 2, "crouchHeight": 1, "cameraNormalOffset": 0.8,
                 "cameraCrouchOffset": 0.3, "cameraTransform": "Player/Camera",
                 "m_breathAS": "Breath", "dyingSound": "dying", "gameControll": "Level"}],
             "children": [{"name": "Camera", "position": [0, 0.8, 0]}]},
            {"name": "Monster0", "tag": "Enemy", "position": [5, 1, 5],
             "components": [{"type": "Enemy", "m_enemyHeadCamera": "Monster0/Head"}],
             "children": [{"name": "Head", "active": false}]},
            {"name": "Monster1", "tag": "Enemy", "position": [-5, 1, 5],
             "components": [{"type": "Enemy", "m_enemyHeadCamera": "Monster1/Head"}],
             "children": [{"name": "Head", "active": false}]},
            {"name": "Exit", "position": [0, 1, 10],
             "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                            {"type": "GameEndTrigger"}]},
            {"name": "Crate", "position": [6, 1, 10],
             "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]},
            {"name": "Intro", "children": [
                {"name": "Stage1", "active": false}, {"name": "Stage2", "active": false},
                {"name": "Stage3", "active": false}, {"name": "After", "active": false}]},
            {"name": "Props", "children": [
                {"name": "Rema1"}, {"name": "Rema2"}, {"name": "Rema3"}]},
            {"name": "Fade", "components": [{"type": "Animation", "playAutomatically": false,
                "clips": [{"name": "FadeIn", "length": 1.5}, {"name": "FadeOut", "length": 1}]}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "HUD", "children": [
                    {"name": "Health", "components": [{"type": "Text"}]},
                    {"name": "Pictures", "components": [{"type": "Text"}]},
                    {"name": "Pills", "components": [{"type": "Text"}]},
                    {"name": "Tip", "components": [{"type": "Text", "text": "level data"}]}]},
                {"name": "Pause", "children": [
                    {"name": "Volume", "components": [{"type": "Slider", "value": 0.3}]},
                    {"name": "Sensitivity", "components": [
                        {"type": "Slider", "maxValue": 10, "value": 1}]}]},
                {"name": "EyesView", "active": false},
                {"name": "Win", "active": false},
                {"name": "Death", "active": false, "children": [
                    {"name": "Health", "components": [{"type": "Text"}]}]},
                {"name": "Continue", "active": false},
                {"name": "RunOver", "active": false},
                {"name": "Controls"},
                {"name": "Store"}]},
            {"name": "Level", "components": [{"type": "GameControll",
                "m_loadingSceneName": "LoadingScene", "m_mainMenuSceneName": "Menu",
                "m_eyesPillsCountText": "Canvas/HUD/Pills",
                "fadeScreen": "Fade", "fadeInAnimName": "FadeIn", "fadeOutAnimName": "FadeOut",
                "enemyEyesControllPanel": "Canvas/EyesView", "gameControllPanel": "Canvas/HUD",
                "pausePanel": "Canvas/Pause", "gameWinPanel": "Canvas/Win",
                "volumeSlider": "Canvas/Pause/Volume",
                "sensitivitySlider": "Canvas/Pause/Sensitivity",
                "m_TipText": "Canvas/HUD/Tip", "m_TipShowTime": 3,
                "m_currentPapersCountText": "Canvas/HUD/Pictures", "m_needPicturesCount": 2,
                "DoYouWannaContinue": "Canvas/Continue", "ControlPanel": "Canvas/Controls",
                "StorePanel": "Canvas/Store", "YouSpawnNoSave": "Canvas/RunOver",
                "DeathPanel": "Canvas/Death",
                "resim1": "Intro/Stage1", "resim2": "Intro/Stage2", "resim3": "Intro/Stage3",
                "patlamaSonrasi": "Intro/After",
                "rema1": "Props/Rema1", "rema2": "Props/Rema2", "rema3": "Props/Rema3",
                "HealthText": "Canvas/HUD/Health", "DeathPanelHealth": "Canvas/Death/Health")" +
               controllerFields + "}" + levelComponents + "]}" + extraObjects + "]}";
    }
};

}  // namespace sf::test
