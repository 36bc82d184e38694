#pragma once
// Puts the input package behind engine().input() and registers the script actions
// that drive it headless: "axis", "button", "key", "mouse", "touch" and
// "pointer".

namespace sf::host {

class HostEngine;
class InputService;

void installInput(HostEngine& engine, InputService& input);

}  // namespace sf::host
