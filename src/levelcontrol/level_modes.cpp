#include "levelcontrol/level_modes.h"

namespace sf {

const FieldTable<EnemyModes>& EnemyModes::fieldTable() {
    static const auto table = FieldTable<EnemyModes>()
                                  .field("name", &EnemyModes::name)
                                  .field("m_enemyModeId", &EnemyModes::m_enemyModeId)
                                  .field("m_enemys", &EnemyModes::m_enemys);
    return table;
}

const FieldTable<DifficultyModes>& DifficultyModes::fieldTable() {
    using D = DifficultyModes;
    static const auto table = FieldTable<D>()
                                  .field("name", &D::name)
                                  .field("m_DifficultyModeId", &D::m_DifficultyModeId)
                                  .field("m_XP_Multiplayer", &D::m_XP_Multiplayer)
                                  .field("m_enemySeeDistance", &D::m_enemySeeDistance)
                                  .field("m_enemyMoveSpeed", &D::m_enemyMoveSpeed)
                                  .field("m_enemyLostTime", &D::m_enemyLostTime)
                                  .field("m_enemyFOV", &D::m_enemyFOV);
    return table;
}

}  // namespace sf
