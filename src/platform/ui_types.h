#pragma once
// Plain values shared by the UI toolkit, the immediate-mode GUI and the input
// package: screen rectangles, named picture assets and pointer events.
//
// Screen coordinates are pixels with the origin at the lower-left corner of the
// screen, x to the right and y up, everywhere: UI rectangles, GUI draws, touches and
// the pointer.

#include <string>

#include "platform/assets.h"
#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/math.h"

namespace sf {

class GameObject;

struct Rect {
    // The lower-left corner.
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open, so that two rectangles sharing an edge never both contain a point.
    bool contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

template <>
struct FieldCodec<Rect> {
    static std::string typeName() { return "rect"; }
    static std::string read(const DataValue& v, Rect& out, LoadContext&);
    static std::string text(const Rect& r) { return numbersText({r.x, r.y, r.width, r.height}); }
};

struct PointerEvent {
    int pointerId = kMousePointerId;
    // Where the pointer is now, how far it moved since the last event of this press,
    // and where the press began.
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    // The element that received the press, and the one under the pointer now (empty
    // over no UI); a release over its own press target is a click.
    Handle<GameObject> pressTarget;
    Handle<GameObject> hovered;
};

// A behaviour that handles pointer events inherits this as well as Component, so that
// the UI knows its object wants presses even without a picture to hit, and so that
// presses on its children's pictures reach it.
class PointerReceiver {
  protected:
    ~PointerReceiver() = default;
};

}  // namespace sf
