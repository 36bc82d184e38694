// Without scripted answers the service checks its own state, the way the game expects
// of a real one: nothing works before initialisation, a show needs a loaded advert, and
// each show uses its advert up.

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"

namespace sf::test {
namespace {

class AdServiceRulesTest : public AdsFixture {};

TEST_F(AdServiceRulesTest, StateDecidesEachAnswer) {
    enum class Call { Initialize, Load, Show };
    struct Step {
        Call call;
        const char* placement;
        std::vector<std::string> expected;
    };
    // The steps share one engine, so their order matters. The load in step 5 survives the refused
    // shows of steps 6 and 7, is used up by step 8 and is missing in step 9. Where the placement
    // is empty, the expected text has two spaces in a row, since the recorder joins its parts
    // regardless.
    const Step steps[] = {
        {Call::Show, "P", {"show_failure P NOT_INITIALIZED The service is not initialised."}},
        {Call::Load, "P", {"failed_to_load P INITIALIZE_FAILED The service is not initialised."}},
        {Call::Initialize, "", {"initialization_complete"}},
        {Call::Show, "P", {"show_failure P NOT_READY No advert is loaded for the placement."}},
        {Call::Load, "", {"failed_to_load  INVALID_ARGUMENT The placement id is not valid."}},
        {Call::Load, "P", {"loaded P"}},
        {Call::Show, "Q", {"show_failure Q NOT_READY No advert is loaded for the placement."}},
        {Call::Show, "", {"show_failure  INVALID_ARGUMENT The placement id is not valid."}},
        {Call::Show, "P", {"show_start P", "show_complete P COMPLETED"}},
        {Call::Show, "P", {"show_failure P NOT_READY No advert is loaded for the placement."}},
        {Call::Initialize, "", {"initialization_complete"}},
    };
    auto& l = listener();
    int index = 0;
    for (auto& s : steps) {
        switch (s.call) {
            case Call::Initialize:
                engine().ads().initialize("game", false, &l);
                break;
            case Call::Load:
                engine().ads().load(s.placement, &l);
                break;
            case Call::Show:
                engine().ads().show(s.placement, &l);
                break;
        }
        frames(1);
        EXPECT_EQ(takeCalls(), s.expected) << "step " << index;
        ++index;
    }
}

TEST_F(AdServiceRulesTest, ASecondShowWhileOneRunsIsRefused) {
    // Only the first show is scripted, and it occupies the service for 2 s. The later shows are
    // judged by the service's own rules.
    writeAdSettings(R"({"script": {"show": [{"outcome": "completed", "delay": 2}]}})");
    auto& l = listener();
    engine().ads().initialize("game", false, &l);
    frames(1);
    // P is really loaded, so the refusal below can only come from the other advert and not from
    // NOT_READY.
    engine().ads().load("P", &l);
    frames(1);
    engine().ads().show("Scripted", &l);
    engine().ads().show("P", &l);
    frames(1);
    EXPECT_EQ(calls_.back(), "show_failure P ALREADY_SHOWING Another advert is showing.");
    // 150 frames are 2.5 s, enough for the scripted advert to end; its completion line is then
    // thrown away.
    frames(150);
    takeCalls();
    // P shows without a new load, which proves that the refused show did not use its advert up.
    engine().ads().show("P", &l);
    frames(1);
    EXPECT_EQ(calls_.back(), "show_complete P COMPLETED");
}

TEST_F(AdServiceRulesTest, GameIdsAndCallsComeFromTheSettings) {
    writeAdSettings(R"({"gameIds": {"android": "and-1", "ios": "ios-1"}, "testMode": false})");
    EXPECT_EQ(engine().ads().gameId(AdPlatform::Android), "and-1");
    EXPECT_EQ(engine().ads().gameId(AdPlatform::IOS), "ios-1");
    // The logged testMode is the argument given here, true, although the settings say false. A
    // null listener is accepted for both calls.
    engine().ads().initialize("ios-1", true, nullptr);
    engine().ads().load("P", nullptr);
    auto calls = eventsOf("ad_call");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].find(R"("call":"initialize","gameId":"ios-1","testMode":true)"),
              std::string::npos)
        << calls[0];
    EXPECT_NE(calls[1].find(R"("call":"load","placement":"P")"), std::string::npos) << calls[1];
    frames(1);
    // Initialisation takes effect even with nobody listening for it.
    EXPECT_TRUE(engine().ads().isInitialized());
}

}  // namespace
}  // namespace sf::test
