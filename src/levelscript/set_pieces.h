#pragma once
// The level's set pieces: the finale, the flying-saucer pass, the two white-screen
// flashes and two short start-up steps, each a fixed schedule of showing, hiding and
// destroying scene objects in game time. A part of PlayerController: its fields sit
// flat in the player's level data, and every sequence runs as a routine of the player,
// so a capture that stops the player's routines freezes a sequence where it stands.

#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/routine.h"

namespace sf {

class PlayerController;

struct SetPieces {
    explicit SetPieces(PlayerController& player) : player_(player) {}
    static const FieldTable<SetPieces>& fieldTable();

    Handle<GameObject> ScreenToWhite;
    Handle<GameObject> UfoBuyuk;
    Handle<GameObject> UfoLight;
    Handle<GameObject> UfoMini;
    Handle<GameObject> Yazici;
    Handle<GameObject> MonsterKanibal;
    Handle<GameObject> FinishAnindaAc;
    Handle<GameObject> FinishAnindaKapa;
    Handle<GameObject> FinishPlayer;
    Handle<GameObject> FinishHeli;
    Handle<GameObject> cam1;
    Handle<GameObject> cam2;
    Handle<GameObject> cam3;
    Handle<GameObject> MobileControl;
    Handle<GameObject> FinishHealth;
    Handle<GameObject> TargetImage;

    // The game's last 16 s: the helicopter and three camera shots, then the menu.
    Routine FinishScene();
    // 11 s: the large saucer, its light, then the small one that stays.
    Routine Ufo();
    // The forest intro's white screen, from 40 s to 44 s.
    Routine ForestToWhite();
    // A 3 s white screen at once.
    Routine ScreenCoroutine();
    // Shows the level's monster after 0.1 s.
    Routine kanibal();
    // Hides `Yazici` after 0.1 s.
    Routine AcilmasinOyazici();

  private:
    PlayerController& player_;
};

}  // namespace sf
