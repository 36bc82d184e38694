// A full-screen advert holds the game under it, in each place the game shows one: game
// time stands and no behaviour, routine, body or monster moves until the advert ends;
// then the game goes on where it was and the advert's answer arrives as before.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_components.h"
#include "enemy/enemy.h"
#include "host/ads/host_advertising.h"
#include "host/ui/ui_service.h"
#include "menu/saved_state.h"
#include "platform/physics.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "player/catch_player.h"
#include "player/player_controller.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// Counts the frames it gets, one way each: its own frame calls and a routine's.
class FrameProbe final : public Component {
  public:
    int updates = 0;
    int routineFrames = 0;
    void onStart() override { startRoutine(count(routineFrames)); }
    void onUpdate() override { ++updates; }

  private:
    static Routine count(int& frames) {
        for (;;) {
            co_await nextFrame();
            ++frames;
        }
    }
};

// What should stand still while the game is held.
struct Still {
    double time = 0;
    int updates = 0;
    int routineFrames = 0;
    Vec3 crate;
    Vec3 player;
    std::vector<Vec3> monsters;
};

class HeldGameTest : public EngineFixture {
  protected:
    static constexpr float kDt = 1.0f / 60;

    HeldGameTest() {
        // The shipped game and its advert settings: the stand-in plays 5 s, Skip at once.
        options_.dataDir = STILLFRAME_DATA_DIR;
        registrations_.push_back(app::registerGameComponents);
    }

