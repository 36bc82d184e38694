/*
 * Reduces a monster's flags to one state name and reports changes of it as events. At a frame's
 * end each monster's state is compared with the last one told for its path, so a state that lasts
 * gives a single event. With an interval set, the same call also emits positions, on a schedule
 * that restarts with each scene.
 */
#include "app/monster_watch.h"

#include "enemy/enemy.h"
#include "host/core/event_log.h"
#include "platform/scene.h"
#include "player/player_controller.h"

namespace sf::app {

// The brain's flags, the most pressing first.
const char* monsterState(const Enemy& monster) {
    if (monster.killStage() != 0)
        return "kill";
    if (monster.m_enemyUsingPoint || monster.m_interactPoint.get())
        return "interaction spot";
    // Tested before the search flag, so a monster with both set counts as chasing.
    if (monster.seePlayer)
        return "chase";
    if (monster.searchPlayer)
        return "search";
    return "patrol";
}

namespace {
std::string place(Vec3 p) {
    return host::formatNumber(p.x) + "," + host::formatNumber(p.y) + "," + host::formatNumber(p.z);
}
}  // namespace

void MonsterWatch::sceneLoaded(Scene&) {
    told_.clear();
    nextTrack_ = clock_.time();
}

void MonsterWatch::endFrame(Scene& scene) {
    for (const Enemy* monster : scene.findObjectsOfType<Enemy>()) {
        const std::string path = monster->gameObject().path();
        const char* state = monsterState(*monster);
        auto [at, added] = told_.try_emplace(path, state);
        // A path met for the first time is told even when its state is patrol, so a reader knows
        // where each monster starts.
        if (!added && at->second == state)
            continue;
        at->second = state;
        events_.emit("monster_state", {{"object", path}, {"state", state}});
    }
    if (trackEvery_)
        track(scene);
}

void MonsterWatch::track(const Scene& scene) {
    if (clock_.time() + 1e-9 < nextTrack_)
        return;
    // Stepping by the interval keeps late frames from shifting the whole schedule.
    nextTrack_ += *trackEvery_;
    for (const PlayerController* player : scene.findObjectsOfType<PlayerController>())
        events_.emit("position", {{"object", player->gameObject().path()},
                                  {"position", place(player->transform().position())}});
    for (const Enemy* monster : scene.findObjectsOfType<Enemy>())
        events_.emit("position", {{"object", monster->gameObject().path()},
                                  {"position", place(monster->transform().position())},
                                  {"state", monsterState(*monster)}});
}

}  // namespace sf::app
