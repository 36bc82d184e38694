// The action of an interaction point: its events at the start, the middle and the end,
// the prop in the monster's hands, the hand-back of the monster after an end or a
// break, and the point's used flags, on a monster of the small test level.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy/enemy_interact_point.h"
#include "enemy_fixture.h"
#include "platform/animation.h"

namespace sf::test {
namespace {

struct PointSpec {
    int handItem = 0;
    bool once = false;
    float middle = 1;
    float end = 2;
    // The monster looks for points itself and walks to this one.
    bool monsterSearches = false;
};

class InteractPointTest : public EnemyFixture {
  protected:
    // The point lies on a wide slab above the monster, so that the straight-up cast of
    // a searching monster meets it wherever the monster has walked meanwhile. Its start
    // is two units to the monster's right, turned a quarter to the right. Each event
    // shows a marker object, and the test records the events in order.
    EnemyInteractPoint& loadWithPoint(const PointSpec& p) {
        LevelSpec spec;
        spec.player = {0, 1, -8};
        spec.monsters[0].fields =
            std::string(R"(, "seeDistance": 0, "m_enemyHandsObjects": ["Knife"],
                 "m_radiusToFindInteractObjects": 3, "m_useEnemyInteractPoints": )") +
            (p.monsterSearches ? "true" : "false");
        spec.extra = R"(, {"name": "Knife", "active": false},
            {"name": "Marks", "children": [{"name": "Start", "active": false},
                {"name": "Middle", "active": false}, {"name": "End", "active": false}]},
            {"name": "Point", "tag": "Interact", "position": [0, 2.5, 0],
             "components": [{"type": "BoxCollider", "size": [4, 0.5, 4]},
                            {"type": "NavigationIgnore"},
                            {"type": "EnemyInteractPoint", "m_enemyHandItemId": )" +
                     std::to_string(p.handItem) + R"(, "m_enemyAnimatorActionId": 3,
                 "m_enemyStartActionPoint": "Point/Start", "m_usingOnceTime": )" +
                     (p.once ? "true" : "false") + R"(, "m_waitTimeToMidleEvent": )" +
                     std::to_string(p.middle) + R"(, "m_waitTimeToEndEvent": )" +
                     std::to_string(p.end) + R"(,
                 "EnemyStartEvent": [{"target": "Marks/Start", "operation": "show"}],
                 "EnemyMidleEvent": [{"target": "Marks/Middle", "operation": "show"}],
                 "EnemyEndEvent": [{"target": "Marks/End", "operation": "show"}]}],
             "children": [{"name": "Start", "position": [2, -2.5, 0],
                           "rotation": [0, 90, 0]}]})";
        loadLevel(spec);
        EnemyInteractPoint& point = *object("Point")->getComponent<EnemyInteractPoint>();
        record(point.EnemyStartEvent, "start");
        record(point.EnemyMidleEvent, "middle");
        record(point.EnemyEndEvent, "end");
        step();
        return point;
    }

    void record(EventList& event, std::string name) {
        event.addListener([this, name] { events_.push_back(name); });
    }

    // What the monster does once it stands aligned at the point's start.
    void startAction(EnemyInteractPoint& point) {
        point.m_alreadyUsed = true;
        monster().m_interactPoint = &point;
        point.m_enemyAI = &monster();
        monster().m_enemyUsingPoint = true;
        point.EnemyStartAction();
    }

    int actionId() { return object("Monster")->getComponent<Animator>()->getInt("ActionId"); }
    bool knifeShown() { return object("Knife")->activeSelf(); }
    bool marked(const std::string& mark) { return object("Marks/" + mark)->activeSelf(); }

    // The monster has its agent back and nothing left of the point.
    void expectHandedBack(const EnemyInteractPoint& point) {
        EXPECT_TRUE(agentOf().enabled());
        EXPECT_EQ(actionId(), 0);
        EXPECT_FALSE(monster().m_enemyUsingPoint);
        EXPECT_EQ(monster().m_interactPoint.get(), nullptr);
        EXPECT_FALSE(knifeShown());
        EXPECT_FALSE(point.playing());
    }

    std::vector<std::string> events_;
};

