// The headless runner: its command line, scripts, events file and determinism.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/exit_codes.h"
#include "app/runner.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

class RunnerTest : public ::testing::Test {
  protected:
    RunnerTest() {
        char pattern[] = "/tmp/stillframe-runner-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::create_directories(dir_ / "data" / "scenes" / "templates");
        write("data/scenes/Room.json", R"({"objects": [
            {"name": "Lamp"}, {"name": "Door"}, {"name": "Box", "position": [0, 0, 0]}]})");
    }
    ~RunnerTest() override { fs::remove_all(dir_); }

    void write(const std::string& rel, const std::string& text) {
        std::ofstream(dir_ / rel) << text;
    }
    std::string read(const std::string& rel) {
        std::ifstream in(dir_ / rel);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    int run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        args.insert(args.begin(), {"--data", (dir_ / "data").string()});
        return app::run(args, out_, err_);
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(RunnerTest, BadCommandLinesAreOneLineErrorsWithExitCodeTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--headless", "--scene", "Room", "--bogus"}, "unknown option \"--bogus\""},
        {{"--headless", "--scene"}, "--scene needs a value"},
        {{"--headless"}, "--scene NAME is required"},
        {{"--scene", "Room", "--window", "640by480"}, "--window needs a size"},
        {{"--headless", "--scene", "Room", "--screenshot", "a.png"}, "leave out --headless"},
        {{"--headless", "--scene", "Room", "--dt", "0"}, "--dt"},
        {{"--headless", "--scene", "Room", "--frames", "-3"}, "--frames"},
        {{"--headless", "--scene", "Room", "--seconds", "1", "--frames", "2"}, "not both"},
        {{"--headless", "--scene", "Room", "--seed", "x"}, "--seed"},
        {{"--headless", "--scene", "Nowhere"}, "does not exist"},
        {{"--headless", "--scene", "../Room"}, "refused"},
        {{"--headless", "--scene", "Room", "--script", "missing.json"}, "missing.json"},
        {{"--headless", "--scene", "Room", "--ads", "missing-ads.json"}, "missing-ads.json"},
        {{"--headless", "--scene", "Room", "--platform", "windows"},
         "--platform needs ios or android"},
        {{"--markdown"}, "--markdown goes with --components"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.says;
        const std::string err = err_.str();
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(RunnerTest, HelpExplainsEveryFlag) {
    EXPECT_EQ(run({"--help"}), 0);
    for (const char* flag :
         {"--headless", "--scene", "--prefs", "--script", "--seconds", "--frames", "--dt", "--seed",
          "--events", "--data", "--ads", "--platform"})
        EXPECT_NE(out_.str().find(flag), std::string::npos) << flag;
}

// A field shows its kind, then the value a new component holds (as a scene file writes
// it), and an enum the names it accepts.
TEST_F(RunnerTest, ComponentsListsEveryTypeWithItsFieldsAndOperations) {
    EXPECT_EQ(run({"--components"}), 0) << err_.str();
    const std::string list = out_.str();
    for (const char* line :
         {"\nDoor\n", "\n  m_openDoorAnimationName: string = \"\" -- ", "\n  Unlock() -- ",
          "\nPlayerController\n", "\nGameControll\n", "\n  SetPower() -- ",
          "\n  size: vector = [1, 1, 1] -- ", "\n  direction: enum (X, Y, Z) = \"Y\" -- ",
          "\n  cullingMask: layer mask = \"everything\" -- ", "\n  clip: audio clip = null -- "})
        EXPECT_NE(list.find(line), std::string::npos) << line;
}

// Each kind --components prints is a row of the kind table designers read.
TEST_F(RunnerTest, ComponentsNameEveryKindInTheWordsOfTheSceneFormat) {
    ASSERT_EQ(run({"--components"}), 0);
    std::ifstream docs(std::string(STILLFRAME_DOCS_DIR) + "/scene-format.md");
    std::stringstream table;
    table << docs.rdbuf();
    std::istringstream list(out_.str());
    for (std::string line; std::getline(list, line);) {
        const auto colon = line.find(": ");
        // Operations carry their argument in brackets; fields do not.
        if (!line.starts_with("  ") || colon == std::string::npos ||
            line.substr(0, colon).find('(') != std::string::npos)
            continue;
        std::string kind = line.substr(colon + 2);
        kind = kind.substr(0, kind.find(" = "));
        kind = kind.substr(0, kind.find(" ("));
        while (kind.starts_with("list of "))
            kind = kind.substr(8);
        const bool row = table.str().find("\n| " + kind + " |") != std::string::npos ||
                         table.str().find(" " + kind + ",") != std::string::npos ||
                         table.str().find(", " + kind + " |") != std::string::npos;
        EXPECT_TRUE(row) << line;
    }
}

// On the shipped first level: the player put in front of the monster is chased and
// caught, each change told once, and --track adds positions every second.
TEST_F(RunnerTest, MonsterStatesAndTrackedPositionsAreEvents) {
    write("front.json", R"([{"at": 0.5, "do": "move", "object": "Player",
                             "position": [20, 1, 8]}])");
    std::vector<std::string> args = {"--headless", "--scene",  "Level1",
                                     "--seconds",  "3",        "--track",
                                     "1",          "--script", (dir_ / "front.json").string(),
                                     "--events",   "-"};
    ASSERT_EQ(app::run(args, out_, err_), 0) << err_.str();
    std::istringstream lines(out_.str());
    std::vector<std::string> states;
    int playerPositions = 0;
    for (std::string line; std::getline(lines, line);) {
        if (const auto at = line.find(R"("event":"monster_state","object":"Monster","state":")");
            at != std::string::npos)
            states.push_back(line.substr(at + 52, line.rfind('"') - at - 52));
        playerPositions +=
            line.find(R"("event":"position","object":"Player")") != std::string::npos;
    }
    EXPECT_EQ(states, (std::vector<std::string>{"patrol", "chase", "kill"}));
    // At the start and after each of the three seconds.
    EXPECT_EQ(playerPositions, 4);
}

