// The effect each picture paper carries, applied when the paper is read. A lasting
// effect holds until the next paper, which undoes it before applying its own.

#include <array>

#include "enemy/enemy.h"
#include "levelcontrol/game_controll.h"
#include "platform/engine.h"
#include "player/player_controller.h"

namespace sf {

namespace {
// The kinds a random paper draws from, in the order of the drawn number.
constexpr std::array kRandomKinds = {effectType::AddEyePills, effectType::EnemyAlwaysSeePlayer,
                                     effectType::EnemyCall, effectType::UnlimitedStamina};
constexpr std::array kRandomBadKinds = {effectType::EnemyAlwaysSeePlayer, effectType::EnemyCall};

template <std::size_t N>
effectType draw(Engine& engine, const std::array<effectType, N>& kinds) {
    return kinds[engine.random().range(0, static_cast<int>(N))];
}
}  // namespace

void GameControll::SetEffect(effectType type) {
    if (m_currentEffect != effectType::Null)
        DisableCurrentEffect(m_currentEffect);
    m_currentEffect = type;
    if (type == effectType::Random)
        m_currentEffect = draw(engine(), kRandomKinds);
    else if (type == effectType::RandomBad)
        m_currentEffect = draw(engine(), kRandomBadKinds);
    applyEffect(m_currentEffect);
}

void GameControll::applyEffect(effectType type) {
    PlayerController* p = player.get();
    switch (type) {
        case effectType::EnemyCall:
            // Where the player stands now; the monsters do not follow it afterwards.
            if (p) {
                const Vec3 at = p->transform().position();
                for (const Handle<Enemy>& monster : enemy)
                    if (Enemy* e = monster.get())
                        e->CallEnemy(at);
            }
            break;
        case effectType::EnemyAlwaysSeePlayer:
            for (const Handle<Enemy>& monster : enemy)
                if (Enemy* e = monster.get())
                    e->alwaysSeePlayer = true;
            break;
        case effectType::UnlimitedStamina:
            if (p)
                p->motor.m_unlimitedStamina = true;
            break;
        case effectType::AddEyePills:
            AddEyePills(1);
            break;
        default:
            break;
    }
}

// A call and an added pill leave nothing to undo.
void GameControll::DisableCurrentEffect(effectType type) {
    if (type == effectType::UnlimitedStamina) {
        if (PlayerController* p = player.get())
            p->motor.m_unlimitedStamina = false;
    } else if (type == effectType::EnemyAlwaysSeePlayer) {
        for (const Handle<Enemy>& monster : enemy) {
            if (Enemy* e = monster.get()) {
                e->alwaysSeePlayer = false;
                e->ResetPatrol();
            }
        }
    }
}

}  // namespace sf
