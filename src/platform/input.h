#pragma once
// The virtual input package (engine().input()): named axes and buttons that the
// on-screen controls, the keyboard and the mouse all feed, read by name; plus the
// touches and the pointer of this frame. Positions are screen pixels, origin at the
// lower left, y up.
//
// Input is read at the start of every frame. A button that goes down between two
// frames, or while a frame's input is read (a pointer event of an on-screen
// control), counts as "went down" for that frame; one that goes down later in a
// frame counts for the next. Either way buttonDown is true in exactly one frame.

#include <string_view>

#include "platform/math.h"

namespace sf {

// Pointer ids: a finger's id for touches, these two for the rest.
inline constexpr int kMousePointerId = -1;
inline constexpr int kScriptClickPointerId = -2;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    // Movement since the previous frame.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class Input {
  public:
    virtual ~Input() = default;

    // A registered virtual axis's value when it is not 0, otherwise the keyboard and
    // mouse value; 0 for a name nothing feeds.
    virtual float axis(std::string_view name) const = 0;
    // Held down (by code or by a key).
    virtual bool button(std::string_view name) const = 0;
    // Went down, or up, this frame.
    virtual bool buttonDown(std::string_view name) const = 0;
    virtual bool buttonUp(std::string_view name) const = 0;

    // Virtual axes, fed by code. Registering a name twice, or setting one that is not
    // registered, is refused with a console line and false.
    virtual bool registerAxis(std::string_view name) = 0;
    virtual bool axisExists(std::string_view name) const = 0;
    virtual bool setAxis(std::string_view name, float value) = 0;
    virtual void removeAxis(std::string_view name) = 0;
    // Virtual buttons exist once first pressed.
    virtual void pressButton(std::string_view name) = 0;
    virtual void releaseButton(std::string_view name) = 0;

    // The touches of this frame in the order their fingers came down. An ended touch
    // is listed in the frame it ended and gone in the next.
    virtual int touchCount() const = 0;
    virtual Touch touch(int index) const = 0;

    virtual Vec2 pointerPosition() const = 0;
    virtual bool pointerHeld(PointerButton button) const = 0;
    virtual bool pointerDown(PointerButton button) const = 0;
    virtual bool pointerUp(PointerButton button) const = 0;
};

}  // namespace sf
