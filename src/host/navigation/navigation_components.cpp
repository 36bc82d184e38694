/*
 * Describes the components' fields as tables that tie a name to a member, a help text and its
 * bounds, each table built on the first call and shared by later ones.
 */
#include "platform/navigation.h"

namespace sf {

// The bounds also fit the mesh builder's own checks: cell sizes and agentHeight start above 0, and
// the slope ends at 89, below the refused 90.
const FieldTable<NavigationSettings>& NavigationSettings::fieldTable() {
    // Each bound keeps the voxel counts Recast derives from these values well inside an int.
    static const auto table =
        FieldTable<NavigationSettings>()
            .field("agentRadius", &NavigationSettings::agentRadius,
                   "how close the walker's centre may come to a wall, world units", {0, 10})
            .field("agentHeight", &NavigationSettings::agentHeight,
                   "headroom needed to walk under something, world units", {0.01, 100})
            .field("agentMaxClimb", &NavigationSettings::agentMaxClimb,
                   "highest step climbed without a ramp, world units", {0, 100})
            .field("agentMaxSlope", &NavigationSettings::agentMaxSlope,
                   "steepest walkable slope, degrees", {0, 89})
            .field("cellSize", &NavigationSettings::cellSize,
                   "voxel size across, world units (smaller follows walls closer)", {0.01, 10})
            .field("cellHeight", &NavigationSettings::cellHeight, "voxel size up, world units",
                   {0.01, 10});
    return table;
}

const FieldTable<NavigationIgnore>& NavigationIgnore::fieldTable() {
    // An empty table: the component offers no fields to set.
    static const auto table = FieldTable<NavigationIgnore>();
    return table;
}

}  // namespace sf
