#pragma once
// The setup menu's selectable entries: levels, enemy modes and difficulties, each a
// designer-made record kept in a list on the menu.

#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"

namespace sf {

struct LevelSetup {
    std::string name;
    std::string m_sceneName;
    std::string m_description;
    Handle<GameObject> m_levelShowGameobject;
    bool m_lockByDefault = false;
    // The stored lock state as last read: 1 bought, 0 locked.
    int m_lockState = 0;
    int m_price = 0;

    static const FieldTable<LevelSetup>& fieldTable();
};

struct EnemySetup {
    std::string name;
    int m_enemyModeId = 0;
    std::string m_description;
    std::vector<Handle<GameObject>> m_enemyShowGameobject;
    bool m_lockByDefault = false;
    int m_lockState = 0;
    int m_price = 0;

    static const FieldTable<EnemySetup>& fieldTable();
};

struct DifficultSetup {
    std::string name;
    int m_difficultId = 0;
    std::string m_description;

    static const FieldTable<DifficultSetup>& fieldTable();
};

}  // namespace sf
