// Agents walking on real meshes: around walls, stopping, standing still, turned off and
// moved by code.

#include <gtest/gtest.h>

#include <functional>

#include "host/scene/scene_library.h"
#include "navigation/navigation_fixture.h"
#include "platform/scene.h"
#include "platform/transform.h"

namespace sf::test {
namespace {

// Walks an agent over meshes made from JSON levels, in fixed frames of a sixtieth of a second, and
// judges it mainly by where its transform ends up. With the step fixed, a frame count is also a
// time: 60 frames are one second. Start and goal are 10 units apart on opposite sides of the wall,
// when a level has one. A test loads a level, asks for a destination, runs frames and compares
// position, path and velocity.
constexpr float kDt = 1.0f / 60.0f;
const Vec3 kStart{0, 0, -5};
const Vec3 kGoal{0, 0, 5};

class NavMeshAgentTest : public NavigationFixture {
  protected:
    Vec3 position() { return agent().transform().position(); }
    // Runs frames until the agent has stood still for a second, at most `limit`.
    void walkUntilResting(int limit = 900) {
        // Counts frames in a row without movement; a single moving frame sets it back to 0.
        // Running into the limit is not reported, so callers check the place that was reached.
        int resting = 0;
        for (int i = 0; i < limit && resting < 60; ++i) {
            const Vec3 before = position();
            frames(1, kDt);
            resting = distance(before, position()) < 1e-6f ? resting + 1 : 0;
        }
    }
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    loadLevel(std::string(kFloor) + "," + kWall + "," +
              walker(kStart, R"(, "speed": 3.5, "stoppingDistance": 0.5)"));
    ASSERT_TRUE(agent().setDestination(kGoal));
    EXPECT_TRUE(agent().hasPath());
    // The straight line is 10; around the wall it is at least 2 * sqrt(4.5^2 + 4.5^2).
    EXPECT_GT(agent().remainingDistance(), 12.0f);

