// The eye pills scattered at level start: one per free place, never more than asked.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "level_fixture.h"
#include "levelcontrol/items_spawner.h"

namespace sf::test {
namespace {

class ItemsSpawnerTest : public LevelFixture {
  protected:
    // Only builds the JSON text that levelJson() later reads, so it must run before loadLevel().
    // Both strings are assigned before anything is appended, which drops the text of the previous
    // case.
    void placesAndSpawner(int pillPlaces, int maxPills, bool listedWithScene) {
        // The pill's sound on creation names where the pill is at that moment.
        writeTemplate("EyePill", R"({"object": {"name": "EyePill", "components": [
            {"type": "AudioSource", "clip": "shine", "playOnAwake": true}]}})");
        // The children array stays open here so that the loop can append the numbered places; the
        // closing brackets follow after it.
        extraObjects = R"(, {"name": "Places", "children": [
            {"name": "Both", "position": [9, 0, 9], "components": [{"type": "ItemSpawnPlace",
                "m_paperSpawnPoint": true, "m_eyePillsSpawnPoint": true}]},
            {"name": "Hidden", "active": false, "components": [
                {"type": "ItemSpawnPlace", "m_eyePillsSpawnPoint": true}]})";
        // Place i stands at x = i, turned 30 degrees about y, so a pill's pose shows which place
        // it took.
        for (int i = 0; i < pillPlaces; ++i)
            extraObjects += R"(, {"name": "Pill)" + std::to_string(i) + R"(", "position": [)" +
                            std::to_string(i) + R"(, 0, 3], "rotation": [0, 30, 0],
                "components": [{"type": "ItemSpawnPlace", "m_eyePillsSpawnPoint": true}]})";
        extraObjects += "]}";
        controllerFields =
            R"(, "m_eyePillsPrefab": "EyePill", "m_maxPillsCount": )" + std::to_string(maxPills);
        if (listedWithScene) {
            // As the shipped levels do: the places are listed and also found in the scene.
            controllerFields += R"(, "m_eyePillsSpawnPoints": [)";
            // Every path after the first brings its own leading comma: two places give
            // "Places/Pill0", "Places/Pill1".
            for (int i = 0; i < pillPlaces; ++i)
                controllerFields +=
                    (i ? R"(, "Places/Pill)" : R"("Places/Pill)") + std::to_string(i) + R"(")";
            controllerFields += "]";
        }
    }
    ItemsSpawner& spawner() { return level().spawner; }
};

// Expects the smaller of places and maximum: 3 places with 5 pills give 3, 8 places with 5 pills
// give 5. In the last case every place is known twice, by the list and by the search of the scene,
// and must still take one pill only.
TEST_F(ItemsSpawnerTest, EachFreePlaceTakesAtMostOnePill) {
    struct Case {
        int places, maxPills, placed;
        bool listedWithScene;
    };
    const Case cases[] = {{3, 5, 3, false}, {8, 5, 5, false}, {0, 2, 0, false}, {3, 5, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.places) + " places, " + std::to_string(c.maxPills) +
                     " pills" + (c.listedWithScene ? ", listed with the scene" : ""));
        placesAndSpawner(c.places, c.maxPills, c.listedWithScene);
        loadLevel("Level1");
        step();
        int placed = 0;
        for (int i = 0; i < c.places; ++i) {
            GameObject* place = object("Places/Pill" + std::to_string(i));
            ASSERT_NE(place, nullptr);
            // A second child would mean that one place was used twice, which a place held twice in
            // the spawner's list could cause.
            ASSERT_LE(place->childCount(), 1u);
            if (place->childCount() == 0)
                continue;
            ++placed;
            // The event must carry the pill's full path below its place. That shows the pill
            // already had its parent when playOnAwake sounded, not that it was moved there
            // afterwards.
            const std::string heard = R"("object":")" + place->child(0)->path() + R"(")";
            EXPECT_TRUE(std::ranges::any_of(eventsOf("sound_played"), [&](const std::string& l) {
                return l.find(heard) != std::string::npos;
            }));
            // World position and rotation must equal those of the place, so the pill has taken
            // over its whole pose.
            const Transform& pill = place->child(0)->transform();
            EXPECT_NEAR(pill.position().x, static_cast<float>(i), 1e-4f);
            EXPECT_NEAR(pill.eulerAngles().y, 30, 1e-3f);
        }
        EXPECT_EQ(placed, c.placed);
        // The reverse check: no sound may come from outside the numbered places, as it would from
        // a pill created at the scene root.
        for (const std::string& line : eventsOf("sound_played"))
            EXPECT_NE(line.find(R"("object":"Places/Pill)"), std::string::npos) << line;
        // A used place leaves the list: 8 places and 5 pills leave 3. In the listed case 0 must
        // remain, so no second entry for a used place may survive.
        EXPECT_EQ(spawner().m_eyePillsSpawnPoints.size(), std::size_t(c.places - c.placed));
        // A place marked for both is a picture place, and a hidden one is not found.
        EXPECT_EQ(object("Places/Both")->childCount(), 0u);
        ASSERT_EQ(spawner().m_picturesSpawnPoints.size(), 1u);
        EXPECT_EQ(spawner().m_picturesSpawnPoints[0]->gameObject().name(), "Both");
    }
}

}  // namespace
}  // namespace sf::test
