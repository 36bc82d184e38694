#pragma once
// A scripted spot where a passing or searching monster stops, stands in a set pose and
// plays an action. This is the side of the point that the monster's brain meets: what
// it reads to choose the point, what it writes when it takes it, and the two calls it
// makes. The action itself (its pose, prop, timing and events) belongs to the point's
// own behaviour, which derives from this class and is registered with it.
//
// The point's object carries the tag "Interact" and a collider, so that the monster's
// sphere cast finds it.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/handle.h"

namespace sf {

class Enemy;

class EnemyInteractPoint : public Component {
  public:
    // The monster using the point; written by that monster when it starts the action.
    Handle<Enemy> m_enemyAI;
    // Where the monster stands, and which way it faces, during the action.
    Handle<GameObject> m_enemyStartActionPoint;
    // Set while the action plays.
    bool m_used = false;
    // Set by the monster that chooses the point; never cleared.
    bool m_alreadyUsed = false;
    // Only a searching monster takes the point when set; only one that is not
    // searching when clear.
    bool m_useIfSearch = false;

    // Called once the monster stands aligned at the start point, after it has set
    // m_enemyAI and its own m_enemyUsingPoint.
    virtual void EnemyStartAction() = 0;
    // Called when the monster sees the player or is called away during the action; it
    // gives the monster back its agent, clears its point and resets its patrol.
    virtual void BreakAction() = 0;
};

}  // namespace sf
