/*
 * Takes the program from its arguments to an exit code. play() answers the modes that need no game
 * first, then builds the engine, window, services and script in that order. Frames are then driven
 * by a WindowGame or, headless, by play()'s own loop, and both ways end with engine.quit() before
 * the output is checked. run() wraps play() to hold back its messages and escape them before they
 * are printed.
 */
#include "app/runner.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include "app/bake.h"
#include "app/bot/bot.h"
#include "app/command_line.h"
#include "app/component_list.h"
#include "app/data_folder.h"
#include "app/exit_codes.h"
#include "app/game_components.h"
#include "app/host_setup.h"
#include "app/level_map.h"
#include "app/monster_watch.h"
#include "app/scene_check.h"
#include "app/script.h"
#include "app/script_check.h"
#include "app/window_game.h"
#include "host/ads/host_advertising.h"
#include "host/ads/stand_in_presses.h"
#include "host/core/host_engine.h"
#include "platform/quote_text.h"

#ifndef STILLFRAME_VERSION
// Used when the build does not define a version.
#define STILLFRAME_VERSION "unknown"
#endif

namespace sf::app {

namespace {
// Lost events would pass for a quiet run, so a stream that failed ends the run.
bool eventsLost(std::ostream* events, const CommandLine& cl, std::ostream& err) {
    if (!events)
        return false;
    // The system's reason is known only when this flush is what failed.
    const bool failedBefore = !*events;
    // Cleared because a call that succeeds need not reset errno, and a stale value would name the
    // wrong reason.
    errno = 0;
    if (!failedBefore && events->flush())
        return false;
    const int error = errno;
    err << "stillframe: " << (cl.eventsFile == "-" ? "standard output" : cl.eventsFile)
        << ": cannot write the events file";
    if (!failedBefore && error != 0)
        err << " (" << std::strerror(error) << ")";
    err << '\n';
    return true;
}

// What a run leaves behind, its events and its saved preferences, failed to reach the
// disk: reported, since the run would otherwise pass for a clean one.
bool outputLost(std::ostream* events, const CommandLine& cl, const host::HostEngine& engine,
                std::ostream& err) {
    // The events are checked first, and only the first loss is reported. Both callers come here
    // after engine.quit(), so whatever quitting writes is covered too.
    if (eventsLost(events, cl, err))
        return true;
    if (!engine.prefsSaved()) {
        err << "stillframe: " << cl.prefsFile << ": the preferences could not be saved\n";
        return true;
    }
    return false;
}

bool writeMap(const std::string& path, const std::string& svg, std::ostream& err) {
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The flush belongs to the test: a write may only fill the buffer, and a full disk would show
    // up after success had been returned.
    if (file && file.write(svg.data(), static_cast<std::streamsize>(svg.size())) && file.flush())
        return true;
    const int error = errno;
    err << "stillframe: " << path << ": cannot write the map";
    if (error != 0)
        err << " (" << std::strerror(error) << ")";
    err << '\n';
    return false;
}
}  // namespace

namespace {
// Returns at the first problem, so the order of the steps is their precedence: a bad command line
// beats help, and help beats version. Locals are destroyed in reverse order, so whatever an object
// below refers to must be declared before it.
int play(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CommandLine cl;
    if (auto e = parseCommandLine(args, cl); !e.empty()) {
        err << "stillframe: " << e << '\n';
        return kExitBadInput;
    }
    if (cl.help) {
        out << usageText();
        return kExitFinished;
    }
    if (cl.version) {
        out << "stillframe " << STILLFRAME_VERSION << '\n';
        return kExitFinished;
    }

    const std::filesystem::path dataDir =
        cl.dataDir.empty() ? defaultDataFolder() : std::filesystem::path(cl.dataDir);
    if (cl.checkScenes)
        return checkScenes(dataDir, cl.scenes, out, err);
    if (!std::filesystem::is_directory(dataDir / "scenes")) {
        err << "stillframe: " << dataDir.string() << ": no scenes folder in the data folder\n";
        return kExitBadInput;
    }
    if (cl.bake)
        return bakeScenes(dataDir, cl.bakeScenes, out, err);
    // A directory would pass the existence test below, so it gets a message of its own.
    if (!cl.scriptFile.empty() && std::filesystem::is_directory(cl.scriptFile)) {
        err << "stillframe: " << cl.scriptFile << ": is a directory, not a script file\n";
        return kExitBadInput;
    }
    if (!cl.scriptFile.empty() && !std::filesystem::exists(cl.scriptFile)) {
        err << "stillframe: " << cl.scriptFile << ": script file not found\n";
        return kExitBadInput;
    }

    // Declared before the engine, which is given a pointer to it, so that it outlives the engine.
    // Opening empties the file, so a run that fails in a later check leaves an empty one behind.
    // `events` stays null when no events were asked for.
    std::ofstream eventsFile;
    std::ostream* events = nullptr;
    if (cl.eventsFile == "-") {
        events = &out;
    } else if (!cl.eventsFile.empty()) {
        eventsFile.open(cl.eventsFile, std::ios::binary | std::ios::trunc);
        if (!eventsFile) {
            err << "stillframe: " << cl.eventsFile << ": cannot write the events file\n";
            return kExitBadInput;
        }
        events = &eventsFile;
    }

    host::EngineOptions options;
    options.dataDir = dataDir;
    options.seed = cl.seed;
    options.prefsFile = cl.prefsFile;
    host::HostEngine engine(std::move(options));
    if (!engine.startupError().empty()) {
        err << "stillframe: " << engine.startupError() << '\n';
        return kExitBadInput;
    }
    engine.events().setOutput(events);
    if (!cl.adsFile.empty() && !std::filesystem::is_regular_file(cl.adsFile)) {
        err << "stillframe: " << cl.adsFile << ": advertising settings file not found\n";
        return kExitBadInput;
    }
    // The window comes first: the OpenGL back end needs its context.
    std::unique_ptr<host::Window> window;
    // Listing the components opens no window, so it works without a display.
    if (!cl.headless && !cl.listComponents) {
        host::WindowOptions w;
        w.width = cl.windowWidth;
        w.height = cl.windowHeight;
        w.fullscreen = cl.fullscreen;
        // A test's or the bot's frames should not wait for a display that may never
        // refresh.
        w.vsync = !cl.fixedDt && !cl.bot;
        std::string error;
        window = host::Window::open(w, error);
        if (!window) {
            err << "stillframe: " << error << "; run with --headless to play without one\n";
            return kExitBadInput;
        }
    }
    HostOptions hostOptions;
    hostOptions.adsSettingsFile = cl.adsFile;
    hostOptions.window = window.get();
    hostOptions.iOS = cl.iOS;
    // Before the set-up: the set-up's end still calls every service.
    MonsterWatch monsterWatch(engine.time(), engine.events(), cl.trackEvery);
    LevelMap levelMap(engine.time(), cl.trackEvery);
    // Declared after the engine and the window it is given, so it is destroyed before both.
    HostSetup setup(engine, hostOptions);
    if (!setup.error().empty()) {
        err << "stillframe: " << setup.error() << '\n';
        return kExitBadInput;
    }
    // The listing below prints this registry, so it has to be filled first.
    registerGameComponents(engine.registry());
    engine.addService(monsterWatch);
    // Without a map file the service is not added, and no tracks are gathered.
    if (!cl.mapFile.empty())
        engine.addService(levelMap);
    if (cl.listComponents) {
        printComponentList(engine.registry(), out,
                           cl.markdown ? ListFormat::Markdown : ListFormat::Text);
        return kExitFinished;
    }

    // {"do": "frame_time", "seconds": S}: the frames from this one on last S seconds.
    // Recordings of window games carry them, so a replay runs the same frames.
    float dt = cl.dt;
    // Must be added before the script loads, since loading is given this table of commands. The
    // first function checks a step's values; the second carries the step out and can rely on
    // "seconds" being a number.
    engine.scriptCommands().add(
        "frame_time",
        [](const DataValue& step) -> std::string {
            if (auto e = host::allowKeys(step, {"seconds"}); !e.empty())
                return e;
            if (auto e = host::requireNumber(step, "seconds"); !e.empty())
                return e;
            const double s = step.find("seconds")->asNumber();
            if (s <= 0 || s > 1)
                return "\"seconds\" must be above 0 and at most 1";
            return {};
        },
        [&dt](host::HostEngine&, const DataValue& step) -> std::string {
            // Captured by reference, so the new length holds from the very frame the step is
            // played at: the headless loop plays the steps due before it calls engine.step(dt).
            dt = static_cast<float>(step.find("seconds")->asNumber());
            return {};
        });

    std::optional<Script> script;
    if (!cl.scriptFile.empty()) {
        std::string error;
        script = Script::load(cl.scriptFile, engine.scriptCommands(), error);
        if (!script) {
            err << "stillframe: " << error << '\n';
            return kExitBadInput;
        }
        // The script's seed replaces the command line's, and does so before the first scene loads,
        // so random numbers drawn during loading follow it as well.
        if (script->seed())
            engine.random().reseed(*script->seed());
    }

    std::string error;
    if (!engine.loadFirstScene(cl.scene, error)) {
        err << "stillframe: " << error << '\n';
        return kExitBadInput;
    }
    // Comes after the first scene has loaded, as the check is given the engine and the scene
    // library. From here on every return is preceded by engine.quit().
    if (script)
        if (auto e = checkScriptTargets(*script, engine, setup.library(), setup.controls());
            !e.empty()) {
            err << "stillframe: " << e << '\n';
            engine.quit();
            return kExitBadInput;
        }

    if (window) {
        WindowGame game(cl, engine, setup, *window, script ? &*script : nullptr, dt);
        while (game.frame()) {
        }
        // Read before finish() and quit(), so it tells how the game itself ended. Both still run
        // after a failure, but the failure is reported ahead of finish()'s error.
        const std::string failure = engine.fatalError();
        const std::string finishError = game.finish();
        engine.quit();
        if (!failure.empty()) {
            err << "stillframe: " << failure << '\n';
            return kExitFailedWhileRunning;
        }
        if (!finishError.empty()) {
            err << "stillframe: " << finishError << '\n';
            return kExitBadInput;
        }
        if (outputLost(events, cl, engine, err))
            return kExitBadInput;
        // Only a run whose length was left open can fail this way; with seconds or frames given,
        // an unfinished bot is an expected end.
        if (game.bot() && !game.bot()->done() && !cl.seconds && !cl.frames && game.ranToTheEnd()) {
            err << "stillframe: the bot did not finish within " << kBotLimitSeconds << " s\n";
            return kExitFailedWhileRunning;
        }
        return kExitFinished;
    }

    // The bot's finger meets the stand-in advert as it does in the window.
    host::StandInPresses advertPresses;
    // press() decides who gets the touch: the game's input, the advert's skip or its click. A
    // touch that is Taken ends here and reaches neither. `advertPresses` is kept across touches
    // and is declared before the bot, which holds this function.
    auto botTouch = [&setup, &advertPresses](int finger, TouchPhase phase, Vec2 at) {
        switch (advertPresses.press(finger, phase, at, setup.ui().screenSize(),
                                    setup.ads().standInAdvert())) {
            case host::StandInPresses::Effect::Game:
                setup.input().fingerChanged(finger, phase, at);
                return;
            case host::StandInPresses::Effect::Taken:
                return;
            case host::StandInPresses::Effect::Skip:
                setup.ads().pressSkip();
                return;
            case host::StandInPresses::Effect::Click:
                setup.ads().clickAdvert();
                return;
        }
    };
    std::optional<Bot> bot;
    // Navigation is passed as a function and so looked up when the bot asks, not fixed at this
    // point.
    if (cl.bot)
        bot.emplace(BotServices{engine, setup.ads(), setup.input(), setup.ui(),
                                [&setup] { return setup.navigation(); }, botTouch},
                    cl.botPlan == "caught" ? BotPlan::GetCaught : BotPlan::Finish);

    // A recording ends with its own "quit", however long the game was.
    const bool recording = script && script->seed() && !cl.frames && !cl.seconds;
    // The largest 64-bit count is no limit in practice: a recording's run ends by a quit request,
    // a finished bot or a failure. A script without a seed, or a run with a given length, gets its
    // count from framesToRun().
    const std::int64_t frames =
        recording ? std::numeric_limits<std::int64_t>::max() : framesToRun(cl);
    // Frames count from 1. Within one, the script's steps come first, then the bot, then the
    // engine. A quit requested by a script step is noticed only at the next test of this loop, so
    // step() is still called for that frame.
    for (std::int64_t f = 1; f <= frames && !engine.quitRequested(); ++f) {
        std::string failure =
            script ? script->playDue(engine, f, engine.time().realtimeSinceStartup()) : "";
        if (bot && failure.empty()) {
            bot->beforeFrame();
            // Leaves before the engine steps, so no frame is run after the bot is done.
            if (bot->done())
                break;
        }
        if (failure.empty()) {
            engine.step(dt);
            failure = engine.fatalError();
        }
        if (!failure.empty()) {
            err << "stillframe: " << failure << '\n';
            engine.quit();
            return kExitFailedWhileRunning;
        }
        // Ends the run at once instead of playing on unrecorded. The stream fails only when its
        // buffer goes out, so this may be some frames after the first lost event.
        if (events && !*events) {
            engine.quit();
            eventsLost(events, cl, err);
            return kExitBadInput;
        }
    }
    // Drawn before quit(), because the map reads the active scene and the physics from the engine.
    if (!cl.mapFile.empty() &&
        !writeMap(cl.mapFile, levelMap.svg(engine, setup.navigation()), err)) {
        engine.quit();
        return kExitBadInput;
    }
    engine.quit();
    if (outputLost(events, cl, engine, err))
        return kExitBadInput;
    // Tested last, so lost output is reported before an unfinished bot.
    if (bot && !bot->done() && !cl.seconds && !cl.frames) {
        err << "stillframe: the bot did not finish within " << kBotLimitSeconds << " s\n";
        return kExitFailedWhileRunning;
    }
    return kExitFinished;
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Messages quote names and paths from files and the command line; none may reach the
    // terminal with its control characters live.
    std::ostringstream messages;
    // `out` is passed straight through, so events sent to standard output appear as they are
    // written, while messages wait until play() returns.
    const int code = play(args, out, messages);
    err << escapeControls(messages.str(), true);
    return code;
}

// Skips the program's own name, so argc must be at least 1.
int runMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return run(args, std::cout, std::cerr);
}

}  // namespace sf::app