    host::HostAdvertising& ads() { return static_cast<host::HostAdvertising&>(engine().ads()); }
    host::UiService& ui() { return static_cast<host::UiService&>(engine().ui()); }
    PlayerController& player() { return *engine().scene().findObjectOfType<PlayerController>(); }
    void seconds(double s) { frames(static_cast<int>(s / kDt + 0.5), kDt); }
    void click(const std::string& path) {
        GameObject* button = engine().scene().findPath(path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_EQ(ui().click(*button), "") << path;
        frames(1, kDt);
    }
    // A level whose start shows the interstitial: one already loaded, as a level
    // reached through the run finds i
    void startLevelWithAnAdvertLoaded(const char* level) {
        load("Menu");
        engine().ads().initialize("", true, nullptr);
        frames(1, kDt);
        engine().ads().load("Android_Interstitial", nullptr);
        frames(1, kDt);
        engine().prefs().setInt(keys::Level1, 1);
        engine().scenes().loadScene(level);
        frames(2, kDt);
    }
    // Things of every kind that move in a running game, put into the active scene.
    void addMovers() {
        GameObject& probe = engine().scene().createObject("Probe");
        probe.addComponent<FrameProbe>();
        GameObject& crate = engine().scene().createObject("FallingCrate");
        crate.transform().setPosition({500, 200, 500});
        crate.addComponent<BoxCollider>();
        crate.addComponent<Rigidbody>();
        frames(2, kDt);
    }
    Still now() {
        Scene& scene = engine().scene();
        Still s;
        s.time = engine().time().time();
        if (auto* probe = scene.findObjectOfType<FrameProbe>()) {
            s.updates = probe->updates;
            s.routineFrames = probe->routineFrames;
        }
        if (GameObject* crate = scene.find("FallingCrate"))
            s.crate = crate->transform().position();
        if (auto* p = scene.findObjectOfType<PlayerController>())
            s.player = p->transform().position();
        for (Enemy* e : scene.findObjectsOfType<Enemy>())
            s.monsters.push_back(e->transform().position());
        return s;
    }
};

TEST_F(HeldGameTest, AnAdvertHoldsTheGameUntilItEnds) {
    struct Case {
        const char* what;
        const char* placement;
        // Brings the advert up, with the movers in the scene it covers.
        std::function<void()> open;
        // Ends it as a player would: Skip, or watched to its end.
        bool skip;
        // What its end did to the game.
        std::function<void()> after;
    };
    const Case cases[] = {
        {"the interstitial at a level's start", "Android_Interstitial",
         [this] {
             startLevelWithAnAdvertLoaded("Level1");
             addMovers();
         },
         true, [this] { EXPECT_EQ(engine().scenes().activeSceneName(), "Level1"); }},
        {"the interstitial at a checkpoint", "Android_Interstitial",
         [this] {
             engine().prefs().setInt(keys::Level2Opened, 1);
             startLevelWithAnAdvertLoaded("Level2");
             addMovers();
             // The start's advert is skipped; the next one is loaded by the time the
             // player walks into the checkpoin
             EXPECT_EQ(ads().pressSkip(), "");
             seconds(2);
             GameObject* zone = engine().scene().find("Waypoint2");
             ASSERT_NE(zone, nullptr);
             player().transform().setPosition(zone->transform().position());
             engine().physics().syncTransforms();
             frames(2, kDt);
             EXPECT_EQ(engine().prefs().getInt(keys::Level2W), 1);
         },
         true, [this] { EXPECT_EQ(engine().scenes().activeSceneName(), "Level2"); }},
        {"the rewarded advert of the continue offer", "Android_Rewarded",
         [this] {
             engine().prefs().setInt(keys::Level1, 1);
             engine().prefs().setInt(keys::HealthSave, 1);
             load("Level1");
             seconds(2);
             addMovers();
             CatchPlayer(player(), kPlayerCaught);
             CatchPlayer(player(), kPlayerKilled);
             seconds(4);
             click("Canvas/Continue/Watch");
         },
         false,
         [this] {
             EXPECT_EQ(engine().prefs().getInt(keys::AddedHealth), 1);
             EXPECT_EQ(engine().scene().find("Probe"), nullptr) << "the level starts over";
             // with its own interstitial.
             EXPECT_EQ(ads().pressSkip(), "");
         }},
        {"a rewarded advert in the menu", "Android_Rewarded",
         [this] {
             load("Menu");
             seconds(1);
             addMovers();
             click("Canvas/Menu/StoreButton");
             click("Canvas/Store/WatchInvisibility");
         },
         false, [this] { EXPECT_EQ(engine().prefs().getInt(keys::InvisibilitySave), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        frames(1, kDt);
        ASSERT_TRUE(ads().standInAdvert().showing);
        EXPECT_EQ(ads().standInAdvert().placement, c.placement);
        const Still held = now();
        seconds(2);
        const Still later = now();
        EXPECT_EQ(later.time, held.time);
        EXPECT_EQ(later.updates, held.updates);
        EXPECT_EQ(later.routineFrames, held.routineFrames);
        EXPECT_EQ(later.crate, held.crate);
        EXPECT_EQ(later.player, held.player);
        EXPECT_EQ(later.monsters, held.monsters);
        EXPECT_TRUE(ads().standInAdvert().showing) << "its countdown runs on real time";

        const std::size_t answers = eventsOf("ad_callback").size();
        if (c.skip) {
            EXPECT_EQ(ads().pressSkip(), "");
        }
        // Watched to the end: it runs out on real time, 5 s after it came up.
        for (int i = 0; !c.skip && i < 4 / kDt && ads().standInAdvert().showing; ++i)
            frames(1, kDt);
        EXPECT_FALSE(ads().standInAdvert().showing);
        frames(1, kDt);
        const std::vector<std::string> callbacks = eventsOf("ad_callback");
        ASSERT_GT(callbacks.size(), answers);
        EXPECT_NE(
            callbacks[answers].find(c.skip ? R"("state":"SKIPPED")" : R"("state":"COMPLETED")"),
            std::string::npos)
            << callbacks[answers];
        c.after();
        seconds(1);
        const Still after = now();
        EXPECT_GT(after.time, later.time);
        if (engine().scene().find("Probe")) {
            EXPECT_GT(after.updates, later.updates);
            EXPECT_GT(after.routineFrames, later.routineFrames);
            EXPECT_LT(after.crate.y, later.crate.y);
        }

        engine_->quit();
        host_.reset();
        engine_.reset();
        options_ = {};
        options_.dataDir = STILLFRAME_DATA_DIR;
        options_.consoleToStderr = false;
    }
}

}  // namespace
}  // namespace sf::test
