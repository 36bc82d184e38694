#pragma once
// The level's patrol route: its children, in child order, are the monsters' patrol
// points. The first child is never a patrol target; a monster that picks a point moves
// it to the front, which changes only what monsters created later copy.

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace sf {

class WayPoints : public Component {
  public:
    static const FieldTable<WayPoints>& fieldTable();

    float m_sphereDrawRadius = 0;
    Color m_color;

    // One solid sphere per route point, for a debug view to draw.
    struct Sphere {
        Vec3 position;
        float radius = 0;
        Color color;
    };
    std::vector<Sphere> routeSpheres() const;
};

}  // namespace sf
