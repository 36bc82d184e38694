/*
 * Settles who owns a press when it begins and remembers the pointer, so its later phases stay with
 * the advert even after the advert has ended.
 */
#include "host/ads/stand_in_presses.h"

namespace sf::host {

StandInPresses::Effect StandInPresses::press(int pointer, TouchPhase phase, Vec2 at, Vec2 screen,
                                             const StandInAdvertView& advert) {
    if (phase != TouchPhase::Began) {
        // A press begun before the advert appeared remains the game's.
        if (!taken_.contains(pointer))
            return Effect::Game;
        if (phase == TouchPhase::Ended)
            taken_.erase(pointer);
        return Effect::Taken;
    }
    if (!advert.showing)
        return Effect::Game;
    taken_.insert(pointer);
    if (!standInSkipRect(screen).contains(at))
        return Effect::Click;
    return advert.canSkip ? Effect::Skip : Effect::Taken;
}

}  // namespace sf::host
