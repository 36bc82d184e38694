#pragma once
// While the stand-in advert covers the screen, a press on it is the advert's, never the
// game's: Skip on its button (once offered), a click anywhere else, and the press's
// moves and release stay away from the game too. Both front ends send every press of a
// person or of the bot through here, so a window game and its headless replay agree.

#include <set>

#include "host/ads/stand_in_advert.h"
#include "platform/input.h"
#include "platform/math.h"

namespace sf::host {

class StandInPresses {
  public:
    enum class Effect {
        // Not the advert's: the game gets it.
        Game,
        // The advert's, and nothing happens (a move, a release, an early Skip).
        Taken,
        Skip,
        Click,
    };

    // `pointer` tells presses apart (a finger's number, or the mouse); `screen` is the
    // UI screen the advert covers.
    Effect press(int pointer, TouchPhase phase, Vec2 at, Vec2 screen,
                 const StandInAdvertView& advert);

  private:
    std::set<int> taken_;
};

}  // namespace sf::host
