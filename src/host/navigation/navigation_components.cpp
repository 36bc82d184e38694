#include "platform/navigation.h"

namespace sf {

const FieldTable<NavigationSettings>& NavigationSettings::fieldTable() {
    static const auto table = FieldTable<NavigationSettings>()
                                  .field("agentRadius", &NavigationSettings::agentRadius)
                                  .field("agentHeight", &NavigationSettings::agentHeight)
                                  .field("agentMaxClimb", &NavigationSettings::agentMaxClimb)
                                  .field("agentMaxSlope", &NavigationSettings::agentMaxSlope)
                                  .field("cellSize", &NavigationSettings::cellSize)
                                  .field("cellHeight", &NavigationSettings::cellHeight);
    return table;
}

const FieldTable<NavigationIgnore>& NavigationIgnore::fieldTable() {
    static const auto table = FieldTable<NavigationIgnore>();
    return table;
}

}  // namespace sf
