#pragma once
// The story of a run as the player lives it: at every level start the stage that the
// saved progress flags describe is put back (objectives, the checkpoint, the lever and
// doors, intro or finale in the forest), and named trigger zones move the run on (tips,
// objectives, checkpoints, the next level, the saucer, the footstep surface). Zones are
// told apart by the name of their object, not by tag. A part of PlayerController: its
// fields sit flat in the player's level data, and its notices run as routines of the
// player, so a capture that stops the player's routines freezes them.

#include <string_view>

#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/routine.h"

namespace sf {

class PlayerController;

struct LevelScript {
    explicit LevelScript(PlayerController& player) : player_(player) {}
    static const FieldTable<LevelScript>& fieldTable();

    Handle<GameObject> Saving;
    Handle<GameObject> NewObjective1;
    Handle<GameObject> NewObjective2;
    Handle<GameObject> NewObjective3;
    Handle<GameObject> Objective1;
    Handle<GameObject> Objective2;
    Handle<GameObject> Objective3;
    Handle<GameObject> DeleteWaypoint;
    Handle<GameObject> UfoTrigger;
    Handle<GameObject> LockedDoor;
    Handle<GameObject> UnlockedDoor;
    Handle<GameObject> crouchTip;
    Handle<GameObject> FindthekeyTip;
    Handle<GameObject> EachcameraroomTip;
    Handle<GameObject> SpePowerTip;
    Handle<GameObject> ForestTipDestroy;
    Handle<GameObject> FindthekeyTipDestroy;
    Handle<GameObject> EachcameraroomTipDestroy;
    Handle<GameObject> SpePowerTipDestroy;
    Handle<GameObject> LeverAfterSave;
    Handle<GameObject> LeverFirstDelete;
    Handle<GameObject> LeverAnimation;
    Handle<GameObject> AraWaypoint;
    Handle<GameObject> Teleport1;

    // At the player's start: adverts, the start-up set pieces, then the stage of the
    // active scene.
    void restoreStage();
    void zoneEntered(std::string_view zone);
    void zoneLeft(std::string_view zone);

  private:
    void restoreLevel1();
    void restoreIndoorLevel(std::string_view checkpointFlag, std::string_view openedFlag,
                            bool takeRotation);
    void restoreForest();
    void levelPassed();
    void checkpoint(std::string_view flag);
    // The saving notice on the first start of a level in a run.
    void saveOpenedFlag(std::string_view flag);
    // The lever pulled, the door open and objective 3, as the checkpoint leaves them.
    void leverState();
    void moveToTeleport(bool takeRotation);
    bool inScene(std::string_view scene) const;
    void start(Routine routine);

    Routine crouchTipCoroutine();
    Routine FindthekeyTipCoroutine();
    Routine EachcameraroomTipCoroutine();
    Routine SpePowerTipCoroutine();
    Routine SavingCoroutine();
    Routine ForestNewObjectiveCoroutine1();
    Routine NewObjectiveCoroutine1();
    Routine NewObjectiveCoroutine2();
    Routine NewObjectiveCoroutine3();
    Routine NewObjectiveCoroutine3Anlik();
    // Destroys the zone's companion, shows the tip for `seconds`, then destroys it.
    Routine tip(Handle<GameObject> companion, Handle<GameObject> panel, float seconds);
    // Waits `delay` (not even a frame for 0), shows the panel, hides it `shown` s later.
    Routine notice(Handle<GameObject> panel, float delay, float shown);

    PlayerController& player_;
};

}  // namespace sf
