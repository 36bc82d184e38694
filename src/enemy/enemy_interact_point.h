#pragma once
// A scripted spot where a passing or searching monster stops, stands in a set pose,
// plays an animator action, shows a prop in its hands and fires designer events at
// the start, the middle and the end of the action. The monster's brain chooses the
// point, walks to its start, aligns with it and starts the action; the point then
// runs the action on its own timers and hands the monster back to its patrol.
//
// The point's object carries the tag "Interact" (kTag) and a collider, so that the
// monster's sphere cast finds it.

#include <string_view>

#include "platform/component.h"
#include "platform/events.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace sf {

class Enemy;

class EnemyInteractPoint : public Component {
  public:
    static const FieldTable<EnemyInteractPoint>& fieldTable();

    // Whether a collider on the object of any point might reach into the world-space
    // box. A monster's cast that reaches no point's collider cannot find a point, and a
    // crowd's casts mostly meet other monsters, so those casts are not made.
    static bool anyMightMeet(const Scene& scene, Vec3 min, Vec3 max);

    static constexpr std::string_view kTag = "Interact";
    static constexpr int kNoHandItem = -1;
    // The monster's animator int that selects the action; kNoAction is none.
    static constexpr const char* kActionParameter = "ActionId";
    static constexpr int kNoAction = 0;

    // The monster using the point; written by that monster when it starts the action.
    Handle<Enemy> m_enemyAI;
    // Index into the monster's m_enemyHandsObjects of the prop shown during the action.
    int m_enemyHandItemId = kNoHandItem;
    // The monster's kActionParameter while the action plays.
    int m_enemyAnimatorActionId = 0;
    // Where the monster stands, and which way it faces, during the action.
    Handle<GameObject> m_enemyStartActionPoint;
    // Keeps m_used set after the action.
    bool m_usingOnceTime = false;
    // Set while the action plays.
    bool m_used = false;
    // Set by the monster that chooses the point; never cleared, so a point is chosen
    // at most once per level.
    bool m_alreadyUsed = false;
    // Only a searching monster takes the point when set; only one that is not
    // searching when clear.
    bool m_useIfSearch = false;
    // Both count from the start of the action; neither waits for the other.
    float m_waitTimeToEndEvent = 0;
    float m_waitTimeToMidleEvent = 0;
    EventList EnemyStartEvent;
    EventList EnemyMidleEvent;
    // Not invoked when the action is broken off.
    EventList EnemyEndEvent;

    // Called once the monster stands aligned at the start point, after it has set
    // m_enemyAI and its own m_enemyUsingPoint. Virtual so that the brain's own tests
    // can put a counting point in its place.
    virtual void EnemyStartAction();
    void EnemyMidleAction();
    void EnemyEndAction();
    // Called when the monster sees the player or is called away during the action:
    // the middle and the end never come, and the monster is handed back at once.
    virtual void BreakAction();

    // The action has started and has neither ended nor been broken off.
    bool playing() const { return playing_; }

  private:
    Routine WaitForMidleEvent();
    Routine WaitForEndEvent();
    Enemy* user() const;
    void releaseMonster();
    void setProp(Enemy* monster, bool shown);

    bool playing_ = false;
};

}  // namespace sf
