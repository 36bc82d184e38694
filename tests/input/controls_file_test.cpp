// The controls file: what keys and gamepads do, read once; a broken entry is refused
// naming the file and the entry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/input/controls.h"

namespace sf::test {
namespace {

// Writes JSON text into a temporary controls.json and hands it to host::readControls, which
// answers with an empty string when the file is accepted and an error text when it is refused.
// Each test gets its own directory, removed again with the fixture. The fixed file name in read()
// matters, because the refusal test looks for it in the error text. The shipped file is read
// straight from the data directory instead.
class ControlsFileTest : public ::testing::Test {
  protected:
    ControlsFileTest() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/stillframe-controls-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    ~ControlsFileTest() override { std::filesystem::remove_all(dir_); }
    std::string read(const std::string& text, host::Controls& out) {
        const auto file = dir_ / "controls.json";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before readControls opens the file.
        std::ofstream(file) << text;
        return host::readControls(file, out);
    }
    std::filesystem::path dir_;
};

TEST_F(ControlsFileTest, TheShippedFileBindsTheGamesNames) {
    host::Controls c;
    ASSERT_EQ(host::readControls(
                  std::filesystem::path(STILLFRAME_DATA_DIR) / "settings" / "controls.json", c),
              "");
    auto bound = [&](const std::string& name) {
        for (auto& k : c.keys)
            if (k.name == name)
                return true;
        return false;
    };
    for (const char* name : {"Horizontal", "Vertical", "Run", "Crouch", "Pause", "Interact"})
        EXPECT_TRUE(bound(name)) << name;
    EXPECT_EQ(c.sticks.size(), 4u);
    EXPECT_EQ(c.padButtons.size(), 4u);
}

TEST_F(ControlsFileTest, BrokenEntriesNameTheFileAndTheEntry) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error is a fragment to look for, not the whole message. Entries count from 1, so a bad
    // second key is "entry 2". 1e39 fits a double but not a float, whose largest value is about
    // 3.4e38. The escape character in the key name must come back as the visible text \x1b.
    const Case cases[] = {
        {R"([1, 2])", "expected a record"},
        {R"({"keys": [{"key": "W", "axis": "Vertical", "value": 1}, {"key": "Q", "button": "Run"}]})",
         "\"keys\" entry 2: unknown key \"Q\""},
        {R"({"keys": [{"key": "W", "axis": "Vertical", "button": "Run"}]})",
         "\"keys\" entry 1: give \"axis\" or \"button\""},
        {R"({"keys": [{"key": "W", "axis": "Vertical"}]})", "needs a number \"value\""},
        {R"({"gamepad": {"deadZone": 1.5}})", "\"deadZone\" is a number from 0 up to 1"},
        {R"({"gamepad": {"axes": [{"stick": "leftx"}]}})", "\"gamepad\" axes entry 1"},
        {R"({"gamepad": {"buttons": [{"button": "a", "to": 3}]}})", "\"gamepad\" buttons entry 1"},
        {R"({"keys": [{"key": "Q\u001b[2J", "button": "Run"}]})", "unknown key \"Q\\x1b[2J\""},
        {R"({"keys": [{"key": "W", "axis": "Vertical", "value": 1e39}]})",
         "needs a number \"value\" from -3.4028234663852886e+38"},
        {R"({"gamepad": {"axes": [{"stick": "leftx", "axis": "Horizontal", "scale": -1e39}]}})",
         "\"gamepad\" axes entry 1"},
        {R"({"keys": [)", "controls.json"},
    };
    for (const Case& c : cases) {
        host::Controls out;
        // A marker set before the read: finding it unchanged afterwards shows that a refusal left
        // the caller's Controls alone.
        out.deadZone = 0.5f;
        const std::string error = read(c.text, out);
        EXPECT_NE(error.find("controls.json"), std::string::npos) << c.text << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
        EXPECT_EQ(out.deadZone, 0.5f) << "a refused file changes nothing: " << c.text;
    }
}

}  // namespace
}  // namespace sf::test
