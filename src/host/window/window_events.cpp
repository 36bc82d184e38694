/*
 * Drains SDL's event queue into script steps for keys, pointer, mouse, touches, axes and buttons,
 * and into flags for quitting, focus and the pointer toggle. Most steps are added in the order the
 * events arrive, but mouse motion is gathered and added at the end as at most one pointer move and
 * one mouse step. Impl holds what must last between polls: the open pads, the finger numbers and
 * the last value sent for each axis. Positions come out in the caller's screen pixels, with y
 * upwards.
 */
#include "host/window/window_events.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace sf::host {

namespace {
using Record = DataValue::Record;

// Our key names for the keys the controls can bind.
const std::map<SDL_Scancode, const char*>& scancodeNames() {
    // Scancodes name places on the keyboard, not letters, so the W, A, S and D controls stay
    // together on other keyboard layouts. A key missing here produces no key step.
    static const std::map<SDL_Scancode, const char*> names = {{SDL_SCANCODE_W, "W"},
                                                              {SDL_SCANCODE_A, "A"},
                                                              {SDL_SCANCODE_S, "S"},
                                                              {SDL_SCANCODE_D, "D"},
                                                              {SDL_SCANCODE_UP, "Up"},
                                                              {SDL_SCANCODE_DOWN, "Down"},
                                                              {SDL_SCANCODE_LEFT, "Left"},
                                                              {SDL_SCANCODE_RIGHT, "Right"},
                                                              {SDL_SCANCODE_LSHIFT, "LeftShift"},
                                                              {SDL_SCANCODE_RSHIFT, "RightShift"},
                                                              {SDL_SCANCODE_C, "C"},
                                                              {SDL_SCANCODE_LCTRL, "LeftCtrl"},
                                                              {SDL_SCANCODE_RCTRL, "RightCtrl"},
                                                              {SDL_SCANCODE_ESCAPE, "Escape"},
                                                              {SDL_SCANCODE_P, "P"}};
    return names;
}

// "do" comes first and the fields follow in the order given, as in {"do": "key", "key": "W",
// "state": "down"}.
DataValue step(const char* action, Record fields) {
    Record r{{"do", action}};
    for (auto& f : fields)
        r.push_back(std::move(f));
    return DataValue(std::move(r));
}

// Whole pixels keep recorded scripts short and exact.
double pixel(float v) {
    return std::round(v);
}
}  // namespace

struct WindowEvents::Impl {
    explicit Impl(const Controls& c) : controls(c) {
        // Touches become our touches; SDL's mouse made up from them would press twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // SDL drops pad events while another window has the focus; the game stops its
        // frames then anyway, and a window that never got the focus (a test's, a
        // kiosk's) still plays with a pad.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // Pads are not opened here: SDL reports those already connected as added devices, and poll
        // opens them when it meets those events.
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // The pads must be closed while the subsystem that owns them is still running.
    ~Impl() {
        for (auto& [id, pad] : pads)
            SDL_GameControllerClose(pad);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Window points to screen pixels, y up.
    Vec2 screenPoint(SDL_Window* window, int x, int y, Vec2 screen) const {
        // The starting values and the max below prevent a division by zero when the window is gone
        // or has no size. With a 1280x720 window and a 2560x1440 screen, the window point (100,
        // 50) becomes (200, 1340).
        int w = 1, h = 1;
        if (window)
            SDL_GetWindowSize(window, &w, &h);
        const float sx = screen.x / static_cast<float>(std::max(w, 1));
        const float sy = screen.y / static_cast<float>(std::max(h, 1));
        return {static_cast<float>(x) * sx, screen.y - static_cast<float>(y) * sy};
    }

    // Gives a new finger the lowest number not in use, and a known one the number it already has.
    // With fingers 0 and 1 down, lifting 0 frees that number, and the next touch becomes 0 while
    // the other stays 1.
    int fingerNumber(SDL_FingerID id) {
        if (auto it = fingers.find(id); it != fingers.end())
            return it->second;
        int n = 0;
        for (bool taken = true; taken; ++n) {
            taken = false;
            for (auto& [other, number] : fingers)
                taken = taken || number == n;
            if (!taken)
                break;
        }
        fingers[id] = n;
        return n;
    }

    void stick(SDL_GameControllerAxis axis, Sint16 raw, WindowHappenings& out) {
        const char* name = SDL_GameControllerGetStringForAxis(axis);
        if (!name)
            return;
        float v = static_cast<float>(raw) / 32767.0f;
        // The raw range is lopsided: -32768 / 32767 falls just below -1.
        v = std::clamp(v, -1.0f, 1.0f);
        // Values past the dead zone are not rescaled. With a dead zone of 0.2, 0.19 becomes 0
        // while 0.21 stays 0.21.
        if (std::abs(v) < controls.deadZone)
            v = 0;
        for (auto& b : controls.sticks) {
            if (b.stick != name)
                continue;
            // Two decimals: fine enough to steer, and a recording stays readable.
            const double value = std::round(v * b.scale * 100) / 100;
            // A new entry starts at 0, so a stick at rest sends nothing when first seen, and one
            // returning to rest sends a single 0. The key is the bound axis name alone, so all
            // pads share the entry.
            auto& last = stickValues[b.axis];
            if (last == value)
                continue;
            last = value;
            out.steps.push_back(step("axis", {{"name", b.axis}, {"value", value}}));
        }
    }

    void padButton(const SDL_ControllerButtonEvent& e, bool down, WindowHappenings& out) {
        const char* name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.button));
        if (!name)
            return;
        // There is no stop at the first match: a button bound to several names sends a step for
        // each.
        for (auto& b : controls.padButtons)
            if (b.button == name)
                out.steps.push_back(
                    step("button", {{"name", b.to}, {"state", down ? "down" : "up"}}));
    }

