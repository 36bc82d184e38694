// Colliders built from scene data: shapes, offsets and scale, following their objects,
// leaving the world with them, triangle meshes, and the debug view of the world.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "physics_fixture.h"

namespace sf::test {
namespace {

class ColliderTest : public PhysicsFixture {
  protected:
    // Where a ray down from high above `x, z` first meets something, or -1.
    float heightAt(float x, float z) {
        auto hit = physics().raycast({x, 50, z}, {0, -1, 0}, 100, LayerMask::everything());
        return hit ? hit->point.y : -1;
    }
};

TEST_F(ColliderTest, ShapesFollowTheirObjectsPoseAndScale) {
    loadObjects(R"({"name": "Pad", "position": [0, 1, 0],
                    "components": [{"type": "BoxCollider", "size": [2, 2, 2], "center": [0, 1, 0]}]},
                   {"name": "Ball", "position": [10, 0, 0], "scale": [1, 3, 1],
                    "components": [{"type": "SphereCollider", "radius": 1}]},
                   {"name": "Pipe", "position": [-10, 0, 0],
                    "components": [{"type": "CapsuleCollider", "radius": 0.5, "height": 4,
                                    "direction": "X"}]})");
    // The centre lifts the box to 1..3; the sphere takes the largest scale.
    EXPECT_NEAR(heightAt(0, 0), 3.0f, 1e-3f);
    EXPECT_NEAR(heightAt(10, 0), 3.0f, 1e-3f);
    EXPECT_NEAR(heightAt(-11, 0), 0.5f, 1e-3f);
    EXPECT_LT(heightAt(-10, 1), 0.0f);

    // Each change comes on top of the one before. The box's top, measured 0.5 off its
    // middle along x, is where its centre offset and half height put it.
    struct Change {
        const char* what;
        std::function<void(Transform&)> apply;
        float halfHeight;
    };
    const Change changes[] = {
        {"moved",
         [](Transform& t) {
             t.setPosition({5, 1, 0});
         },
         1},
        {"scaled",
         [](Transform& t) {
             t.setLocalScale({1, 2, 1});
         },
         2},
        // On its side the box's 2-wide x edge stands upright.
        {"turned",
         [](Transform& t) {
             t.setEulerAngles({0, 0, -90});
         },
         1},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Transform& t = object("Pad")->transform();
        c.apply(t);
        steps(1);
        const Vec3 middle = t.transformPoint({0, 1, 0});
        EXPECT_NEAR(heightAt(middle.x + 0.5f, middle.z), middle.y + c.halfHeight, 1e-2f);
    }
}

TEST_F(ColliderTest, CollidersLeaveTheWorldWithTheirObjectOrWhenDisabled) {
    loadObjects(R"({"name": "Parent", "children": [
                     {"name": "Slab", "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]}]})");
    EXPECT_NEAR(heightAt(0, 0), 0.5f, 1e-3f);
    object("Parent")->hide();
    EXPECT_LT(heightAt(0, 0), 0.0f);
    object("Parent")->show();
    EXPECT_NEAR(heightAt(0, 0), 0.5f, 1e-3f);
    auto& collider = component<BoxCollider>("Parent/Slab");
    collider.setEnabled(false);
    EXPECT_FALSE(collider.inWorld());
    EXPECT_LT(heightAt(0, 0), 0.0f);
    collider.setEnabled(true);
    EXPECT_TRUE(collider.inWorld());
    object("Parent")->destroy();
    steps(1);
    EXPECT_LT(heightAt(0, 0), 0.0f);
}

TEST_F(ColliderTest, TriangleMeshesAreSolidAndBrokenOnesAreReported) {
    // A 4 x 4 square at y = 1 made of two triangles, scaled up twice across.
    loadObjects(R"({"name": "Ramp", "scale": [2, 1, 2],
                    "components": [{"type": "MeshCollider",
                                    "vertices": [[-2, 1, -2], [2, 1, -2], [2, 1, 2], [-2, 1, 2]],
                                    "triangles": [0, 1, 2, 0, 2, 3]}]},
                   {"name": "Broken", "components": [{"type": "MeshCollider",
                                    "vertices": [[0, 0, 0]], "triangles": [0, 1, 2]}]})");
    EXPECT_NEAR(heightAt(3.5f, 3.5f), 1.0f, 1e-3f);
    EXPECT_LT(heightAt(4.5f, 0), 0.0f);
    auto hit = physics().raycast({3, 5, 3}, {0, -1, 0}, 10, LayerMask::everything());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(component<MeshCollider>("Broken").inWorld());
    std::vector<std::string> reports;
    for (auto& line : eventsOf("console"))
        if (line.find("MeshCollider") != std::string::npos)
            reports.push_back(line);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Broken: MeshCollider vertex index 1 is not among its 1 vertices"),
              std::string::npos)
        << reports[0];
}

