// Ray, sphere and overlap casts: what blocks them, layer masks, triggers, casts that
// start inside a collider, and layer masks read from scene files.

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace sf::test {
namespace {

// A monster at the origin with its own capsule, a wall 5 ahead on layer `wallLayer`, a
// trigger zone 7 ahead and the player 10 ahead.
std::string corridor(const std::string& wallLayer) {
    // The result is a comma-separated list of objects, so callers can append more after a comma.
    // The faces met by a ray along +z at height 1 are the wall's at 5 - 0.25 = 4.75, the zone's at
    // 7 - 0.5 = 6.5 and the player's at 10 - 0.5 = 9.5.
    return floorBox() + R"(,
        {"name": "Monster", "layer": "Enemy", "tag": "Enemy", "position": [0, 0, 0],
         "components": [{"type": "CapsuleCollider", "center": [0, 1, 0]}]},
        {"name": "Wall", "layer": ")" +
           wallLayer + R"(", "position": [0, 1, 5],
         "components": [{"type": "BoxCollider", "size": [4, 2, 0.5]}]},
        {"name": "Zone", "position": [0, 1, 7],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 1]}]},
        {"name": "Player", "layer": "Player", "tag": "Player", "position": [0, 0, 10],
         "components": [{"type": "CharacterController", "center": [0, 1, 0]}]})";
}

// Tests load a scene first and then cast into it; most compare the name of the object hit, with
// "nothing" standing for a miss.
class CastTest : public PhysicsFixture {
  protected:
    // Casts one fixed ray, from inside the monster's capsule toward +z, so that only mask, length
    // and trigger handling vary between calls.
    std::string firstHit(LayerMask mask, float maxDistance = Physics::kInfinity,
                         bool triggers = false) {
        auto hit = physics().raycast({0, 1, 0}, {0, 0, 1}, maxDistance, mask, triggers);
        return hit ? hit->object->name() : "nothing";
    }
};

TEST_F(CastTest, WallsBlockTheSightRayUntilHidden) {
    loadObjects(corridor("Default"));
    const LayerMask sight = physics().layerMask({"Default", "Player"});

    auto hit = physics().raycast({0, 1, 0}, {0, 0, 1}, Physics::kInfinity, sight);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Wall");
    EXPECT_EQ(hit->collider, object("Wall")->getComponent<Collider>());
    // The wall is 0.5 thick and centred at z = 5, so its near face is at 4.75. The normal points
    // back along the ray, toward -z.
    EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.75f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);

    // No physics step runs between hiding or showing the wall and the next cast, so the change has
    // to count at once.
    object("Wall")->hide();
    hit = physics().raycast({0, 1, 0}, {0, 0, 1}, Physics::kInfinity, sight);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Player");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);

    // The player's capsule begins at 9.5, just past the end of this ray, and the wall is still
    // hidden.
    EXPECT_EQ(firstHit(sight, 9.4f), "nothing");
    object("Wall")->show();
    EXPECT_EQ(firstHit(sight, 9.4f), "Wall");
}

