// Scripted answers: taken in call order, delivered at the start of a later frame in the
// order they fall due, and never to a listener that is gone.

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"

namespace sf::test {
namespace {

using Calls = std::vector<std::string>;

class ScriptedAdsTest : public AdsFixture {};

TEST_F(ScriptedAdsTest, AnswersArriveInOrderOnTheNextFrameNotInsideTheCall) {
    // Each kind of call has its own queue: the load of A takes the failure and the load of B the
    // completion, whatever other calls come between.
    writeAdSettings(R"({"script": {
        "initialize": [{"outcome": "completed"}],
        "load": [{"outcome": "failed", "error": "NO_FILL", "message": "empty"},
                 {"outcome": "completed"}],
        "show": [{"outcome": "skipped", "click": true}]}})");
    auto& l = listener();
    engine().ads().initialize("game", true, &l);
    engine().ads().load("A", &l);
    engine().ads().load("B", &l);
    engine().ads().show("B", &l);
    // All four calls have been logged by now, yet the listener has heard nothing.
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(eventsOf("ad_call").size(), 4u);

    frames(1);
    // The show of B was requested before its load was answered and still runs, because a scripted
    // answer replaces the service's own checks. The click falls between start and completion.
    EXPECT_EQ(takeCalls(),
              (Calls{"initialization_complete", "failed_to_load A NO_FILL empty", "loaded B",
                     "show_start B", "show_click B", "show_complete B SKIPPED"}));
    EXPECT_TRUE(engine().ads().isInitialized());
}

TEST_F(ScriptedAdsTest, EveryOutcomeReachesItsCallback) {
    struct Case {
        const char* outcome;
        const char* expected;
    };
    // The last case gives no message, so the expected text is the stock one for its error.
    const Case cases[] = {
        {R"({"outcome": "completed"})", "show_complete P COMPLETED"},
        {R"({"outcome": "skipped"})", "show_complete P SKIPPED"},
        {R"({"outcome": "undetermined"})", "show_complete P UNDETERMINED"},
        {R"({"outcome": "failed", "error": "VIDEO_PLAYER_ERROR", "message": "codec"})",
         "show_failure P VIDEO_PLAYER_ERROR codec"},
        {R"({"outcome": "failed", "error": "NO_CONNECTION"})",
         "show_failure P NO_CONNECTION There is no network connection."},
    };
    // Joins the outcomes with commas into one queue, so the nth show below receives the nth case.
    std::string script;
    for (auto& c : cases)
        script += (script.empty() ? "" : ",") + std::string(c.outcome);
    writeAdSettings(R"({"script": {"show": [)" + script + "]}}");
    auto& l = listener();
    for (auto& c : cases) {
        engine().ads().show("P", &l);
        frames(1);
        // A completed or skipped show also reports its start in the same frame, so only the last
        // line is compared.
        EXPECT_EQ(calls_.back(), c.expected) << c.outcome;
    }
}

TEST_F(ScriptedAdsTest, InitialisationAndLoadFailuresCarryTheirErrorNames) {
    writeAdSettings(R"({"script": {
        "initialize": [{"outcome": "failed", "error": "AD_BLOCKER_DETECTED", "message": "blocked"}],
        "load": [{"outcome": "failed", "error": "TIMEOUT", "message": "slow"}]}})");
    auto& l = listener();
    engine().ads().initialize("game", false, &l);
    engine().ads().load("P", &l);
    frames(1);
    EXPECT_EQ(takeCalls(), (Calls{"initialization_failed AD_BLOCKER_DETECTED blocked",
                                  "failed_to_load P TIMEOUT slow"}));
    // A failed initialisation leaves the service uninitialised. The load still reports TIMEOUT and
    // not INITIALIZE_FAILED, since its answer was scripted.
    EXPECT_FALSE(engine().ads().isInitialized());
    auto failed = eventsOf("ad_callback");
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_NE(failed[1].find(R"("callback":"failed_to_load","placement":"P","error":"TIMEOUT")"),
              std::string::npos)
        << failed[1];
}

