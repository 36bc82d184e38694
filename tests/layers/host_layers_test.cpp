// The host is built in layers, each resting only on the ones below it: the data folder,
// the preference store, the object model and frame (core), the scene files (scene), the
// services, and at the top the program that sets a host up (app). A lower layer that
// includes a higher one would bring back the loops that kept them from being built or
// tested apart, so every such include fails here with its file and line.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "layers/include_scan.h"

namespace sf::test {
namespace {

// Folders of one layer may include each other.
const std::map<std::string, int>& hostLayers() {
    static const std::map<std::string, int> layers = {
        {"data", 0},   {"prefs", 1},      {"core", 2},    {"scene", 3},
        {"ads", 4},    {"animation", 4},  {"audio", 4},   {"gl", 4},
        {"input", 4},  {"navigation", 4}, {"physics", 4}, {"render", 4},
        {"system", 4}, {"ui", 4},         {"window", 4},  {"app", 5},
    };
    return layers;
}

// The layer of a quoted include's folder ("host/core/..." is core, "app/..." is app);
// -1 for anything else, which these rules leave alone.
int layerOfTarget(const std::string& target) {
    if (target.front() != '"')
        return -1;
    std::string name = target.substr(1, target.size() - 2);
    if (name.starts_with("host/"))
        name = name.substr(5);
    else if (!name.starts_with("app/"))
        return -1;
    const auto it = hostLayers().find(name.substr(0, name.find('/')));
    return it == hostLayers().end() ? -1 : it->second;
}

// Returns "" when code of host folder `folder` may include `target`, else why not.
std::string layerRefusal(const std::string& folder, const std::string& target) {
    const auto own = hostLayers().find(folder);
    if (own == hostLayers().end())
        return "host/" + folder + " is in no layer; give it one in this test";
    return layerOfTarget(target) > own->second ? "a header of a higher layer" : "";
}

TEST(HostLayers, RefusesIncludesOfHigherLayers) {
    struct Case {
        const char* folder;
        const char* target;
        bool allowed;
    };
    const Case cases[] = {
        {"core", "\"host/data/game_data.h\"", true},
        {"core", "\"host/core/life_cycle.h\"", true},
        {"core", "\"platform/scene.h\"", true},
        {"core", "<vector>", true},
        {"core", "\"host/scene/scene_library.h\"", false},
        {"core", "\"host/audio/audio_service.h\"", false},
        {"data", "\"host/prefs/preference_store.h\"", false},
        {"scene", "\"host/core/host_engine.h\"", true},
        {"ui", "\"host/input/input_service.h\"", true},
        {"render", "\"app/host_setup.h\"", false},
        {"levels", "\"host/data/game_data.h\"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(layerRefusal(c.folder, c.target).empty(), c.allowed)
            << "host/" << c.folder << " including " << c.target;
}

TEST(HostLayers, EveryHostFolderIncludesOnlyItsOwnLayerAndThoseBelow) {
    const std::filesystem::path host = std::filesystem::path(STILLFRAME_SOURCE_DIR) / "host";
    int scanned = 0;
    for (const auto& entry : std::filesystem::directory_iterator(host)) {
        if (!entry.is_directory())
            continue;
        const std::string folder = entry.path().filename().string();
        scanned += forEachInclude(entry.path(), [&](const std::filesystem::path& file, int line,
                                                    const std::string& target) {
            EXPECT_EQ(layerRefusal(folder, target), "")
                << file.string() << ":" << line << ": includes " << target;
        });
    }
    EXPECT_GT(scanned, 0) << "no includes found under " << host;
}

}  // namespace
}  // namespace sf::test
