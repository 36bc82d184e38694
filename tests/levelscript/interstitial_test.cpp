// The level's interstitial adverts: initialised at every start, one kept loaded (asked
// again at the shared pace after a failure), shown at the start and at a checkpoint
// unless adverts were removed, with the player as the listener.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menu/saved_state.h"
#include "story_fixture.h"

namespace sf::test {
namespace {

// Each test writes the settings file first, then starts a level, and reads the outcome back from
// the engine's event log: calls() gives what was asked of the advertising service, advertLines()
// what was logged about it.
class InterstitialTest : public StoryFixture {
  protected:
    // The argument is the inside of the "script" object, not a whole object: an empty string gives
    // "script": {}, while "show": [...] gives "script": {"show": [...]}. Call this before the
    // engine is first used, or the service will have been set up without it. The stream is a
    // temporary, so the file is written out and closed when the statement ends.
    void writeAdSettings(const std::string& script) {
        std::filesystem::create_directories(dataDir_ / "settings");
        std::ofstream(dataDir_ / "settings" / "ads.json")
            << R"({"gameIds": {"android": "sf-android", "ios": "sf-ios"}, "script": {)" << script
            << "}}";
    }
    // The advertising calls of one kind since time 0, with the game id or placement:
    // "load Android_Interstitial@0.1 load Android_Interstitial@1.1".
    std::string calls(const std::string& kind) const {
        std::ostringstream out;
        for (const std::string& line : eventsOf("ad_call")) {
            const auto e = nlohmann::json::parse(line);
            const std::string call = e["call"];
            if (call != kind)
                continue;
            // Times count from origin_, which startIn() and enter() both move. The small margin
            // keeps an event of frame 0 itself. Rounding turns one frame, 0.0625 s, into 0.1, and
            // 1.0625 s into 1.1.
            const double t = e["time"].get<double>() - origin_;
            if (t < -1e-6)
                continue;
            out << (out.tellp() > 0 ? " " : "") << call << " "
                << (call == "initialize" ? e["gameId"] : e["placement"]).get<std::string>() << "@"
                << std::round(t * 10) / 10;
        }
        return out.str();
    }
    // The next engine() is a new one over the same data folder: the service reads its
    // settings once, when it is set up.
    void restartEngine() {
        engine_->quit();
        host_.reset();
        engine_.reset();
        // Resetting the options drops whatever an earlier case set, so the data folder and the
        // console choice have to be given again. hostOptions_ is not reset here; a test that
        // changes it must set it for each case.
        options_ = {};
        options_.dataDir = dataDir_;
        options_.consoleToStderr = false;
    }
    // Unlike calls(), this reads the whole log whatever origin_ is, so a test comparing the result
    // also checks that nothing was logged before time 0. The rfind at position 0 is a "starts
    // with" check.
    std::vector<std::string> advertLines() const {
        std::vector<std::string> out;
        for (const std::string& line : eventsOf("console")) {
            const std::string text = nlohmann::json::parse(line)["line"];
            if (text.rfind("Reklam", 0) == 0 || text.rfind("Nexa", 0) == 0)
                out.push_back(text);
        }
        return out;
    }
};

TEST_F(InterstitialTest, WithAdvertsRemovedTheServiceStillStartsAndLoadsButNeverShows) {
    writeAdSettings("");
    startIn("Level2", {keys::RemovedAds, keys::Level2Opened});
    const double start = origin_;
    run(1);
    enter("Waypoint2");
    run(1);
    // enter() moved time 0 to the zone entry. Putting the level's start back makes calls() cover
    // both the start and the checkpoint; otherwise the calls made at the start would be filtered
    // out.
    origin_ = start;
    EXPECT_EQ(calls("initialize"), "initialize sf-android@0");
    EXPECT_EQ(calls("load"), "load Android_Interstitial@0.1");
    EXPECT_EQ(calls("show"), "");
    // The checkpoint's flag proves that the zone was really reached, so the missing show there is
    // a result and not a missed trigger.
    EXPECT_EQ(flag(keys::Level2W), 1);
}

TEST_F(InterstitialTest, TheStartAndTheCheckpointEachAskForOne) {
    writeAdSettings(R"("show": [{"outcome": "completed"}, {"outcome": "completed"}])");
    startIn("Level2", {keys::Level2Opened});
    const double start = origin_;
    run(1);
    enter("Waypoint2");
    run(1);
    origin_ = start;
    // The second show is at 1.1 because frame 0 is followed by 16 frames of run(1), and the zone
    // is entered in the frame after those, at 1.0625 s.
    EXPECT_EQ(calls("show"), "show Android_Interstitial@0 show Android_Interstitial@1.1");
    EXPECT_TRUE(advertLines().empty());
}

TEST_F(InterstitialTest, EachFailureIsLoggedAndEarnsOnePacedLoad) {
    // The script decides which call fails, lines holds the expected log in order, and loads shows
    // the retry. In the first two cases a load at 0.0625 s is followed by one a second later. In
    // the second case the show is delayed 5 s so that its end cannot ask for a load of its own.
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> lines;
        std::string loads;
    } cases[] = {
        {"a show before any load",
         R"("show": [{"outcome": "failed", "error": "NOT_READY", "message": "nothing loaded"}])",
         {"Reklam gösterilemedi: Android_Interstitial - NOT_READY - nothing loaded"},
         "load Android_Interstitial@0.1 load Android_Interstitial@1.1"},
        {"a failed load",
         R"("show": [{"outcome": "completed", "delay": 5}],
            "load": [{"outcome": "failed", "error": "NO_FILL", "message": "nothing to show"}])",
         {"Reklam yüklenemedi: Android_Interstitial - NO_FILL - nothing to show"},
         "load Android_Interstitial@0.1 load Android_Interstitial@1.1"},
        {"a failed initialisation",
         R"("initialize": [{"outcome": "failed", "error": "INTERNAL_ERROR",
                             "message": "service down"}],
            "show": [{"outcome": "failed", "error": "NOT_INITIALIZED", "message": "not yet"}],
            "load": [{"outcome": "failed", "error": "INITIALIZE_FAILED",
                      "message": "still down"}])",
         {"Nexa Ads Initialize edilemedi: INTERNAL_ERROR - service down",
          "Reklam gösterilemedi: Android_Interstitial - NOT_INITIALIZED - not yet",
          "Reklam yüklenemedi: Android_Interstitial - INITIALIZE_FAILED - still down"},
         // The second failure in a row waits 2 s.
         "load Android_Interstitial@1.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAdSettings(c.script);
        startIn("Level1", {keys::Level1Opened});
        // Long enough to see a retry after 1 s, yet too short for a further one in the last case:
        // its load at 1.0625 s fails and the next would come 2 s later, at about 3.06 s.
        run(2.5);
        EXPECT_EQ(advertLines(), c.lines);
        EXPECT_EQ(calls("load"), c.loads);
        restartEngine();
    }
}

