// The headless runner: its command line, scripts, events file and determinism.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
        {{"--scene", "Room"}, "--headless"},
        {{"--headless", "--scene", "Room", "--dt", "0"}, "--dt"},
        {{"--headless", "--scene", "Room", "--frames", "-3"}, "--frames"},
        {{"--headless", "--scene", "Room", "--seconds", "1", "--frames", "2"}, "not both"},
        {{"--headless", "--scene", "Room", "--seed", "x"}, "--seed"},
        {{"--headless", "--scene", "Nowhere"}, "does not exist"},
        {{"--headless", "--scene", "../Room"}, "refused"},
        {{"--headless", "--scene", "Room", "--script", "missing.json"}, "missing.json"},
        {{"--headless", "--scene", "Room", "--ads", "missing-ads.json"}, "missing-ads.json"},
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
    for (const char* flag : {"--headless", "--scene", "--prefs", "--script", "--seconds",
                             "--frames", "--dt", "--seed", "--events", "--data", "--ads"})
        EXPECT_NE(out_.str().find(flag), std::string::npos) << flag;
}

TEST_F(RunnerTest, ComponentsListsEveryTypeWithItsFieldsAndOperations) {
    EXPECT_EQ(run({"--components"}), 0) << err_.str();
    const std::string list = out_.str();
    for (const char* line : {"\nDoor\n", "  m_openDoorAnimationName: string\n", "  Unlock()\n",
                             "\nPlayerController\n", "\nGameControll\n", "  SetPower()\n"})
        EXPECT_NE(list.find(line), std::string::npos) << line;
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
    };
    for (auto& c : cases) {
        write("script.json", c.script);
        EXPECT_EQ(
            run({"--headless", "--scene", "Room", "--script", (dir_ / "script.json").string()}), 2);
        EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
    }
}

TEST_F(RunnerTest, BrokenSceneDataExitsNonZeroWithTheLoadersMessage) {
    write("data/scenes/Broken.json",
          R"({"objects": [{"name": "A", "components": [{"type": "Ghost"}]}]})");
    EXPECT_EQ(run({"--headless", "--scene", "Broken"}), 1);
    EXPECT_NE(err_.str().find("Broken.json: A: components[0].type"), std::string::npos)
        << err_.str();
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
        {"at": 0.6, "do": "invoke", "object": "Door", "operation": "hide"},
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
    // The hide of a destroyed object is a console line, not a crash.
    EXPECT_NE(first.find(R"("event":"console")"), std::string::npos);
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

}  // namespace
}  // namespace sf::test
