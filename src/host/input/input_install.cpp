/*
 * Connects the input service to the engine and registers script commands that feed it as devices
 * or game code would. A command is a pair of functions: the first checks a step and returns a
 * complaint or "", the second carries the step out. The second reads fields without testing them,
 * so it depends on the first having accepted the same step. Axis and button steps change the
 * service directly, while mouse, touch and pointer steps are held until its next beginFrame.
 */
#include "host/input/input_install.h"

#include <algorithm>
#include <cmath>

#include "host/core/host_engine.h"
#include "host/input/input_service.h"

namespace sf::host {

namespace {
// Accepts a string field whose value is in `values`. Otherwise the message lists the choices:
// "state" set to "left" gives: "state" must be one of "down", "up", got "left".
std::string requireOneOf(const DataValue& step, std::string_view key,
                         std::initializer_list<std::string_view> values) {
    // Must come first, because the lookup below uses the field as a present string.
    if (auto err = requireString(step, key); !err.empty())
        return err;
    const std::string& got = step.find(key)->asString();
    std::string all;
    for (auto v : values) {
        if (v == got)
            return {};
        all += (all.empty() ? "\"" : ", \"") + std::string(v) + "\"";
    }
    return "\"" + std::string(key) + "\" must be one of " + all + ", got \"" + got + "\"";
}

// Runs the checks in order and gives the first complaint.
std::string firstError(std::initializer_list<std::string> errors) {
    // The list is built before this loop runs, so later checks are evaluated even when an earlier
    // one has failed. A check passed in here must therefore cope with a bad step by itself, as
    // requireOneOf and checkFinger do by testing the type first.
    for (auto& e : errors)
        if (!e.empty())
            return e;
    return {};
}

// Needs "x" and "y" to be present as numbers, which the touch and pointer checks establish.
Vec2 pointOf(const DataValue& step) {
    return {static_cast<float>(step.find("x")->asNumber()),
            static_cast<float>(step.find("y")->asNumber())};
}

// The reference leads into `step`; the field must already be known to be a string.
const std::string& text(const DataValue& step, std::string_view key) {
    return step.find(key)->asString();
}

std::string checkFinger(const DataValue& step) {
    if (auto err = requireNumber(step, "finger"); !err.empty())
        return err;
    const double finger = step.find("finger")->asNumber();
    // 2.5 differs from its floor and is refused, while 0 and 1000 both pass. The later cast to int
    // therefore loses nothing.
    if (finger != std::floor(finger) || finger < 0 || finger > 1000)
        return "\"finger\" must be a whole number from 0 to 1000";
    return {};
}

// Anything other than "began" and "moved" becomes Ended, so the name has to be checked beforehand.
TouchPhase phaseNamed(const std::string& name) {
    if (name == "began")
        return TouchPhase::Began;
    return name == "moved" ? TouchPhase::Moved : TouchPhase::Ended;
}
}  // namespace

// The commands keep a reference to `input`, so it must outlive their use.
void installInput(HostEngine& engine, InputService& input) {
    engine.setInput(input);
    auto& commands = engine.scriptCommands();

    // {"do": "axis", "name": "Horizontal", "value": 1}: registers the axis if needed.
    commands.add(
        "axis",
        [](const DataValue& step) {
            return firstError({allowKeys(step, {"name", "value"}), requireString(step, "name"),
                               requireNumber(step, "value")});
        },
        [&input](HostEngine&, const DataValue& step) -> std::string {
            const std::string& name = text(step, "name");
            // Asked first because registerAxis logs a complaint about a name that exists, and
            // setAxis refuses one that does not.
            if (!input.axisExists(name))
                input.registerAxis(name);
            // The value stays until something sets it again; setting 0 lets bound keys drive the
            // axis once more.
            input.setAxis(name, static_cast<float>(step.find("value")->asNumber()));
            return {};
        });

    // {"do": "button", "name": "Run", "state": "down"}
    commands.add(
        "button",
        [](const DataValue& step) {
            return firstError({allowKeys(step, {"name", "state"}), requireString(step, "name"),
                               requireOneOf(step, "state", {"down", "up"})});
        },
        [&input](HostEngine&, const DataValue& step) -> std::string {
            // Works on the code-pressed side of the button, so "up" does not release it while a
            // bound key still holds it.
            if (text(step, "state") == "down")
                input.pressButton(text(step, "name"));
            else
                input.releaseButton(text(step, "name"));
            return {};
        });

    // {"do": "key", "key": "W", "state": "down"}: through the desktop mapping.
    commands.add(
        "key",
        [](const DataValue& step) {
            // These checks need to finish before the name lookup below, which reads "key" as a
            // string. That is why the lookup is not one more item in the list.
            if (auto err =
                    firstError({allowKeys(step, {"key", "state"}), requireString(step, "key"),
                                requireOneOf(step, "state", {"down", "up"})});
                !err.empty())
                return err;
            if (!keyNamed(text(step, "key")))
                return "unknown key \"" + text(step, "key") + "\"; keys are " + keyNames();
            return std::string();
        },
        [&input](HostEngine&, const DataValue& step) -> std::string {
            // Dereferenced without a test: the check has already turned away names that keyNamed
            // does not know.
            const Key key = *keyNamed(text(step, "key"));
            if (text(step, "state") == "down")
                input.keyDown(key);
            else
                input.keyUp(key);
            return {};
        });

    // {"do": "mouse", "dx": 12, "dy": -3}: mouse motion in pixels (y up), as mouse look
    // reads it.
    commands.add(
        "mouse",
        [](const DataValue& step) {
            return firstError({allowKeys(step, {"dx", "dy"}), requireNumber(step, "dx"),
                               requireNumber(step, "dy")});
        },
        [&input](HostEngine&, const DataValue& step) -> std::string {
            // Adds to the motion waiting for the next frame, so two steps with dx 5 and 7 before
            // it amount to 12.
            input.mouseMotion({static_cast<float>(step.find("dx")->asNumber()),
                               static_cast<float>(step.find("dy")->asNumber())});
            return {};
        });

    // {"do": "touch", "finger": 0, "phase": "began", "x": 100, "y": 80}
    commands.add(
        "touch",
        [](const DataValue& step) {
            return firstError({allowKeys(step, {"finger", "phase", "x", "y"}), checkFinger(step),
                               requireOneOf(step, "phase", {"began", "moved", "ended"}),
                               requireNumber(step, "x"), requireNumber(step, "y")});
        },
        [&input](HostEngine&, const DataValue& step) -> std::string {
            // Queued, not applied at once. When "began" and "ended" for a finger land in the same
            // batch, beginFrame puts the end off by a frame.
            input.fingerChanged(static_cast<int>(step.find("finger")->asNumber()),
                                phaseNamed(text(step, "phase")), pointOf(step));
            return {};
        });

    // {"do": "pointer", "phase": "down", "x": 640, "y": 360}: the left mouse button.
    commands.add(
        "pointer",
        [](const DataValue& step) {
            return firstError({allowKeys(step, {"phase", "x", "y"}),
                               requireOneOf(step, "phase", {"down", "move", "up"}),
                               requireNumber(step, "x"), requireNumber(step, "y")});
        },
        [&input](HostEngine&, const DataValue& step) -> std::string {
            // The move is queued ahead of the press or release, so the click is reported at this
            // step's position and not at the previous one. A "move" phase queues nothing more.
            input.pointerMoved(pointOf(step));
            if (text(step, "phase") == "down")
                input.pointerPressed(PointerButton::Left);
            else if (text(step, "phase") == "up")
                input.pointerReleased(PointerButton::Left);
            return {};
        });
}

}  // namespace sf::host
