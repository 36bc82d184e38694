// The mesh built from a scene's static geometry, and path questions on it.

#include <gtest/gtest.h>

#include "navigation/navigation_fixture.h"

namespace sf::test {
namespace {

// Each test loads a small level, then asks the navigation service for polygons, paths or closest
// points and checks them against the known positions of floor, wall and obstacle. The service is
// reached through the agent of the object named Walker, so every level loaded here holds a walker,
// even those that yield no mesh. Paths are judged mostly by their corners: two mean a straight
// walk, more mean a detour, and none mean that no path was found.
class NavigationMeshTest : public NavigationFixture {
  protected:
    // Looks the service up again through the Walker on each call, so a test that loads several
    // levels in a loop gets the one belonging to the current level. A level with a walker must be
    // loaded first.
    const Navigation& navigation() {
        const Navigation* n = agent().navigation();
        EXPECT_NE(n, nullptr);
        return *n;
    }
    // The corners of the walk across the wall line, from z = -5 to z = 5.
    std::vector<Vec3> pathAcross() { return navigation().findPath({0, 0, -5}, {0, 0, 5}); }
};

TEST_F(NavigationMeshTest, PolygonsLieOnTheFloorAndKeepTheAgentRadiusFromWalls) {
    // Two radii show that the setting moves the mesh edge, which a single default value could not.
    for (float radius : {0.3f, 1.0f}) {
        SCOPED_TRACE(radius);
        loadLevel(std::string(kFloor) + "," + kWall + "," + walker({0, 0, -5}) +
                  R"(, {"name": "Settings", "components": [{"type": "NavigationSettings",
                     "agentRadius": )" +
                  std::to_string(radius) + "}]}");
        const auto polygons = navigation().polygons();
        ASSERT_FALSE(polygons.empty());
        const auto lines = navigationLines();
        ASSERT_FALSE(lines.empty());
        // Taking the last line works whether or not lines from the previous round are still in the
        // list.
        EXPECT_NE(lines.back().find("navigation: " + std::to_string(polygons.size()) +
                                    " polygons in scene Level"),
                  std::string::npos)
            << lines.back();
        // Voxels make the kept distance a cell short at worst.
        const float cell = NavigationSettings().cellSize;
        for (auto& loop : polygons) {
            EXPECT_GE(loop.size(), 3u);
            // The wall's top is ground too, an island of its own.
            if (loop.front().y > 1)
                continue;
            // For radius 1, each corner must lie at least 1 - cell from the wall and at most 9 +
            // cell from the centre along x and z, so the floor's outer edge is kept clear just as
            // the wall is.
            for (Vec3 v : loop) {
                EXPECT_NEAR(v.y, 0.0f, 0.01f);
                EXPECT_GE(distanceToWall(v), radius - cell);
                EXPECT_LE(std::max(std::abs(v.x), std::abs(v.z)), 10 - radius + cell);
            }
        }
    }
}

TEST_F(NavigationMeshTest, PathGoesAroundTheWallBetweenTheClosestMeshPoints) {
    loadLevel(std::string(kFloor) + "," + kWall + "," + walker({0, 0, -5}));
    // Both ends are given 0.5 above the floor, yet the path must begin and end on it. The wall
    // covers x = 0, so a valid path needs at least one corner between its ends, hence three or
    // more.
    const auto corners = navigation().findPath({0, 0.5f, -5}, {0, 0.5f, 5});
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(distance(corners.front(), {0, 0, -5}), 0, 0.2f);
    EXPECT_NEAR(distance(corners.back(), {0, 0, 5}), 0, 0.2f);
    // Checking the corners alone would miss a segment that cuts through the wall between two good
    // ones, so each segment is sampled in steps of about a hundredth of its length.
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
        for (float t = 0; t <= 1; t += 0.01f)
            ASSERT_GT(distanceToWall(lerp(corners[i], corners[i + 1], t)), 0.3f);

    Vec3 onMesh;
    // The search for a near mesh point has a limited reach: 1 above the floor is found, 30 above
    // is not. A path whose end lies far off the floor, at x = 50 where the floor stops at 10,
    // comes back empty instead of leading to the edge.
    EXPECT_TRUE(navigation().closestPoint({0, 1, 3}, onMesh));
    EXPECT_NEAR(onMesh.y, 0, 0.2f);
    EXPECT_FALSE(navigation().closestPoint({0, 30, 3}, onMesh));
    EXPECT_TRUE(navigation().findPath({0, 0, -5}, {50, 0, 5}).empty());
}

TEST_F(NavigationMeshTest, UnreachablePointGivesTheWalkToTheClosestPointThatCanBeReached) {
    loadLevel(std::string(kFloor) + "," + kWall + "," + walker({0, 0, -5}));
    // The wall's top is mesh too, but no walk leads up there.
    const auto corners = navigation().findPath({0, 0, -5}, {0, 2, 0});
    // The goal is on the mesh but cut off from the start, so the result is a partial walk and not
    // an empty one. It ends on the floor, one agent radius from the wall.
    ASSERT_FALSE(corners.empty());
    EXPECT_NEAR(corners.back().y, 0, 0.01f);
    EXPECT_NEAR(distanceToWall(corners.back()), NavigationSettings().agentRadius, 0.2f);
    // The agent accepts such a goal too, and destination() then reports the reachable end of the
    // walk, not the point that was asked for.
    EXPECT_TRUE(agent().setDestination({0, 2, 0}));
    EXPECT_NEAR(distance(agent().destination(), corners.back()), 0, 1e-3f);
}

TEST_F(NavigationMeshTest, OnlySolidStaticCollidersOfActiveObjectsShapeTheMesh) {
    struct Case {
        const char* name;
        std::string obstacle;
        bool blocks;
    };
    // Puts every variant at the wall's usual place, centred 1 above the floor, so that only the
    // components and flags differ between cases.
    const auto at = [](const std::string& rest) {
        return R"({"name": "Block", "position": [0, 1, 0], )" + rest + "}";
    };
    const std::string box = R"({"type": "BoxCollider", "size": [8, 2, 1]})";
    // Most cases reuse the 8 x 2 x 1 box and change one property. The capsule of radius 0.5 and
    // height 8 along x fills a box of 8 x 1 x 1, from y = 0.5 to 1.5, and so spans the same width
    // as the wall.
    const Case cases[] = {
        {"solid box", at(R"("components": [)" + box + "]"), true},
        {"trigger",
         at(R"("components": [{"type": "BoxCollider", "size": [8, 2, 1], "isTrigger": true}])"),
         false},
        {"disabled collider",
         at(R"("components": [{"type": "BoxCollider", "size": [8, 2, 1], "enabled": false}])"),
         false},
        {"hidden object", at(R"("active": false, "components": [)" + box + "]"), false},
        {"simulated body", at(R"("components": [)" + box + R"(, {"type": "Rigidbody"}])"), false},
        {"kinematic body",
         at(R"("components": [)" + box + R"(, {"type": "Rigidbody", "isKinematic": true}])"), true},
        {"ignored by navigation",
         at(R"("components": [)" + box + R"(, {"type": "NavigationIgnore"}])"), false},
        {"child of an ignored object",
         R"({"name": "Props", "components": [{"type": "NavigationIgnore"}], "children": [)" +
             at(R"("components": [)" + box + "]") + "]}",
         false},
        {"sphere, as its box",
         at(R"("scale": [4, 1, 1], "components": [{"type": "SphereCollider", "radius": 1}])"),
         true},
        {"capsule lying along x, as its box",
         at(R"("components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 8,
                 "direction": "X"}])"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadLevel(std::string(kFloor) + "," + c.obstacle + "," + walker({0, 0, -5}));
        const auto corners = pathAcross();
        // An empty path would also have no more than two corners and pass for an open way, so it
        // is ruled out before the comparison.
        ASSERT_GE(corners.size(), 2u);
        EXPECT_EQ(corners.size() > 2, c.blocks);
    }
}

