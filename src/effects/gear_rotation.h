#pragma once
// A gear or wheel turning about any of its own axes at one speed, in game time. With
// several axes on it turns about x, then y, then z, one rotation after another.

#include "platform/component.h"
#include "platform/fields.h"

namespace sf {

class gear_rotation : public Component {
  public:
    static const FieldTable<gear_rotation>& fieldTable();

    float speed = 20;
    bool rotate_x_axis = false;
    bool rotate_y_axis = false;
    bool rotate_z_axis = false;

    void onUpdate() override;
};

}  // namespace sf
