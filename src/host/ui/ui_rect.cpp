// Rectangle layout, and keeping each UI object's transform at its pivot's screen
// point so that code may move UI objects through their transforms.

#include <algorithm>
#include <optional>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace sf {

namespace {
Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// A pivot of {0.5, 0.5} in a 200x40 rectangle whose lower left corner is (100, 50) gives (200,
// 70).
Vec2 pointAt(const Rect& r, Vec2 pivot) {
    return r.min() + mul(r.size(), pivot);
}

Rect screenOf(const Component& c) {
    const Vec2 size = c.engine().ui().screenSize();
    return {0, 0, size.x, size.y};
}

// The rectangle that an object's children are placed in: the nearest parent that is
// a canvas or has a UiRect. Plain objects in between take no part in the layout.
std::optional<Rect> parentArea(const GameObject& o, const Component& asking) {
    // The walk starts above the object, so its own rectangle is never its area. Asking a parent
    // for screenRect lays that parent out first, which repeats upwards until a canvas is reached.
    for (GameObject* p = o.parent(); p; p = p->parent()) {
        if (p->getComponent<Canvas>())
            return screenOf(asking);
        if (auto* r = p->getComponent<UiRect>())
            return r->screenRect();
    }
    return std::nullopt;
}
}  // namespace

const FieldTable<UiRect>& UiRect::fieldTable() {
    static const auto table =
        FieldTable<UiRect>()
            .field("anchorMin", &UiRect::anchorMin_,
                   "lower left corner of the anchor box, as fractions 0..1 of the parent rectangle")
            .field(
                "anchorMax", &UiRect::anchorMax_,
                "upper right corner of the anchor box, as fractions 0..1 of the parent rectangle")
            .field("pivot", &UiRect::pivot_,
                   "the point the rectangle is placed by, as fractions 0..1 of its own size")
            .field("sizeDelta", &UiRect::sizeDelta_,
                   "pixels of size beyond the anchor box (the whole size when both anchors agree)")
            .field("anchoredPosition", &UiRect::anchoredPosition_,
                   "the pivot's offset in pixels from its place in the anchor box");
    return table;
}

bool UiRect::onCanvas() const {
    return gameObject().getComponentInParent<Canvas>() != nullptr;
}

Vec2 UiRect::anchoredPosition() {
    // A move of the transform since the last layout becomes part of anchoredPosition_ only in
    // layout(), so that runs before the value is read.
    if (onCanvas())
        layout();
    return anchoredPosition_;
}

void UiRect::setAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    // The new value wins over any move of the transform since the last layout.
    synced_ = false;
    gameObject().scene().looksChanged();
}

// Unlike setAnchoredPosition, this leaves synced_ alone: a pending move of the transform is still
// picked up by the next layout, measured from the new anchors.
void UiRect::setAnchorMin(Vec2 v) {
    anchorMin_ = v;
    gameObject().scene().looksChanged();
}

void UiRect::setAnchorMax(Vec2 v) {
    anchorMax_ = v;
    gameObject().scene().looksChanged();
}

void UiRect::setPivot(Vec2 v) {
    pivot_ = v;
    gameObject().scene().looksChanged();
}

void UiRect::setSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    gameObject().scene().looksChanged();
}

Rect UiRect::screenRect() {
    return onCanvas() ? layout() : Rect{};
}

Vec2 UiRect::screenPivot() {
    return pointAt(screenRect(), pivot_);
}

// `local` is written only when the result is true.
bool UiRect::screenPointToLocal(Vec2 screenPoint, Vec2& local) {
    if (!gameObject().activeInHierarchy() || !onCanvas())
        return false;
    const Rect r = layout();
    if (r.width <= 0 || r.height <= 0)
        return false;
    local = screenPoint - pointAt(r, pivot_);
    return true;
}

// Works out the rectangle from the anchors and then places the transform at its pivot. With a
// 1280x720 area, both anchors and the pivot at 0.5, sizeDelta (200, 40) and anchoredPosition (0,
// -100), the anchor point is (640, 360), the lower left corner (540, 240) and the pivot lands at
// (640, 260).
Rect UiRect::layout() {
    GameObject& o = gameObject();
    Transform& t = transform();
    Rect rect;
    if (o.getComponent<Canvas>()) {
        rect = screenOf(*this);
    } else {
        const std::optional<Rect> area = parentArea(o, *this);
        if (!area)
            return {};
        const Vec2 anchorLow = area->min() + mul(anchorMin_, area->size());
        const Vec2 anchorHigh = area->min() + mul(anchorMax_, area->size());
        const Vec2 anchorPoint = anchorLow + mul(anchorHigh - anchorLow, pivot_);
        // Local positions are compared so that a parent's move does not count as a move of this
        // object. In the example above, code that sets the transform to x 700 makes
        // anchoredPosition_ (60, -100).
        if (synced_ && t.localPosition() != syncedLocal_) {
            const Vec3 moved = t.position();
            anchoredPosition_ = Vec2{moved.x, moved.y} - anchorPoint;
        }
        Vec2 size = anchorHigh - anchorLow + sizeDelta_;
        // A sizeDelta more negative than the anchor box is large gives an empty rectangle, not an
        // inverted one.
        size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
        const Vec2 low = anchorPoint + anchoredPosition_ - mul(size, pivot_);
        rect = {low.x, low.y, size.x, size.y};
    }
    const Vec2 pivotPoint = pointAt(rect, pivot_);
    const Vec3 world = t.position();
    // The transform is written only when it is off the pivot, so laying out again without changes
    // leaves it untouched. Its z is kept.
    if (world.x != pivotPoint.x || world.y != pivotPoint.y)
        t.setPosition({pivotPoint.x, pivotPoint.y, world.z});
    // Read back after the placement, otherwise the next layout would take this method's own move
    // for one made by other code.
    syncedLocal_ = t.localPosition();
    synced_ = true;
    return rect;
}

}  // namespace sf
