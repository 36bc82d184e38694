// A window game that could not keep what it wrote ends with an error, as a headless run
// does, rather than passing for a clean game.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "window_session.h"

namespace sf::test {
namespace {

TEST(WindowRunEndTest, LostEventsOrPreferencesEndTheGameWithAnError) {
    TempFolder folder;
    // A file where the preferences' folder should be: they can never be saved there.
    folder.write("taken", "");
    const std::string prefs = (folder.path / "taken" / "preferences.json").string();
    folder.write(
        "apply.json",
        R"([{"frame": 1, "do": "invoke", "object": "Level", "operation": "ConfigureApply"}])");
    const std::string storesSettings = (folder.path / "apply.json").string();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {"events to a full disk",
         {"--events", "/dev/full"},
         "/dev/full: cannot write the events file"},
        {"preferences that cannot be saved",
         {"--prefs", prefs, "--script", storesSettings},
         ": the preferences could not be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--scene", "SpineDemo", "--window",
                                         "320x180", "--frames",  "3"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        EXPECT_EQ(app::run(args, out, err), 2);
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
}

}  // namespace
}  // namespace sf::test
