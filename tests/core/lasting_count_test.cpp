// Counts that outlive a scene: kept by the host across scene loads, tied to their
// key, and never shared between two hosts.

#include <gtest/gtest.h>

#include "platform/lasting.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// These tests set a count beside the host's preferences and look at both. set and add write
// through to the key at once, get answers from the value the host holds, and reload reads the key
// again. Several tests change the preferences directly, so that the held and the stored value
// differ.
constexpr LastingCount Charges{"ChargesSave"};

class LastingCountTest : public EngineFixture {
  protected:
    LastingCountTest() {
        writeScene("A", R"({"objects": [{"name": "InA"}]})");
        writeScene("B", R"({"objects": [{"name": "InB"}]})");
    }
};

TEST_F(LastingCountTest, EveryChangeIsStoredAndTheCountOutlivesTheScene) {
    load("A");
    Charges.set(engine(), 2);
    Charges.add(engine(), 3);
    EXPECT_EQ(engine().prefs().getInt("ChargesSave"), 5);
    engine().scenes().loadScene("B");
    // The requested scene is switched in during a frame, so one must pass before InB can be found.
    frames(1);
    ASSERT_NE(object("InB"), nullptr);
    EXPECT_EQ(Charges.get(engine()), 5);
}

TEST_F(LastingCountTest, ADeletedKeyReachesTheCountOnlyAtTheNextReload) {
    load("A");
    Charges.set(engine(), 4);
    engine().prefs().deleteAll();
    EXPECT_EQ(Charges.get(engine()), 4);
    EXPECT_EQ(Charges.reload(engine()), 0);
    EXPECT_EQ(Charges.get(engine()), 0);
}

TEST_F(LastingCountTest, ReloadTakesTheStoredValue) {
    load("A");
    engine().prefs().setInt("ChargesSave", 7);
    EXPECT_EQ(Charges.get(engine()), 0);
    // Until this call the held 0 hides the stored 7.
    EXPECT_EQ(Charges.reload(engine()), 7);
}

TEST(LastingCountHosts, ASecondHostStartsWithoutTheFirstOnesCounts) {
    host::EngineOptions options;
    options.consoleToStderr = false;
    host::HostEngine first(options);
    Charges.set(first, 9);
    // Both hosts live at once, so a value kept in the shared constant would show 9 here.
    host::HostEngine second(options);
    EXPECT_EQ(Charges.get(second), 0);
    EXPECT_EQ(Charges.get(first), 9);
}

}  // namespace
}  // namespace sf::test
