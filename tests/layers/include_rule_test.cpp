// The game reaches the host only through platform/: a game folder (or platform/ itself)
// that includes a host/ header or a library header breaks the seam the window and the
// headless runs share, so every such include fails here with its file and line.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "layers/include_scan.h"

namespace sf::test {
namespace {

std::vector<std::string> gameFolders() {
    std::vector<std::string> folders;
    std::stringstream list(STILLFRAME_GAME_DIRS);
    for (std::string folder; std::getline(list, folder, ',');)
        folders.push_back(folder);
    return folders;
}

// The standard library's C++ headers have neither a folder nor an extension, which
// every library header we could reach (<nlohmann/json.hpp>, <SDL.h>, <btBulletCollisionCommon.h>)
// has.
bool standardHeader(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('.') == std::string::npos;
}

// Returns "" when `folder`'s code may include `target` (written with its brackets or
// quotes), else why not.
std::string includeRefusal(const std::string& folder, const std::string& target,
                           const std::vector<std::string>& gameFolders) {
    const std::string name = target.substr(1, target.size() - 2);
    if (target.front() == '<')
        return standardHeader(name) ? "" : "a library header";
    std::vector<std::string> allowed = {"platform"};
    if (folder != "platform")
        allowed.insert(allowed.end(), gameFolders.begin(), gameFolders.end());
    for (const std::string& root : allowed)
        if (name.starts_with(root + "/"))
            return "";
    return "outside " + std::string(folder == "platform" ? "platform/" : "platform/ and the game");
}

TEST(IncludeRule, RefusesHostAndLibraryHeaders) {
    const std::vector<std::string> game = {"player", "enemy"};
    struct Case {
        const char* folder;
        const char* target;
        bool allowed;
    };
    const Case cases[] = {
        {"player", "<vector>", true},
        {"player", "\"platform/engine.h\"", true},
        {"player", "\"enemy/enemy.h\"", true},
        {"player", "\"host/core/host_engine.h\"", false},
        {"player", "\"app/runner.h\"", false},
        {"player", "\"../host/core/host_engine.h\"", false},
        {"player", "<nlohmann/json.hpp>", false},
        {"player", "<SDL.h>", false},
        {"player", "<btBulletDynamicsCommon.h>", false},
        {"platform", "\"platform/math.h\"", true},
        {"platform", "\"player/player_controller.h\"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(includeRefusal(c.folder, c.target, game).empty(), c.allowed)
            << c.folder << " including " << c.target;
}

TEST(IncludeRule, GameAndPlatformIncludeOnlyPlatformGameAndStandardHeaders) {
    const std::filesystem::path src = STILLFRAME_SOURCE_DIR;
    const std::vector<std::string> game = gameFolders();
    std::vector<std::string> folders = game;
    folders.push_back("platform");
    int scanned = 0;
    for (const std::string& folder : folders)
        scanned += forEachInclude(src / folder, [&](const std::filesystem::path& file, int line,
                                                    const std::string& target) {
            EXPECT_EQ(includeRefusal(folder, target, game), "")
                << file.string() << ":" << line << ": includes " << target;
        });
    EXPECT_GT(scanned, 0) << "no includes found under " << src;
}

}  // namespace
}  // namespace sf::test
