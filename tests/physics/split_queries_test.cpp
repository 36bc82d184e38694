// Casts walk one tree per layer and trigger flag: a masked walk must meet every
// collider of the layers it takes that its path crosses and none of the others, and a
// cast over those trees must give what the same cast over Bullet's single tree gives,
// as colliders change layer, come, go and move.

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/physics/body.h"
#include "host/physics/physics_world.h"
#include "host/physics/query_broadphase.h"
#include "physics_fixture.h"

namespace sf::test {
namespace {

using host::QueryBroadphase;

// A bare Bullet world on the query broadphase, with boxes whose user index carries
// a layer and trigger flag as the physics service writes them.
class LayeredWalk : public ::testing::Test {
  protected:
    LayeredWalk() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {}
    ~LayeredWalk() override {
        for (auto& o : objects_)
            if (o->getBroadphaseHandle())
                world_.removeCollisionObject(o.get());
    }

    btCollisionObject& add(btVector3 at, int layer, bool trigger = false) {
        auto& o = *objects_.emplace_back(std::make_unique<btCollisionObject>());
        o.setCollisionShape(&shape_);
        o.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o.setUserIndex(layer | (trigger ? host::kFilterTriggerBit : 0));
        world_.addCollisionObject(&o);
        return o;
    }
    void relayer(btCollisionObject& o, int layer, bool trigger = false) {
        o.setUserIndex(layer | (trigger ? host::kFilterTriggerBit : 0));
        broadphase_.refile(*o.getBroadphaseHandle());
    }
    void move(btCollisionObject& o, btVector3 to) {
        o.setWorldTransform(btTransform(btQuaternion::getIdentity(), to));
        world_.updateSingleAabb(&o);
    }

    // Every object the walk meets must be of a layer it takes, and every such object
    // in the world whose box the segment crosses must be met.
    void expectWalk(btVector3 from, btVector3 to, QueryBroadphase::Filter filter) {
        std::set<const btCollisionObject*> met;
        const btVector3 none(0, 0, 0);
        broadphase_.castWalk(from, to, none, none, filter, [&](btBroadphaseProxy* p) {
            met.insert(static_cast<const btCollisionObject*>(p->m_clientObject));
        });
        for (const btCollisionObject* o : met)
            EXPECT_TRUE(taken(*o, filter)) << "met an object of layer " << o->getUserIndex();
        for (auto& o : objects_) {
            if (!o->getBroadphaseHandle() || !taken(*o, filter))
                continue;
            btVector3 lo, hi;
            o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
            btScalar along = 1;
            btVector3 normal;
            if (btRayAabb(from, to, lo, hi, along, normal)) {
                EXPECT_TRUE(met.count(o.get()))
                    << "missed the object at " << o->getWorldTransform().getOrigin().x();
            }
        }
    }

    static bool taken(const btCollisionObject& o, QueryBroadphase::Filter filter) {
        const int bits = o.getUserIndex();
        return filter.mask.contains(bits & host::kFilterLayerBits) &&
               (filter.triggers || !(bits & host::kFilterTriggerBit));
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    QueryBroadphase broadphase_;
    btCollisionWorld world_;
    btBoxShape shape_{btVector3(0.4f, 0.4f, 0.4f)};
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

TEST_F(LayeredWalk, MeetsTheTakenLayersAlongThePathAndNoOthers) {
    // A row of boxes along x, layers 0 to 3 in turn, every fifth a trigger.
    std::vector<btCollisionObject*> row;
    for (int i = 0; i < 20; ++i)
        row.push_back(&add(btVector3(btScalar(i), 0, 0), i % 4, i % 5 == 0));

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"as built", [] {}},
        {"a box changes layer", [&] { relayer(*row[1], 2); }},
        {"a box becomes a trigger", [&] { relayer(*row[2], 2, true); }},
        {"a box takes a layer no mask holds", [&] { relayer(*row[3], 40); }},
        {"that box comes back", [&] { relayer(*row[3], 0); }},
        {"a box leaves", [&] { world_.removeCollisionObject(row[4]); }},
        {"a box arrives off the row", [&] { add(btVector3(5, 3, 0), 2); }},
        {"a box moves into the path",
         [&] {
             add(btVector3(30, 30, 0), 1);
             move(*objects_.back(), btVector3(7.5f, 0, 0.2f));
         }},
        {"a box moves out of it", [&] { move(*row[6], btVector3(6, 9, 0)); }},
        {"the trees are tidied", [&] { broadphase_.calculateOverlappingPairs(&dispatcher_); }},
    };
    const QueryBroadphase::Filter filters[] = {
        {LayerMask::of(0), false},        {LayerMask::of(2), false},
        {LayerMask::of(2), true},         {LayerMask::of(1).with(3), true},
        {LayerMask::everything(), false}, {LayerMask::nothing(), true},
    };
    for (const Change& change : changes) {
        change.apply();
        for (const auto& filter : filters) {
            SCOPED_TRACE(std::string(change.what) + ", mask " + std::to_string(filter.mask.bits()) +
                         (filter.triggers ? " +zones" : ""));
            expectWalk({-1, 0, 0}, {25, 0, 0}, filter);
            expectWalk({7.5f, 5, 0}, {7.5f, -5, 0.1f}, filter);
        }
    }
}

// A room of walls, monsters, the player, a zone, two boxes in the very same place on
// two layers (their hits tie exactly, and Bullet's tree decides which one is kept),
// and a long slab with a panel behind its end.
std::string room() {
    std::string s = floorBox();
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.047f;
        s += "," +
             box("Wall" + std::to_string(i), {6 * std::cos(a), 1, 6 * std::sin(a)}, {2, 2, 0.5f});
    }
    for (int i = 0; i < 8; ++i)
        s += R"(, {"name": "Monster)" + std::to_string(i) +
             R"(", "layer": "Enemy", "position": [)" +
             std::to_string(-3.0f + static_cast<float>(i % 4) * 1.5f) + ", 0, " +
             std::to_string(i < 4 ? -1.5f : 1.5f) +
             R"(], "components": [{"type": "CapsuleCollider", "center": [0, 1, 0]}]})";
    return s + R"(,
        {"name": "Player", "layer": "Player", "position": [0, 0, 4],
         "components": [{"type": "CharacterController", "center": [0, 1, 0]}]},
        {"name": "Zone", "position": [-4, 1, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 3]}]},
        {"name": "TwinA", "position": [3, 1, -4],
         "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
        {"name": "TwinB", "layer": "Interact", "position": [3, 1, -4],
         "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
        {"name": "Slab", "position": [23.8, 1.5, 12], "scale": [10.7, 3, 0.3],
         "components": [{"type": "BoxCollider"}]},
        {"name": "Panel", "position": [30, 1, 12],
         "components": [{"type": "BoxCollider", "size": [1, 2, 0.15]}]})";
}

