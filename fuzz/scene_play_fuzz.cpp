// Scenes that load are played: a fresh headless game starts in the fuzzed scene and
// runs a few frames. A scene that loads must not crash the host once it plays (its
// objects wake, meshes bake, monsters look and walk, routines start).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/game_components.h"
#include "app/host_setup.h"
#include "fuzz_support.h"
#include "host/core/host_engine.h"
#include "host/core/scene_source.h"
#include "host/data/json_data.h"
#include "host/scene/scene_library.h"

namespace {
constexpr const char* kSceneName = "Fuzz";
constexpr int kFrames = 12;

// The fuzzed scene under its own name; templates and any scene it moves on to come
// from the data folder as in a real run.
class FuzzSource final : public sf::host::SceneSource {
  public:
    FuzzSource(sf::host::SceneLibrary& library, const sf::DataValue& scene)
        : library_(library), scene_(scene) {}
    bool exists(std::string_view name) const override {
        return name == kSceneName || library_.exists(name);
    }
    std::string refusal(std::string_view name) const override { return library_.refusal(name); }
    std::unique_ptr<sf::Scene> load(std::string_view name, std::string& error) override {
        if (name == kSceneName)
            return library_.build(scene_, "fuzz.json", kSceneName, error);
        return library_.load(name, error);
    }
    sf::GameObject* instantiate(sf::Scene& scene, const sf::TemplateRef& source,
                                sf::GameObject* parent,
                                const std::function<void(sf::GameObject&)>& place) override {
        return library_.instantiate(scene, source, parent, place);
    }

  private:
    sf::host::SceneLibrary& library_;
    const sf::DataValue& scene_;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto parsed = sf::host::parseJson(sf::fuzz::text(data, size), "fuzz.json", error);
    if (!parsed)
        return 0;
    // Cheap refusals first: only a scene that builds is worth a whole game.
    if (!sf::fuzz::library().build(*parsed, "fuzz.json", kSceneName, error))
        return 0;
    sf::host::EngineOptions options = sf::fuzz::quietOptions();
    sf::host::HostEngine engine(options);
    sf::app::HostSetup setup(engine, sf::app::HostOptions{});
    sf::app::registerGameComponents(engine.registry());
    FuzzSource source(setup.library(), *parsed);
    engine.setSceneSource(source);
    if (!engine.loadFirstScene(kSceneName, error))
        return 0;
    for (int frame = 0; frame < kFrames && engine.fatalError().empty() && !engine.quitRequested();
         ++frame)
        engine.step(1.0f / 60.0f);
    engine.quit();
    return 0;
}
