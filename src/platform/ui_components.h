#pragma once
// The UI toolkit's components: screen-space canvases of rectangles, with text labels,
// pictures, sliders, buttons and designer-bound pointer events on them.
//
// Every object under a Canvas that takes part in the layout carries a UiRect. Its
// rectangle is placed inside the parent's rectangle (or the screen, for a canvas) by
// anchors, pivot, size and anchored position. The object's transform is kept at the
// pivot's screen point, so moving a UI object with its transform (a dragged icon set
// to a finger's position, a local position of zero under a new parent) moves its
// rectangle as well. Rectangles are laid out without rotation or scale.
//
// Drawing and hit-testing follow scene order: a parent draws before its children, a
// later sibling draws over an earlier one and is hit first.

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/events.h"
#include "platform/fields.h"
#include "platform/ui_types.h"

namespace sf {

class UiRect : public Component {
  public:
    static const FieldTable<UiRect>& fieldTable();

    // Corners of the anchor box, as fractions of the parent rectangle (0..1).
    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 v);
    // The point the rectangle is placed by, as a fraction of its own size.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v);
    // The size beyond the anchor box (the whole size when both anchors agree).
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v);
    // The pivot's offset from its place in the anchor box, in pixels.
    Vec2 anchoredPosition();
    void setAnchoredPosition(Vec2 v);

    // False when the object is not under a Canvas.
    bool onCanvas() const;
    // The rectangle on the screen in pixels; empty when not on a canvas.
    Rect screenRect();
    // The pivot's screen point.
    Vec2 screenPivot();
    // The screen point relative to the pivot, in pixels. False (and `local` untouched)
    // when the object is not shown, not on a canvas, or its rectangle has no area.
    bool screenPointToLocal(Vec2 screenPoint, Vec2& local);

  private:
    Rect layout();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    // The transform's local position as the layout last wrote it: a different value
    // means code moved the object, and the anchored position follows.
    bool synced_ = false;
    Vec3 syncedLocal_{};
};

// The root of a screen-space UI tree: its rectangle is the whole screen. Canvases
// draw in order of sortOrder (then scene order); a canvas inside another is part of
// the outer one's tree.
class Canvas : public Component {
  public:
    static const FieldTable<Canvas>& fieldTable();
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order);

  private:
    int sortOrder_ = 0;
};

// Where a label's lines sit in its rectangle.
enum class TextAlignment { TopLeft, Top, Left, Centre };

template <>
struct EnumNames<TextAlignment> {
    static const std::vector<std::pair<const char*, TextAlignment>>& names() {
        static const std::vector<std::pair<const char*, TextAlignment>> n = {
            {"topLeft", TextAlignment::TopLeft},
            {"top", TextAlignment::Top},
            {"left", TextAlignment::Left},
            {"centre", TextAlignment::Centre}};
        return n;
    }
};

class Text : public Component {
  public:
    static const FieldTable<Text>& fieldTable();

    const std::string& text() const { return text_; }
    void setText(std::string text);
    Color color() const { return color_; }
    void setColor(Color color);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    TextAlignment alignment() const { return alignment_; }
    // A label with this set takes pointer presses like a picture does.
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

  private:
    std::string text_;
    Color color_ = Color::black();
    int fontSize_ = 14;
    bool raycastTarget_ = false;
    TextAlignment alignment_ = TextAlignment::TopLeft;
};

class Image : public Component {
  public:
    static const FieldTable<Image>& fieldTable();

    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef sprite);
    Color color() const { return color_; }
    void setColor(Color color);
    // How much of the picture is shown, 0..1 (a bar filled from the left).
    float fillAmount() const { return mathf::clamp01(fillAmount_); }
    void setFillAmount(float amount);
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

  private:
    void setSpriteName(std::string name) { setSprite(SpriteRef{std::move(name)}); }

    SpriteRef sprite_;
    Color color_ = Color::white();
    float fillAmount_ = 1;
    bool raycastTarget_ = true;
};

// A horizontal slider: pressing or dragging on its rectangle sets the value from the
// pointer's x position.
class Slider : public Component {
  public:
    static const FieldTable<Slider>& fieldTable();

    // Always within minValue..maxValue.
    float value() const;
    // Clamped; a change is logged and told to onValueChanged and the value listeners.
    void setValue(float value);
    float minValue() const { return minValue_; }
    void setMinValue(float v);
    float maxValue() const { return maxValue_; }
    void setMaxValue(float v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    EventList& onValueChanged() { return onValueChanged_; }
    void addValueListener(std::function<void(float)> listener);

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

  private:
    // Stores the clamped value and reports it if it differs from `before`.
    void settle(float before);
    void follow(const PointerEvent& e);

    float value_ = 0;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool interactable_ = true;
    EventList onValueChanged_;
    std::vector<std::function<void(float)>> valueListeners_;
};

// Clicks when a press that began on it is released over it, if it is interactable.
class Button : public Component {
  public:
    static const FieldTable<Button>& fieldTable();

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    EventList& onClick() { return onClick_; }

    void onPointerUp(const PointerEvent& e) override;

  private:
    bool interactable_ = true;
    EventList onClick_;
};

// Designer-bound actions for the pointer events of its object (an on-screen button
// that presses a virtual input button while held, for instance).
class PointerTrigger : public Component {
  public:
    static const FieldTable<PointerTrigger>& fieldTable();

    EventList& onPointerDownActions() { return onPointerDown_; }
    EventList& onDragActions() { return onDrag_; }
    EventList& onPointerUpActions() { return onPointerUp_; }

    void onPointerDown(const PointerEvent&) override { onPointerDown_.invoke(); }
    void onDrag(const PointerEvent&) override { onDrag_.invoke(); }
    void onPointerUp(const PointerEvent&) override { onPointerUp_.invoke(); }

  private:
    EventList onPointerDown_;
    EventList onDrag_;
    EventList onPointerUp_;
};

}  // namespace sf
