// Timed routines: run to the first wait inside the start call, scaled waits, frame
// waits, nested routines, stop-all, and routines ending with their owner.

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// A Ticker logs each stage its coroutines reach, stamped with the frame, and the tests step the
// engine and compare the log with the frames in which the waits should end. startRoutine runs a
// routine up to its first wait, and the engine resumes it in later frames. The log lives in the
// component, so tests that destroy the owner or change the scene read the engine's count of active
// routines instead.
class Ticker : public Component {
  public:
    std::vector<std::string> log;

    static const FieldTable<Ticker>& fieldTable() {
        static const auto table = FieldTable<Ticker>();
        return table;
    }

    void note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(engine().time().frameCount()));
    }

    Routine waits(float seconds, int times) {
        note("begin");
        for (int i = 0; i < times; ++i) {
            co_await wait(seconds);
            note("woke");
        }
    }
    Routine frames(int count) {
        for (int i = 0; i < count; ++i) {
            co_await nextFrame();
            note("frame");
        }
    }
    Routine inner() {
        note("inner-begin");
        co_await wait(0.1f);
        note("inner-end");
    }
    Routine outer() {
        note("outer-begin");
        co_await inner();
        note("outer-after");
        co_await nextFrame();
        note("outer-end");
    }
    Routine stopsItself() {
        note("before");
        // Stopping does not cut off the code already running: the routine goes on to its next
        // co_await and is not resumed from there.
        stopAllRoutines();
        co_await nextFrame();
        note("never");
    }
};

class RoutineTest : public EngineFixture {
  protected:
    RoutineTest() {
        registrations_.push_back([](ComponentRegistry& r) { r.add<Ticker>("Ticker"); });
        writeScene("Room", R"({"objects": [{"name": "T", "components": [{"type": "Ticker"}]}]})");
    }
    Ticker& ticker() {
        // Loads the room only once, so later calls in a test get the same component, with its log
        // and the frame count carried on.
        if (engine().scene().roots().empty())
            load("Room");
        return *object("T")->getComponent<Ticker>();
    }
};

TEST_F(RoutineTest, StartRunsToTheFirstWaitInsideTheCall) {
    Ticker& t = ticker();
    t.startRoutine(t.waits(1.0f, 1));
    EXPECT_EQ(t.log, std::vector<std::string>{"begin@0"});
}

TEST_F(RoutineTest, WaitsCountScaledGameTime) {
    struct Case {
        float seconds, dt;
        std::uint64_t wakeFrame;
    } cases[] = {{0.5f, 0.1f, 5}, {0.5f, 1.0f / 60, 30}, {0.0f, 0.1f, 1}, {0.25f, 0.1f, 3}};
    // A wait ends in the first frame where enough time has passed: 0.25 s at 0.1 s a frame needs
    // three frames, since two give only 0.2. A wait of 0 still takes one frame.
    for (auto& c : cases) {
        Ticker& t = ticker();
        t.log.clear();
        // Frames keep counting from case to case, so the wake frame is measured from here.
        const auto base = engine().time().frameCount();
        t.startRoutine(t.waits(c.seconds, 1));
        for (int i = 0; i < 40 && t.log.size() < 2; ++i)
            frames(1, c.dt);
        ASSERT_EQ(t.log.size(), 2u) << c.seconds;
        EXPECT_EQ(t.log[1], "woke@" + std::to_string(base + c.wakeFrame))
            << c.seconds << " " << c.dt;
    }
}

TEST_F(RoutineTest, WaitsStandStillAtTimeScaleZeroButFrameWaitsGoOn) {
    Ticker& t = ticker();
    t.startRoutine(t.waits(0.2f, 1));
    t.startRoutine(t.frames(2));
    engine().time().setTimeScale(0);
    frames(30, 0.1f);
    EXPECT_EQ(t.log, (std::vector<std::string>{"begin@0", "frame@1", "frame@2"}));
    engine().time().setTimeScale(1);
    frames(2, 0.1f);
    // The 30 frames at scale zero add nothing to the wait. The next two bring 0.1 s each and
    // complete the 0.2 s in frame 32.
    EXPECT_EQ(t.log.back(), "woke@32");
    EXPECT_EQ(eventsOf("time_scale").size(), 2u);
}

TEST_F(RoutineTest, AwaitingARoutineFinishesItFirst) {
    Ticker& t = ticker();
    t.startRoutine(t.outer());
    EXPECT_EQ(t.log, (std::vector<std::string>{"outer-begin@0", "inner-begin@0"}));
    frames(3, 0.1f);
    // The outer routine goes on in the same frame in which the inner one ends, without losing a
    // frame.
    EXPECT_EQ(t.log, (std::vector<std::string>{"outer-begin@0", "inner-begin@0", "inner-end@1",
                                               "outer-after@1", "outer-end@2"}));
}

TEST_F(RoutineTest, StopAllAbandonsRoutinesWhereTheyStand) {
    Ticker& t = ticker();
    t.startRoutine(t.waits(0.1f, 5));
    t.startRoutine(t.frames(5));
    frames(2, 0.1f);
    t.stopAllRoutines();
    frames(5, 0.1f);
    EXPECT_EQ(t.log,
              (std::vector<std::string>{"begin@0", "woke@1", "frame@1", "woke@2", "frame@2"}));
    t.log.clear();
    t.startRoutine(t.stopsItself());
    frames(2);
    // Two frames before the stop and five after it make this frame 7.
    EXPECT_EQ(t.log, std::vector<std::string>{"before@7"});
    EXPECT_EQ(engine().routines().active(), 0u);
}

TEST_F(RoutineTest, StopOneLeavesTheOthers) {
    Ticker& t = ticker();
    const RoutineId slow = t.startRoutine(t.waits(0.1f, 3));
    t.startRoutine(t.frames(3));
    t.stopRoutine(slow);
    frames(3, 0.1f);
    EXPECT_EQ(t.log, (std::vector<std::string>{"begin@0", "frame@1", "frame@2", "frame@3"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    Ticker& t = ticker();
    t.startRoutine(t.waits(0.1f, 10));
    Handle<GameObject> owner(object("T"));
    frames(1, 0.1f);
    owner->destroy();
    frames(1, 0.1f);
    EXPECT_FALSE(owner.alive());
    frames(5, 0.1f);
    EXPECT_EQ(engine().routines().active(), 0u);
}

TEST_F(RoutineTest, SceneChangeEndsEveryRoutine) {
    Ticker& t = ticker();
    t.startRoutine(t.waits(0.1f, 10));
    ASSERT_TRUE(engine().scenes().loadScene("Room"));
    // The same room is loaded afresh, so the old ticker must not be touched after this frame.
    frames(1);
    EXPECT_EQ(engine().routines().active(), 0u);
}

}  // namespace
}  // namespace sf::test
