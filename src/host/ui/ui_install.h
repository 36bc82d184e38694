#pragma once
// Puts the UI service behind engine().ui(), registers the UI component types and the
// "click" and "screen" script actions.

namespace sf::host {

class HostEngine;
class UiService;

void installUi(HostEngine& engine, UiService& ui);

}  // namespace sf::host
