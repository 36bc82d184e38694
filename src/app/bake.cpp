#include "app/bake.h"

#include <ostream>

#include "app/game_components.h"
#include "app/host_setup.h"
#include "host/navigation/navigation_service.h"
#include "host/scene/scene_library.h"

namespace sf::app {

namespace {

std::unique_ptr<host::HostEngine> quietEngine(const std::filesystem::path& dataDir) {
    host::EngineOptions options;
    options.dataDir = dataDir;
    options.consoleToStderr = false;
    return std::make_unique<host::HostEngine>(std::move(options));
}

}  // namespace

int bakeScenes(const std::filesystem::path& dataDir, std::vector<std::string> scenes,
               std::ostream& out, std::ostream& err) {
    if (scenes.empty()) {
        auto engine = quietEngine(dataDir);
        scenes = host::SceneLibrary(*engine, engine->registry(), engine->data()).sceneNames();
    }
    int status = 0;
    for (const std::string& name : scenes) {
        // Each scene in an engine of its own, loaded as the game loads it, so that the
        // mesh is made from the very geometry a load will find.
        auto engine = quietEngine(dataDir);
        HostSetup setup(*engine, HostOptions{});
        registerGameComponents(engine->registry());
        std::string error;
        if (!engine->loadFirstScene(name, error)) {
            err << "stillframe: " << error << '\n';
            const int code = engine->scenes().sceneExists(name) ? 1 : 2;
            status = std::max(status, code);
            continue;
        }
        const auto result = setup.navigationService().bake(engine->scene());
        (result.ok ? out : err) << (result.ok ? "" : "stillframe: ") << result.line << '\n';
        if (!result.ok)
            status = std::max(status, 1);
    }
    return status;
}

}  // namespace sf::app