// The text goes in after the type and a comma, so it must hold at least one field; an empty string
// would leave a trailing comma, which is not valid JSON.
std::string settingsObject(const std::string& fields) {
    return R"({"name": "Settings", "components": [{"type": "NavigationSettings", )" + fields +
           "}]}";
}

TEST_F(NavigationMeshTest, AStepIsWalkedUpOnlyWhenNoHigherThanTheClimb) {
    struct Case {
        float step;
        float climb;
        bool walked;
    };
    // The same 0.6 step is tried with two climbs, which shows that the setting decides and not the
    // step alone.
    for (const Case& c :
         {Case{0.3f, 0.4f, true}, Case{0.6f, 0.4f, false}, Case{0.6f, 0.8f, true}}) {
        SCOPED_TRACE(std::to_string(c.step) + " up, climbing " + std::to_string(c.climb));
        const std::string h = std::to_string(c.step);
        // The platform's centre is at half its height, so its top lies exactly at y = step. It
        // covers z = 2 to 10 over the full width of the floor, leaving no way around the step.
        loadLevel(std::string(kFloor) + "," + walker({0, 0, -5}) +
                  R"(, {"name": "Platform", "position": [0, )" + std::to_string(c.step / 2) +
                  R"(, 6], "components": [{"type": "BoxCollider", "size": [20, )" + h +
                  R"(, 8]}]},)" + settingsObject(R"("agentMaxClimb": )" + std::to_string(c.climb)));
        const auto corners = navigation().findPath({0, 0, -5}, {0, c.step, 6});
        ASSERT_FALSE(corners.empty());
        // A step that can't be climbed still gives a path, but one ending before the platform,
        // about 4 short of the goal at z = 6. The distance to the goal therefore tells the two
        // outcomes apart.
        EXPECT_EQ(distance(corners.back(), {0, c.step, 6}) < 0.2f, c.walked);
    }
}