// The map of the first level after the player was chased and caught: the rooms, the
// walkable mesh, the patrol route, the named zones and both tracks, the monster's
// coloured apart where it went from patrol to chase.
TEST_F(RunnerTest, MapDrawsTheLevelAndTheTracks) {
    write("front.json", R"([{"at": 0.5, "do": "move", "object": "Player",
                             "position": [20, 1, 8]}])");
    const std::string map = (dir_ / "level.svg").string();
    ASSERT_EQ(app::run({"--headless", "--scene", "Level1", "--seconds", "3", "--script",
                        (dir_ / "front.json").string(), "--map", map},
                       out_, err_),
              0)
        << err_.str();
    const std::string svg = read("level.svg");
    ASSERT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 200);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    const auto count = [&](const std::string& part) {
        int n = 0;
        for (auto at = svg.find(part); at != std::string::npos; at = svg.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_GT(count(R"(<polygon class="collider" points=")"), 4);
    EXPECT_GT(count(R"(<polygon class="navmesh" points=")"), 4);
    EXPECT_GT(count(R"(<polygon class="trigger" points=")"), 0);
    EXPECT_EQ(count(R"(<polyline class="route" points=")"), 1);
    EXPECT_EQ(count(R"(<polygon class="sight" points=")"), 1);
    EXPECT_EQ(count("<!-- Player: player -->"), 1);
    EXPECT_EQ(count("<!-- Monster: patrol -->"), 1);
    EXPECT_EQ(count("<!-- Monster: chase -->"), 1);
    // Every zone drawn carries its object's name.
    EXPECT_EQ(count(R"(<text class="zone")"), count(R"(<polygon class="trigger")"));
    // The player's track passes the point it was moved to.
    const auto line = svg.find("points=\"", svg.find("<!-- Player: player -->"));
    ASSERT_NE(line, std::string::npos);
    std::istringstream points(svg.substr(line + 8, svg.find('"', line + 8) - line - 8));
    bool passed = false;
    for (std::string point; points >> point;) {
        const double x = std::stod(point), y = std::stod(point.substr(point.find(',') + 1));
        passed = passed || std::hypot(x - 20, y + 8) < 1;
    }
    EXPECT_TRUE(passed) << svg.substr(line, 200);
}

TEST_F(RunnerTest, ScriptErrorsNameTheStep) {
    struct Case {
        std::string script, says;
    } cases[] = {
        {R"({"do": "quit"})", "a list of steps"},
        {R"([{"at": 1, "do": "fly"}])", "step 1: unknown action \"fly\""},
        {R"([{"do": "quit"}])", "step 1: give \"at\" or \"frame\""},
        {R"([{"at": 0, "do": "quit"}, {"frame": 1.5, "do": "quit"}])", "step 2: \"frame\""},
        {R"([{"at": 0, "do": "move", "object": "Box"}])", "step 1: \"move\""},
        {R"([{"at": 0, "do": "invoke", "object": "Box", "operation": "hide", "speed": 1}])",
         "unknown key \"speed\""},
        {R"([{"at": 0, "do": )", "script.json:1:"},
        // Checked against the starting scene before the first frame.
        {R"([{"at": 1, "do": "quit"}, {"at": 2, "do": "invoke", "object": "Lamb",
             "operation": "hide"}])",
         "step 2: \"invoke\": no object at \"Lamb\""},
        {R"([{"at": 0, "do": "invoke", "object": "Lamp", "operation": "Hide"}])",
         "step 1: \"invoke\": \"Lamp\" has no operation \"Hide\""},
        {R"([{"at": 0, "do": "move", "object": "Room/Lamp", "position": [0, 0, 0]}])",
         "no object at \"Room/Lamp\""},
        {R"([{"at": 0, "do": "axis", "name": "vertical", "value": 1}])",
         "step 1: \"axis\": nothing feeds an axis \"vertical\" (known: "},
        {R"([{"at": 0, "do": "button", "name": "run", "state": "down"}])",
         "step 1: \"button\": nothing reads a button \"run\""},
    };
    for (auto& c : cases) {
        write("script.json", c.script);
        EXPECT_EQ(
            run({"--headless", "--scene", "Room", "--script", (dir_ / "script.json").string()}), 2);
        EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
    }
}

// Every way a run ends, with its code and the one line that says why.
TEST_F(RunnerTest, EachWayARunEndsHasItsExitCodeAndOneLine) {
    write("data/scenes/BadJson.json", R"({"objects": [)");
    write("data/scenes/BadData.json",
          R"({"objects": [{"name": "A", "components": [{"type": "Ghost"}]}]})");
    write("data/scenes/Hub.json", R"({"objects": [{"name": "Buttons",
        "components": [{"type": "OnClick"}]}, {"name": "Lamp"}]})");
    write("data/scenes/Menu.json", R"({"objects": [{"name": "M",]})");
    write("leave.json",
          R"([{"at": 0.1, "do": "invoke", "object": "Buttons", "operation": "LevelAc",
               "argument": "Menu"}])");
    write("gone.json", R"([{"at": 0.1, "do": "invoke", "object": "Lamp", "operation": "destroy"},
                          {"at": 0.2, "do": "invoke", "object": "Lamp", "operation": "hide"}])");
    write("fine.json", R"([{"at": 0.1, "do": "quit"}])");
    write("later.json", R"([{"at": 9, "do": "invoke", "object": "Buttons", "operation": "LevelAc",
                            "argument": "Menu"}])");
    write("bad.json", R"([{"at": 0.1, "do": "fly"}])");
    const auto script = [&](const char* file) { return (dir_ / file).string(); };
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::string says;
    } cases[] = {
        {"a finished run", {"--headless", "--scene", "Room", "--frames", "3"}, 0, ""},
        {"a script that quits",
         {"--headless", "--scene", "Room", "--script", script("fine.json")},
         0,
         ""},
        {"a step for an object of another scene",
         {"--headless", "--scene", "Room", "--frames", "3", "--script", script("later.json")},
         0,
         ""},
        {"a bad flag", {"--headless", "--scene", "Room", "--fast"}, 2, "--fast"},
        {"a missing file",
         {"--headless", "--scene", "Room", "--script", script("no.json")},
         2,
         "no.json"},
        {"bad JSON in the starting scene",
         {"--headless", "--scene", "BadJson"},
         2,
         "BadJson.json:1:"},
        {"bad data in the starting scene",
         {"--headless", "--scene", "BadData"},
         2,
         "BadData.json: A: components[0].type"},
        {"a bad script",
         {"--headless", "--scene", "Room", "--script", script("bad.json")},
         2,
         "step 1: unknown action \"fly\""},
        {"a step that fails while running",
         {"--headless", "--scene", "Hub", "--script", script("gone.json")},
         1,
         "step 2: \"invoke\": no object at \"Lamp\""},
        {"a map that cannot be written",
         {"--headless", "--scene", "Room", "--frames", "3", "--map",
          (dir_ / "no" / "map.svg").string()},
         2,
         "map.svg: cannot write the map"},
        {"a scene change that fails while running",
         {"--headless", "--scene", "Hub", "--script", script("leave.json")},
         1,
         "Menu.json:1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.args), c.code);
        const std::string err = err_.str();
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.code == 0 ? 0 : 1) << err;
    }
}