TEST_F(ColliderTest, AMeshColliderTakesTheTrianglesOfItsMeshFile) {
    // The same 4 x 4 square at y = 1 as a file; a second file is cut short.
    std::filesystem::create_directories(dataDir_ / "meshes");
    std::ofstream(dataDir_ / "meshes" / "Ramp.obj")
        << "v -2 1 -2\nv 2 1 -2\nv 2 1 2\nv -2 1 2\nf 1 2 3 4\n";
    std::ofstream(dataDir_ / "meshes" / "Torn.obj") << "v -2 1 -2\nv 2 1 -2\nf 1 2 3\n";
    loadObjects(R"({"name": "Ramp", "scale": [2, 1, 2],
                    "components": [{"type": "MeshCollider", "mesh": "Ramp"}]},
                   {"name": "Torn", "components": [{"type": "MeshCollider", "mesh": "Torn"}]})");
    EXPECT_NEAR(heightAt(3.5f, 3.5f), 1.0f, 1e-3f);
    EXPECT_LT(heightAt(4.5f, 0), 0.0f);
    EXPECT_EQ(component<MeshCollider>("Ramp").vertices.size(), 4u);
    EXPECT_FALSE(component<MeshCollider>("Torn").inWorld());
    std::vector<std::string> reports;
    for (auto& line : eventsOf("console"))
        if (line.find("MeshCollider") != std::string::npos)
            reports.push_back(line);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Torn: MeshCollider: "), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("Torn.obj:3: position 3 does not exist"), std::string::npos)
        << reports[0];
}

TEST_F(ColliderTest, DebugViewListsEveryShapeInSceneOrder) {
    loadObjects(R"({"name": "Zone", "position": [0, 1, 0],
                    "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 4, 6]}]},
                   {"name": "Crate", "position": [3, 1, 0], "components": [
                     {"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody"}]},
                   {"name": "Player", "position": [0, 0, 5], "rotation": [0, 90, 0],
                    "components": [{"type": "CharacterController", "center": [0, 1, 0]}]})");
    const auto views = physics().colliderViews();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0].collider->gameObject().name(), "Zone");
    EXPECT_EQ(views[0].shape, ColliderShape::Box);
    EXPECT_TRUE(views[0].isTrigger);
    EXPECT_EQ(views[0].size, (Vec3{2, 4, 6}));
    EXPECT_EQ(views[1].shape, ColliderShape::Sphere);
    EXPECT_TRUE(views[1].simulated);
    EXPECT_EQ(views[1].size, (Vec3{1, 1, 1}));
    EXPECT_EQ(views[2].shape, ColliderShape::Capsule);
    EXPECT_EQ(views[2].position, (Vec3{0, 1, 5}));
    // The controller's capsule stays upright whatever its object's turn.
    EXPECT_EQ(views[2].rotation, Quat::identity());
    EXPECT_EQ(views[2].size, (Vec3{1, 2, 1}));
    EXPECT_EQ(views[2].axis, CapsuleAxis::Y);
}

}  // namespace
}  // namespace sf::test
