#pragma once
// The command line of `stillframe`. Parsing never exits; it returns what was asked or
// a one-line error for the caller to print.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sf::app {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool listComponents = false;
    // --components writes the Markdown page instead of plain text.
    bool markdown = false;
    bool checkScenes = false;
    // Seconds of game time between two position events of the player and the monsters.
    std::optional<double> trackEvery;

    bool headless = false;
    // Bake the navigation meshes of `bakeScenes` (every scene when empty) and exit.
    bool bake = false;
    std::vector<std::string> bakeScenes;
    std::string scene;
    // Every --scene given, in order: the scenes that --check-scenes checks (all when
    // empty).
    std::vector<std::string> scenes;
    std::string prefsFile;
    std::string scriptFile;
    std::string eventsFile;
    // Where a headless run leaves the map of its level, an SVG drawn at the end.
    std::string mapFile;
    std::string dataDir;
    std::string adsFile;
    // --platform ios: play an iOS device; android (the default) otherwise.
    bool iOS = false;
    std::optional<double> seconds;
    std::optional<std::int64_t> frames;
    float dt = 1.0f / 60.0f;
    // --dt was given: the window runs on it too instead of the measured frame time.
    bool fixedDt = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::string recordFile;
    std::string screenshotFile;
    std::uint64_t seed = 1;
    // The bot plays instead of a script: "finish" the run or "caught" (lose it).
    bool bot = false;
    std::string botPlan = "finish";
};

// How many frames a run lasts: --frames, --seconds, or a default (a bot's run ends
// when the bot is done; its limit only stops one that never gets there).
std::int64_t framesToRun(const CommandLine& cl);
// The game time a bot's run may take when neither --frames nor --seconds is given.
inline constexpr double kBotLimitSeconds = 3600.0;

// Returns "" and fills `out`, or the error message.
std::string parseCommandLine(const std::vector<std::string>& args, CommandLine& out);
// The whole --help text, exit codes included.
std::string usageText();

}  // namespace sf::app
