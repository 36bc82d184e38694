// The UI components' field tables and their changes by code, which the event log
// records so that headless runs show what the player would see.

#include <algorithm>

#include "host/core/host_engine.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace sf {

namespace {
host::EventLog& eventsOf(const Component& c) {
    return host::hostOf(c.engine()).events();
}

// Tells the scene that something drawn has changed. Setters that alter a component's look call it
// after storing the new value.
void looksChanged(const Component& c) {
    c.gameObject().scene().looksChanged();
}

void logColour(const Component& c, Color colour) {
    eventsOf(c).emit("colour_set", {{"object", c.gameObject().path()},
                                    {"r", colour.r},
                                    {"g", colour.g},
                                    {"b", colour.b},
                                    {"a", colour.a}});
}
}  // namespace

// The table is a local static: built on the first call and shared by later ones. The other tables
// here work the same way.
const FieldTable<Canvas>& Canvas::fieldTable() {
    static const auto table =
        FieldTable<Canvas>().field("sortOrder", &Canvas::sortOrder_,
                                   "canvases draw in rising order, later ones over earlier ones");
    return table;
}

// Reports a change even for an equal order, and logs no event, unlike the setters for words and
// colours.
void Canvas::setSortOrder(int order) {
    sortOrder_ = order;
    looksChanged(*this);
}

const FieldTable<Text>& Text::fieldTable() {
    static const auto table =
        FieldTable<Text>()
            .field("text", &Text::text_, "the words shown")
            .field("color", &Text::color_, "colour of the letters")
            .field("fontSize", &Text::fontSize_, "letter height in pixels")
            .field("raycastTarget", &Text::raycastTarget_,
                   "takes pointer presses, so that presses on it do not reach what is behind")
            .field("alignment", &Text::alignment_,
                   "where the lines sit in the rectangle: topLeft (default), top (centred "
                   "across), left (centred up and down) or centre")
            .operation("SetText", &Text::setText, "shows the given words");
    return table;
}

void Text::setText(std::string text) {
    // Setting the same words again neither marks the scene as changed nor logs, so code may call
    // this every frame without filling the log.
    if (text == text_)
        return;
    text_ = std::move(text);
    looksChanged(*this);
    // Uses text_, since `text` has been moved from by now.
    eventsOf(*this).emit("text_set", {{"object", gameObject().path()}, {"text", text_}});
}

void Text::setColor(Color color) {
    if (color == color_)
        return;
    color_ = color;
    looksChanged(*this);
    logColour(*this, color_);
}

void Text::setFontSize(int size) {
    fontSize_ = size;
    looksChanged(*this);
}

// The fields are bound to the members themselves, while the operations go through setters.
// Clamping and logging are in the setters, so a changed fill is logged when it comes by
// SetFillAmount.
const FieldTable<Image>& Image::fieldTable() {
    static const auto table =
        FieldTable<Image>()
            .field("sprite", &Image::sprite_,
                   "the picture shown; none draws a plain rectangle of `color`")
            .field("color", &Image::color_, "tint multiplied into the picture")
            .field("fillAmount", &Image::fillAmount_,
                   "how much of the picture shows, 0 to 1, as a bar filled from the left")
            .field("raycastTarget", &Image::raycastTarget_,
                   "takes pointer presses, so that presses on it do not reach what is behind")
            .operation("SetSprite", &Image::setSpriteName, "shows the named picture")
            .operation("SetFillAmount", &Image::setFillAmount,
                       "sets how much of the picture shows, 0 to 1");
    return table;
}

void Image::setSprite(SpriteRef sprite) {
    if (sprite == sprite_)
        return;
    sprite_ = std::move(sprite);
    looksChanged(*this);
    eventsOf(*this).emit("sprite_set", {{"object", gameObject().path()}, {"sprite", sprite_.name}});
}

void Image::setColor(Color color) {
    if (color == color_)
        return;
    color_ = color;
    looksChanged(*this);
    logColour(*this, color_);
}

void Image::setFillAmount(float amount) {
    // Clamped before the comparison: with the bar full, 1.5 becomes 1, equals the stored amount
    // and causes no event.
    amount = mathf::clamp01(amount);
    if (amount == fillAmount_)
        return;
    fillAmount_ = amount;
    looksChanged(*this);
    eventsOf(*this).emit("fill_set", {{"object", gameObject().path()}, {"fill", fillAmount_}});
}

const FieldTable<Slider>& Slider::fieldTable() {
    static const auto table =
        FieldTable<Slider>()
            .field("value", &Slider::value_, "the slider's value, kept within minValue..maxValue")
            .field("minValue", &Slider::minValue_, "the value at the left end")
            .field("maxValue", &Slider::maxValue_, "the value at the right end")
            .field("interactable", &Slider::interactable_,
                   "answers presses; when false it ignores them")
            .field("onValueChanged", &Slider::onValueChanged_,
                   "actions run each time the value changes")
            .operation("SetValue", &Slider::setValue,
                       "sets the value, clamped to the slider's range");
    return table;
}

