#include "levelcontrol/items_spawner.h"

#include "platform/engine.h"
#include "platform/scene.h"

namespace sf {

const FieldTable<ItemSpawnPlace>& ItemSpawnPlace::fieldTable() {
    static const auto table =
        FieldTable<ItemSpawnPlace>()
            .field("m_paperSpawnPoint", &ItemSpawnPlace::m_paperSpawnPoint)
            .field("m_eyePillsSpawnPoint", &ItemSpawnPlace::m_eyePillsSpawnPoint);
    return table;
}

const FieldTable<ItemsSpawner>& ItemsSpawner::fieldTable() {
    static const auto table =
        FieldTable<ItemsSpawner>()
            .field("m_maxPillsCount", &ItemsSpawner::m_maxPillsCount)
            .field("m_eyePillsPrefab", &ItemsSpawner::m_eyePillsPrefab)
            .field("m_picturesSpawnPoints", &ItemsSpawner::m_picturesSpawnPoints)
            .field("m_eyePillsSpawnPoints", &ItemsSpawner::m_eyePillsSpawnPoints)
            .operation("SpawnPills", &ItemsSpawner::SpawnPills);
    return table;
}

// Places listed with the scene stay in front of the ones found here.
void ItemsSpawner::onCreate() {
    for (ItemSpawnPlace* place : gameObject().scene().findObjectsOfType<ItemSpawnPlace>()) {
        if (place->m_paperSpawnPoint)
            m_picturesSpawnPoints.emplace_back(place);
        else if (place->m_eyePillsSpawnPoint)
            m_eyePillsSpawnPoints.emplace_back(place);
    }
}

void ItemsSpawner::SpawnPills() {
    for (int i = 0; i < m_maxPillsCount && !m_eyePillsSpawnPoints.empty(); ++i) {
        const int drawn =
            engine().random().range(0, static_cast<int>(m_eyePillsSpawnPoints.size()));
        if (ItemSpawnPlace* place = m_eyePillsSpawnPoints[drawn].get()) {
            Transform& at = place->transform();
            if (GameObject* pill = gameObject().scene().instantiate(m_eyePillsPrefab)) {
                pill->transform().setPosition(at.position());
                pill->transform().setRotation(at.rotation());
                pill->setParent(&place->gameObject());
            }
        }
        m_eyePillsSpawnPoints.erase(m_eyePillsSpawnPoints.begin() + drawn);
    }
}

}  // namespace sf