TEST_F(CastTest, LayerMasksChooseWhatTheRayHits) {
    struct Case {
        std::string wallLayer;
        std::vector<std::string> mask;
        bool defaultLayers;
        std::string expected;
    };
    // The mask names are used only when defaultLayers is false. With "Interact" nothing along the
    // ray is on the layer, and the last case shows that the default layers leave out IgnoreCasts,
    // so the ray goes through the wall to the player.
    const Case cases[] = {
        {"Default", {"Default", "Player"}, false, "Wall"},
        {"Default", {"Player"}, false, "Player"},
        {"Default", {"Interact"}, false, "nothing"},
        // The monster's own capsule holds the ray's origin, so it never blocks.
        {"Default", {"Enemy", "Player"}, false, "Player"},
        {"Default", {}, true, "Wall"},
        {"IgnoreCasts", {}, true, "Player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallLayer + " " + c.expected);
        loadObjects(corridor(c.wallLayer));
        const LayerMask mask =
            c.defaultLayers ? physics().defaultLayers() : physics().layerMask(c.mask);
        EXPECT_EQ(firstHit(mask), c.expected);
    }
}

// A layer set by code counts for the very next cast, with no physics step between.
TEST_F(CastTest, ALayerChangedByCodeFiltersTheNextCast) {
    loadObjects(corridor("Default"));
    const LayerMask sight = physics().layerMask({"Default", "Player"});
    EXPECT_EQ(firstHit(sight), "Wall");
    // Moving the wall to another layer and back checks both directions: it must drop out of the
    // mask and also return to it.
    object("Wall")->setLayer(physics().layerIndex("IgnoreCasts"));
    EXPECT_EQ(firstHit(sight), "Player");
    object("Wall")->setLayer(physics().layerIndex("Default"));
    EXPECT_EQ(firstHit(sight), "Wall");
}

TEST_F(CastTest, TriggersAreHitOnlyWhenAsked) {
    loadObjects(corridor("Default"));
    // With the wall gone the zone, at 6.5, is the nearest thing ahead. The ray passes through it
    // to the player unless triggers are asked for.
    object("Wall")->hide();
    const LayerMask all = LayerMask::everything();
    EXPECT_EQ(firstHit(all, Physics::kInfinity, false), "Player");
    EXPECT_EQ(firstHit(all, Physics::kInfinity, true), "Zone");
    // The small sphere sits in the middle of the zone and touches nothing else, so the trigger
    // flag alone decides between no result and one.
    EXPECT_TRUE(physics().overlapSphere({0, 1, 7}, 0.1f, all, false).empty());
    EXPECT_EQ(physics().overlapSphere({0, 1, 7}, 0.1f, all, true).size(), 1u);
}

TEST_F(CastTest, SphereCastFindsTheInteractionPointAboveTheMonster) {
    loadObjects(corridor("Default") + R"(,
        {"name": "Point", "tag": "Interact", "position": [0.6, 3, 0],
         "components": [{"type": "SphereCollider", "radius": 0.2}]})");
    // The sphere starts inside the floor and the monster's capsule: neither counts.
    auto hit = physics().sphereCast({0, 0, 0}, 0.5f, {0, 1, 0}, 4, physics().defaultLayers());
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->object->compareTag("Interact"));
    // Centres 0.6 apart across and 0.7 apart when touching: 0.36 apart upward.
    EXPECT_NEAR(hit->distance, 3.0f - 0.36f, 1e-2f);

    // Contact comes after about 2.64, so a cast of length 2 ends too early. With radius 0.2 the
    // two radii add up to 0.4, less than the 0.6 between the centres across, so the sphere passes
    // beside the point.
    EXPECT_FALSE(physics().sphereCast({0, 0, 0}, 0.5f, {0, 1, 0}, 2, physics().defaultLayers()));
    EXPECT_FALSE(physics().sphereCast({0, 0, 0}, 0.2f, {0, 1, 0}, 4, physics().defaultLayers()));
}

