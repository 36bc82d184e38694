/*
 * Runs an engine over a throwaway data folder. The constructor prepares the folder and the
 * options, while the engine is made by the first call of engine(), which library(), load(),
 * loadError() and frames() go through. A test therefore has to set options_, hostOptions_ and
 * registrations_ before the first of these calls. The destructor stops the engine and then deletes
 * the folder.
 */
#include "support/engine_fixture.h"

#include <fstream>

#include "host/scene/scene_library.h"
#include "support/asset_stubs.h"

namespace sf::test {

EngineFixture::EngineFixture() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/stillframe-test-XXXXXX";
    dataDir_ = mkdtemp(pattern);
    std::filesystem::create_directories(dataDir_ / "scenes" / "templates");
    // The game's own controls, so that keys act as they do in the game.
    std::filesystem::create_directories(dataDir_ / "settings");
    std::filesystem::copy_file(
        std::filesystem::path(STILLFRAME_DATA_DIR) / "settings" / "controls.json",
        dataDir_ / "settings" / "controls.json");
    options_.dataDir = dataDir_;
    options_.consoleToStderr = false;
    writeAssetStubs(dataDir_);
}

EngineFixture::~EngineFixture() {
    if (engine_)
        engine_->quit();
    // The host setup was built on *engine_, so it has to go before the engine does.
    host_.reset();
    engine_.reset();
    std::error_code ec;
    // With an error_code, a failed delete is not thrown out of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
}

void EngineFixture::writeScene(const std::string& name, const std::string& json) {
    std::ofstream(dataDir_ / "scenes" / (name + ".json")) << json;
}

void EngineFixture::writeTemplate(const std::string& name, const std::string& json) {
    std::ofstream(dataDir_ / "scenes" / "templates" / (name + ".json")) << json;
}

host::HostEngine& EngineFixture::engine() {
    if (!engine_) {
        // options_ is moved from here, so changing it afterwards has no effect.
        engine_ = std::make_unique<host::HostEngine>(std::move(options_));
        engine_->events().setKeepLines(true);
        host_ = std::make_unique<app::HostSetup>(*engine_, hostOptions_);
        for (auto& r : registrations_)
            r(engine_->registry());
    }
    return *engine_;
}

host::SceneLibrary& EngineFixture::library() {
    engine();
    return host_->library();
}

void EngineFixture::load(const std::string& name) {
    std::string error;
    ASSERT_TRUE(engine().loadFirstScene(name, error)) << error;
}

std::string EngineFixture::loadError(const std::string& name) {
    std::string error;
    EXPECT_FALSE(engine().loadFirstScene(name, error));
    return error;
}

void EngineFixture::frames(int count, float dt) {
    for (int i = 0; i < count; ++i)
        engine().step(dt);
}

// A const method cannot create the engine, so this one needs an earlier call that did.
std::vector<std::string> EngineFixture::eventsOf(const std::string& kind) const {
    std::vector<std::string> out;
    const std::string needle = "\"event\":\"" + kind + "\"";
    for (auto& l : engine_->events().lines())
        if (l.find(needle) != std::string::npos)
            out.push_back(l);
    return out;
}

}  // namespace sf::test
