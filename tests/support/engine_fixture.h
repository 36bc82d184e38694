#pragma once
// A headless engine over a temporary data folder, with scenes written inline by the
// test, and a recorder component that logs its hooks into one shared list.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/host_setup.h"
#include "host/core/host_engine.h"
#include "platform/fields.h"

namespace sf::test {

class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture();
    ~EngineFixture() override;

    // Writes data/scenes/NAME.json (or templates/NAME.json).
    void writeScene(const std::string& name, const std::string& json);
    void writeTemplate(const std::string& name, const std::string& json);
    // Creates the engine (once) with every host service and the test's registered types.
    host::HostEngine& engine();
    // The engine's scene files and templates.
    host::SceneLibrary& library();
    // Loads a scene, failing the test with the loader's message.
    void load(const std::string& name);
    std::string loadError(const std::string& name);
    void frames(int count, float dt = 1.0f / 60.0f);
    GameObject* object(const std::string& path) { return engine().scene().findPath(path); }
    // Event lines whose "event" is `kind`.
    std::vector<std::string> eventsOf(const std::string& kind) const;

    std::filesystem::path dataDir_;
    host::EngineOptions options_;
    app::HostOptions hostOptions_;
    std::vector<std::function<void(ComponentRegistry&)>> registrations_;
    std::unique_ptr<host::HostEngine> engine_;
    std::unique_ptr<app::HostSetup> host_;
};

}  // namespace sf::test
