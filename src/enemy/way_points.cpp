/*
 * Describes the route's debug-view settings and turns the route's children into spheres to draw.
 */
#include "enemy/way_points.h"

#include "platform/game_object.h"

namespace sf {

const FieldTable<WayPoints>& WayPoints::fieldTable() {
    static const auto table =
        FieldTable<WayPoints>()
            .field("m_sphereDrawRadius", &WayPoints::m_sphereDrawRadius,
                   "radius in metres of the circle the debug view draws at each patrol point "
                   "(at least 0.2)")
            .field("m_color", &WayPoints::m_color, "colour of the route in the debug view");
    return table;
}

std::vector<WayPoints::Sphere> WayPoints::routeSpheres() const {
    std::vector<Sphere> out;
    // The spheres keep child order and share one radius and colour; a route without children gives
    // an empty list.
    for (const auto& child : gameObject().children())
        out.push_back({child->transform().position(), m_sphereDrawRadius, m_color});
    return out;
}

}  // namespace sf
