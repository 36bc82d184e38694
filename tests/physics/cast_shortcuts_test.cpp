// Where a cast's path first comes within reach of a round shape: the bound that lets a
// cast skip Bullet's exact test of spheres and capsules it would meet too late.

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <string>

#include "host/physics/cast_shortcuts.h"

namespace sf::host {
namespace {

TEST(ShapeEntry, IsWhereThePathFirstReachesTheRoundShape) {
    btCapsuleShape capsule(0.4f, 1.2f);
    btSphereShape ball(0.5f);
    btBoxShape crate(btVector3(0.5f, 0.5f, 0.5f));
    // Standing at (0, 1, 0): its straight part runs from y = 0.4 to 1.6.
    const btTransform standing(btQuaternion::getIdentity(), btVector3(0, 1, 0));
    // Lying along x at the origin.
    const btTransform lying(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI), btVector3(0, 0, 0));
    const btTransform origin = btTransform::getIdentity();
    struct Case {
        std::string what;
        btCollisionShape* shape;
        const btTransform* pose;
        float radius;
        btVector3 from, to;
        float expected;
    };
    const Case cases[] = {
        {"a ray into the side", &capsule, &standing, 0, {-5, 1, 0}, {5, 1, 0}, 0.46f},
        {"a sphere into the side", &capsule, &standing, 0.5f, {-5, 1, 0}, {5, 1, 0}, 0.41f},
        {"down onto the top", &capsule, &standing, 0, {0, 5, 0}, {0, -5, 0}, 0.3f},
        {"across the top's round end",
         &capsule,
         &standing,
         0,
         {-5, 1.9f, 0},
         {5, 1.9f, 0},
         0.473542f},
        {"passing beside", &capsule, &standing, 0, {-5, 1, 1}, {5, 1, 1}, 2},
        {"passing over", &capsule, &standing, 0.5f, {-5, 2.6f, 0}, {5, 2.6f, 0}, 2},
        {"starting within reach", &capsule, &standing, 0, {0.3f, 1, 0}, {5, 1, 0}, 0},
        {"down onto a lying one", &capsule, &lying, 0, {0.5f, 5, 0}, {0.5f, -5, 0}, 0.46f},
        {"along a lying one", &capsule, &lying, 0, {-5, 0, 0}, {5, 0, 0}, 0.4f},
        {"into a ball", &ball, &origin, 0.25f, {0, 0, -5}, {0, 0, 5}, 0.425f},
        {"stopping short of a ball", &ball, &origin, 0.25f, {0, 0, -5}, {0, 0, -1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        btCollisionObject object;
        object.setCollisionShape(c.shape);
        object.setWorldTransform(*c.pose);
        const auto entry = shapeEntryFraction(object, c.from, c.to, c.radius);
        ASSERT_TRUE(entry);
        EXPECT_NEAR(*entry, c.expected, 1e-5f);
    }

    btCollisionObject box;
    box.setCollisionShape(&crate);
    EXPECT_FALSE(shapeEntryFraction(box, {-5, 0, 0}, {5, 0, 0}, 0));
}

}  // namespace
}  // namespace sf::host