class SplitQueries : public PhysicsFixture {
  protected:
    host::PhysicsWorld& world() { return dynamic_cast<host::PhysicsWorld&>(physics()); }

    void expectSameCast(Vec3 origin, float radius, Vec3 dir, float length, LayerMask mask,
                        bool zones) {
        world().setSplitQueries(false);
        const auto whole = physics().sphereCast(origin, radius, dir, length, mask, zones);
        world().setSplitQueries(true);
        const auto split = physics().sphereCast(origin, radius, dir, length, mask, zones);
        ASSERT_EQ(whole.has_value(), split.has_value());
        if (!whole)
            return;
        EXPECT_EQ(whole->collider, split->collider);
        EXPECT_EQ(whole->distance, split->distance);
        EXPECT_EQ(whole->point, split->point);
        EXPECT_EQ(whole->normal, split->normal);
    }

    // Every cast of a fan from the room's middle and from beside the twins, and an
    // overlap test at each origin, split and whole, for each mask.
    void expectSameAsWholeTree() {
        const LayerMask masks[] = {
            physics().layerMask({"Default"}),
            physics().layerMask({"Enemy"}),
            physics().layerMask({"Default", "Player"}),
            physics().layerMask({"Interact", "Player"}),
            physics().defaultLayers(),
        };
        const Vec3 origins[] = {{0, 1, 0}, {0.5f, 1, -0.5f}, {3, 1, -1}};
        // Passing the slab's corner 0.15 away: Bullet's test of the slab tells of a hit on
        // its face's plane beside it, and its tree never hands the slab to this ray.
        const Vec3 pastTheCorner{27.8948154f, 1.50100005f, 10.9794083f};
        for (LayerMask mask : masks)
            expectSameCast(pastTheCorner, 0,
                           Vec3{32.125f, 1.00100005f, 13.3249998f} - pastTheCorner, 4.9f, mask,
                           false);
        for (LayerMask mask : masks)
            for (bool zones : {false, true})
                for (Vec3 origin : origins) {
                    for (int d = 0; d < 36; ++d) {
                        const float a = static_cast<float>(d) * 0.1745f;
                        const Vec3 dir{std::cos(a), 0.05f * static_cast<float>(d % 3), std::sin(a)};
                        for (float radius : {0.0f, 0.3f}) {
                            SCOPED_TRACE("mask " + std::to_string(mask.bits()) + " dir " +
                                         std::to_string(d) + " radius " + std::to_string(radius));
                            expectSameCast(origin, radius, dir, 20, mask, zones);
                        }
                    }
                    world().setSplitQueries(false);
                    const auto whole = physics().overlapSphere(origin, 2.5f, mask, zones);
                    world().setSplitQueries(true);
                    EXPECT_EQ(whole, physics().overlapSphere(origin, 2.5f, mask, zones));
                }
    }
};

TEST_F(SplitQueries, GiveTheWholeTreesResultsThroughEveryChange) {
    loadObjects(room());
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"as loaded", [] {}},
        {"a wall turns monster", [&] { object("Wall1")->setLayer(physics().layerIndex("Enemy")); }},
        {"a monster leaves", [&] { object("Monster2")->hide(); }},
        {"it comes back", [&] { object("Monster2")->show(); }},
        {"a wall is moved by code",
         [&] {
             object("Wall3")->transform().setPosition({1.5f, 1, 0.5f});
         }},
        {"the twins swap layers",
         [&] {
             object("TwinA")->setLayer(physics().layerIndex("Interact"));
             object("TwinB")->setLayer(physics().layerIndex("Default"));
         }},
        {"a monster walks",
         [&] {
             object("Monster5")->transform().setPosition({0.5f, 0, 1});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        expectSameAsWholeTree();
        steps(1);
        expectSameAsWholeTree();
    }
}

}  // namespace
}  // namespace sf::test
