// The stand-in advert that players see: a real-time countdown that ends as completed,
// a Skip button that ends it as skipped, and the presses it takes from the game.

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"
#include "host/ads/stand_in_presses.h"

namespace sf::test {
namespace {

using Calls = std::vector<std::string>;

class StandInAdvertTest : public AdsFixture {
  protected:
    // An initialised service with "P" loaded and shown.
    AdRecorder& showAdvert() {
        // Settings have to be written before this runs, because it starts the engine. Each call
        // gets a frame for its answer before the next one depends on it.
        auto& l = listener();
        engine().ads().initialize("game", false, &l);
        frames(1);
        engine().ads().load("P", &l);
        frames(1);
        engine().ads().show("P", &l);
        frames(1);
        // Drops the lines of the setup, show_start included, so a test sees only what happens
        // afterwards.
        takeCalls();
        return l;
    }
};

TEST_F(StandInAdvertTest, CountdownRunningOutCompletesTheAdvert) {
    writeAdSettings(R"({"standIn": {"seconds": 5}})");
    showAdvert();
    // Stops game time once the advert is up; the countdown has to go on without it.
    engine().time().setTimeScale(0);
    auto view = ads().standInAdvert();
    EXPECT_TRUE(view.showing);
    EXPECT_EQ(view.placement, "P");
    // showAdvert() passes false to initialize, so this true does not come from that argument.
    EXPECT_TRUE(view.testMode);
    EXPECT_GT(view.secondsLeft, 4.0);
    // Four of the five seconds pass: less than one is left, and nothing has been reported yet.
    frames(4 * 60);
    EXPECT_TRUE(ads().standInAdvert().showing);
    EXPECT_LT(ads().standInAdvert().secondsLeft, 1.0);
    EXPECT_TRUE(calls_.empty());
    frames(60);
    EXPECT_EQ(takeCalls(), Calls{"show_complete P COMPLETED"});
    EXPECT_FALSE(ads().standInAdvert().showing);
}

TEST_F(StandInAdvertTest, SkipWorksOnceItIsOffered) {
    // With 30 s on the countdown the advert cannot run out during the test, so its end must come
    // from Skip.
    writeAdSettings(R"({"standIn": {"seconds": 30, "skipAfter": 2}})");
    showAdvert();
    EXPECT_FALSE(ads().standInAdvert().canSkip);
    // A refused skip answers with the reason and leaves the advert running.
    EXPECT_EQ(runCommand("ad_skip"), "the advert cannot be skipped yet");
    frames(2 * 60);
    EXPECT_TRUE(ads().standInAdvert().canSkip);
    EXPECT_EQ(runCommand("ad_skip"), "");
    // The skip is accepted at once, but its callback waits for the next frame like any other
    // answer.
    EXPECT_TRUE(calls_.empty());
    frames(1);
    EXPECT_EQ(takeCalls(), Calls{"show_complete P SKIPPED"});
    EXPECT_EQ(runCommand("ad_skip"), "no advert is showing");
}

TEST_F(StandInAdvertTest, WatchAndClickCommands) {
    writeAdSettings(R"({"standIn": {"seconds": 30}})");
    showAdvert();
    // A click does not end the advert, which is why ad_watch still finds one to finish. Both
    // callbacks then arrive in the next frame, in the order of the commands.
    EXPECT_EQ(runCommand("ad_click"), "");
    EXPECT_EQ(runCommand("ad_watch"), "");
    frames(1);
    EXPECT_EQ(takeCalls(), (Calls{"show_click P", "show_complete P COMPLETED"}));
    EXPECT_EQ(runCommand("ad_watch"), "no advert is showing");
    EXPECT_EQ(runCommand("ad_click"), "no advert is showing");
}

TEST_F(StandInAdvertTest, AnotherShowWhileItIsOnScreenIsRefused) {
    writeAdSettings(R"({"standIn": {"seconds": 30}})");
    auto& l = showAdvert();
    // Loading is allowed while another advert is on screen; only showing is refused.
    engine().ads().load("Q", &l);
    frames(1);
    engine().ads().show("Q", &l);
    frames(1);
    EXPECT_EQ(takeCalls(),
              (Calls{"loaded Q", "show_failure Q ALREADY_SHOWING Another advert is showing."}));
    // The refused show leaves the running advert in place.
    EXPECT_EQ(ads().standInAdvert().placement, "P");
}

TEST(StandInPressesTest, APressBelongsToWhatWasOnScreenWhenItBegan) {
    using Effect = host::StandInPresses::Effect;
    const Vec2 screen{1280, 720};
    // The point comes from the layout function itself, so it follows the button if that moves. The
    // other point has to stay outside the button's rectangle.
    const Vec2 skip = host::standInSkipRect(screen).center();
    const Vec2 elsewhere{300, 400};
    const host::StandInAdvertView none;
    // This view and the next differ only in whether Skip is offered yet.
    const host::StandInAdvertView early{true, "P", 5, false, true};
    const host::StandInAdvertView skippable{true, "P", 5, true, true};
    struct Press {
        TouchPhase phase;
        Vec2 at;
        // What is on screen at the moment of this event. It is a reference, so the views above
        // must outlive the table.
        const host::StandInAdvertView& advert;
        Effect effect;
    };
    // The owner of a press is settled when it begins and kept until it ends, even if the advert
    // comes or goes in between. In the fourth case the advert is gone by the first move, yet the
    // move and the release stay taken; only the next press goes to the game.
    const struct Case {
        const char* what;
        std::vector<Press> presses;
    } cases[] = {
        {"no advert: the game's",
         {{TouchPhase::Began, skip, none, Effect::Game},
          {TouchPhase::Ended, skip, none, Effect::Game}}},
        {"Skip once offered",
         {{TouchPhase::Began, skip, skippable, Effect::Skip},
          {TouchPhase::Ended, skip, none, Effect::Taken}}},
        {"Skip before it is offered does nothing",
         {{TouchPhase::Began, skip, early, Effect::Taken},
          {TouchPhase::Ended, skip, early, Effect::Taken}}},
        {"anywhere else clicks the advert; its drag stays away from the game",
         {{TouchPhase::Began, elsewhere, skippable, Effect::Click},
          {TouchPhase::Moved, skip, none, Effect::Taken},
          {TouchPhase::Ended, skip, none, Effect::Taken},
          {TouchPhase::Began, skip, none, Effect::Game}}},
        {"a press begun before the advert stays the game's",
         {{TouchPhase::Began, elsewhere, none, Effect::Game},
          {TouchPhase::Moved, skip, skippable, Effect::Game},
          {TouchPhase::Ended, skip, skippable, Effect::Game}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tracker for each case, so that no press carries over, while the events within a
        // case share its memory.
        host::StandInPresses presses;
        for (const Press& p : c.presses)
            EXPECT_EQ(presses.press(0, p.phase, p.at, screen, p.advert), p.effect);
    }
}

}  // namespace
}  // namespace sf::test