TEST_F(NavigationMeshTest, ARampIsGroundOnlyWhenNoSteeperThanTheSlopeLimit) {
    struct Case {
        float maxSlope;
        bool ground;
    };
    for (const Case& c : {Case{45, true}, Case{20, false}}) {
        SCOPED_TRACE(c.maxSlope);
        // 30 degrees up toward +z, rising out of the floor to about 2.5 high.
        loadLevel(std::string(kFloor) + "," + walker({0, 0, -5}) +
                  R"(, {"name": "Ramp", "position": [0, 0, 3], "rotation": [-30, 0, 0],
                        "components": [{"type": "BoxCollider", "size": [6, 0.2, 10]}]},)" +
                  settingsObject(R"("agentMaxSlope": )" + std::to_string(c.maxSlope)));
        // The ramp is the only thing in this level that rises above y = 1: half its length of 10
        // times sin 30 gives 2.5. One polygon corner above 1 thus proves that the ramp became
        // ground.
        bool high = false;
        for (auto& loop : navigation().polygons())
            for (Vec3 v : loop)
                high = high || v.y > 1;
        EXPECT_EQ(high, c.ground);
    }
}

TEST_F(NavigationMeshTest, MeshFloorIsWalkableWhicheverWayItsTrianglesAreWound) {
    // The second list swaps two indices in each triangle. By the right-hand rule the first winding
    // faces up and the second faces down.
    for (const char* triangles : {"[0, 1, 2, 0, 2, 3]", "[0, 2, 1, 0, 3, 2]"}) {
        SCOPED_TRACE(triangles);
        loadLevel(
            R"({"name": "Ground", "components": [{"type": "MeshCollider",
                "vertices": [[-10, 0, -10], [-10, 0, 10], [10, 0, 10], [10, 0, -10]],
                "triangles": )" +
            std::string(triangles) + "}]}," + walker({0, 0, -5}));
        // Exactly two corners means a straight walk over the square; a floor taken for a ceiling
        // would give no path.
        EXPECT_EQ(pathAcross().size(), 2u);
    }
}

TEST_F(NavigationMeshTest, ConsoleSaysWhyThereIsNoMesh) {
    struct Case {
        const char* name;
        std::string objects;
        const char* reason;
    };
    // Each case stops the build for a different reason. The tower level also holds the ordinary
    // floor, so one oversized collider is enough to leave the whole scene without a mesh.
    const Case cases[] = {
        {"no geometry", walker({0, 0, 0}), "the scene has no static geometry to walk on"},
        {"only walls too narrow to stand on",
         R"({"name": "Post", "components": [{"type": "BoxCollider", "size": [0.2, 3, 0.2]}]},)" +
             walker({0, 0, 0}),
         "no surface of the static geometry is wide and flat enough for the agent"},
        {"a floor so large that its cell count overflows",
         R"({"name": "Huge", "components": [{"type": "BoxCollider", "size": [1e30, 1, 1e30]}]},)" +
             walker({0, 0, 0}),
         "the level is too large for cellSize"},
        {"a tower so tall that its layer count overflows",
         std::string(kFloor) + "," +
             R"({"name": "Tower", "components": [{"type": "BoxCollider", "size": [1, 1e30, 1]}]},)" +
             walker({0, 0, 0}),
         "the level is too tall for cellHeight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadLevel(c.objects);
        const auto lines = navigationLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find(std::string("navigation: no mesh in scene Level: ") + c.reason),
                  std::string::npos)
            << lines.back();
        // The service still exists without a mesh and answers every question with an empty result,
        // so callers need no separate check before asking.
        EXPECT_FALSE(navigation().hasMesh());
        EXPECT_TRUE(navigation().polygons().empty());
        EXPECT_TRUE(pathAcross().empty());
    }
}

}  // namespace
}  // namespace sf::test
