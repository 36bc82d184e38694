#pragma once
// The window's devices turned into runner-script steps: keys, the mouse, touches and
// gamepads become the same "key", "mouse", "pointer", "touch", "axis" and "button"
// steps a headless script writes, so a game played in the window is carried out, and
// can be recorded and replayed, exactly as a script is. SDL stays out of this header.

#include <memory>
#include <string>
#include <vector>

#include "host/input/controls.h"
#include "platform/data_value.h"
#include "platform/math.h"

namespace sf::host {

struct WindowHappenings {
    // Steps to carry out before the next frame, in order.
    std::vector<DataValue> steps;
    bool quit = false;
    // Set when the window lost or regained the keyboard focus.
    bool focusLost = false;
    bool focusGained = false;
    // Function keys pressed (1 for F1 ...), for the debug views.
    std::vector<int> functionKeys;
    // The Tab key: frees or captures the mouse pointer.
    bool togglePointer = false;
};

class WindowEvents {
  public:
    explicit WindowEvents(const Controls& controls);
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    // Everything that happened since the last call. `screen` is the size of the screen
    // the game sees (the UI's), for turning window points into screen points (y up)
    // wherever the window is and however large; `pointerCaptured`
    // says whether mouse look is on, in which case clicks land at the screen's centre.
    WindowHappenings poll(Vec2 screen, bool pointerCaptured);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sf::host