// The one statement of the exit codes is the one --help prints and the docs quote.
TEST_F(RunnerTest, HelpAndTheDocsStateTheSameExitCodes) {
    ASSERT_EQ(run({"--help"}), 0);
    std::ifstream docs(std::string(STILLFRAME_DOCS_DIR) + "/headless-runner.md");
    std::stringstream text;
    text << docs.rdbuf();
    const std::string statement = app::exitCodesText();
    EXPECT_NE(out_.str().find(statement), std::string::npos) << out_.str();
    EXPECT_NE(text.str().find(statement), std::string::npos);
}

TEST_F(RunnerTest, BrokenAdvertisingSettingsStopTheRunBeforeItStarts) {
    write("ads.json", R"({"script": {"show": [{"outcome": "maybe"}]}})");
    EXPECT_EQ(run({"--headless", "--scene", "Room", "--ads", (dir_ / "ads.json").string()}), 2);
    EXPECT_NE(err_.str().find("ads.json"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("maybe"), std::string::npos) << err_.str();
}

TEST_F(RunnerTest, SameArgumentsGiveTheSameEventsByteForByte) {
    write("script.json", R"([
        {"at": 0.25, "do": "invoke", "object": "Lamp", "operation": "hide"},
        {"frame": 20, "do": "invoke", "object": "Lamp", "operation": "show"},
        {"at": 0.5, "do": "invoke", "object": "Door", "operation": "destroy"},
        {"at": 1.0, "do": "quit"}])");
    std::string first;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(run({"--headless", "--scene", "Room", "--script", (dir_ / "script.json").string(),
                       "--seconds", "3", "--events", (dir_ / "events.jsonl").string()}),
                  0)
            << err_.str();
        if (i == 0)
            first = read("events.jsonl");
    }
    EXPECT_EQ(read("events.jsonl"), first);
    EXPECT_NE(first.find(R"("event":"object_hidden","object":"Lamp")"), std::string::npos);
    EXPECT_NE(first.find(R"("event":"object_destroyed","object":"Door")"), std::string::npos);
}

