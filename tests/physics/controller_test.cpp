// The character controller: sliding along walls, steps and slopes, head room under a
// ceiling, teleports, what it carries and what closes on it, and the velocity and
// grounded state it reports.

#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace sf::test {
namespace {

// A player whose feet are at its pivot: capsule 2 high, radius 0.5.
std::string player(Vec3 at, const std::string& fields = "") {
    return R"({"name": "Player", "layer": "Player", "tag": "Player", "position": [)" +
           std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z) +
           R"(], "components": [{"type": "CharacterController", "center": [0, 1, 0])" + fields +
           "}]}";
}

class ControllerTest : public PhysicsFixture {
  protected:
    CharacterController& controller() { return component<CharacterController>("Player"); }
    Vec3 feet() { return object("Player")->transform().position(); }
    // Walks at `speed` units per second for `count` frames of one fixed step each,
    // moving after each frame as the game's frame calls would.
    void walk(Vec3 speed, int count) {
        for (int i = 0; i < count; ++i) {
            steps(1);
            controller().simpleMove(speed);
        }
    }
};

TEST_F(ControllerTest, WalkingIntoAWallSlidesAlongIt) {
    loadObjects(floorBox() + "," + box("Wall", {0, 1, 3}, {20, 2, 1}) + "," + player({0, 0, 0}));
    // Half a second toward the wall, then three seconds at 45 degrees into it.
    walk({0, 0, 4}, 25);
    EXPECT_NEAR(feet().z, 2.0f, 0.05f);
    const float xBefore = feet().x;
    walk({3, 0, 3}, 150);
    EXPECT_NEAR(feet().z, 2.0f, 0.05f);
    EXPECT_NEAR(feet().x - xBefore, 9.0f, 0.5f);
    EXPECT_NEAR(feet().y, 0.0f, 0.02f);
    EXPECT_TRUE(controller().isGrounded());
    EXPECT_TRUE(controller().collisionFlags() & kCollidedSides);
    EXPECT_NEAR(controller().velocity().x, 3.0f, 0.1f);
    EXPECT_NEAR(controller().velocity().z, 0.0f, 0.1f);
}

TEST_F(ControllerTest, StepsOverLowLedgesButNotHighOnes) {
    struct Case {
        float ledge;
        bool climbs;
    };
    const Case cases[] = {{0.1f, true}, {0.25f, true}, {0.45f, false}, {1.0f, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ledge);
        writeScene("Ledge" + std::to_string(n),
                   R"({"objects": [)" + floorBox() + "," +
                       box("Ledge", {0, c.ledge / 2, 6}, {6, c.ledge, 8}) + "," +
                       player({0, 0, 0}, R"(, "stepOffset": 0.3)") + "]}");
        load("Ledge" + std::to_string(n++));
        walk({0, 0, 3}, 100);
        if (c.climbs) {
            EXPECT_NEAR(feet().y, c.ledge, 0.02f);
            EXPECT_GT(feet().z, 3.0f);
        } else {
            EXPECT_NEAR(feet().y, 0.0f, 0.02f);
            EXPECT_NEAR(feet().z, 1.5f, 0.05f);
        }
        EXPECT_TRUE(controller().isGrounded());
    }
}

TEST_F(ControllerTest, WalksUpGentleSlopesOnly) {
    struct Case {
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{20, true}, {40, true}, {60, false}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // A long thin ramp tilted about x, rising toward +z from z = 2.
        const float half = 6;
        const float rad = c.degrees * mathf::kDegToRad;
        const Vec3 middle{0, std::sin(rad) * half - std::cos(rad) * 0.1f,
                          2 + std::cos(rad) * half + std::sin(rad) * 0.1f};
        const std::string ramp =
            R"({"name": "Ramp", "rotation": [)" + std::to_string(-c.degrees) +
            R"(, 0, 0], "position": [)" + std::to_string(middle.x) + "," +
            std::to_string(middle.y) + "," + std::to_string(middle.z) +
            R"(], "components": [{"type": "BoxCollider", "size": [6, 0.2, 12]}]})";
        writeScene("Slope" + std::to_string(n), R"({"objects": [)" + floorBox() + "," + ramp + "," +
                                                    player({0, 0, 0}, R"(, "slopeLimit": 45)") +
                                                    "]}");
        load("Slope" + std::to_string(n++));
        walk({0, 0, 3}, 100);
        if (c.climbs) {
            EXPECT_GT(feet().y, 1.0f);
            // On the ramp's surface, not floating above it.
            EXPECT_NEAR(feet().y, (feet().z - 2) * std::tan(rad), 0.6f);
        } else {
            EXPECT_LT(feet().y, 0.35f);
        }
    }
}

