#pragma once
// The level controller's side of a death: one health lost at the kill, the fade, and
// then the reload of the furthest level, the continue offer, or the end of the run. A
// part of GameControll: its fields sit flat in the controller's level data, and its
// routines run on the controller, so that stopping the player's routines at the
// capture leaves them going.

#include <string>

#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/routine.h"
#include "platform/ui_components.h"

namespace sf {

class GameControll;

struct DeathFlow {
    explicit DeathFlow(GameControll& level) : level_(level) {}
    static const FieldTable<DeathFlow>& fieldTable();

    // Seconds from the kill to the fade.
    static constexpr float kKillAnimTime = 1.2f;

    Handle<GameObject> DoYouWannaContinue;
    Handle<GameObject> ControlPanel;
    Handle<GameObject> StorePanel;
    Handle<GameObject> YouSpawnNoSave;
    Handle<GameObject> DeathPanel;
    // Destroyed when a kill starts.
    Handle<GameObject> rema1;
    Handle<GameObject> rema2;
    Handle<GameObject> rema3;
    Handle<Text> DeathPanelHealth;

    // Starts the death on the level controller.
    void begin();

  private:
    Routine WaitKillAnim(float killTime);
    Routine WaitFadeAnim(std::string name);
    Routine DeathScreen();
    Routine NoSaveWait();
    void endRun();
    void offerContinue();

    GameControll& level_;
};

}  // namespace sf