    // The minimum over the whole walk catches a corner cut for a single frame, which the end
    // position would hide.
    float closestToWall = 100;
    for (int i = 0; i < 900; ++i) {
        frames(1, kDt);
        closestToWall = std::min(closestToWall, distanceToWall(position()));
        EXPECT_NEAR(position().y, 0, 0.01f);
        EXPECT_LE(agent().velocity().length(), agent().speed + 1e-3f);
    }
    EXPECT_GT(closestToWall, 0.3f);
    const float left = distance(position(), kGoal);
    // Together with the next check this puts the agent between 0.4 and 0.5 from the goal: it stops
    // at the edge of its stopping distance and does not run on.
    EXPECT_LE(left, 0.5f + 1e-3f);
    EXPECT_GT(left, 0.4f);
    EXPECT_LE(agent().remainingDistance(), agent().stoppingDistance + 1e-3f);
    EXPECT_EQ(agent().velocity(), Vec3::zero());
    EXPECT_NEAR(distance(agent().destination(), kGoal), 0, 0.2f);
}

TEST_F(NavMeshAgentTest, TurnsTowardWhereItWalksAtItsAngularSpeed) {
    loadLevel(std::string(kFloor) + "," +
              walker(kStart, R"(, "angularSpeed": 90, "speed": 1, "acceleration": 0)"));
    // Facing away from the goal makes the turn a full 180 degrees. At speed 1 the agent covers at
    // most 2.5 of the 10 units in 150 frames, so it is still walking when the turn is checked.
    agent().transform().setRotation(Quat::lookRotation({0, 0, -1}));
    ASSERT_TRUE(agent().setDestination(kGoal));
    Quat before = agent().transform().rotation();
    for (int i = 0; i < 150; ++i) {
        frames(1, kDt);
        const Quat now = agent().transform().rotation();
        EXPECT_LE(angle(before, now), 90 * kDt + 0.01f);
        before = now;
    }
    // Two seconds at 90 degrees a second turn it all the way round.
    EXPECT_LT(angle(agent().transform().rotation(), Quat::lookRotation({0, 0, 1})), 0.5f);
}

TEST_F(NavMeshAgentTest, StandsStillWhileHeldAndWalksOnOnceReleased) {
    struct Case {
        const char* name;
        std::function<void(host::HostEngine&, NavMeshAgent&, bool hold)> apply;
    };
    const Case cases[] = {
        {"speed 0",
         [](host::HostEngine&, NavMeshAgent& a, bool hold) { a.speed = hold ? 0.0f : 3.5f; }},
        {"time scale 0", [](host::HostEngine& e, NavMeshAgent&,
                            bool hold) { e.time().setTimeScale(hold ? 0.0f : 1.0f); }},
        {"stopped", [](host::HostEngine&, NavMeshAgent& a, bool hold) { a.setStopped(hold); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadLevel(std::string(kFloor) + "," + walker(kStart));
        // Held before the destination is set, so the agent has to accept it and keep the path
        // without a step. The release alone must then start the walk, as the destination is not
        // asked for again.
        c.apply(engine(), agent(), true);
        ASSERT_TRUE(agent().setDestination(kGoal));
        frames(120, kDt);
        EXPECT_EQ(position(), kStart);
        EXPECT_TRUE(agent().hasPath());
        c.apply(engine(), agent(), false);
        walkUntilResting();
        EXPECT_LT(distance(position(), kGoal), 0.05f);
    }
}

TEST_F(NavMeshAgentTest, TurnedOffItIgnoresDestinationsAndGoesOnFromWhereCodePutIt) {
    loadLevel(std::string(kFloor) + "," + kWall + "," + walker(kStart));
    ASSERT_TRUE(agent().setDestination({-8, 0, -5}));
    frames(30, kDt);
    // Turning it off stops it at once, without a frame in between. The refused destination must
    // not replace (-8, 0, -5), where the walk ends below.
    agent().setEnabled(false);
    EXPECT_EQ(agent().velocity(), Vec3::zero());
    EXPECT_FALSE(agent().setDestination({8, 0, -5}));

    const Vec3 placed{6, 0, 6};
    agent().transform().setPosition(placed);
    frames(60, kDt);
    EXPECT_EQ(position(), placed);

    agent().setEnabled(true);
    frames(1, kDt);
    // At most one frame's walk from the new place: a speed of 3 would allow 0.05 plus 0.01. A
    // larger gap would mean a jump back.
    EXPECT_LT(distance(position(), placed), agent().speed * kDt + 0.01f);
    walkUntilResting();
    EXPECT_LT(distance(position(), {-8, 0, -5}), 0.05f);
}

TEST_F(NavMeshAgentTest, MovedByCodeWhileOnItPlansAgainFromThere) {
    loadLevel(std::string(kFloor) + "," + kWall + "," + walker(kStart));
    ASSERT_TRUE(agent().setDestination({8, 0, -5}));
    frames(30, kDt);
    // The straight line from here to (8, 0, -5) touches the wall's corner at x = 4, z = 0.5, so
    // staying 0.3 away takes a newly planned path.
    const Vec3 placed{0, 0, 6};
    agent().transform().setPosition(placed);
    frames(1, kDt);
    EXPECT_LT(distance(position(), placed), agent().speed * kDt + 0.01f);
    float closestToWall = 100;
    for (int i = 0; i < 600; ++i) {
        frames(1, kDt);
        closestToWall = std::min(closestToWall, distanceToWall(position()));
    }
    EXPECT_GT(closestToWall, 0.3f);
    EXPECT_LT(distance(position(), {8, 0, -5}), 0.05f);
}

TEST_F(NavMeshAgentTest, CopiedFromATemplateItWalksToADestinationAskedAtOnce) {
    writeTemplate("Monster",
                  R"({"object": {"name": "Walker", "components": [{"type": "NavMeshAgent"}]}})");
    loadLevel(std::string(kFloor) + "," + kWall);
    TemplateRef monster;
    ASSERT_EQ(library().findTemplate("Monster", monster), "");
    GameObject* copy = engine().scene().instantiate(monster);
    ASSERT_NE(copy, nullptr);
    // Placed and sent off before any frame has run, so the path has to start from kStart and not
    // from where the copy was made.
    copy->transform().setPosition(kStart);
    EXPECT_TRUE(agent().setDestination(kGoal));
    walkUntilResting();
    EXPECT_LT(distance(copy->transform().position(), kGoal), 0.05f);
}

TEST_F(NavMeshAgentTest, WarpPutsItOnTheMeshWithoutAPath) {
    loadLevel(std::string(kFloor) + "," + walker(kStart));
    ASSERT_TRUE(agent().setDestination(kGoal));
    // A point 1 above the floor is near enough to land on it, while 40 above is refused and moves
    // nothing. The old path has to go, or the later frames would walk the agent toward kGoal.
    ASSERT_TRUE(agent().warp({3, 1, 3}));
    EXPECT_NEAR(distance(position(), {3, 0, 3}), 0, 0.15f);
    EXPECT_FALSE(agent().hasPath());
    EXPECT_FALSE(agent().warp({3, 40, 3}));
    frames(30, kDt);
    EXPECT_NEAR(distance(position(), {3, 0, 3}), 0, 0.15f);
}

TEST_F(NavMeshAgentTest, WithoutAMeshAgentsRefuseDestinationsAndStay) {
    loadLevel(walker({1, 2, 3}));
    EXPECT_FALSE(agent().setDestination(kGoal));
    EXPECT_FALSE(agent().warp(kGoal));
    frames(30, kDt);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(position(), (Vec3{1, 2, 3}));
    EXPECT_FALSE(agent().hasPath());
    EXPECT_EQ(agent().velocity(), Vec3::zero());
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsRefused) {
    loadLevel(std::string(kFloor) + "," + walker(kStart));
    // Refused outright, not replaced by the nearest point on the mesh.
    EXPECT_FALSE(agent().setDestination({40, 0, 0}));
    EXPECT_FALSE(agent().hasPath());
    frames(30, kDt);
    EXPECT_EQ(position(), kStart);
}

}  // namespace
}  // namespace sf::test
