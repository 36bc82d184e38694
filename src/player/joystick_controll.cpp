/*
 * Turns a press or drag on the border picture into a deflection vector and feeds it to two virtual
 * axes of the engine's input, moving the knob to match. The axis names are registered on enable
 * and given up on disable; an empty stored name marks an axis this stick does not own, so writing
 * and removal skip it. The last deflection is kept in inputVector, which a drag that cannot be
 * measured sends again.
 */
#include "player/joystick_controll.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"

namespace sf {

namespace {
// The knob sits at half the finger's offset, so at full deflection it touches the border.
constexpr float kKnobTravel = 0.5f;

UiRect* rectOf(const Handle<Image>& image) {
    const Image* picture = image.get();
    return picture ? picture->gameObject().getComponent<UiRect>() : nullptr;
}

std::string registered(Input& input, const std::string& name) {
    return input.registerAxis(name) ? name : std::string();
}
}  // namespace

const FieldTable<JoystickControll>& JoystickControll::fieldTable() {
    using J = JoystickControll;
    static const auto table =
        FieldTable<J>()
            .field("horizontalAxisName", &J::horizontalAxisName,
                   "virtual axis fed with the sideways deflection, -1 (left) to 1 (right)")
            .field("verticalAxisName", &J::verticalAxisName,
                   "virtual axis fed with the upward deflection, -1 (down) to 1 (up)");
    return table;
}

void JoystickControll::onStart() {
    joystickBorder = gameObject().getComponent<Image>();
    if (GameObject* knob = gameObject().child(0))
        joystickCircle = knob->getComponent<Image>();
}

void JoystickControll::onEnable() {
    CreateVirtualAxes();
}

// Removal goes by the stored names, not the public fields, so a field changed while enabled still
// frees the right axis. Clearing them afterwards stops later pointer events from writing to axes
// that are gone.
void JoystickControll::onDisable() {
    Input& input = engine().input();
    if (!m_HorizontalVirtualAxis.empty())
        input.removeAxis(m_HorizontalVirtualAxis);
    if (!m_VerticalVirtualAxis.empty())
        input.removeAxis(m_VerticalVirtualAxis);
    m_HorizontalVirtualAxis.clear();
    m_VerticalVirtualAxis.clear();
}

void JoystickControll::CreateVirtualAxes() {
    Input& input = engine().input();
    m_VerticalVirtualAxis = registered(input, verticalAxisName);
    m_HorizontalVirtualAxis = registered(input, horizontalAxisName);
}

void JoystickControll::onPointerDown(const PointerEvent& e) {
    onDrag(e);
}

// Positions are taken relative to the border's pivot. A point the border cannot take
// (hidden, or without area) leaves the deflection as it was.
void JoystickControll::onDrag(const PointerEvent& e) {
    UiRect* border = rectOf(joystickBorder);
    Vec2 p;
    if (!border || !border->screenPointToLocal(e.position, p)) {
        UpdateAxis(inputVector);
        return;
    }
    const Vec2 size = border->screenRect().size();
    // With a border of 200 by 200 and a finger 100 to the right, x is 100 / 200 = 0.5 and the knob
    // goes to 0.5 * 200 * 0.5 = 50. At 300 the raw 1.5 is scaled back to length 1, which keeps the
    // direction.
    inputVector = {p.x / size.x, p.y / size.y};
    if (const float length = inputVector.length(); length > 1)
        inputVector = inputVector * (1 / length);
    placeKnob({inputVector.x * size.x * kKnobTravel, inputVector.y * size.y * kKnobTravel});
    UpdateAxis(inputVector);
}

void JoystickControll::onPointerUp(const PointerEvent&) {
    inputVector = {0, 0};
    UpdateAxis({0, 0});
    placeKnob({0, 0});
}

void JoystickControll::UpdateAxis(Vec2 axis) {
    Input& input = engine().input();
    if (!m_HorizontalVirtualAxis.empty())
        input.setAxis(m_HorizontalVirtualAxis, axis.x);
    if (!m_VerticalVirtualAxis.empty())
        input.setAxis(m_VerticalVirtualAxis, axis.y);
}

void JoystickControll::placeKnob(Vec2 anchored) {
    if (UiRect* knob = rectOf(joystickCircle))
        knob->setAnchoredPosition(anchored);
}

}  // namespace sf
