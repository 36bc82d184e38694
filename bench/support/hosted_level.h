#pragma once
// A headless engine with every host service over a temporary folder holding one scene,
// "Level". Members are declared in the order that tears the services down before the
// engine and the engine before its folder.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/host_setup.h"
#include "temp_data_dir.h"

namespace sf::bench {

struct HostedLevel {
    TempDataDir data;
    std::unique_ptr<host::HostEngine> engine;
    std::unique_ptr<app::HostSetup> host;
    // Why the level is not fit to measure; empty when it is.
    std::string error;

    // Writes the scene (and the layer table unless it is empty); the caller loads it,
    // so that it can register its types first.
    explicit HostedLevel(const std::string& sceneJson, const std::string& layersJson = "") {
        if (!layersJson.empty())
            data.write("layers.json", layersJson);
        data.write("scenes/Level.json", sceneJson);
        engine = data.engine();
        host = std::make_unique<app::HostSetup>(*engine, app::HostOptions{});
    }
    bool load() { return engine->loadFirstScene("Level", error); }
    // Marks the benchmark as failed when the level is not fit to measure.
    bool skip(benchmark::State& state) const {
        if (!error.empty())
            state.SkipWithError(error.c_str());
        return !error.empty();
    }
};

}  // namespace sf::bench