TEST_F(InterstitialTest, AnotherPlacementsFailedLoadIsOnlyLogged) {
    writeAdSettings("");
    startIn("Level1", {keys::RemovedAds});
    run(1);
    // The level's own first load has happened by now; moving time 0 past it leaves calls("load")
    // with only what the failure below causes.
    origin_ = engine().time().time();
    player().onAdFailedToLoad("Android_Rewarded", AdLoadError::NoFill, "none");
    // Three seconds outlast the 1 s wait after which a failure of the level's own placement would
    // have led to a new load.
    run(3);
    EXPECT_EQ(advertLines(),
              std::vector<std::string>{"Reklam yüklenemedi: Android_Rewarded - NO_FILL - none"});
    EXPECT_EQ(calls("load"), "");
}

TEST_F(InterstitialTest, AShowThatEndsInAnyStateLoadsTheNextOne) {
    for (const char* outcome : {"completed", "skipped", "undetermined"}) {
        SCOPED_TRACE(outcome);
        // The pieces join into "show": [{"outcome": "skipped", "delay": 2}]. The show asked for at
        // 0 therefore ends at 2 s, which is when the second load is expected, without the wait
        // that follows a failure.
        writeAdSettings(R"("show": [{"outcome": ")" + std::string(outcome) + R"(", "delay": 2}])");
        startIn("Level1", {keys::Level1Opened});
        run(3);
        EXPECT_EQ(calls("load"), "load Android_Interstitial@0.1 load Android_Interstitial@2");
        EXPECT_TRUE(advertLines().empty());
        restartEngine();
    }
}

TEST_F(InterstitialTest, TheDevicesStoreGivesTheIdsAndTheLevelDataTheTestMode) {
    struct Case {
        bool iOS;
        bool testMode;
        std::string gameId;
        std::string placement;
    } cases[] = {
        {false, false, "sf-android", "Android_Interstitial"},
        {true, true, "sf-ios", "iOS_Interstitial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameId);
        writeAdSettings("");
        hostOptions_.iOS = c.iOS;
        // startIn() would also run the first frame, and the player would start before its test
        // mode could be set. So the scene is loaded alone, the field is changed, and time 0 is set
        // to the coming frame by hand.
        load("Level1");
        player().adverts.TestModu = c.testMode;
        origin_ = engine().time().time() + kDt;
        run(1);
        EXPECT_EQ(calls("initialize"), "initialize " + c.gameId + "@0");
        EXPECT_EQ(calls("show"), "show " + c.placement + "@0");
        EXPECT_EQ(calls("load"), "load " + c.placement + "@0.1");
        // The first call in the log is the initialisation. This holds for the second case too,
        // because restartEngine() gave it a new engine.
        const auto init = nlohmann::json::parse(eventsOf("ad_call").front());
        EXPECT_EQ(init["testMode"], c.testMode);
        restartEngine();
    }
}

}  // namespace
}  // namespace sf::test