// Clamps on reading, because value_ can lie outside the range when the field was filled directly.
// With minValue 10 and maxValue 4 the upper bound becomes 10, so the result is 10.
float Slider::value() const {
    // A range given upside down collapses onto its minimum rather than failing.
    return mathf::clamp(value_, minValue_, std::max(minValue_, maxValue_));
}

void Slider::setValue(float value) {
    // Taken through value() before the write, so that settle compares what callers could see. In a
    // range of 0 to 10 standing at 10, setting 15 settles at 10 again and runs no actions.
    const float before = this->value();
    value_ = value;
    settle(before);
}

// Moving an end of the range can move the value. At 2 in a range of 0 to 10, a new minimum of 5
// lifts the value to 5, and settle reports that as a change.
void Slider::setMinValue(float v) {
    const float before = value();
    minValue_ = v;
    settle(before);
}

void Slider::setMaxValue(float v) {
    const float before = value();
    maxValue_ = v;
    settle(before);
}

// The common end of the three setters, called after the new number is stored; `before` is the
// clamped value from before that. On a change the log comes first, then the actions from the file,
// then the listeners added by code.
void Slider::settle(float before) {
    // A new range moves the drawn mark even when the value stays.
    looksChanged(*this);
    // Stores the clamped value, so a cut is lasting: if a lower maximum takes 8 down to 5, raising
    // the maximum again leaves 5.
    value_ = value();
    if (value_ == before)
        return;
    eventsOf(*this).emit("slider_changed", {{"object", gameObject().path()}, {"value", value_}});
    onValueChanged_.invoke();
    // Iterates over a copy, since a listener may add another and so move the vector's storage. One
    // added now is first called at the next change.
    auto listeners = valueListeners_;
    // value_ is read afresh for each call: if a listener sets the slider again, the remaining ones
    // receive the newer value.
    for (auto& l : listeners)
        l(value_);
}

float Slider::normalizedValue() const {
    const float range = maxValue_ - minValue_;
    // The mark's place from 0 to 1: 30 in a range of 20 to 60 gives 10 / 40 = 0.25. An empty or
    // upside-down range gives 0 and avoids the division.
    return range > 0 ? (value() - minValue_) / range : 0;
}

void Slider::addValueListener(std::function<void(float)> listener) {
    valueListeners_.push_back(std::move(listener));
}

void Slider::setInteractable(bool on) {
    interactable_ = on;
    looksChanged(*this);
}

// A press moves the mark to the pointer at once, without waiting for a drag.
void Slider::onPointerDown(const PointerEvent& e) {
    follow(e);
}

void Slider::onDrag(const PointerEvent& e) {
    follow(e);
}

void Slider::follow(const PointerEvent& e) {
    auto* rect = gameObject().getComponent<UiRect>();
    if (!interactable_ || !rect)
        return;
    const Rect r = rect->screenRect();
    // The width is the divisor below, so a rectangle without any is left alone.
    if (r.width <= 0)
        return;
    // A pointer beyond either end counts as being at that end. For a rectangle at x 100 with width
    // 200, a pointer at 150 gives 0.25, which in a range of 0 to 10 sets 2.5.
    const float t = mathf::clamp01((e.position.x - r.x) / r.width);
    setValue(minValue_ + (maxValue_ - minValue_) * t);
}

const FieldTable<Button>& Button::fieldTable() {
    static const auto table =
        FieldTable<Button>()
            .field("interactable", &Button::interactable_,
                   "answers presses; when false it ignores them")
            .field("onClick", &Button::onClick_,
                   "actions run when a press that began on the button is released over it")
            .operation("SetInteractable", &Button::setInteractable,
                       "lets the button answer presses or not");
    return table;
}

void Button::setInteractable(bool on) {
    interactable_ = on;
    looksChanged(*this);
}

void Button::onPointerUp(const PointerEvent& e) {
    // Tested at release, so a button switched off during the press does not click. The hovered
    // object must be this very one; letting go elsewhere cancels the click.
    if (!interactable_ || e.hovered.get() != &gameObject())
        return;
    // Logged before the actions run, so the click stands ahead of the events they cause.
    eventsOf(*this).emit("button_clicked", {{"object", gameObject().path()}});
    onClick_.invoke();
}

// Offers only the three action lists: this table has no "interactable" field and no operations,
// unlike Button's.
const FieldTable<PointerTrigger>& PointerTrigger::fieldTable() {
    static const auto table =
        FieldTable<PointerTrigger>()
            .field("onPointerDown", &PointerTrigger::onPointerDown_,
                   "actions run when a pointer presses on the object")
            .field("onDrag", &PointerTrigger::onDrag_,
                   "actions run each time a pressed pointer moves")
            .field("onPointerUp", &PointerTrigger::onPointerUp_,
                   "actions run when the pointer that pressed the object is released");
    return table;
}

}  // namespace sf
