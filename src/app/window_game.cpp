#include "app/window_game.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "host/ads/host_advertising.h"
#include "host/gl/opengl_backend.h"

namespace sf::app {

namespace {
// A frame longer than this (a breakpoint, a stalled disk) counts as this long, so the
// game does not jump.
constexpr float kLongestFrame = 0.1f;
// While the window is in the background, how often it looks for the focus again.
constexpr auto kBackgroundPoll = std::chrono::milliseconds(50);

// The UI is laid out for a screen this many units tall, whatever the window's size,
// and as wide as the window's shape makes it: the canvases scale with the window, and
// the HUD looks the same at 640x360 and at 2560x1440.
constexpr float kUiHeight = 720;

Vec2 uiScreenFor(Vec2 drawable) {
    const float h = std::max(drawable.y, 1.0f);
    return {std::round(kUiHeight * drawable.x / h), kUiHeight};
}

DataValue screenStep(Vec2 size) {
    return DataValue::Record{{"do", "screen"},
                             {"width", static_cast<double>(size.x)},
                             {"height", static_cast<double>(size.y)}};
}
}  // namespace

WindowGame::WindowGame(const CommandLine& cl, host::HostEngine& engine, HostSetup& setup,
                       host::Window& window, Script* script, const float& frameTime)
    : cl_(cl),
      engine_(engine),
      setup_(setup),
      window_(window),
      script_(script),
      frameTime_(frameTime),
      events_(setup.controls()),
      last_(std::chrono::steady_clock::now()) {
    if (!cl.recordFile.empty())
        recording_.emplace(cl.seed);
    if (cl.frames || cl.bot)
        lastFrame_ = framesToRun(cl);
    // Tests, screenshots and the bot leave the pointer alone; players get mouse look.
    wantsCapture_ = cl.screenshotFile.empty() && cl.scriptFile.empty() && !cl.bot;
    if (cl.bot)
        bot_.emplace(BotServices{engine, setup.ads(), setup.input(), setup.ui(),
                                 [&setup] { return setup.navigation(); },
                                 [this](int finger, TouchPhase phase, Vec2 at) {
                                     botTouch(finger, phase, at);
                                 }},
                     cl.botPlan == "caught" ? BotPlan::GetCaught : BotPlan::Finish);
}

// The bot's finger is one more of the window's touches, the advert's like any other.
void WindowGame::botTouch(int finger, TouchPhase phase, Vec2 at) {
    const char* name = phase == TouchPhase::Began   ? "began"
                       : phase == TouchPhase::Ended ? "ended"
                                                    : "moved";
    const DataValue step = DataValue::Record{{"do", "touch"},
                                             {"finger", static_cast<double>(finger)},
                                             {"phase", name},
                                             {"x", static_cast<double>(at.x)},
                                             {"y", static_cast<double>(at.y)}};
    if (!advertTakes(step))
        carryOut(step);
}

void WindowGame::carryOut(const DataValue& step) {
    const DataValue* action = step.find("do");
    if (const auto* run = engine_.scriptCommands().run(action->asString()))
        if (auto err = (*run)(engine_, step); !err.empty())
            engine_.log("window: \"" + action->asString() + "\": " + err);
    if (recording_)
        recording_->add(frame_, step);
}

// A press the advert takes becomes the script's own advert step, so a recording replays
// it.
bool WindowGame::advertTakes(const DataValue& step) {
    const std::string& action = step.find("do")->asString();
    if (action != "pointer" && action != "touch")
        return false;
    const int id = action == "pointer" ? -1 : static_cast<int>(step.find("finger")->asNumber());
    const std::string& phase = step.find("phase")->asString();
    const TouchPhase touch = phase == "down" || phase == "began" ? TouchPhase::Began
                             : phase == "up" || phase == "ended" ? TouchPhase::Ended
                                                                 : TouchPhase::Moved;
    const Vec2 at{static_cast<float>(step.find("x")->asNumber()),
                  static_cast<float>(step.find("y")->asNumber())};
    switch (advertPresses_.press(id, touch, at, screen_, setup_.ads().standInAdvert())) {
        case host::StandInPresses::Effect::Game:
            return false;
        case host::StandInPresses::Effect::Taken:
            return true;
        case host::StandInPresses::Effect::Skip:
            carryOut(DataValue::Record{{"do", "ad_skip"}});
            return true;
        case host::StandInPresses::Effect::Click:
            carryOut(DataValue::Record{{"do", "ad_click"}});
            return true;
    }
    return true;
}

void WindowGame::updatePointerCapture() {
    // A paused game shows its menus, which want the pointer.
    const bool capture = focused_ && wantsCapture_ && engine_.time().timeScale() > 0 &&
                         !setup_.ads().standInAdvert().showing;
    if (capture != captured_) {
        captured_ = capture;
        window_.setRelativeMouse(capture);
    }
}

float WindowGame::nextFrameTime() {
    const auto now = std::chrono::steady_clock::now();
    const float measured = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    // The bot plays on the frame time a headless run uses, so that its run in the
    // window is the same run.
    if (cl_.fixedDt || bot_)
        return frameTime_;
    return std::clamp(measured, 0.0001f, kLongestFrame);
}

bool WindowGame::frame() {
    if (engine_.quitRequested() || (lastFrame_ && frame_ > *lastFrame_))
        return false;
    const Vec2 screen = uiScreenFor(window_.drawableSize());
    host::WindowHappenings happened = events_.poll(screen, captured_);
    if (happened.quit)
        return false;
    if (happened.focusLost)
        focused_ = false;
    if (happened.focusGained)
        focused_ = true;
    if (happened.togglePointer)
        wantsCapture_ = !wantsCapture_;
    for (int key : happened.functionKeys)
        debug_.toggle(key);
    updatePointerCapture();
    if (!focused_) {
        std::this_thread::sleep_for(kBackgroundPoll);
        last_ = std::chrono::steady_clock::now();
        return true;
    }
    if (screen != screen_) {
        screen_ = screen;
        carryOut(screenStep(screen));
        if (host::OpenGlBackend* gl = setup_.windowRenderer())
            gl->setUiScreen(screen);
    }
    for (const DataValue& step : happened.steps)
        if (!advertTakes(step))
            carryOut(step);
    if (script_)
        script_->playDue(engine_, frame_, engine_.time().realtimeSinceStartup(),
                         [this](const DataValue& step) {
                             if (recording_)
                                 recording_->add(frame_, step);
                         });
    if (bot_) {
        bot_->beforeFrame();
        if (bot_->done())
            return false;
    }
    // A script's "quit" still lets this frame run, as it does headless.
    const float dt = nextFrameTime();
    if (recording_)
        recording_->frameTime(frame_, dt);
    if (auto* gl = setup_.windowRenderer();
        gl && lastFrame_ && frame_ == *lastFrame_ && !cl_.screenshotFile.empty())
        gl->captureNextFrame(cl_.screenshotFile, [this](std::string error) {
            screenshotTaken_ = true;
            screenshotError_ = std::move(error);
        });
    showDebugViews();
    const auto before = std::chrono::steady_clock::now();
    engine_.step(dt);
    debug_.noteFrame(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before)
            .count());
    ++frame_;
    return engine_.fatalError().empty();
}

void WindowGame::showDebugViews() {
    host::OpenGlBackend* gl = setup_.windowRenderer();
    if (!gl)
        return;
    gl->setDebugLines(debug_.anyLines()
                          ? debug_.lines(engine_.scene(), engine_.physics(), setup_.navigation())
                          : std::vector<host::DebugLine>{});
    gl->setOverlayText(debug_.frameTimeShown() ? debug_.frameTimeText() : std::string());
}

std::string WindowGame::finish() {
    window_.setRelativeMouse(false);
    if (recording_) {
        // A "quit" lets its frame run: given before the last frame that ran, the replay
        // stops where the window game stopped.
        recording_->add(std::max<std::int64_t>(frame_ - 1, 0), DataValue::Record{{"do", "quit"}});
        if (auto err = recording_->write(cl_.recordFile); !err.empty())
            return err;
    }
    if (!cl_.screenshotFile.empty() && !screenshotTaken_)
        return cl_.screenshotFile + ": the game ended before frame " +
               std::to_string(lastFrame_.value_or(0)) + ", so no screenshot was taken";
    return screenshotError_;
}

}  // namespace sf::app