TEST_F(ControllerTest, LowCeilingLeavesNoRoomToStandUp) {
    struct Case {
        bool ceiling;
        bool blocked;
        float room;
    };
    const Case cases[] = {{true, true, 1.0f}, {false, false, 0}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ceiling);
        std::string objects = floorBox() + "," + player({0, 0, 0});
        if (c.ceiling)
            objects += "," + box("Ceiling", {0, 1.75f, 0}, {6, 0.5f, 6});
        writeScene("Crouch" + std::to_string(n), R"({"objects": [)" + objects + "]}");
        load("Crouch" + std::to_string(n++));
        // Crouched: the capsule is 1 high, its feet kept on the floor.
        controller().height = 1;
        controller().center = {0, 0.5f, 0};
        walk({}, 3);
        ASSERT_NEAR(feet().y, 0.0f, 0.02f);

        // The head-room check: from the bottom of the capsule, upward, on every layer
        // but the player's own.
        const Vec3 bottom = feet() + controller().center - Vec3{0, controller().height / 2, 0};
        const LayerMask obstacles = LayerMask::everything().without(physics().layerIndex("Player"));
        auto hit = physics().sphereCast(bottom, controller().radius, {0, 1, 0}, 10, obstacles);
        EXPECT_EQ(hit.has_value(), c.blocked);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.room, 0.02f);
        }
        // The shrunk capsule no longer stops a ray at standing head height.
        auto head = physics().raycast({0, 1.4f, -3}, {0, 0, 1}, 10, LayerMask::of(2));
        EXPECT_FALSE(head);
    }
}

TEST_F(ControllerTest, TeleportedControllerStaysOnTheFloor) {
    struct Case {
        float teleportTo;
        const char* what;
    };
    // A platform whose top is at y = 3 beside the start.
    const Case cases[] = {{3.0f, "onto it"}, {2.7f, "sunk into it"}, {3.5f, "above it"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeScene("Teleport" + std::to_string(n), R"({"objects": [)" + floorBox() + "," +
                                                       box("Platform", {8, 1.5f, 0}, {4, 3, 4}) +
                                                       "," + player({0, 0, 0}) + "]}");
        load("Teleport" + std::to_string(n++));
        walk({}, 5);
        object("Player")->transform().setPosition({8, c.teleportTo, 0});
        walk({0, 0, 0.5f}, 60);
        EXPECT_NEAR(feet().y, 3.0f, 0.02f);
        EXPECT_NEAR(feet().x, 8.0f, 0.02f);
        EXPECT_TRUE(controller().isGrounded());
    }
}

// A thing held in front of the eyes overlaps the capsule and moves with it: pushed out
// of it, the holder would run from its own hand. A leaf that presses on someone may
// shove them, but only as far as the wall behind, never through it.
TEST_F(ControllerTest, NeitherAHeldThingNorALeafClosingOnItPushesItThroughAWall) {
    struct Case {
        const char* what;
        bool leaf;
        float lowestZ;
        float highestZ;
    };
    const Case cases[] = {{"a held pill", false, -0.02f, 0.02f},
                          {"a leaf pressing on it", true, -0.71f, 0.02f}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A thin wall whose near face is at z = -1.2; the player's capsule reaches 0.5
        // from its middle, so against the wall the feet are at z = -0.7.
        std::string objects = floorBox() + "," + box("Wall", {0, 1.5f, -1.25f}, {6, 3, 0.1f}) +
                              "," + box("Leaf", {0, 1, 3}, {2, 2, 0.2f});
        objects += c.leaf ? "," + player({0, 0, 0})
                          : R"(,{"name": "Player", "layer": "Player", "tag": "Player",
                                 "components": [{"type": "CharacterController", "center": [0, 1, 0]}],
                                 "children": [{"name": "Pill", "position": [0, 1.5, 0.6],
                                   "components": [{"type": "SphereCollider", "radius": 0.25}]}]})";
        writeScene("Squeeze" + std::to_string(n), R"({"objects": [)" + objects + "]}");
        load("Squeeze" + std::to_string(n++));
        walk({}, 5);
        for (int i = 0; i < 60; ++i) {
            // A leaf that keeps pressing: each frame it sinks 0.3 into the capsule.
            if (c.leaf)
                object("Leaf")->transform().setPosition({0, 1, feet().z + 0.3f});
            walk({}, 1);
            ASSERT_GT(feet().z, c.lowestZ) << "frame " << i;
            ASSERT_LT(feet().z, c.highestZ) << "frame " << i;
        }
    }
}

