#include "player/catch_player.h"

#include "levelcontrol/game_controll.h"
#include "player/player_controller.h"

namespace sf {

namespace {
void caught(PlayerController& player) {
    if (GameControll* level = player.gameControll.get())
        level->ResetPlayerStates();
    if (AudioSource* breath = player.motor.m_breathAS.get())
        breath->gameObject().hide();
    // Tips, objectives and scripted sequences of the level end here.
    player.stopAllRoutines();
    player.locked = true;
    player.lockedByDying = true;
    // The monster takes over the body: stand up at once, with no crouch transition.
    player.motor.standUpAtOnce();
}

void killed(PlayerController& player) {
    if (AudioSource* source = player.AS.get(); source && player.dyingSound)
        source->playOneShot(player.dyingSound);
    if (GameControll* level = player.gameControll.get())
        level->ScreenFade(GameControll::kFadeKill);
}
}  // namespace

void CatchPlayer(PlayerController& player, int state) {
    if (state == kPlayerCaught)
        caught(player);
    else if (state == kPlayerKilled)
        killed(player);
}

}  // namespace sf
