// The headless runner: its command line, scripts, events file and determinism.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/exit_codes.h"
#include "app/runner.h"
#include "support/runner_fixture.h"

namespace sf::test {
namespace {

// Each row gives a command line and a fragment of the message it must produce. The fragment is
// searched for rather than compared whole, so the rest of a message may be reworded without
// touching the table.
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
        {{"--headless", "--scene", "Room", "--platform", "ios\n\x1b[2J"},
         "--platform needs ios or android, not \"ios\\n\\x1b[2J\""},
        {{"--markdown"}, "--markdown goes with --components"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.says;
        const std::string err = err_.str();
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // The count catches an argument echoed raw. The platform value in the table holds a real
        // newline and an escape character, and the message must show both in escaped form; printed
        // as they are, they would give two newlines where one is allowed.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(RunnerTest, HelpExplainsEveryFlag) {
    EXPECT_EQ(run({"--help"}), 0);
    // The names are listed by hand and looked up as plain substrings of the help text, so a new
    // option is not covered until it is added here.
    for (const char* flag :
         {"--headless", "--scene", "--prefs", "--script", "--seconds", "--frames", "--dt", "--seed",
          "--events", "--data", "--ads", "--platform"})
        EXPECT_NE(out_.str().find(flag), std::string::npos) << flag;
}

// Steps are numbered from 1 in the order written. The script that quits at 1 and hides "Lamb" at 2
// must still be refused with "step 2", although the quit would have ended the run before that step
// came due.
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
        // The same file is overwritten for each row, and its name matters: the row with cut-off
        // JSON expects the message to start its position with "script.json:1:".
        write("script.json", c.script);
        EXPECT_EQ(
            run({"--headless", "--scene", "Room", "--script", (dir_ / "script.json").string()}), 2);
        EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
    }
}

// Every way a run ends, with its code and the one line that says why.
TEST_F(RunnerTest, EachWayARunEndsHasItsExitCodeAndOneLine) {
    // The list is never closed, so parsing itself fails, and the message can give only a file and
    // a line, "BadJson.json:1:".
    write("data/scenes/BadJson.json", R"({"objects": [)");
    // The JSON here is well formed and fails later, on the unknown type "Ghost". The message can
    // therefore name the object and the field, "A: components[0].type".
    write("data/scenes/BadData.json",
          R"({"objects": [{"name": "A", "components": [{"type": "Ghost"}]}]})");
    write("data/scenes/Hub.json", R"({"objects": [{"name": "Buttons",
        "components": [{"type": "OnClick"}]}, {"name": "Lamp"}]})");
    // The comma before the closing brace breaks the scene, but a run that starts in Hub meets it
    // only when leave.json changes to Menu at 0.1. That is why the row expects code 1, while the
    // same kind of damage in a starting scene gives 2.
    write("data/scenes/Menu.json", R"({"objects": [{"name": "M",]})");
    write("leave.json",
          R"([{"at": 0.1, "do": "invoke", "object": "Buttons", "operation": "LevelAc",
               "argument": "Menu"}])");
    // Lamp exists in Hub at the start, so the check before the first frame passes both steps. The
    // first step destroys it at 0.1, the second then finds no object at 0.2, and the failure
    // counts as one while running, code 1.
    write("gone.json", R"([{"at": 0.1, "do": "invoke", "object": "Lamp", "operation": "destroy"},
                          {"at": 0.2, "do": "invoke", "object": "Lamp", "operation": "hide"}])");
    write("fine.json", R"([{"at": 0.1, "do": "quit"}])");
    // The step names an object of another scene and is due at 9, while its row runs three frames.
    // It must neither stop the start nor leave a message.
    write("later.json", R"([{"at": 9, "do": "invoke", "object": "Buttons", "operation": "LevelAc",
                            "argument": "Menu"}])");
    write("bad.json", R"([{"at": 0.1, "do": "fly"}])");
    // The table below calls this while it is being filled, so it has to come first. It only joins
    // a path; "no.json" is deliberately never written, which makes the missing-file row.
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
        // A run that ends with 0 must print no line at all, and one that ends with 1 or 2 exactly
        // one. The fragment search above would let extra lines through.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.code == 0 ? 0 : 1) << err;
    }
}

