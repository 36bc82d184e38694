#pragma once
// Scatters the level's eye pills over the places the designer marked for them, once,
// when the level starts. Picture papers are placed by hand; their places are only
// collected. A part of GameControll: its fields sit flat in the controller's level data.

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"

namespace sf {

// A marker in the level: a place for a picture, for an eye pill, or (taken as a
// picture place) both.
class ItemSpawnPlace : public Component {
  public:
    static const FieldTable<ItemSpawnPlace>& fieldTable();

    bool m_paperSpawnPoint = false;
    bool m_eyePillsSpawnPoint = false;
};

class GameControll;

struct ItemsSpawner {
    explicit ItemsSpawner(GameControll& level) : level_(level) {}
    static const FieldTable<ItemsSpawner>& fieldTable();

    int m_maxPillsCount = 0;
    TemplateRef m_eyePillsPrefab;
    std::vector<Handle<ItemSpawnPlace>> m_picturesSpawnPoints;
    // Free pill places; each one is used up by the pill put on it.
    std::vector<Handle<ItemSpawnPlace>> m_eyePillsSpawnPoints;

    // Puts min(m_maxPillsCount, free places) pills on places drawn at random.
    void SpawnPills();
    // Collects the scene's active places, after the ones listed with the scene; a place
    // already listed is not taken again.
    void findPlaces();

  private:
    GameControll& level_;
};

}  // namespace sf
