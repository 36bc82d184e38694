#pragma once
// The tags the level data gives the player's and the monsters' scene objects.

#include <string_view>

#include "platform/game_object.h"

namespace sf {

inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kEnemyTag = "Enemy";

inline bool isActor(const GameObject& object) {
    return object.compareTag(kPlayerTag) || object.compareTag(kEnemyTag);
}

}  // namespace sf
