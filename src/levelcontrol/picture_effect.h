#pragma once
// The effect a picture paper carries, applied by the level controller when the paper
// is read. Values are stored in level data by name or number, so they never change.

#include <utility>
#include <vector>

#include "platform/fields.h"

namespace sf {

enum class effectType {
    Null = 0,
    EnemyCall = 1,
    EnemyAlwaysSeePlayer = 2,
    UnlimitedStamina = 3,
    AddEyePills = 4,
    Random = 5,
    RandomBad = 6,
};

template <>
struct EnumNames<effectType> {
    static const std::vector<std::pair<const char*, effectType>>& names() {
        static const std::vector<std::pair<const char*, effectType>> n = {
            {"Null", effectType::Null},
            {"EnemyCall", effectType::EnemyCall},
            {"EnemyAlwaysSeePlayer", effectType::EnemyAlwaysSeePlayer},
            {"UnlimitedStamina", effectType::UnlimitedStamina},
            {"AddEyePills", effectType::AddEyePills},
            {"Random", effectType::Random},
            {"RandomBad", effectType::RandomBad}};
        return n;
    }
};

}  // namespace sf
