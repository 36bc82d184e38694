// The runner given hostile input: every bad file or argument is refused in one clear
// line, and nothing outside the run is touched.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/runner.h"
#include "support/runner_fixture.h"

namespace sf::test {
namespace {

// Runs a table of bad inputs through the runner, one fresh run per case. Each case prepares its
// files, adds its arguments to a short headless run, and names the exit code and a piece of the
// expected message. The shared loop then checks that the error is a single line which leaks
// neither file contents nor raw escape bytes. Cases share one folder, so the loop removes the
// scene file between them, and the closing checks confirm that refused preference paths were left
// alone.
TEST_F(RunnerTest, HostileInputsAreRefusedWithAClearMessage) {
    const std::string deep(100000, '[');
    // The marker word is deliberately not JSON: had the linked scene been parsed, an error quoting
    // its text would show TOPSECRET.
    write("outside.json", "TOPSECRET {");
    fs::create_directories(dir_ / "folder");
    // The prepare step runs just before its own case, not when the table is built, so several
    // cases can reuse the same file names.
    struct Case {
        std::string name;
        std::function<void()> prepare;
        std::vector<std::string> args;
        int exitCode;
        std::string says;
    };
    const std::string script = (dir_ / "script.json").string();
    const std::string scene = "data/scenes/Hostile.json";
    // The columns in the nesting messages follow from the 256 limit. The script is all brackets,
    // so the 257th, at column 257, is one too many. In the scene, 12 characters come first and the
    // outer brace is already level one, so the 256th bracket fails, at column 12 + 256 = 268.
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
             // 1e300 is a valid double, so the JSON parses; it is the narrowing to float that has
             // to be refused.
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
             // 1e-30 still fits in a float, so a check for float range alone would let it through;
             // the field's own lower bound of 0.01 stops it.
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
             // 1e39 lies just past the largest float, about 3.4e38, and the message must point at
             // the offending element, [0].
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
        // Cases that are not about scenes get Room, so that the refusal comes from the input under
        // test.
        if (std::find(c.args.begin(), c.args.end(), "--scene") == c.args.end())
            args.insert(args.end(), {"--scene", "Room"});
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(run(args), c.exitCode);
        const std::string err = err_.str();
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // Exactly one newline also proves that the line break inside the hostile scene name was
        // escaped. The count relies on err_ holding this run's output only.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(err.find("TOPSECRET"), std::string::npos) << err;
        EXPECT_EQ(err.find('\x1b'), std::string::npos) << err;
        // Creating the symlink would fail if an earlier scene file were still there, and a later
        // write through a leftover link would land in outside.json. Removing a link leaves its
        // target in place.
        fs::remove(dir_ / scene);
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "device.json"));
    // A refused directory must not be renamed the way a damaged regular file is in the next test.
    EXPECT_FALSE(fs::exists(dir_ / "folder.corrupt"));
}

// Bad contents in a regular preference file do not stop the run, unlike a path that cannot serve
// as one: the exit code is 0 and the file is kept under a .corrupt name.
TEST_F(RunnerTest, APreferenceFileNestedTooDeepIsMovedAsideAndTheRunGoesOn) {
    write("prefs.json", R"({"format": 1, "keys": )" + std::string(100000, '{'));
    EXPECT_EQ(run({"--headless", "--scene", "Room", "--frames", "2", "--prefs",
                   (dir_ / "prefs.json").string()}),
              0)
        << err_.str();
    // Both checks are needed to tell a move from a copy or a deletion.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json"));
    EXPECT_TRUE(fs::exists(dir_ / "prefs.json.corrupt"));
}

}  // namespace
}  // namespace sf::test
