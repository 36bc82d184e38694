#pragma once

namespace sf::host {

class HostEngine;

// "move" an object, "invoke" an operation on it, "quit".
void addCoreScriptCommands(HostEngine& engine);

}  // namespace sf::host
