// The settings file: every mistake is refused with the file and the entry named, and
// the files the game ships with read cleanly.

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "host/ads/ad_settings.h"
#include "host/data/json_data.h"

namespace sf::test {
namespace {

// Each text is valid JSON, so parsing has to succeed and the refusal comes from readAdSettings.
// The messages give the path to the entry, with list positions counted from 0. Several also spell
// out the known outcomes or errors, so adding a name to the reader changes those rows.
TEST(AdSettingsTest, MistakesNameTheEntry) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"([])", "f.json: top level: expected a record, got a list"},
        {R"({"gameId": "x"})", "f.json: top level: unknown key \"gameId\""},
        {R"({"gameIds": {"android": 5}})", "f.json: gameIds.android: expected a string"},
        {R"({"testMode": "yes"})", "f.json: testMode: expected true or false"},
        {R"({"standIn": {"seconds": -1}})",
         "f.json: standIn.seconds: expected a number of seconds"},
        {R"({"script": {"shows": []}})", "f.json: script: unknown key \"shows\""},
        {R"({"script": {"show": {}}})", "f.json: script.show: expected a list"},
        {R"({"script": {"show": [{"outcome": "completed"}, {"outcome": "complete"}]}})",
         "f.json: script.show[1].outcome: unknown outcome \"complete\" (known: completed, "
         "skipped, undetermined, failed)"},
        {R"({"script": {"load": [{"outcome": "skipped"}]}})",
         "f.json: script.load[0].outcome: unknown outcome \"skipped\" (known: completed, failed)"},
        {R"({"script": {"load": [{"outcome": "failed", "error": "NOT_READY"}]}})",
         "f.json: script.load[0].error: unknown error \"NOT_READY\" (known: INITIALIZE_FAILED, "
         "INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT)"},
        {R"({"script": {"initialize": [{"outcome": "failed"}]}})",
         "f.json: script.initialize[0].error: a failed outcome needs an error name"},
        {R"({"script": {"show": [{"outcome": "skipped", "error": "TIMEOUT"}]}})",
         "f.json: script.show[0].error: only a failed outcome has an error"},
        {R"({"script": {"show": [{"outcome": "failed", "error": "TIMEOUT", "click": true}]}})",
         "f.json: script.show[0].click: a failed show has no click"},
        {R"({"script": {"load": [{"outcome": "completed", "click": true}]}})",
         "f.json: script.load[0]: unknown key \"click\""},
        {R"({"script": {"show": [{"outcome": "completed", "delay": "1"}]}})",
         "f.json: script.show[0].delay: expected a number of seconds"},
    };
    for (auto& c : cases) {
        std::string error;
        auto data = host::parseJson(c.json, "f.json", error);
        ASSERT_TRUE(data) << error;
        host::AdSettings settings;
        // Set beforehand to catch a reader that overwrites or resets the settings before it
        // refuses the file.
        settings.iosGameId = "kept";
        // rfind with a start of 0 can match only at the beginning, so this is a prefix test; text
        // after the expected message is allowed.
        EXPECT_EQ(host::readAdSettings(*data, "f.json", settings).rfind(c.message, 0), 0u)
            << c.json << "\n  gave: " << host::readAdSettings(*data, "f.json", settings);
        EXPECT_EQ(settings.iosGameId, "kept") << "a refused file changes nothing";
    }
}

TEST(AdSettingsTest, TheShippedFilesRead) {
    host::AdSettings settings;
    EXPECT_EQ(host::loadAdSettings(STILLFRAME_DATA_DIR "/settings/ads.json", settings), "");
    EXPECT_FALSE(settings.androidGameId.empty());
    EXPECT_FALSE(settings.iosGameId.empty());
    EXPECT_TRUE(settings.testMode);
    EXPECT_TRUE(settings.standIn.has_value());
}

// A suite name of its own, because GoogleTest does not let TEST and TEST_F share one; the options,
// data folder and file writer come from AdsFixture.
class AdSettingsFileTest : public AdsFixture {};

// The first text breaks off and fails in parsing; the second parses but holds an unknown error
// name. The file is written before the setup is built, since the error is read straight after
// construction, and find() lets a path stand before the file name.
TEST_F(AdSettingsFileTest, ABrokenFileIsTheSetUpError) {
    const struct {
        const char* json;
        const char* entry;
    } cases[] = {
        {R"({"script": )", "ads.json:1:"},
        {R"({"script": {"show": [{"outcome": "failed", "error": "NOPE"}]}})",
         "ads.json: script.show[0].error"},
    };
    for (auto& c : cases) {
        writeAdSettings(c.json);
        host::HostEngine engine(options_);
        app::HostSetup setup(engine, app::HostOptions{});
        EXPECT_NE(setup.error().find(c.entry), std::string::npos) << setup.error();
    }
}

TEST_F(AdSettingsFileTest, AnExplicitFileMustExist) {
    host::HostEngine engine(options_);
    app::HostOptions options;
    options.adsSettingsFile = dataDir_ / "missing.json";
    // Nothing here creates the file, so the setup has to report it rather than carry on without
    // settings.
    app::HostSetup setup(engine, options);
    EXPECT_NE(setup.error().find("missing.json: cannot be read"), std::string::npos)
        << setup.error();
}

}  // namespace
}  // namespace sf::test
