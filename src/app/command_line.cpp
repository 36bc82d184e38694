/*
 * Turns the program's arguments into a filled CommandLine, or into a message saying why they
 * cannot be used. A single pass reads the options and checks each value alone; the combinations
 * are judged only afterwards, so two conflicting options are caught in whichever order they come.
 * An accepted command line then goes to framesToRun, which counts on the limits enforced here for
 * the frame time and the seconds.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>

#include "app/exit_codes.h"
#include "platform/quote_text.h"

namespace sf::app {

std::string usageText() {
    // A raw string, printed with exactly the spacing and line breaks it has here. The defaults and
    // limits in it are plain text, so a changed constant such as kDefaultSeconds has to be changed
    // here too.
    return std::string(R"(Usage: stillframe --scene NAME [options]
       stillframe --check-scenes [--scene NAME]... [--data DIR]
       stillframe --bake [--data DIR] [SCENE...]

Plays the game in a window, or with --headless without one: the scene is loaded,
the script's inputs are played at their times, and every observable event can be
written as JSON lines.

  --headless         run without a window
  --scene NAME       the scene to start in, one of data/scenes/NAME.json
  --prefs FILE       keep saved preferences in FILE; without it the run keeps
                     them in memory and never touches the player's saved data
  --script FILE      a JSON list of timed inputs (docs/headless-runner.md)
  --seconds S        run for S seconds of real (unscaled) time
  --frames N         run for N frames (default: 10 seconds' worth)
  --dt S             frame time in seconds (default 1/60)
  --seed N           seed for the game's random numbers (default 1)
  --events FILE      write one JSON line per event to FILE ("-": standard output)
  --data DIR         the game's data folder (default: "data" beside the program,
                     or share/stillframe/data once installed)
  --ads FILE         advertising settings to use instead of the data folder's
                     (scripted answers for tests; docs/advertising.md)
  --bot              let the bot play: from --scene (default "Menu") through the
                     whole run and back to the menu; the run ends when it is done.
                     In the window it plays on the --dt frame time, so it plays
                     the same run as headless
  --bot-plan PLAN    "finish" (default) or "caught": get caught, continue once,
                     then lose the run
  --window WxH       the window's size in pixels (default 1280x720)
  --fullscreen       fill the screen
  --record FILE      write the window game's inputs to FILE as a script that
                     replays it headless, event for event
  --screenshot FILE  write the last frame drawn in the window to FILE as a PNG
                     (with --frames N: frame N)
  --platform P       play as an ios or an android device (default android): the
                     advert ids and anything else that asks for the platform
  --track S          add the positions of the player and of every monster to the
                     events every S seconds of game time
  --map FILE.svg     at the end of a headless run, draw the level from above to
                     FILE.svg: colliders, trigger zones, the navigation mesh,
                     routes, sight cones, pictures, items, doors, and the tracks
                     of the player and every monster (coloured by its state);
                     with --track S a track point every S seconds, else every
                     frame
  --check-scenes     load every scene and template of the data folder, list
                     what loads but cannot work, one line each, and exit; with
                     --scene NAME (repeatable) only the scenes named
  --bake [SCENE...]  build the navigation mesh of each scene (every scene of the
                     data folder when none is named) and keep it beside the scene
                     as scenes/NAME.navmesh, so that loading reads it; a mesh that
                     no longer matches its scene is rebuilt at load until rebaked
  --components       list every component type a scene file can use, with the
                     kind, default and meaning of each field and its operations,
                     and exit; with --markdown as the page docs/components.md
  --version          show the program's version
  --help             show this text

)") + exitCodesText();
}

namespace {
constexpr double kDefaultSeconds = 10.0;
// Nearly four months at 10 000 frames a second: the frame count still fits with room.
constexpr double kLongestRun = 1e7;
// Also keeps the divisor in framesToRun away from zero.
constexpr double kShortestFrame = 1e-4;

// The whole text must be a finite number: "5s" stops before the end, an empty text has no digits,
// and "inf" and "nan" parse but fail the last test. A refused text may still have written to out
// (5 for "5s"), so callers read into a local first.
bool parseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// Refuses "1.5" and "1e3", where reading stops early, and values beyond 64 bits. A minus sign is
// accepted, so callers test the range themselves.
bool parseInteger(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}
// Splits at the first small x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is no integer. The outputs are written only on success, so a refused size leaves the old
// one in place.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    std::int64_t w = 0, h = 0;
    if (x == std::string::npos || !parseInteger(text.substr(0, x), w) ||
        !parseInteger(text.substr(x + 1), h))
        return false;
    // Tested while still 64 bits wide, so a huge number is refused before the casts to int could
    // cut it down.
    if (w < 64 || h < 64 || w > 16384 || h > 16384)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
}  // namespace

// Returns an empty string on success and otherwise the message to show; out may then be partly
// filled. The first element is already read as an option, so the program's name must not be among
// args. A repeated option overwrites its earlier value, except that --scene and --bake also gather
// lists.
std::string parseCommandLine(const std::vector<std::string>& args, CommandLine& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            out.help = true;
            continue;
        }
        if (flag == "--components") {
            out.listComponents = true;
            continue;
        }
        if (flag == "--markdown") {
            out.markdown = true;
            continue;
        }
        if (flag == "--check-scenes") {
            out.checkScenes = true;
            continue;
        }
        if (flag == "--version") {
            out.version = true;
            continue;
        }

        if (flag == "--headless") {
            out.headless = true;
            continue;
        }
        if (flag == "--bot") {
            out.bot = true;
            continue;
        }
        if (flag == "--fullscreen") {
            out.fullscreen = true;
            continue;
        }
        if (flag == "--bake") {
            out.bake = true;
            continue;
        }
        // Has to come before the unknown-option test, which would refuse a bare name. Names count
        // only after --bake has been seen, and may be mixed with other options: in "--bake A
        // --data D B", D belongs to --data and the scenes are A and B.
        if (out.bake && !flag.starts_with("-")) {
            out.bakeScenes.push_back(flag);
            continue;
        }
        // An option with a value needs an entry here and a branch below. Without the entry it is
        // reported as unknown; without the branch its value is swallowed silently.
        static const char* kValued[] = {
            "--scene",   "--prefs",  "--script",     "--events",   "--data",  "--ads",
            "--seconds", "--frames", "--dt",         "--seed",     "--track", "--bot-plan",
            "--window",  "--record", "--screenshot", "--platform", "--map"};
        bool known = false;
        for (const char* v : kValued)
            known = known || flag == v;
        if (!known)
            return "unknown option " + quoteText(flag) + " (see --help)";
        if (i + 1 >= args.size())
            return flag + " needs a value";
        // The next argument is the value whatever it begins with, which is how "-" reaches
        // --events and how a negative number gets to its own range message. Moving i on keeps it
        // from being read as an option.
        const std::string& value = args[++i];

        if (flag == "--scene") {
            // The last --scene is the one to start in, while scenes keeps them all for
            // --check-scenes.
            out.scene = value;
            out.scenes.push_back(value);
        } else if (flag == "--prefs") {
            out.prefsFile = value;
        } else if (flag == "--script") {
            out.scriptFile = value;
        } else if (flag == "--events") {
            out.eventsFile = value;
        } else if (flag == "--data") {
            out.dataDir = value;
        } else if (flag == "--ads") {
            out.adsFile = value;
        } else if (flag == "--track") {
            double s;
            if (!parseNumber(value, s) || s <= 0 || s > 3600)
                return "--track needs a number of seconds above 0, at most 3600";
            out.trackEvery = s;
        } else if (flag == "--map") {
            out.mapFile = value;
        } else if (flag == "--record") {
            out.recordFile = value;
        } else if (flag == "--screenshot") {
            out.screenshotFile = value;
        } else if (flag == "--window") {
            if (!parseSize(value, out.windowWidth, out.windowHeight))
                return "--window needs a size WIDTHxHEIGHT, each from 64 to 16384 pixels";
        } else if (flag == "--platform") {
            if (value != "ios" && value != "android")
                return "--platform needs ios or android, not " + quoteText(value);
            out.iOS = value == "ios";
        } else if (flag == "--seconds") {
            // Zero is allowed and gives a run of no frames. The upper limit is spelled out in the
            // message as well as in kLongestRun.
            double s;
            if (!parseNumber(value, s) || s < 0 || s > kLongestRun)
                return "--seconds needs a number of seconds from 0 to 10000000";
            out.seconds = s;
        } else if (flag == "--frames") {
            std::int64_t n;
            if (!parseInteger(value, n) || n < 0)
                return "--frames needs a whole number >= 0";
            out.frames = n;
        } else if (flag == "--dt") {
            double dt;
            if (!parseNumber(value, dt) || dt < kShortestFrame || dt > 1)
                return "--dt needs a frame time in seconds from 0.0001 to 1";
            out.dt = static_cast<float>(dt);
            // Records that a frame time was asked for, which dt alone cannot show when the value
            // equals the default.
            out.fixedDt = true;
        } else if (flag == "--seed") {
            // Read as a signed number, so the largest seed is 9223372036854775807 although the
            // field is unsigned.
            std::int64_t n;
            if (!parseInteger(value, n) || n < 0)
                return "--seed needs a whole number >= 0";
            out.seed = static_cast<std::uint64_t>(n);
        } else if (flag == "--bot-plan") {
            if (value != "finish" && value != "caught")
                return "--bot-plan needs \"finish\" or \"caught\"";
            out.botPlan = value;
        }
    }
    // Stands before the early return below, so that --markdown with only --help or --version is
    // still refused.
    if (out.markdown && !out.listComponents)
        return "--markdown goes with --components";
    // These modes play nothing, so the rules for a run, such as needing a scene, do not apply. Bad
    // values were already refused in the loop.
    if (out.help || out.version || out.listComponents || out.checkScenes)
        return {};
    if (out.bake)
        return out.scene.empty() ? "" : "name the scenes to bake after --bake, without --scene";
    // Tests whether each was given, not its value, so "--seconds 0 --frames 5" is refused too.
    if (out.seconds && out.frames)
        return "give --seconds or --frames, not both";
    if (out.headless && (!out.recordFile.empty() || !out.screenshotFile.empty() || out.fullscreen))
        return "--record, --screenshot and --fullscreen need the window; leave out --headless";
    if (!out.mapFile.empty() && !out.headless)
        return "--map draws a headless run; add --headless";
    // The bot's walking is not among the window's inputs, so a recording of it would
    // not replay the game it played.
    if (out.bot && !out.recordFile.empty())
        return "--bot plays by itself and is not recorded; leave out --record";
    if (out.bot && !out.scriptFile.empty())
        return "--bot plays by itself; it takes no --script";
    // Must come before the check for a missing scene, or --bot alone would be refused.
    if (out.bot && out.scene.empty())
        out.scene = "Menu";
    if (out.scene.empty())
        return "--scene NAME is required";
    if (!out.screenshotFile.empty() && !out.frames)
        return "--screenshot needs --frames N, the frame to write";
    return {};
}

// A frame count wins, then the seconds, then a default that is longer or shorter depending on
// whether the bot plays.
std::int64_t framesToRun(const CommandLine& cl) {
    if (cl.frames)
        return *cl.frames;
    const double seconds = cl.seconds.value_or(cl.bot ? kBotLimitSeconds : kDefaultSeconds);
    // Rounds up so that the run covers the whole time: 1 second at 0.3 is 3.33, so 4 frames. A
    // quotient that is already whole, as 1 / 0.25 = 4, stays as it is, and the 1e-9 keeps a tiny
    // rounding excess from adding a frame.
    return static_cast<std::int64_t>(std::ceil(seconds / cl.dt - 1e-9));
}

}  // namespace sf::app