// A player standing still asks for the same short fall every frame; whatever changes
// around it, or where code puts it, must still move it.
TEST_F(ControllerTest, AStandingControllerAnswersWhatChangesAroundIt) {
    // A slab whose near face, once placed at z = 0.4, is 0.2 inside the capsule.
    const Vec3 inside{0, 1, 0.4f};
    struct Case {
        const char* what;
        const char* slabExtra;
        bool slabStartsHidden;
        void (*change)(GameObject& slab, GameObject& player);
        Vec3 feet;
        // A crate gives way a little as the controller's body presses on it.
        float tolerance;
    };
    const auto intoIt = [](GameObject& slab, GameObject&) {
        slab.transform().setPosition({0, 1, 0.4f});
    };
    const auto appear = [](GameObject& slab, GameObject&) { slab.show(); };
    const auto teleport = [](GameObject&, GameObject& player) {
        player.transform().setPosition({-4, 0, 2});
    };
    const Case cases[] = {
        {"a wall moved into it", "", false, intoIt, {0, 0, -0.2f}, 0.02f},
        {"a door leaf moved into it",
         R"(,{"type": "Rigidbody", "isKinematic": true})",
         false,
         intoIt,
         {0, 0, -0.2f},
         0.02f},
        {"a crate put into it",
         R"(,{"type": "Rigidbody", "useGravity": false})",
         false,
         intoIt,
         {0, 0, -0.2f},
         0.1f},
        {"a wall appearing in it", "", true, appear, {0, 0, -0.2f}, 0.02f},
        {"itself teleported", "", false, teleport, {-4, 0, 2}, 0.02f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string slab =
            box("Slab", c.slabStartsHidden ? inside : Vec3{0, 1, 6}, {2, 2, 0.2f}, c.slabExtra);
        if (c.slabStartsHidden)
            slab.insert(1, R"("active": false, )");
        writeScene("Standing" + std::to_string(n),
                   R"({"objects": [)" + floorBox() + "," + slab + "," + player({0, 0, 0}) + "]}");
        load("Standing" + std::to_string(n++));
        walk({}, 30);
        ASSERT_TRUE(controller().isGrounded());
        c.change(*object("Slab"), *object("Player"));
        walk({}, 5);
        EXPECT_NEAR(feet().x, c.feet.x, c.tolerance);
        EXPECT_NEAR(feet().y, c.feet.y, 0.02f);
        EXPECT_NEAR(feet().z, c.feet.z, c.tolerance);
        EXPECT_TRUE(controller().isGrounded());
    }
}

TEST_F(ControllerTest, FallsUntilItLandsAndReportsItsVelocity) {
    loadObjects(floorBox() + "," + player({0, 2, 0}));
    walk({}, 2);
    EXPECT_FALSE(controller().isGrounded());
    EXPECT_LT(controller().velocity().y, 0.0f);
    walk({}, 60);
    EXPECT_TRUE(controller().isGrounded());
    EXPECT_NEAR(feet().y, 0.0f, 0.02f);

    walk({2, 0, 0}, 10);
    EXPECT_NEAR(controller().velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(controller().velocity().y, 0.0f, 1e-3f);
    // A move of nothing reports standing still.
    controller().move({});
    EXPECT_EQ(controller().velocity(), Vec3::zero());
    EXPECT_TRUE(controller().isGrounded());
}

}  // namespace
}  // namespace sf::test
