#pragma once
// What every fuzz target shares: one engine with the whole game registered, built once
// per process so that each input costs only its own parse and checks.

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/core/host_engine.h"
#include "host/scene/scene_library.h"

namespace sf::fuzz {

// The shipped data folder, with the console kept off the fuzzer's output.
host::EngineOptions quietOptions();
host::HostEngine& engine();
host::SceneLibrary& library();

inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace sf::fuzz
