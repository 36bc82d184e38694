#pragma once
// The designer's tables of enemy modes and difficulties, kept on the level
// controller. The setup menu stores the chosen ids; the records only hold data.

#include <string>
#include <vector>

#include "enemy/enemy.h"
#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/math.h"

namespace sf {

struct EnemyModes {
    std::string name;
    int m_enemyModeId = 0;
    std::vector<Handle<Enemy>> m_enemys;

    static const FieldTable<EnemyModes>& fieldTable();
};

struct DifficultyModes {
    std::string name;
    int m_DifficultyModeId = 0;
    float m_XP_Multiplayer = 0;
    float m_enemySeeDistance = 0;
    float m_enemyMoveSpeed = 0;
    float m_enemyLostTime = 0;
    // Degrees: x the lower and y the upper bound of the monsters' view.
    Vec2 m_enemyFOV;

    static const FieldTable<DifficultyModes>& fieldTable();
};

}  // namespace sf
