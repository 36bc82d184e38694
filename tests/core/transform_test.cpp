// Transforms in a hierarchy: world values through parents, rotating in the object's
// own frame or the world's, re-parenting that keeps the world pose, and kept world
// poses that follow every change above them.

#include <gtest/gtest.h>

#include <functional>

#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public EngineFixture {
  protected:
    TransformTest() {
        writeScene("Room", R"({"objects": [
            {"name": "Base", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
             "children": [{"name": "Arm", "position": [0, 0, 1], "children": [{"name": "Hand", "position": [0, 1, 0]}]}]},
            {"name": "Free", "position": [0, 0, 5]}]})");
        load("Room");
    }
};

TEST_F(TransformTest, WorldValuesComeThroughTheParents) {
    Transform& arm = object("Base/Arm")->transform();
    // Yaw 90 turns the parent's forward to +x; its scale doubles the offset.
    expectNear(arm.position(), {12, 0, 0});
    expectNear(arm.forward(), {1, 0, 0});
    expectNear(object("Base/Arm/Hand")->transform().position(), {12, 2, 0});
    arm.setPosition({10, 0, -4});
    // The parent's right axis points along world -z after its yaw.
    expectNear(arm.localPosition(), {2, 0, 0});
    expectNear(arm.inverseTransformPoint(arm.transformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, RotateInOwnFrameOrTheWorlds) {
    Transform& free = object("Free")->transform();
    free.setEulerAngles({0, 90, 0});
    free.rotate(Vec3::right(), 90, Space::Self);
    // Pitching about its own right axis (now world -z) tips forward down.
    expectNear(free.forward(), {0, -1, 0});
    free.setEulerAngles({0, 90, 0});
    free.rotate(Vec3::right(), 90, Space::World);
    expectNear(free.forward(), {1, 0, 0});
    expectNear(free.up(), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    GameObject* hand = object("Base/Arm/Hand");
    const Vec3 before = hand->transform().position();
    hand->setParent(object("Free"));
    expectNear(hand->transform().position(), before);
    EXPECT_EQ(hand->path(), "Free/Hand");
    hand->setParent(nullptr, false);
    expectNear(hand->transform().position(), hand->transform().localPosition());
    // A cycle is refused with a console line.
    object("Base")->setParent(object("Base/Arm"));
    EXPECT_EQ(object("Base")->parent(), nullptr);
    const auto lines = eventsOf("console");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("under its own child") != std::string::npos;
    }));
}

// The hand's world pose is read (and kept) before each change and again after it:
// it must be what the chain of local values makes now, and its version must tell a
// reader that kept the old pose to look again.
TEST_F(TransformTest, KeptWorldPosesFollowEveryChangeAbove) {
    struct Case {
        const char* change;
        std::function<void(const std::function<GameObject*(const char*)>&)> apply;
        Vec3 hand;
    };
    const Case cases[] = {
        {"base moved",
         [](const auto& object) {
             object("Base")->transform().setLocalPosition({0, 0, 0});
         },
         {2, 2, 0}},
        {"base turned",
         [](const auto& object) {
             object("Base")->transform().setEulerAngles({0, 0, 0});
         },
         {10, 2, 2}},
        {"base scaled",
         [](const auto& object) {
             object("Base")->transform().setLocalScale({1, 1, 1});
         },
         {11, 1, 0}},
        {"arm moved in the world",
         [](const auto& object) {
             object("Base/Arm")->transform().setPosition({0, 0, 0});
         },
         {0, 2, 0}},
        {"arm under another parent",
         [](const auto& object) { object("Base/Arm")->setParent(object("Free"), false); },
         {0, 1, 6}},
        {"arm made a root",
         [](const auto& object) { object("Base/Arm")->setParent(nullptr, false); },
         {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        load("Room");
        const Transform& hand = object("Base/Arm/Hand")->transform();
        expectNear(hand.position(), {12, 2, 0});
        const std::uint32_t version = hand.worldVersion();
        c.apply([this](const char* path) { return object(path); });
        EXPECT_NE(hand.worldVersion(), version);
        expectNear(hand.position(), c.hand);
        const std::uint32_t after = hand.worldVersion();
        expectNear(hand.position(), c.hand);
        EXPECT_EQ(hand.worldVersion(), after);
    }
}

}  // namespace
}  // namespace sf::test
