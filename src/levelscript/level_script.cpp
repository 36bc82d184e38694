/*
 * Rebuilds a level from the saved progress flags at its start, then moves the run on as named
 * zones are entered. restoreStage picks one restore path by the active scene, and the flags decide
 * between a fresh start and a later stage. zoneEntered writes those same flags, so what a zone
 * does now must match what the restore path rebuilds later: leverState has to mirror checkpoint.
 * Notices and tips are routines started on the player, so they run side by side with the calls
 * that started them and with each other.
 */
#include "levelscript/level_script.h"

#include <utility>

#include "menu/saved_state.h"
#include "platform/engine.h"
#include "player/player_controller.h"

namespace sf {

namespace {
// How long each new-objective notice stays up.
constexpr float kNoticeSeconds = 6;
}  // namespace

const FieldTable<LevelScript>& LevelScript::fieldTable() {
    using L = LevelScript;
    static const auto table =
        FieldTable<L>()
            .field("Saving", &L::Saving, "saving notice, shown 3 s to 6 s after a save")
            .field("NewObjective1", &L::NewObjective1, "first new-objective notice, shown 6 s")
            .field("NewObjective2", &L::NewObjective2, "notice of the intermediate objective, 6 s")
            .field("NewObjective3", &L::NewObjective3,
                   "notice of the objective after the lever, 6 s")
            .field("Objective1", &L::Objective1, "current-objective panel of a level's start")
            .field("Objective2", &L::Objective2, "objective panel after the intermediate zone")
            .field("Objective3", &L::Objective3, "objective panel after the checkpoint")
            .field("DeleteWaypoint", &L::DeleteWaypoint,
                   "destroyed when the intro ends, at the checkpoint and on a checkpoint restart")
            .field("UfoTrigger", &L::UfoTrigger,
                   "destroyed when the zone UfoTrigger is entered (the zone itself: the pass "
                   "plays once)")
            .field("LockedDoor", &L::LockedDoor, "the door before the lever; destroyed by it")
            .field("UnlockedDoor", &L::UnlockedDoor, "the open door, shown by the lever")
            .field("crouchTip", &L::crouchTip, "tip of zone CrouchTrigger, shown 5 s")
            .field("FindthekeyTip", &L::FindthekeyTip, "tip of zone FindKeyTrigger, shown 9 s")
            .field("EachcameraroomTip", &L::EachcameraroomTip,
                   "tip of zone CameraTrigger, shown 6 s")
            .field("SpePowerTip", &L::SpePowerTip, "tip of zone SpePowerTrigger, shown 6 s")
            .field("ForestTipDestroy", &L::ForestTipDestroy, "destroyed when the crouch tip starts")
            .field("FindthekeyTipDestroy", &L::FindthekeyTipDestroy,
                   "destroyed when the find-the-key tip starts")
            .field("EachcameraroomTipDestroy", &L::EachcameraroomTipDestroy,
                   "destroyed when the camera-room tip starts")
            .field("SpePowerTipDestroy", &L::SpePowerTipDestroy,
                   "destroyed when the special-power tip starts")
            .field("LeverAfterSave", &L::LeverAfterSave,
                   "the pulled lever, shown on a restart at the checkpoint")
            .field("LeverFirstDelete", &L::LeverFirstDelete,
                   "the lever before the checkpoint; destroyed by it")
            .field("LeverAnimation", &L::LeverAnimation,
                   "the lever being pulled, shown when the checkpoint is taken")
            .field("AraWaypoint", &L::AraWaypoint,
                   "the intermediate objective's zone, hidden once reached")
            .field("Teleport1", &L::Teleport1,
                   "the checkpoint: where a restart after it (and the finale) puts the player");
    return table;
}

bool LevelScript::inScene(std::string_view scene) const {
    return player_.engine().scenes().activeSceneName() == scene;
}

void LevelScript::start(Routine routine) {
    player_.startRoutine(std::move(routine));
}

void LevelScript::restoreStage() {
    Preferences& prefs = player_.engine().prefs();
    InterstitialAdverts& adverts = player_.adverts;
    SetPieces& pieces = player_.setPieces;
    adverts.initialise();
    // zoneEntered sets this flag at Waypoint1, so ScreenCoroutine is left out until the player has
    // got that far.
    if (isFlagSet(prefs, keys::Level1))
        start(pieces.ScreenCoroutine());
    start(pieces.AcilmasinOyazici());
    // The flag holds back only the showing of adverts; initialise has already run, and the loads
    // that follow from it still go out.
    if (!isFlagSet(prefs, keys::RemovedAds))
        adverts.InterstitialGoster();
    // The active scene is asked for each row; a load asked for on the way only happens
    // at the end of the frame, so one row at most matches.
    if (inScene(sceneNames::Level1))
        restoreLevel1();
    // The two indoor levels share one path and differ in their flags and in whether the player
    // also turns to face as the teleport point does: level 2 keeps the player's own rotation.
    if (inScene(sceneNames::Level2))
        restoreIndoorLevel(keys::Level2W, keys::Level2Opened, /*takeRotation=*/false);
    if (inScene(sceneNames::Level3))
        restoreIndoorLevel(keys::Level3W, keys::Level3Opened, /*takeRotation=*/true);
    if (inScene(sceneNames::ForestLevel))
        restoreForest();
}

void LevelScript::restoreLevel1() {
    show(Objective1);
    start(NewObjectiveCoroutine1());
    // This level has no checkpoint branch, so every start begins at the first objective; the flag
    // only decides whether the saving notice runs.
    saveOpenedFlag(keys::Level1Opened);
}

void LevelScript::restoreIndoorLevel(std::string_view checkpointFlag, std::string_view openedFlag,
                                     bool takeRotation) {
    start(player_.setPieces.kanibal());
    // A restart after the checkpoint returns early, so objective 1 is not shown and the opened
    // flag is not touched. With Level2W set in level 2, the player is moved to Teleport1, the
    // lever and door are put in their final state, and the notice for objective 3 follows after 5
    // s.
    if (isFlagSet(player_.engine().prefs(), checkpointFlag)) {
        start(NewObjectiveCoroutine3());
        moveToTeleport(takeRotation);
        leverState();
        return;
    }
    start(NewObjectiveCoroutine1());
    show(Objective1);
    saveOpenedFlag(openedFlag);
}

void LevelScript::restoreForest() {
    SetPieces& pieces = player_.setPieces;
    // levelPassed sets the Level3 flag on leaving level 2. The forest therefore plays its intro
    // while the flag is unset and its finale once it is set.
    if (isFlagSet(player_.engine().prefs(), keys::Level3)) {
        hide(pieces.FinishAnindaAc);
        show(pieces.FinishAnindaKapa);
        show(pieces.FinishPlayer);
        moveToTeleport(/*takeRotation=*/true);
        player_.motor.setFootStepSet(PlayerMotor::kFootStepsFirstSet);
        saveOpenedFlag(keys::ForestFinish);
        return;
    }
    show(pieces.FinishAnindaAc);
    // Destroyed here, while the finale branch shows it: after an intro start this object cannot
    // come back until the scene is loaded again.
    destroy(pieces.FinishAnindaKapa);
    start(ForestNewObjectiveCoroutine1());
    show(Objective1);
    hide(pieces.ScreenToWhite);
    start(pieces.ForestToWhite());
    player_.motor.setFootStepSet(PlayerMotor::kFootStepsSecondSet);
}

void LevelScript::saveOpenedFlag(std::string_view flag) {
    Preferences& prefs = player_.engine().prefs();
    // Once the flag is set, neither the notice nor the write is repeated on later starts.
    if (isFlagSet(prefs, flag))
        return;
    start(SavingCoroutine());
    prefs.setInt(flag, 1);
}

void LevelScript::leverState() {
    // The same end state as checkpoint, but with the lever already pulled instead of
    // LeverAnimation. Objective1 needs no step here, because the restart path has not shown it. A
    // change to what checkpoint leaves behind belongs here too.
    show(LeverAfterSave);
    show(Objective3);
    show(UnlockedDoor);
    destroy(LockedDoor);
    destroy(LeverFirstDelete);
    destroy(DeleteWaypoint);
    hide(AraWaypoint);
}

void LevelScript::moveToTeleport(bool takeRotation) {
    const GameObject* point = Teleport1.get();
    // Without a teleport point the player stays where the scene placed it.
    if (!point)
        return;
    player_.transform().setPosition(point->transform().position());
    if (takeRotation)
        player_.transform().setRotation(point->transform().rotation());
}

void LevelScript::zoneEntered(std::string_view zone) {
    Preferences& prefs = player_.engine().prefs();
    // The names differ, so at most one of these tests matches, and an unknown zone does nothing.
    if (zone == "CrouchTrigger")
        start(crouchTipCoroutine());
    if (zone == "FindKeyTrigger")
        start(FindthekeyTipCoroutine());
    if (zone == "CameraTrigger")
        start(EachcameraroomTipCoroutine());
    if (zone == "SpePowerTrigger")
        start(SpePowerTipCoroutine());
    if (zone == "LevelPassedTrigger")
        levelPassed();
    if (zone == "Waypoint1") {
        destroy(DeleteWaypoint);
        // Besides marking progress, this makes restoreStage run ScreenCoroutine from the next
        // level start on.
        prefs.setInt(keys::Level1, 1);
        player_.engine().scenes().loadScene(sceneNames::LoadingScene);
    }
    if (zone == "Waypoint2")
        checkpoint(keys::Level2W);
    if (zone == "Waypoint3")
        checkpoint(keys::Level3W);
    if (zone == "AraWaypoint") {
        start(NewObjectiveCoroutine2());
        show(Objective2);
        // Only hidden here; checkpoint destroys Objective1 and Objective2 later, whether or not
        // the player came through this zone.
        hide(Objective1);
        hide(AraWaypoint);
    }
    if (zone == "UfoTrigger") {
        destroy(UfoTrigger);
        start(player_.setPieces.Ufo());
    }
    if (zone == "FootStepSoundTrigger")
        player_.motor.setFootStepSet(PlayerMotor::kFootStepsFirstSet);
}

void LevelScript::zoneLeft(std::string_view zone) {
    // restoreForest begins the intro with this same second set, so the player starts out as if
    // outside the zone.
    if (zone == "FootStepSoundTrigger")
        player_.motor.setFootStepSet(PlayerMotor::kFootStepsSecondSet);
}

// Passing a level names the next stage; the loading scene reads it and goes there.
void LevelScript::levelPassed() {
    Preferences& prefs = player_.engine().prefs();
    Scenes& scenes = player_.engine().scenes();
    // Each scene sets the flag of the stage after it: level 1 sets Level2, level 2 sets Level3,
    // level 3 sets ForestLevel. The flag is written before the loading scene is asked for.
    if (inScene(sceneNames::Level1)) {
        prefs.setInt(keys::Level2, 1);
        scenes.loadScene(sceneNames::LoadingScene);
    }
    if (inScene(sceneNames::Level2)) {
        prefs.setInt(keys::Level3, 1);
        scenes.loadScene(sceneNames::LoadingScene);
    }
    if (inScene(sceneNames::Level3)) {
        prefs.setInt(keys::ForestLevel, 1);
        scenes.loadScene(sceneNames::LoadingScene);
    }
    // No further scene is loaded from the forest: the finish plays in place, and the game is
    // marked finished without waiting for that routine to end.
    if (inScene(sceneNames::ForestLevel)) {
        start(player_.setPieces.FinishScene());
        prefs.setInt(keys::GameFinished, 1);
    }
}

void LevelScript::checkpoint(std::string_view flag) {
    destroy(DeleteWaypoint);
    destroy(LeverFirstDelete);
    show(LeverAnimation);
    destroy(Objective1);
    show(Objective3);
    // The two notices overlap: the saving notice is up from 3 s to 6 s and the objective notice
    // from 1 s to 7 s, both counted from here.
    start(SavingCoroutine());
    start(NewObjectiveCoroutine3Anlik());
    show(UnlockedDoor);
    destroy(LockedDoor);
    destroy(Objective2);
    Preferences& prefs = player_.engine().prefs();
    // From the next start on, this flag sends restoreIndoorLevel down its checkpoint branch. It is
    // set before the advert is asked for, so the progress does not depend on how the show goes.
    prefs.setInt(flag, 1);
    if (!isFlagSet(prefs, keys::RemovedAds))
        player_.adverts.InterstitialGoster();
}

Routine LevelScript::crouchTipCoroutine() {
    return tip(ForestTipDestroy, crouchTip, 5);
}

Routine LevelScript::FindthekeyTipCoroutine() {
    return tip(FindthekeyTipDestroy, FindthekeyTip, 9);
}

Routine LevelScript::EachcameraroomTipCoroutine() {
    return tip(EachcameraroomTipDestroy, EachcameraroomTip, 6);
}

Routine LevelScript::SpePowerTipCoroutine() {
    return tip(SpePowerTipDestroy, SpePowerTip, 6);
}

Routine LevelScript::SavingCoroutine() {
    return notice(Saving, 3, 3);
}

Routine LevelScript::ForestNewObjectiveCoroutine1() {
    // The forest intro waits 44 s instead of 5 s, so this panel is up from 44 s to 50 s after the
    // start.
    return notice(NewObjective1, 44, kNoticeSeconds);
}

Routine LevelScript::NewObjectiveCoroutine1() {
    return notice(NewObjective1, 5, kNoticeSeconds);
}

Routine LevelScript::NewObjectiveCoroutine2() {
    return notice(NewObjective2, 0, kNoticeSeconds);
}

Routine LevelScript::NewObjectiveCoroutine3() {
    // The restart's version waits 5 s, like the other level-start notice; the one used when the
    // checkpoint is taken waits only 1 s.
    return notice(NewObjective3, 5, kNoticeSeconds);
}

Routine LevelScript::NewObjectiveCoroutine3Anlik() {
    return notice(NewObjective3, 1, kNoticeSeconds);
}

// The handles are taken by value, so the routine keeps its own copies across the wait.
Routine LevelScript::tip(Handle<GameObject> companion, Handle<GameObject> panel, float seconds) {
    // Entered again after the tip was retired, every step finds its object gone and
    // does nothing.
    destroy(companion);
    show(panel);
    co_await wait(seconds);
    // The panel is destroyed, not hidden, so a tip is shown once per level load. If the crouch
    // zone is entered again after 2 s, the first run still removes the panel at 5 s, and the
    // second finds nothing left at 7 s.
    destroy(panel);
}

Routine LevelScript::notice(Handle<GameObject> panel, float delay, float shown) {
    if (delay > 0)
        co_await wait(delay);
    show(panel);
    co_await wait(shown);
    // Hidden rather than destroyed, because a panel can be needed again in the same level: Saving
    // serves both the first start and the checkpoint.
    hide(panel);
}

}  // namespace sf
