/*
 * Ties the names of data fields to the members of the three setup records, with a description of
 * each field. Every fieldTable() builds its table on the first call and hands out that same object
 * afterwards, so the returned reference stays valid between calls.
 */
#include "menu/setup_entries.h"

namespace sf {

// The quoted names are plain strings, so renaming a member does not rename its field. By the rule
// in the m_sceneName text, a scene "Cave" has its lock state under "CaveLockState".
const FieldTable<LevelSetup>& LevelSetup::fieldTable() {
    using L = LevelSetup;
    // Plain auto keeps the table by value; the chain starts from a temporary, which a reference
    // could outlive.
    static const auto table =
        FieldTable<L>()
            .field("name", &L::name, "display name")
            .field("m_sceneName", &L::m_sceneName,
                   "scene to load; also names its lock state (scene + \"LockState\")")
            .field("m_description", &L::m_description, "display description")
            .field("m_levelShowGameobject", &L::m_levelShowGameobject,
                   "preview shown while the level is selected")
            .field("m_lockByDefault", &L::m_lockByDefault,
                   "locked until bought while no lock state is stored")
            .field("m_lockState", &L::m_lockState,
                   "copy of the stored lock state, 1 bought, 0 locked; refreshed from the store")
            .field("m_price", &L::m_price, "price in experience points");
    return table;
}

// Differs from a level in being keyed by number, so id 2 goes with "Enemy2LockState", and in
// holding a list of previews instead of one.
const FieldTable<EnemySetup>& EnemySetup::fieldTable() {
    using E = EnemySetup;
    static const auto table =
        FieldTable<E>()
            .field("name", &E::name, "display name")
            .field("m_enemyModeId", &E::m_enemyModeId,
                   "enemy mode id: stored under \"EnemyMode\", names \"Enemy<id>LockState\"")
            .field("m_description", &E::m_description, "display description")
            .field("m_enemyShowGameobject", &E::m_enemyShowGameobject,
                   "previews shown while the mode is selected")
            .field("m_lockByDefault", &E::m_lockByDefault,
                   "locked until bought while no lock state is stored")
            .field("m_lockState", &E::m_lockState,
                   "copy of the stored lock state, 1 bought, 0 locked; refreshed from the store")
            .field("m_price", &E::m_price, "price in experience points");
    return table;
}

// No lock or price fields here: a difficulty has only its name, id and description.
const FieldTable<DifficultSetup>& DifficultSetup::fieldTable() {
    using D = DifficultSetup;
    static const auto table = FieldTable<D>()
                                  .field("name", &D::name, "display name")
                                  .field("m_difficultId", &D::m_difficultId,
                                         "difficulty id: stored under \"GameDifficulty\"")
                                  .field("m_description", &D::m_description, "display description");
    return table;
}

}  // namespace sf