// The one statement of the exit codes is the one --help prints and the docs quote.
TEST_F(RunnerTest, HelpAndTheDocsStateTheSameExitCodes) {
    // Without help output the comparison below would say nothing, so a failure here ends the test
    // at once.
    ASSERT_EQ(run({"--help"}), 0);
    std::ifstream docs(std::string(STILLFRAME_DOCS_DIR) + "/headless-runner.md");
    std::stringstream text;
    // If the document cannot be opened, nothing is copied and text stays empty, so the search for
    // the statement fails and a missing document is noticed too.
    text << docs.rdbuf();
    // The statement is searched for as one piece, line breaks included, so the document has to
    // quote it word for word. Comparing both texts with this one string also ties them to each
    // other.
    const std::string statement = app::exitCodesText();
    EXPECT_NE(out_.str().find(statement), std::string::npos) << out_.str();
    EXPECT_NE(text.str().find(statement), std::string::npos);
}

TEST_F(RunnerTest, BrokenAdvertisingSettingsStopTheRunBeforeItStarts) {
    // The JSON is valid and only the outcome "maybe" is unknown. The message has to name both the
    // file and the offending value, in whatever wording joins them.
    write("ads.json", R"({"script": {"show": [{"outcome": "maybe"}]}})");
    EXPECT_EQ(run({"--headless", "--scene", "Room", "--ads", (dir_ / "ads.json").string()}), 2);
    EXPECT_NE(err_.str().find("ads.json"), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find("maybe"), std::string::npos) << err_.str();
}

TEST_F(RunnerTest, SameArgumentsGiveTheSameEventsByteForByte) {
    // Steps timed by "at" and by "frame" are mixed on purpose, so both clocks take part in the
    // comparison. The quit at 1.0 comes before the limit of 3 seconds.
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
        // Both runs write to the same path, so the first result has to be read before the second
        // run replaces it.
        if (i == 0)
            first = read("events.jsonl");
    }
    EXPECT_EQ(read("events.jsonl"), first);
    // Equality alone would also hold for two runs that recorded nothing, so two of the expected
    // events are looked for as well.
    EXPECT_NE(first.find(R"("event":"object_hidden","object":"Lamp")"), std::string::npos);
    EXPECT_NE(first.find(R"("event":"object_destroyed","object":"Door")"), std::string::npos);
}

TEST_F(RunnerTest, WithoutPrefsTheRunNeverWritesSavedData) {
    const fs::path home = dir_ / "home";
    fs::create_directories(home);
    // The variable points at a folder that does not exist yet; only its parent was made. Had the
    // run saved anything there, the folder would have appeared. It is set before the run because
    // the runner works inside this process.
    setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
    write("script.json", R"([{"at": 0, "do": "quit"}])");
    // EXPECT rather than ASSERT lets the test go on after a failure and reach unsetenv, so the
    // variable does not leak into later tests.
    EXPECT_EQ(run({"--headless", "--scene", "Room", "--frames", "5"}), 0);
    EXPECT_FALSE(fs::exists(home / "share"));
    unsetenv("XDG_DATA_HOME");
}

TEST_F(RunnerTest, StepsDueTogetherRunInTheOrderWrittenWhateverOrderTheyFallDue) {
    write("script.json", R"([
        {"frame": 3, "do": "invoke", "object": "Lamp", "operation": "hide"},
        {"at": 0, "do": "invoke", "object": "Box", "operation": "hide"},
        {"frame": 1, "do": "invoke", "object": "Door", "operation": "hide"},
        {"frame": 3, "do": "invoke", "object": "Box", "operation": "show"},
        {"frame": 2, "do": "invoke", "object": "Door", "operation": "show"}])");
    // Events go to "-", which puts them in out_ instead of a file. Four frames are enough to reach
    // the steps of frame 3.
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
            // The 10 is the length of the searched text "object":" with its quotes and colon, so
            // name is where the value starts, and the value runs to the next quote. The event name
            // "object_hidden" does not match, as no quote follows its "object".
            const std::size_t name = line.find("\"object\":\"") + 10;
            order.push_back(std::string(event) + " " +
                            line.substr(name, line.find('"', name) - name));
        }
    }
    // Box is hidden at time 0, Door is hidden at frame 1 and shown at frame 2. Two steps fall on
    // frame 3, the first and the fourth of the script, and they must keep that order: Lamp is
    // hidden, then Box is shown.
    const std::vector<std::string> expected = {"object_hidden Box", "object_hidden Door",
                                               "object_shown Door", "object_hidden Lamp",
                                               "object_shown Box"};
    EXPECT_EQ(order, expected) << out_.str();
}

}  // namespace
}  // namespace sf::test
