#pragma once
// The "Finger" control scheme's moving area: a finger pressed anywhere on it and
// dragged sets the two named virtual axes by how far it has gone from where it
// landed (a whole `m_fullReach` for full speed); letting go stops. The axes exist
// only while the area is enabled, as with the on-screen stick.

#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/math.h"
#include "platform/ui_components.h"
#include "platform/ui_types.h"

namespace sf {

class FingerMove : public Component, public PointerReceiver {
  public:
    static const FieldTable<FingerMove>& fieldTable();

    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    float m_fullReach = 120;

    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  private:
    void setAxes(Vec2 value);

    // The names this area registered, and so owns.
    std::string horizontal_;
    std::string vertical_;
};

}  // namespace sf
