#pragma once
// A monster of the level. Every frame it patrols the level's route, walks to a
// scripted interaction point, chases the player it sees, follows the player for a
// while after losing sight, searches where the player was last seen, or catches and
// kills the player and hands over to the death flow. The level controller keeps every
// monster in a list: it asks whether one sees the player, hides them all when the
// level is won and switches their head cameras off when the monster's-eyes view closes.
//
// The monster's object carries the tag "Enemy", a navigation agent, an animator and a
// sound source; its pivot is its feet.

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/navigation.h"
#include "platform/registry.h"
#include "platform/routine.h"
#include "player/player_controller.h"

namespace sf {

class EnemyInteractPoint;

class Enemy : public Component {
  public:
    static const FieldTable<Enemy>& fieldTable();

    // The agent's speed from the moment the monster starts, whatever walkSpeed says;
    // only the enemy-stop power changes it.
    static constexpr float kPatrolSpeed = 2.3f;
    // What the invisibility power gives back when it ends (not the values held before).
    static constexpr float kSeeDistanceAfterInvisibility = 20;
    static constexpr float kCloseDistanceAfterInvisibility = 5;
    static constexpr int kNoWayPoint = -1;

    // Designer fields and the state that other behaviours read or write, in the order
    // the level data documents them.
    // Origin and facing of the view test; where the player's camera turns during a kill.
    Handle<GameObject> head;
    // What the sight ray can hit: the player's layer, and the layers that block the view.
    LayerMask searchLayers;
    Handle<NavMeshAgent> agent;
    Handle<Animator> animator;
    float seeDistance = 0;
    // Smallest and largest angle, in degrees, between the head's facing and the
    // direction to the player at which the player is in view; both inclusive.
    Vec2 enemyFOV;
    // Written by the invisibility power; nothing reads it.
    float closeDistance = 0;
    // Loaded into the follow timer on every sighting.
    float lostTime = 0;
    // Seconds of waiting at a patrol point; also loaded into the search timer.
    float patrolTime = 0;
    // The agent's speed between creation and start.
    float walkSpeed = 0;
    // Chasing: the player is in view, or was less than the follow time ago.
    bool seePlayer = false;
    // Searching: heading for the last seen point.
    bool searchPlayer = false;
    // Set by a picture effect: the monster always knows where the player is.
    bool alwaysSeePlayer = false;
    float killDistance = 0;
    // Where the player's body is pulled during the kill.
    Handle<GameObject> playerKillPos;
    // Degrees per second of every turn during the kill.
    float playerLookSpeed = 0;
    // The camera on the monster's head, shown only by the monster's-eyes view.
    Handle<GameObject> m_enemyHeadCamera;
    // Level data only: no step plays them.
    std::vector<AudioClipRef> footSteps;
    AudioClipRef catchSound;
    AudioClipRef killSound;
    // The patrol route: the children of the level's route object as ordered when this
    // monster was created.
    std::vector<Handle<GameObject>> wayPoints;
    // Level data only: the wait at a patrol point is patrolTime.
    float wayPointWaitTime = 0;
    bool m_useEnemyInteractPoints = false;
    Handle<EnemyInteractPoint> m_interactPoint;
    // The chosen point's action is playing.
    bool m_enemyUsingPoint = false;
    // Props in the monster's hands, shown and hidden by interaction points by index.
    std::vector<Handle<GameObject>> m_enemyHandsObjects;
    // Largest radius, and length, of the cast that looks for interaction points.
    float m_radiusToFindInteractObjects = 0;

    // Sends the monster to search at `pos`, unless it is chasing.
    void CallEnemy(Vec3 pos);
    // Drops any search and patrol point; the next frame picks a new point.
    void ResetPatrol();
    // The enemy-stop power.
    void ReachEnemyStop0();
    void ReachEnemyStop2();
    // The invisibility power.
    void ReachInvisibility();
    void InvisibilityFinished();

    // Steps of the frame update.
    void UpdateMovement();
    void PatrolWayPoints();
    void SearchInteractPoints();
    void SearchPlayer();
    void KillPlayer();
    // The two halves of the sight test: the angle from the head's facing, then the
    // ray from the monster's feet.
    bool PlayerFOV() const;
    bool PlayerRaycast() const;
    // The player's body touches the monster's, within the sight distance. The head
    // stands well above the player's pivot, so a player pressed against the monster
    // lies below a narrow view cone: without touch, a monster sent to where the player
    // stands walks into it, pins it to a wall and never notices it.
    bool touchesPlayer() const;
    // The view test and the ray, or touch.
    bool playerVisible() const;
    // Ignored while the agent is off.
    void EnemySetDestination(Vec3 pos);

    // Read-only views of the brain's private state.
    float followTime() const { return m_currentFollowTime; }
    int killStage() const { return killState; }
    int wayPointId() const { return wpID; }
    Vec3 lastSeenPoint() const { return lastSawPoint; }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    Routine enemyspeed();
    Routine WaitPatrolTime();
    void advanceFindRadius();
    // Whether the pulsing cast from `from` along `up` might reach an interaction point.
    bool pointWithinCast(Vec3 from, Vec3 up) const;
    void takeInteractPoint(EnemyInteractPoint& point);
    void approachInteractPoint(EnemyInteractPoint& point);
    // Breaks a playing action and forgets the chosen point.
    void dropInteractPoint();
    void releaseVanishedPoint();
    struct KillTurn {
        // Where the camera should look, and where it was turned to this frame.
        Quat look;
        Quat camera;
        // The monster's and the player's horizontal facings toward each other.
        Quat face;
        Quat back;
    };
    void catchPlayer(PlayerController& target);
    KillTurn turnDuringKill(PlayerController& target);
    void commitKill(PlayerController& target, const KillTurn& turn);
    Vec3 killPosition(const PlayerController& target) const;
    void setSpeed(float speed);
    Vec3 headPosition() const;
    Vec3 headForward() const;
    // How close counts as arrived: the agent's stopping distance and a little slack.
    float arrivalDistance() const;

    Handle<PlayerController> player;
    float m_currentSearchTime = 0;
    float m_currentFollowTime = 0;
    // 0 no kill, 1 catching, 2 killing; it only grows.
    int killState = 0;
    Handle<AudioSource> AS;
    int wpID = kNoWayPoint;
    // The zero vector means there is nothing to search.
    Vec3 lastSawPoint;
    float m_findRadius = 0;
    // Direction of the radius pulse: 0 growing, 1 shrinking.
    int radDegres = 0;
    // The last destination the agent took, so that a request repeated every frame
    // does not plan the same walk again.
    Vec3 askedDestination_;
    bool hasAskedDestination_ = false;
};

}  // namespace sf