TEST_F(RunnerTest, WithoutPrefsTheRunNeverWritesSavedData) {
    const fs::path home = dir_ / "home";
    fs::create_directories(home);
    setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
    write("script.json", R"([{"at": 0, "do": "quit"}])");
    EXPECT_EQ(run({"--headless", "--scene", "Room", "--frames", "5"}), 0);
    EXPECT_FALSE(fs::exists(home / "share"));
    unsetenv("XDG_DATA_HOME");
}

TEST_F(RunnerTest, HostileInputsAreRefusedWithAClearMessage) {
    const std::string deep(100000, '[');
    write("outside.json", "TOPSECRET {");
    fs::create_directories(dir_ / "folder");
    struct Case {
        std::string name;
        std::function<void()> prepare;
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    const std::string script = (dir_ / "script.json").string();
    const std::string scene = "data/scenes/Hostile.json";
    const Case cases[] = {
        {"deep scene",
         [&] { write(scene, R"({"objects": )" + deep); },
         {"--scene", "Hostile"},
         2,
         "Hostile.json:1:268: nested deeper than 256 levels"},
        {"deep script",
         [&] { write("script.json", deep); },
         {"--script", script},
         2,
         "script.json:1:257: nested deeper"},
        {"deep advertising settings",
         [&] { write("ads.json", R"({"script": )" + deep); },
         {"--ads", (dir_ / "ads.json").string()},
         2,
         "ads.json:1:"},
        {"directory as the script",
         [] {},
         {"--script", (dir_ / "folder").string()},
         2,
         "folder: is a directory"},
        {"directory as the preference file",
         [] {},
         {"--prefs", (dir_ / "folder").string()},
         2,
         "folder cannot be used (it is a directory); it was left as it is"},
        {"link to a device as the preference file",
         [&] { fs::create_symlink("/dev/null", dir_ / "device.json"); },
         {"--prefs", (dir_ / "device.json").string()},
         2,
         "not a regular file"},
        {"scene name with terminal controls",
         [] {},
         {"--scene", "Room\n\x1b[2J\xc2\x9b"},
         2,
         R"(Scene "Room\n\x1b[2J\u009b" refused)"},
        {"scene file linked outside the data folder",
         [&] { fs::create_symlink(dir_ / "outside.json", dir_ / scene); },
         {"--scene", "Hostile"},
         2,
         "leads outside the data folder"},
        {"parse error after raw bytes",
         [&] { write(scene, "{\"objects\": \x1b[31mTOPSECRET"); },
         {"--scene", "Hostile"},
         2,
         "Hostile.json:1:13: syntax error"},
        {"--seconds beyond any run", [] {}, {"--seconds", "1e300"}, 2, "from 0 to 10000000"},
        {"--dt too small to count frames", [] {}, {"--dt", "1e-300"}, 2, "from 0.0001 to 1"},
        {"script frame beyond any run",
         [&] { write("script.json", R"([{"frame": 1e300, "do": "quit"}])"); },
         {"--script", script},
         2,
         "step 1: \"frame\" is a whole number from 0 to 1000000000000"},
        {"script action with terminal controls",
         [&] { write("script.json", R"([{"at": 0, "do": "fly\u001b[2J"}])"); },
         {"--script", script},
         2,
         R"(unknown action "fly\x1b[2J")"},
        {"stick value beyond a float",
         [&] {
             write("script.json",
                   R"([{"at": 0, "do": "axis", "name": "Horizontal", "value": 1e300}])");
         },
         {"--script", script},
         2,
         "step 1: \"axis\": \"value\": expected a number from -3.40282"},
        {"events to a full disk",
         [] {},
         {"--events", "/dev/full"},
         2,
         "/dev/full: cannot write the events file"},
        {"navigation cell size that overflows a conversion",
         [&] {
             write(scene, R"({"objects": [{"name": "Nav", "components": [
                 {"type": "NavigationSettings", "cellSize": 1e-30}]}]})");
         },
         {"--scene", "Hostile"},
         2,
         "cellSize: expected a number from 0.01 to 10, got 1e-30"},
        {"navigation height beyond a float",
         [&] {
             write(scene, R"({"objects": [{"name": "Nav", "components": [
                 {"type": "NavigationSettings", "agentHeight": 1e300}]}]})");
         },
         {"--scene", "Hostile"},
         2,
         "agentHeight: expected a number from 0.01 to 100"},
        {"size beyond a float",
         [&] {
             write(scene, R"({"objects": [{"name": "Floor", "components": [
                 {"type": "BoxCollider", "size": [1e39, 1, 1]}]}]})");
         },
         {"--scene", "Hostile"},
         2,
         "size: [0]: expected a number from -3.40282"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        std::vector<std::string> args = {"--headless", "--frames", "5"};
        if (std::find(c.args.begin(), c.args.end(), "--scene") == c.args.end())
            args.insert(args.end(), {"--scene", "Room"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(run(args), c.exitCode);
        const std::string err = err_.str();
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.find("TOPSECRET"), std::string::npos) << err;
        EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
        fs::remove(dir_ / scene);
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "device.json"));
    EXPECT_FALSE(fs::exists(dir_ / "folder.corrupt"));
}

