#pragma once
// A shipped level as the game loads it, with the host's input and UI, stepped at 60
// frames a second: for tests of what a player's hands and eyes meet on screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_components.h"
#include "app/host_setup.h"
#include "host/core/host_engine.h"
#include "platform/game_object.h"
#include "platform/ui_components.h"

namespace sf::test {

struct ShippedLevel {
    explicit ShippedLevel(const std::string& scene, int joystick = 0) {
        host::EngineOptions options;
        options.dataDir = STILLFRAME_DATA_DIR;
        options.consoleToStderr = false;
        engine = std::make_unique<host::HostEngine>(options);
        setup = std::make_unique<app::HostSetup>(*engine, app::HostOptions{});
        app::registerGameComponents(engine->registry());
        engine->prefs().setInt("Joystick", joystick);
        std::string error;
        loaded = engine->loadFirstScene(scene, error);
        EXPECT_TRUE(loaded) << error;
    }
    ~ShippedLevel() { engine->quit(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine->step(1.0f / 60);
    }
    GameObject* object(const std::string& path) { return engine->scene().findPath(path); }
    Rect rectOf(const std::string& path) {
        GameObject* o = object(path);
        UiRect* rect = o ? o->getComponent<UiRect>() : nullptr;
        return rect ? rect->screenRect() : Rect{};
    }

    std::unique_ptr<host::HostEngine> engine;
    std::unique_ptr<app::HostSetup> setup;
    bool loaded = false;
};

}  // namespace sf::test
