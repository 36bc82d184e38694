/*
 * Turns a drag into values for two virtual axes. Enabling registers the axes and keeps the names
 * that were accepted; pointer events write only to those, and disabling removes them. Press and
 * release both return the axes to zero.
 */
#include "player/finger_move.h"

#include "platform/engine.h"
#include "platform/input.h"

namespace sf {

const FieldTable<FingerMove>& FingerMove::fieldTable() {
    using F = FingerMove;
    static const auto table =
        FieldTable<F>()
            .field("horizontalAxisName", &F::horizontalAxisName,
                   "virtual axis fed with the sideways drag, -1 (left) to 1 (right)")
            .field("verticalAxisName", &F::verticalAxisName,
                   "virtual axis fed with the upward drag, -1 (down) to 1 (up)")
            .field("m_fullReach", &F::m_fullReach,
                   "pixels from where the finger landed that give full speed");
    return table;
}

void FingerMove::onEnable() {
    Input& input = engine().input();
    // An empty name marks an axis not registered here, which is then neither written nor removed.
    horizontal_ = input.registerAxis(horizontalAxisName) ? horizontalAxisName : "";
    vertical_ = input.registerAxis(verticalAxisName) ? verticalAxisName : "";
}

void FingerMove::onDisable() {
    Input& input = engine().input();
    for (const std::string* name : {&horizontal_, &vertical_})
        if (!name->empty())
            input.removeAxis(*name);
    horizontal_.clear();
    vertical_.clear();
}

void FingerMove::onPointerDown(const PointerEvent&) {
    setAxes({0, 0});
}

void FingerMove::onDrag(const PointerEvent& e) {
    // A reach of zero or less counts as one pixel, avoiding a division by zero.
    const float reach = m_fullReach > 0 ? m_fullReach : 1;
    Vec2 v = (e.position - e.pressPosition) * (1 / reach);
    // Limits the length, not each part, which keeps the direction: at reach 100, a drag of (300,
    // 400) gives (3, 4), then (0.6, 0.8).
    if (const float length = v.length(); length > 1)
        v = v * (1 / length);
    setAxes(v);
}

void FingerMove::onPointerUp(const PointerEvent&) {
    setAxes({0, 0});
}

void FingerMove::setAxes(Vec2 value) {
    Input& input = engine().input();
    if (!horizontal_.empty())
        input.setAxis(horizontal_, value.x);
    if (!vertical_.empty())
        input.setAxis(vertical_, value.y);
}

}  // namespace sf
