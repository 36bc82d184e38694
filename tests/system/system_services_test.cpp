// Platform queries: the platform flag, opened addresses, quitting and the store host.

#include <gtest/gtest.h>

#include <fstream>

#include "host/system/host_system.h"
#include "platform/system.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// Checks the platform queries through the engine's system service, reading results from its
// getters, from the event log or from the set-up error. Tests that need store settings write the
// file first and then ask for an engine. The broken-file cases build engines of their own, and the
// last test reads the real data folder instead of the fixture's.
class SystemServicesTest : public EngineFixture {
  protected:
    // An ofstream creates no folders, hence the first step. The stream is a temporary, so the text
    // is flushed and the file closed when the statement ends.
    void writeStoreSettings(const std::string& json) {
        std::filesystem::create_directories(dataDir_ / "settings");
        std::ofstream(dataDir_ / "settings" / "store.json") << json;
    }
    host::HostSystem& hostSystem() { return static_cast<host::HostSystem&>(engine().system()); }
};

TEST_F(SystemServicesTest, TheDesktopIsNotIOSUnlessATestSaysSo) {
    EXPECT_FALSE(engine().system().isIOS());
    hostSystem().setIOS(true);
    EXPECT_TRUE(engine().system().isIOS());
}

TEST_F(SystemServicesTest, OpenedAddressesAreLoggedAndTheGameCarriesOn) {
    engine().system().openUrl("https://store.example/apps?id=1&x=\"q\"");
    frames(1);
    auto opened = eventsOf("open_url");
    ASSERT_EQ(opened.size(), 1u);
    // The address holds plain quotes; in the logged JSON each one carries a backslash, which the
    // raw string matches literally.
    EXPECT_NE(opened[0].find(R"("url":"https://store.example/apps?id=1&x=\"q\"")"),
              std::string::npos)
        << opened[0];
    EXPECT_FALSE(engine().quitRequested());
}

TEST_F(SystemServicesTest, QuitAsksTheEngineToStop) {
    engine().system().quit();
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_EQ(eventsOf("quit_requested").size(), 1u);
}

TEST_F(SystemServicesTest, StoreHostComesFromTheSettings) {
    writeStoreSettings(R"({"storeHost": "apps.example.org"})");
    EXPECT_EQ(engine().system().storeHost(), "apps.example.org");
}

TEST_F(SystemServicesTest, ABrokenStoreFileIsTheSetUpError) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"storeHost": )", "store.json:1:"},
        {R"({"storeHost": ""})", "store.json: \"storeHost\": expected a plain host name"},
        {R"({"storeHost": "evil.example/x?"})", "expected a plain host name"},
        {R"({"storeHost": "user@apps.example.com"})", "expected a plain host name"},
        {R"({"storeHost": "apps.example.com:8080"})", "expected a plain host name"},
        {R"({"storeHost": "javascript:void"})", "expected a plain host name"},
        {R"({"storeHost": "a..b"})", "expected a plain host name"},
        {R"({"storeHost": "-a.b"})", "expected a plain host name"},
        {R"({"storeHost": "apps example"})", "expected a plain host name"},
        {R"({"host": "a"})", "store.json: \"host\": unknown key"},
        {R"({"a\u001b[2J": 1})", "store.json: \"a\\x1b[2J\": unknown key"},
    };
    // Each round overwrites the same file and builds a new engine, so no error carries over. A
    // refused file must also leave the host empty.
    for (auto& c : cases) {
        writeStoreSettings(c.json);
        host::HostEngine engine(options_);
        app::HostSetup setup(engine, app::HostOptions{});
        EXPECT_NE(setup.error().find(c.message), std::string::npos) << setup.error();
        EXPECT_EQ(engine.system().storeHost(), "");
    }
}

TEST(StoreSettingsTest, TheShippedFileNamesAHost) {
    host::EngineOptions options;
    options.dataDir = STILLFRAME_DATA_DIR;
    options.consoleToStderr = false;
    host::HostEngine engine(options);
    app::HostSetup setup(engine, app::HostOptions{});
    EXPECT_EQ(setup.error(), "");
    EXPECT_FALSE(engine.system().storeHost().empty());
}

}  // namespace
}  // namespace sf::test
