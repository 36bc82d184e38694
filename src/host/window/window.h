#pragma once
// The game's window: one SDL window with an OpenGL 3.3 core context (kept to what
// OpenGL ES 3 also has, so the same renderer can run on phones). SDL stays out of
// this header.

#include <memory>
#include <string>

#include "platform/math.h"

namespace sf::host {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Frames wait for the display's refresh.
    bool vsync = true;
};

class Window {
  public:
    // The window, or nullptr with `error` saying why (no display, no OpenGL 3.3).
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pixels of the drawable area, which may differ from the window's size on
    // high-density screens.
    Vec2 drawableSize() const;
    // Shows the frame drawn since the last call.
    void present();
    // Mouse look: the pointer is hidden and reports motion without bounds.
    void setRelativeMouse(bool on);

  private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sf::host
