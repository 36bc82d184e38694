#pragma once
// An interaction point for monster tests: it counts the monster's calls and, on a
// break, hands the monster back the way every point must (agent on, point cleared,
// patrol reset).

#include "enemy/enemy.h"
#include "enemy/enemy_interact_point.h"

namespace sf::test {

class StandInPoint : public EnemyInteractPoint {
  public:
    int starts = 0;
    int breaks = 0;

    void EnemyStartAction() override {
        ++starts;
        m_used = true;
    }
    void BreakAction() override {
        ++breaks;
        m_used = false;
        Enemy* monster = m_enemyAI.get();
        if (!monster)
            return;
        if (NavMeshAgent* agent = monster->agent.get())
            agent->setEnabled(true);
        monster->m_interactPoint.reset();
        monster->m_enemyUsingPoint = false;
        monster->ResetPatrol();
    }
};

}  // namespace sf::test
