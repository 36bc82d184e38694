// The mode tables: their records, the look-ups by id, and how a level start applies
// the enemy mode and difficulty chosen in the setup menu.

#include "levelcontrol/level_modes.h"

#include <algorithm>

#include "levelcontrol/game_controll.h"
#include "menu/saved_state.h"
#include "platform/engine.h"

namespace sf {

const FieldTable<EnemyModes>& EnemyModes::fieldTable() {
    static const auto table =
        FieldTable<EnemyModes>()
            .field("name", &EnemyModes::name, "display name of the mode")
            .field("m_enemyModeId", &EnemyModes::m_enemyModeId,
                   "id the setup menu stores under \"EnemyMode\"")
            .field("m_enemys", &EnemyModes::m_enemys,
                   "the monsters that play in this mode; the level's others are hidden");
    return table;
}

const FieldTable<DifficultyModes>& DifficultyModes::fieldTable() {
    using D = DifficultyModes;
    static const auto table =
        FieldTable<D>()
            .field("name", &D::name, "display name of the difficulty")
            .field("m_DifficultyModeId", &D::m_DifficultyModeId,
                   "id the setup menu stores under \"GameDifficulty\"")
            .field("m_XP_Multiplayer", &D::m_XP_Multiplayer,
                   "experience multiplier of a level exit at this difficulty")
            .field("m_enemySeeDistance", &D::m_enemySeeDistance,
                   "metres: every monster's sight distance")
            .field("m_enemyMoveSpeed", &D::m_enemyMoveSpeed,
                   "metres per second: every monster's walking speed")
            .field("m_enemyLostTime", &D::m_enemyLostTime,
                   "every monster's lostTime: it follows the player for half this after the last "
                   "sighting")
            .field("m_enemyFOV", &D::m_enemyFOV,
                   "degrees: lower and upper bound of every monster's view, e.g. [-70, 70]");
    return table;
}

namespace {
// The member pointer says which field holds the id, so one search serves both tables. The first
// match wins: with ids 4, 7, 7 a search for 7 gives 1. An unknown id or an empty table gives -1,
// which callers must check before indexing.
template <class Record>
int firstWithId(const std::vector<Record>& records, int id, int Record::*idField) {
    auto it = std::find_if(records.begin(), records.end(),
                           [&](const Record& r) { return r.*idField == id; });
    return it == records.end() ? -1 : static_cast<int>(it - records.begin());
}
}  // namespace

int GameControll::GetEnemyModeById(int id) const {
    return firstWithId(m_enemyModes, id, &EnemyModes::m_enemyModeId);
}

int GameControll::GetDifficultyModeById(int id) const {
    return firstWithId(m_difficultyModes, id, &DifficultyModes::m_DifficultyModeId);
}

// Without this step a chosen difficulty would change nothing and every level exit
// would pay 0 experience, leaving nothing in the setup menu buyable. A level whose
// tables hold no record of the stored ids plays as the scene has it.
void GameControll::applyChosenModes() {
    const Preferences& prefs = engine().prefs();
    // The key is tested first so that a missing choice is not looked up as some default id, which
    // might match a record by accident.
    if (prefs.hasKey(keys::GameDifficulty)) {
        if (int at = GetDifficultyModeById(prefs.getInt(keys::GameDifficulty)); at >= 0) {
            const DifficultyModes& mode = m_difficultyModes[at];
            // Replaces any multiplier from level data; MainMenuExit uses it when it works out the
            // experience.
            m_gameHadrnesMultip = mode.m_XP_Multiplayer;
            for (const Handle<Enemy>& monster : enemy)
                if (Enemy* e = monster.get()) {
                    // All four values are overwritten, including those a record leaves at their
                    // default of 0. This runs before the enemy mode trims the list, so monsters
                    // about to be hidden receive them as well.
                    e->seeDistance = mode.m_enemySeeDistance;
                    e->walkSpeed = mode.m_enemyMoveSpeed;
                    e->lostTime = mode.m_enemyLostTime;
                    e->enemyFOV = mode.m_enemyFOV;
                }
        }
    }
    // Independent of the difficulty above: either choice can be missing or unknown while the other
    // still applies.
    if (prefs.hasKey(keys::EnemyMode)) {
        if (int at = GetEnemyModeById(prefs.getInt(keys::EnemyMode)); at >= 0) {
            // A reference into the mode table, not a copy, so m_enemyModes must not change while
            // the lambda below is in use.
            const std::vector<Handle<Enemy>>& members = m_enemyModes[at].m_enemys;
            auto isMember = [&](const Handle<Enemy>& monster) {
                return std::find(members.begin(), members.end(), monster) != members.end();
            };
            // Hiding has to come before the erase, which removes the very entries this loop needs.
            // With A, B and C in the level and only B in the mode, A and C are hidden here and the
            // list then shrinks to B. A mode with no monsters hides them all.
            for (const Handle<Enemy>& monster : enemy)
                if (Enemy* e = monster.get(); e && !isMember(monster))
                    e->gameObject().hide();
            // Later loops over the list, such as the sight check and the picture effects, then
            // deal only with monsters in play. Members of the mode that onCreate did not find are
            // not added.
            std::erase_if(enemy, [&](const Handle<Enemy>& m) { return !isMember(m); });
        }
    }
}

}  // namespace sf
