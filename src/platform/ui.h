#pragma once
// The UI service (engine().ui()) and the immediate-mode GUI pass.

#include "platform/math.h"
#include "platform/ui_components.h"
#include "platform/ui_types.h"

namespace sf {

class GameObject;

// Handed to every component's onGui once per frame, after drawing. What is drawn
// lasts for that frame only.
class Gui {
  public:
    virtual ~Gui() = default;
    virtual Vec2 screenSize() const = 0;
    // The picture stretched over the rectangle.
    virtual void drawTexture(Rect screenRect, const TextureRef& texture) = 0;
};

class Ui {
  public:
    virtual ~Ui() = default;

    // Screen width and height in pixels.
    virtual Vec2 screenSize() const = 0;
    // The topmost shown UI element at a screen point that takes pointer presses (a
    // picture or label marked as a raycast target, a button, a slider, a pointer
    // trigger or a pointer receiver), or nullptr.
    virtual GameObject* elementAt(Vec2 screenPoint) = 0;
    // Is the mouse pointer over such an element?
    virtual bool pointerOverUi() = 0;
    // Is this finger, touching the screen this frame, over such an element?
    virtual bool fingerOverUi(int fingerId) = 0;
};

}  // namespace sf