TEST_F(RunnerTest, APreferenceFileNestedTooDeepIsMovedAsideAndTheRunGoesOn) {
    write("prefs.json", R"({"format": 1, "keys": )" + std::string(100000, '{'));
    EXPECT_EQ(run({"--headless", "--scene", "Room", "--frames", "2", "--prefs",
                   (dir_ / "prefs.json").string()}),
              0)
        << err_.str();
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json"));
    EXPECT_TRUE(fs::exists(dir_ / "prefs.json.corrupt"));
}

TEST_F(RunnerTest, StepsDueTogetherRunInTheOrderWrittenWhateverOrderTheyFallDue) {
    write("script.json", R"([
        {"frame": 3, "do": "invoke", "object": "Lamp", "operation": "hide"},
        {"at": 0, "do": "invoke", "object": "Box", "operation": "hide"},
        {"frame": 1, "do": "invoke", "object": "Door", "operation": "hide"},
        {"frame": 3, "do": "invoke", "object": "Box", "operation": "show"},
        {"frame": 2, "do": "invoke", "object": "Door", "operation": "show"}])");
    ASSERT_EQ(run({"--headless", "--scene", "Room", "--frames", "4", "--script",
                   (dir_ / "script.json").string(), "--events", "-"}),
              0)
        << err_.str();
    std::vector<std::string> order;
    std::istringstream lines(out_.str());
    for (std::string line; std::getline(lines, line);) {
        for (const char* event : {"object_hidden", "object_shown"}) {
            if (line.find(event) == std::string::npos)
                continue;
            const std::size_t name = line.find("\"object\":\"") + 10;
            order.push_back(std::string(event) + " " +
                            line.substr(name, line.find('"', name) - name));
        }
    }
    const std::vector<std::string> expected = {"object_hidden Box", "object_hidden Door",
                                               "object_shown Door", "object_hidden Lamp",
                                               "object_shown Box"};
    EXPECT_EQ(order, expected) << out_.str();
}

}  // namespace
}  // namespace sf::test
