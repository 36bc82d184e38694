#pragma once
// Puts the UI service behind engine().ui(), registers the UI component types and the
// "click" script action.

namespace sf::host {

class HostEngine;
class UiService;

void installUi(HostEngine& engine, UiService& ui);

}  // namespace sf::host
