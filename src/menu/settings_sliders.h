#pragma once
// The volume and look-sensitivity sliders appear both in the main menu and in a
// level's pause menu; both must read and store the same keys the same way, or a
// setting changed in one place would come back different in the other.

#include <optional>

namespace sf {

class Engine;
class Slider;

// Sets the master volume from the store (full volume when never stored) and puts both
// sliders where the stored settings say; an unstored sensitivity puts its slider at
// half its range. Returns the look sensitivity a player should take: the stored one,
// else the slider's new value, else none when there is neither.
std::optional<float> restoreSliderSettings(Engine& engine, Slider* volume, Slider* sensitivity);

// Stores whichever sliders there are and applies the stored volume. Returns the stored
// look sensitivity, for the player to take.
float storeSliderSettings(Engine& engine, const Slider* volume, const Slider* sensitivity);

}  // namespace sf