    // Held by reference, so the Controls passed in must outlive this object.
    const Controls& controls;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    std::map<SDL_FingerID, int> fingers;
    std::map<std::string, double> stickValues;
};

WindowEvents::WindowEvents(const Controls& controls) : impl_(std::make_unique<Impl>(controls)) {}

WindowEvents::~WindowEvents() = default;

WindowHappenings WindowEvents::poll(Vec2 screen, bool pointerCaptured) {
    WindowHappenings out;
    Vec2 motion;
    std::optional<Vec2> pointerMove;
    // Clicks use this point while the pointer is captured, since a hidden pointer that only
    // reports motion has no useful position of its own.
    const Vec2 centre{std::round(screen.x / 2), std::round(screen.y / 2)};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.quit = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    out.focusLost = true;
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    out.focusGained = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key repeats its down event; dropping the repeats leaves one down and one
                // up per press.
                if (e.key.repeat)
                    break;
                const bool down = e.type == SDL_KEYDOWN;
                const SDL_Scancode code = e.key.keysym.scancode;
                // SDL numbers F1 to F12 consecutively, so the subtraction gives 5 for F5.
                if (down && code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
                    out.functionKeys.push_back(code - SDL_SCANCODE_F1 + 1);
                if (down && code == SDL_SCANCODE_TAB)
                    out.togglePointer = true;
                auto& names = scancodeNames();
                if (auto it = names.find(code); it != names.end())
                    out.steps.push_back(
                        step("key", {{"key", it->second}, {"state", down ? "down" : "up"}}));
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID)
                    break;
                SDL_Window* w = SDL_GetWindowFromID(e.motion.windowID);
                // Converting both the origin and the motion and subtracting cancels the offset and
                // leaves scale and the y flip. At equal window and screen sizes, a motion of (3,
                // 2) becomes (3, -2).
                const Vec2 a = impl_->screenPoint(w, 0, 0, screen);
                const Vec2 b = impl_->screenPoint(w, e.motion.xrel, e.motion.yrel, screen);
                motion = motion + (b - a);
                // Later motion overwrites this, so only the last position in the queue is sent,
                // while `motion` keeps the sum.
                if (!pointerCaptured)
                    pointerMove = impl_->screenPoint(w, e.motion.x, e.motion.y, screen);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                SDL_Window* w = SDL_GetWindowFromID(e.button.windowID);
                const Vec2 p = pointerCaptured
                                   ? centre
                                   : impl_->screenPoint(w, e.button.x, e.button.y, screen);
                // The click carries its own position. An earlier move kept until the end would
                // come after it and take the pointer back to an older place.
                pointerMove.reset();
                out.steps.push_back(
                    step("pointer", {{"phase", e.type == SDL_MOUSEBUTTONDOWN ? "down" : "up"},
                                     {"x", pixel(p.x)},
                                     {"y", pixel(p.y)}}));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Looked up before the phase is considered, so a finger first seen through a
                // motion or release also gets a number.
                const int finger = impl_->fingerNumber(e.tfinger.fingerId);
                const char* phase = e.type == SDL_FINGERDOWN ? "began"
                                    : e.type == SDL_FINGERUP ? "ended"
                                                             : "moved";
                // SDL gives finger positions as fractions of the window with y downwards, so y
                // 0.25 on a screen 720 high becomes 540.
                out.steps.push_back(step("touch", {{"finger", finger},
                                                   {"phase", phase},
                                                   {"x", pixel(e.tfinger.x * screen.x)},
                                                   {"y", pixel((1 - e.tfinger.y) * screen.y)}}));
                // Only after the step has been made may the number be freed for the next touch.
                if (e.type == SDL_FINGERUP)
                    impl_->fingers.erase(e.tfinger.fingerId);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    // An added event carries a device index, but removal carries the instance id,
                    // so the pad is stored under the latter.
                    impl_->pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                    // A stick already pushed when the pad is found sends no motion.
                    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
                        const auto axis = static_cast<SDL_GameControllerAxis>(a);
                        // Axes at rest add nothing here, because stick skips values equal to the
                        // last one sent.
                        impl_->stick(axis, SDL_GameControllerGetAxis(pad, axis), out);
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = impl_->pads.find(e.cdevice.which); it != impl_->pads.end()) {
                    SDL_GameControllerClose(it->second);
                    impl_->pads.erase(it);
                }
                break;
            case SDL_CONTROLLERAXISMOTION:
                impl_->stick(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value, out);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                impl_->padButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN, out);
                break;
            default:
                break;
        }
    }
    if (pointerMove)
        out.steps.push_back(
            step("pointer",
                 {{"phase", "move"}, {"x", pixel(pointerMove->x)}, {"y", pixel(pointerMove->y)}}));
    // The sum is rounded once, so small motions still add up: two of 0.4 give 1, where rounding
    // each would give 0.
    if (pointerCaptured && (motion.x != 0 || motion.y != 0))
        out.steps.push_back(step("mouse", {{"dx", pixel(motion.x)}, {"dy", pixel(motion.y)}}));
    return out;
}

}  // namespace sf::host