TEST_F(ScriptedAdsTest, DelaysCountRealTimeAndOrderTheAnswers) {
    writeAdSettings(R"({"script": {
        "load": [{"outcome": "completed", "delay": 0.5}, {"outcome": "completed", "delay": 0.05},
                 {"outcome": "completed"}],
        "show": [{"outcome": "completed", "delay": 1}]}})");
    auto& l = listener();
    // Game time stands still for the whole test, so an answer that waited on it would never come.
    engine().time().setTimeScale(0);
    engine().ads().load("Slow", &l);
    engine().ads().load("Soon", &l);
    engine().ads().load("Quick", &l);
    engine().ads().show("Quick", &l);
    // At 0.1 s the answers with no delay and the one due at 0.05 s are ready. Soon was requested
    // before Quick but comes after it, because due time decides first and call order only settles
    // ties.
    frames(1, 0.1f);
    EXPECT_EQ(takeCalls(), (Calls{"loaded Quick", "show_start Quick", "loaded Soon"}));
    // The total is now 0.4 s, short of the 0.5 s that Slow waits for.
    frames(3, 0.1f);
    EXPECT_TRUE(calls_.empty());
    // Two frames bring the total to 0.6 s, past 0.5 s even if the sum of the 0.1f steps rounds
    // low.
    frames(2, 0.1f);
    EXPECT_EQ(takeCalls(), Calls{"loaded Slow"});
    frames(3, 0.1f);
    EXPECT_TRUE(calls_.empty());
    // From 0.9 s to 1.1 s, across the show's delay of 1 s. The delay held back only the
    // completion; the start was reported in the first frame.
    frames(2, 0.1f);
    EXPECT_EQ(takeCalls(), Calls{"show_complete Quick COMPLETED"});
}

TEST_F(ScriptedAdsTest, ACallFromInsideACallbackIsAnsweredOnALaterFrame) {
    auto& l = listener();
    l.loadOnInitialized = "P";
    engine().ads().initialize("game", false, &l);
    // The load is requested during this frame's deliveries. If it were answered in the same pass,
    // "loaded P" would already be in the first list.
    frames(1);
    EXPECT_EQ(takeCalls(), Calls{"initialization_complete"});
    frames(1);
    EXPECT_EQ(takeCalls(), Calls{"loaded P"});
}

TEST_F(ScriptedAdsTest, AListenerDestroyedBeforeItsAnswerIsNotCalled) {
    writeAdSettings(R"({"script": {"show": [{"outcome": "completed", "delay": 0.5}]}})");
    auto& l = listener();
    // The handle is taken while the object lives, and the recorder reference must not be used once
    // the object is destroyed.
    Handle<GameObject> owner(&l.gameObject());
    engine().ads().show("P", &l);
    frames(1);
    EXPECT_EQ(takeCalls(), Calls{"show_start P"});
    owner->destroy();
    // Far more frames than the half second needs, so the answer does fall due and its absence from
    // the list means something.
    frames(60);
    EXPECT_TRUE(calls_.empty());
    auto answers = eventsOf("ad_callback");
    ASSERT_EQ(answers.size(), 2u);
    // The answer is still logged, marked as not delivered, so the log stays complete when a
    // listener has gone.
    EXPECT_NE(answers[1].find(R"("state":"COMPLETED","delivered":false)"), std::string::npos)
        << answers[1];
}

TEST_F(ScriptedAdsTest, WhenTheScriptRunsOutTheServiceAnswersAsItself) {
    writeAdSettings(
        R"({"script": {"initialize": [{"outcome": "failed", "error": "INTERNAL_ERROR"}]}})");
    auto& l = listener();
    engine().ads().initialize("game", false, &l);
    // The script holds one initialisation, so this second call gets the service's own answer. Both
    // arrive in one frame, in call order.
    engine().ads().initialize("game", false, &l);
    frames(1);
    EXPECT_EQ(takeCalls(), (Calls{"initialization_failed INTERNAL_ERROR The advertising service "
                                  "failed inside.",
                                  "initialization_complete"}));
}

}  // namespace
}  // namespace sf::test
