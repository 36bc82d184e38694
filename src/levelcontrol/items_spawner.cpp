/*
 * Sorts the level's marked places into picture places and pill places, then puts eye pills on a
 * random choice of the latter. findPlaces has to run first, which GameControll does in onCreate,
 * and SpawnPills follows in onStart. Both work on m_eyePillsSpawnPoints: the first fills it and
 * the second uses it up, so a second spawn would draw only from what the first left over.
 */
#include "levelcontrol/items_spawner.h"

#include <algorithm>

#include "levelcontrol/game_controll.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace sf {

const FieldTable<ItemSpawnPlace>& ItemSpawnPlace::fieldTable() {
    static const auto table =
        FieldTable<ItemSpawnPlace>()
            .field("m_paperSpawnPoint", &ItemSpawnPlace::m_paperSpawnPoint,
                   "a picture place (taken as one also when marked for pills)")
            .field("m_eyePillsSpawnPoint", &ItemSpawnPlace::m_eyePillsSpawnPoint,
                   "a free place for one eye pill");
    return table;
}

const FieldTable<ItemsSpawner>& ItemsSpawner::fieldTable() {
    static const auto table =
        FieldTable<ItemsSpawner>()
            .field("m_maxPillsCount", &ItemsSpawner::m_maxPillsCount,
                   "most eye pills put out at the level start")
            .field("m_eyePillsPrefab", &ItemsSpawner::m_eyePillsPrefab,
                   "template copied for each eye pill")
            .field("m_picturesSpawnPoints", &ItemsSpawner::m_picturesSpawnPoints,
                   "picture places, in front of the ones found in the scene")
            .field("m_eyePillsSpawnPoints", &ItemsSpawner::m_eyePillsSpawnPoints,
                   "free pill places, in front of the ones found in the scene")
            .operation("SpawnPills", &ItemsSpawner::SpawnPills,
                       "puts out the eye pills on free places drawn at random");
    return table;
}

namespace {

// A level may list its places with the scene as well as mark them; taking such a place
// twice would let two pills land on it.
void addOnce(std::vector<Handle<ItemSpawnPlace>>& places, ItemSpawnPlace* place) {
    // Compares the objects behind the handles, so an entry whose place is gone does not match a
    // live place.
    const bool listed = std::ranges::any_of(
        places, [place](const Handle<ItemSpawnPlace>& entry) { return entry.get() == place; });
    if (!listed)
        places.emplace_back(place);
}

}  // namespace

void ItemsSpawner::findPlaces() {
    for (ItemSpawnPlace* place : level_.gameObject().scene().findObjectsOfType<ItemSpawnPlace>()) {
        // The picture mark is tested first, so a place found here with both marks never receives a
        // pill. A place with neither mark is ignored.
        if (place->m_paperSpawnPoint)
            addOnce(m_picturesSpawnPoints, place);
        else if (place->m_eyePillsSpawnPoint)
            addOnce(m_eyePillsSpawnPoints, place);
    }
}

// Stops at the pill limit or when the places run out. A limit of 5 with 3 free places makes three
// draws; a limit of 0 makes none.
void ItemsSpawner::SpawnPills() {
    for (int i = 0; i < m_maxPillsCount && !m_eyePillsSpawnPoints.empty(); ++i) {
        // The draw is used directly as an index, which relies on the upper bound being excluded: 3
        // places give 0, 1 or 2.
        const int drawn =
            level_.engine().random().range(0, static_cast<int>(m_eyePillsSpawnPoints.size()));
        // A listed place that no longer exists gets no pill but still costs a turn, and is removed
        // like the others.
        if (ItemSpawnPlace* place = m_eyePillsSpawnPoints[drawn].get()) {
            const Transform& at = place->transform();
            level_.gameObject().scene().instantiate(m_eyePillsPrefab, &place->gameObject(),
                                                    at.position(), at.rotation());
        }
        // Removing the drawn entry keeps two pills from landing on one place and shrinks the range
        // of the next draw.
        m_eyePillsSpawnPoints.erase(m_eyePillsSpawnPoints.begin() + drawn);
    }
}

}  // namespace sf