// Casts skip the exact test of colliders that cannot be nearer than a hit already
// found; whatever order the colliders come in, the nearest one must still win. The
// "Beside" box only grazes a sphere's edge, off the line its centre follows.
TEST_F(CastTest, TheNearestOfManyCollidersIsHitWhateverTheirOrder) {
    // rowZ gives the z of each row box in the order in which they are written to the scene. A
    // sphereRadius of 0 stands for a plain ray.
    struct Case {
        std::vector<float> rowZ;
        float sphereRadius;
        bool withBeside;
        Vec3 origin;
        Vec3 direction;
        std::string expected;
    };
    // Rows are listed near to far, far to near and mixed, and casts run both ways, so neither the
    // first nor the last collider listed can win by chance. From z = 18 toward -z the nearest is
    // Row15.
    const Case cases[] = {
        {{3, 6, 9, 12, 15}, 0, false, {0, 1, 0}, {0, 0, 1}, "Row3"},
        {{15, 12, 9, 6, 3}, 0, false, {0, 1, 0}, {0, 0, 1}, "Row3"},
        {{9, 15, 3, 12, 6}, 0, false, {0, 1, 18}, {0, 0, -1}, "Row15"},
        {{9, 15, 3, 12, 6}, 0.5f, false, {0, 1, 0}, {0, 0, 1}, "Row3"},
        {{15, 12, 9, 6, 3}, 0.5f, false, {0, 1, 18}, {0, 0, -1}, "Row15"},
        {{15, 12, 9, 6, 3}, 0.5f, true, {0, 1, 0}, {0, 0, 1}, "Beside"},
        {{3, 6, 9, 12, 15}, 0.5f, true, {0, 1, 0}, {0, 0, 1}, "Beside"},
        {{3, 6, 9, 12, 15}, 0, true, {0, 1, 0}, {0, 0, 1}, "Row3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected + " radius " + std::to_string(c.sphereRadius));
        std::string scene = floorBox();
        for (std::size_t i = 0; i < c.rowZ.size(); ++i) {
            const float z = c.rowZ[i];
            scene +=
                ", " + box("Row" + std::to_string(static_cast<int>(z)), {0, 1, z}, {1, 1, 0.5f});
            // Beside goes into the middle of the list, after the third row. It spans x = 0.4 to
            // 0.9, so a sphere of radius 0.5 travelling along x = 0 overlaps it by 0.1 and touches
            // it near z = 0.95, well before Row3, while a ray along the same line misses it.
            if (c.withBeside && i == c.rowZ.size() / 2)
                scene += ", " + box("Beside", {0.65f, 1, 1.5f}, {0.5f, 0.5f, 0.5f});
        }
        loadObjects(scene);
        const LayerMask all = LayerMask::everything();
        const auto hit = c.sphereRadius > 0
                             ? physics().sphereCast(c.origin, c.sphereRadius, c.direction, 30, all)
                             : physics().raycast(c.origin, c.direction, 30, all);
        EXPECT_EQ(hit ? hit->object->name() : "nothing", c.expected);
    }
}

// A sphere cast upward from the origin, of radius 0.5, with a target above at y = 5
// and one shape near the start: what the sphere starts inside is passed through, what
// it starts beside or just short of is hit.
TEST_F(CastTest, ASphereCastPassesOnlyThroughWhatItStartsInside) {
    struct Case {
        std::string near;
        std::string expected;
    };
    // The second box starts at x = 0.1, within the sphere's 0.5, so it counts as started inside.
    // The third has its underside at y = 0.7, a gap of 0.2, and is hit. For the round shapes the
    // sum of the radii decides: a ball 0.2 away is inside 0.5 + 0.4 = 0.9, one 1.1 away is not.
    // The last capsule stands 0.75 off the path, less than 0.5 + 0.3 = 0.8, so the sphere meets it
    // on the way up.
    const Case cases[] = {
        {box("Near", {0, 0, 0}, {2, 2, 2}), "Target"},
        {box("Near", {0.6f, 0, 0}, {1, 1, 1}), "Target"},
        {box("Near", {0, 1.2f, 0}, {2, 1, 2}), "Near"},
        {box("Near", {0.6f, 1, 0}, {0.6f, 0.6f, 0.6f}), "Near"},
        {R"({"name": "Near", "position": [0, 0.2, 0],
             "components": [{"type": "SphereCollider", "radius": 0.4}]})",
         "Target"},
        {R"({"name": "Near", "position": [0, 1.1, 0],
             "components": [{"type": "SphereCollider", "radius": 0.4}]})",
         "Near"},
        {R"({"name": "Near", "position": [0, 0, 0],
             "components": [{"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.3}]})",
         "Target"},
        {R"({"name": "Near", "position": [0, 0, 0.75],
             "components": [{"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.3}]})",
         "Near"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.near);
        // Target's underside is at y = 4.5, so the sphere reaches it after 4 of its 10 units
        // whenever Near is passed through. Getting "nothing" would mean that the cast ended at the
        // shape it started in.
        loadObjects(c.near + ", " + box("Target", {0, 5, 0}, {1, 1, 1}));
        const auto hit =
            physics().sphereCast({0, 0, 0}, 0.5f, {0, 1, 0}, 10, LayerMask::everything());
        EXPECT_EQ(hit ? hit->object->name() : "nothing", c.expected);
    }
}

TEST_F(CastTest, OverlapSphereListsCollidersInSceneOrder) {
    loadObjects(corridor("Default"));
    std::vector<std::string> names;
    // The distances from the sphere's centre are about 1 to the zone, 2.42 to the player and 2.46
    // to the wall, all within 2.5. Sorted by distance the wall would come last, so finding it
    // first proves scene order. The sphere's lowest point is at y = 0.5, which keeps the floor out
    // of the list.
    for (Collider* c : physics().overlapSphere({0, 3, 7.5f}, 2.5f, LayerMask::everything(), true))
        names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Zone", "Player"}));
}

// A component with a mask as its only field, so that loading it from a scene tests nothing but how
// masks are read.
class LayerMaskHolder : public Component {
  public:
    LayerMask mask;
    // The table ties the name "mask" in the scene file to the member. It is a local static, built
    // on the first call and shared by all later ones.
    static const FieldTable<LayerMaskHolder>& fieldTable() {
        static const auto table =
            FieldTable<LayerMaskHolder>().field("mask", &LayerMaskHolder::mask);
        return table;
    }
};

TEST_F(CastTest, LayerMasksAreReadByLayerName) {
    // The type has to be registered before the scenes below are loaded, since they name it.
    registrations_.push_back(
        [](ComponentRegistry& r) { r.add<LayerMaskHolder>("LayerMaskHolder"); });
    struct Case {
        const char* json;
        std::uint32_t bits;
        const char* error;
    };
    // Each layer sets the bit of its index: Default is 0 and Player is 2, giving 0b101, and Enemy
    // is 3, giving 0b1000. A single name may stand without a list, and an error inside a list
    // starts with the index of the bad entry.
    const Case cases[] = {
        {R"(["Default", "Player"])", 0b101, nullptr},
        {R"("Enemy")", 0b1000, nullptr},
        {R"("everything")", 0xffffffffu, nullptr},
        {R"("nothing")", 0, nullptr},
        {R"([])", 0, nullptr},
        {R"(["Player", "Ghost"])", 0,
         "[1]: unknown layer \"Ghost\" (known layers: Default, "
         "IgnoreCasts, Player, Enemy, Interact)"},
        {R"(3)", 0, "expected a list of layer names"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        writeScene("Masks", std::string(R"({"objects": [{"name": "Holder", "components": [)") +
                                R"({"type": "LayerMaskHolder", "mask": )" + c.json + "}]}]}");
        // A case with an error text expects the load to fail, so there is no holder to read
        // afterwards and the rest of the round is skipped.
        if (c.error) {
            const std::string error = loadError("Masks");
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            continue;
        }
        load("Masks");
        EXPECT_EQ(component<LayerMaskHolder>("Holder").mask.bits(), c.bits);
    }
}

TEST_F(CastTest, TheServiceKnowsTheLayerTable) {
    // This test loads no scene, so it calls engine() itself before using the service.
    engine();
    EXPECT_EQ(physics().layerIndex("Enemy"), 3);
    EXPECT_EQ(physics().layerIndex("Ghost"), -1);
    EXPECT_EQ(physics().layerName(4), "Interact");
    EXPECT_EQ(physics().layerName(20), "");
    // Asked from code, an unknown name is left out and the rest of the mask still counts, whereas
    // the same list in a scene file makes the load fail. An unknown name has index -1, and an
    // index without a layer has an empty name.
    EXPECT_EQ(physics().layerMask({"Player", "Ghost"}), LayerMask::of(2));
    // Layer 1 is IgnoreCasts, the only one that the default mask leaves out; layers without a name
    // stay in it.
    EXPECT_EQ(physics().defaultLayers(), LayerMask::everything().without(1));
}

}  // namespace
}  // namespace sf::test
