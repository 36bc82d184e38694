#pragma once
// The on-screen stick: a border picture with a knob picture inside it. A finger or the
// pointer pressed on it and dragged sets two named virtual axes to the stick's
// deflection; letting go centres the knob and zeroes both. The axes exist only while
// the stick is enabled.

#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/ui_components.h"
#include "platform/ui_types.h"

namespace sf {

class JoystickControll : public Component, public PointerReceiver {
  public:
    static const FieldTable<JoystickControll>& fieldTable();

    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    // Registers the vertical axis, then the horizontal one.
    void CreateVirtualAxes();
    void UpdateAxis(Vec2 axis);

    // Each component in -1..1, the length at most 1.
    Vec2 deflection() const { return inputVector; }

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  private:
    void placeKnob(Vec2 anchored);

    // The picture on this object, and the one on its first child; taken at the start.
    Handle<Image> joystickBorder;
    Handle<Image> joystickCircle;
    Vec2 inputVector;
    // The names this stick registered, and so owns; empty when the package refused one
    // because something else already feeds it.
    std::string m_HorizontalVirtualAxis;
    std::string m_VerticalVirtualAxis;
};

}  // namespace sf
