#pragma once
// The outline highlight: a coloured edge drawn around an object's meshes, seen through
// walls, switched on and off per object (instinct vision outlines every monster for a
// while).
//
//   Outline::set(*monster, true);   // adds the component with its default look if needed

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"

namespace sf {

class GameObject;

class Outline final : public Component {
  public:
    static const FieldTable<Outline>& fieldTable();

    // Switches the outline of `object`; switching on adds an Outline when it has none.
    static void set(GameObject& object, bool on);

    bool isOn() const { return on_; }
    void setOn(bool on);
    // Drawn while switched on, enabled and on an active object.
    bool visible() const { return on_ && isActiveAndEnabled(); }

    Color color{1.0f, 0.15f, 0.1f, 1.0f};
    // Edge width in pixels.
    float width = 3.0f;

  private:
    bool on_ = false;
};

}  // namespace sf
