#pragma once
// The window front end's frame loop: the window's inputs become script steps carried
// out before each frame, then the engine runs the frame as it would headless and the
// OpenGL back end shows it. Focus loss pauses the game as a phone pauses an app sent
// to the background: no frames run until the window has the focus again.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/bot/bot.h"
#include "app/command_line.h"
#include "app/debug_views.h"
#include "app/host_setup.h"
#include "app/recording.h"
#include "app/script.h"
#include "host/ads/stand_in_presses.h"
#include "host/window/window.h"
#include "host/window/window_events.h"

namespace sf::app {

class WindowGame {
  public:
    // All borrowed for the game's life. `frameTime` is the runner's frame time, which
    // a script's "frame_time" steps change; the window runs on it with --dt.
    WindowGame(const CommandLine& cl, host::HostEngine& engine, HostSetup& setup,
               host::Window& window, Script* script, const float& frameTime);

    // One frame; false once the game is over (a quit, the last frame, an error).
    bool frame();
    // Writes the recording; "" or the error. A failed screenshot is reported here too.
    std::string finish();
    // With --bot: the bot that plays instead of the window's person, else null.
    const Bot* bot() const { return bot_ ? &*bot_ : nullptr; }
    // Every frame it was to run has run (rather than a quit or a closed window).
    bool ranToTheEnd() const { return lastFrame_ && frame_ > *lastFrame_; }

  private:
    void carryOut(const DataValue& step);
    float nextFrameTime();
    void updatePointerCapture();
    void showDebugViews();
    bool advertTakes(const DataValue& step);
    void botTouch(int finger, TouchPhase phase, Vec2 at);

    const CommandLine& cl_;
    host::HostEngine& engine_;
    HostSetup& setup_;
    host::Window& window_;
    Script* script_;
    const float& frameTime_;
    host::WindowEvents events_;
    DebugViews debug_;
    std::optional<Recording> recording_;
    std::optional<Bot> bot_;
    std::optional<std::int64_t> lastFrame_;
    std::int64_t frame_ = 1;
    bool focused_ = true;
    bool wantsCapture_ = true;
    bool captured_ = false;
    // Presses the stand-in advert took: the mouse (-1) and fingers by number.
    host::StandInPresses advertPresses_;
    Vec2 screen_;
    std::chrono::steady_clock::time_point last_;
    std::string screenshotError_;
    bool screenshotTaken_ = false;
};

}  // namespace sf::app
