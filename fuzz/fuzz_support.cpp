#include "fuzz_support.h"

#include "app/game_components.h"
#include "app/host_setup.h"

namespace sf::fuzz {

host::EngineOptions quietOptions() {
    host::EngineOptions options;
    options.dataDir = STILLFRAME_DATA_DIR;
    options.consoleToStderr = false;
    return options;
}

namespace {

struct Host {
    Host() : engine(quietOptions()), services(engine, app::HostOptions{}) {
        app::registerGameComponents(engine.registry());
    }
    host::HostEngine engine;
    app::HostSetup services;
};

// Kept, and reachable, for the life of the process: the fuzzer exits without tearing
// anything down.
Host& host() {
    static Host* host = new Host();
    return *host;
}
}  // namespace

host::HostEngine& engine() {
    return host().engine;
}

host::SceneLibrary& library() {
    return host().services.library();
}

}  // namespace sf::fuzz
