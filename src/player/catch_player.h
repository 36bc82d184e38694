#pragma once
// The player's capture: a monster that catches the player calls CatchPlayer(player, 1),
// and CatchPlayer(player, 2) when its kill animation begins; the level controller's
// death flow takes it from there.

namespace sf {

class PlayerController;

inline constexpr int kPlayerCaught = 1;
inline constexpr int kPlayerKilled = 2;

// Any other state does nothing.
void CatchPlayer(PlayerController& player, int state);

}  // namespace sf