using Events = std::vector<std::string>;

TEST_F(InteractPointTest, AnActionStartsStandsInPoseShowsItsPropAtTheMiddleAndHandsBackAtTheEnd) {
    const struct {
        const char* name;
        int handItem;
        bool once;
    } cases[] = {
        {"a reusable point with a prop", 0, false},
        {"a one-time point without a prop", EnemyInteractPoint::kNoHandItem, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events_.clear();
        EnemyInteractPoint& point = loadWithPoint({.handItem = c.handItem, .once = c.once});
        startAction(point);
        const Transform& body = object("Monster")->transform();
        const Transform& start = object("Point/Start")->transform();
        EXPECT_EQ(body.position(), start.position());
        EXPECT_LT(angle(body.rotation(), start.rotation()), 0.01f);
        EXPECT_FALSE(agentOf().enabled());
        EXPECT_EQ(actionId(), 3);
        EXPECT_TRUE(point.m_used);
        EXPECT_EQ(events_, Events{"start"});

        step(4);
        EXPECT_EQ(events_, Events{"start"});
        EXPECT_FALSE(knifeShown());
        step(8);
        EXPECT_EQ(events_, (Events{"start", "middle"}));
        EXPECT_EQ(knifeShown(), c.handItem == 0);
        EXPECT_FALSE(agentOf().enabled());
        EXPECT_EQ(body.position(), start.position());

        step(8);
        EXPECT_EQ(events_, (Events{"start", "middle", "end"}));
        EXPECT_TRUE(marked("Start") && marked("Middle") && marked("End"));
        expectHandedBack(point);
        EXPECT_EQ(point.m_used, c.once);
        EXPECT_TRUE(point.m_alreadyUsed);
        // Back on patrol: it walks away from the point.
        step(16);
        EXPECT_GT(horizontalDistance(body.position(), start.position()), 1.0f);
        EXPECT_EQ(events_.size(), 3u);
    }
}

TEST_F(InteractPointTest, ABreakHandsTheMonsterBackAtOnceAndNeverEnds) {
    const struct {
        const char* name;
        int framesBeforeBreak;
        Events events;
    } cases[] = {
        {"before the middle", 4, {"start"}},
        {"after the middle, with the prop shown", 12, {"start", "middle"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events_.clear();
        EnemyInteractPoint& point = loadWithPoint({});
        startAction(point);
        step(c.framesBeforeBreak);
        // A call drags the monster away, breaking the action on its way out.
        monster().CallEnemy({5, 0, 5});
        expectHandedBack(point);
        EXPECT_FALSE(point.m_used);
        EXPECT_TRUE(point.m_alreadyUsed);
        EXPECT_TRUE(monster().searchPlayer);
        step(32);
        EXPECT_EQ(events_, c.events);
        EXPECT_FALSE(marked("End"));
        EXPECT_FALSE(knifeShown());
    }
}

TEST_F(InteractPointTest, AnEndBeforeTheMiddleStillShowsThePropAndFiresTheMiddleAfterwards) {
    EnemyInteractPoint& point = loadWithPoint({.middle = 2, .end = 1});
    startAction(point);
    step(12);
    EXPECT_EQ(events_, (Events{"start", "end"}));
    expectHandedBack(point);
    step(8);
    EXPECT_EQ(events_, (Events{"start", "end", "middle"}));
    EXPECT_TRUE(knifeShown());
}

// The used flags through the whole of a real visit: free, chosen, playing, done. A
// reusable point is free to play again afterwards, but no monster chooses it again.
TEST_F(InteractPointTest, AMonsterChoosesAPointOnceEvenWhenItIsFreeAgainAfterTheAction) {
    EnemyInteractPoint& point = loadWithPoint({.monsterSearches = true});
    EXPECT_FALSE(point.m_alreadyUsed || point.m_used);
    std::vector<std::pair<bool, bool>> flagsAtEvents;
    point.EnemyStartEvent.addListener(
        [&] { flagsAtEvents.emplace_back(point.m_alreadyUsed, point.m_used); });
    for (int i = 0; i < 200 && events_.empty(); ++i) {
        step();
        if (monster().m_interactPoint.get() == &point && events_.empty()) {
            EXPECT_TRUE(point.m_alreadyUsed && !point.m_used);
        }
    }
    ASSERT_EQ(events_, Events{"start"});
    EXPECT_EQ(flagsAtEvents, (std::vector<std::pair<bool, bool>>{{true, true}}));
    // Long enough to end and to walk off past the slab's edge, where the widest casts
    // still meet it.
    step(240);
    EXPECT_EQ(events_, (Events{"start", "middle", "end"}));
    EXPECT_FALSE(point.m_used);
    EXPECT_TRUE(point.m_alreadyUsed);
    EXPECT_NE(monster().m_interactPoint.get(), &point);
}

TEST_F(InteractPointTest, APropIndexTheMonsterLacksIsAConsoleLineAndTheActionStillRuns) {
    for (int handItem : {1, -2}) {
        SCOPED_TRACE(handItem);
        events_.clear();
        EnemyInteractPoint& point = loadWithPoint({.handItem = handItem});
        startAction(point);
        step(20);
        EXPECT_EQ(events_, (Events{"start", "middle", "end"}));
        expectHandedBack(point);
        bool told = false;
        for (const auto& line : eventsOf("console"))
            told |= line.find("has no hand prop " + std::to_string(handItem)) != std::string::npos;
        EXPECT_TRUE(told);
    }
}

// Level data may call the point's operations at any moment. A monster that has left
// the point is not the point's to hand back: its search and its agent stay as they are.
TEST_F(InteractPointTest, AnEndOrBreakOutOfTurnLeavesAMonsterThatHasMovedOnAlone) {
    const struct {
        const char* name;
        void (EnemyInteractPoint::*call)();
    } cases[] = {
        {"an end", &EnemyInteractPoint::EnemyEndAction},
        {"a break", &EnemyInteractPoint::BreakAction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events_.clear();
        EnemyInteractPoint& point = loadWithPoint({});
        startAction(point);
        step(20);
        monster().CallEnemy({5, 0, 5});
        agentOf().setEnabled(false);
        (point.*c.call)();
        EXPECT_TRUE(monster().searchPlayer);
        EXPECT_EQ(monster().lastSeenPoint(), (Vec3{5, 0, 5}));
        EXPECT_FALSE(agentOf().enabled());
        EXPECT_EQ(events_.size(), 3u);
    }
}

TEST_F(InteractPointTest, AnActionStartedWithoutAMonsterStillRunsItsEvents) {
    EnemyInteractPoint& point = loadWithPoint({});
    point.EnemyStartAction();
    EXPECT_TRUE(point.m_used);
    step(20);
    EXPECT_EQ(events_, (Events{"start", "middle", "end"}));
    EXPECT_FALSE(point.m_used);
    EXPECT_TRUE(agentOf().enabled());
    EXPECT_FALSE(object("Monster")->transform().position() ==
                 object("Point/Start")->transform().position());
}

TEST_F(InteractPointTest, LevelDataReachesEveryOperationByName) {
    const struct {
        const char* type;
        std::vector<std::string> operations;
    } cases[] = {
        {"EnemyInteractPoint",
         {"EnemyStartAction", "EnemyMidleAction", "EnemyEndAction", "BreakAction"}},
        {"EnemyCall", {"CallEnemy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const ComponentType* type = engine().registry().find(c.type);
        ASSERT_NE(type, nullptr);
        std::vector<std::string> names;
        for (const auto& op : *type->operations)
            names.push_back(op.name);
        EXPECT_EQ(names, c.operations);
    }
}

}  // namespace
}  // namespace sf::test
