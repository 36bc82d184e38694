#pragma once
// The virtual input package behind engine().input(). Front ends report devices to it
// (a window's event loop, or a headless script); it settles them into this frame's
// state at the start of the frame and hands every pointer and finger change to the
// UI, which turns them into pointer events.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/core/console.h"
#include "host/core/host_service.h"
#include "host/input/key_map.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace sf::host {

// Ids are finger ids for touches and kMousePointerId for the mouse.
struct PointerChange {
    enum class Kind { Down, Move, Up };
    int pointerId = 0;
    Kind kind = Kind::Move;
    Vec2 position;
};

class InputService final : public Input, public HostService {
  public:
    // Presses are told apart by the clock's frame count; unknown names go to the console.
    InputService(const Time& clock, Console& console);

    // Input
    float axis(std::string_view name) const override;
    bool button(std::string_view name) const override;
    bool buttonDown(std::string_view name) const override;
    bool buttonUp(std::string_view name) const override;
    bool registerAxis(std::string_view name) override;
    bool axisExists(std::string_view name) const override;
    bool setAxis(std::string_view name, float value) override;
    void removeAxis(std::string_view name) override;
    void pressButton(std::string_view name) override;
    void releaseButton(std::string_view name) override;
    int touchCount() const override { return static_cast<int>(touches_.size()); }
    Touch touch(int index) const override;
    Vec2 pointerPosition() const override { return pointer_; }
    bool pointerHeld(PointerButton button) const override;
    bool pointerDown(PointerButton button) const override;
    bool pointerUp(PointerButton button) const override;

    // HostService
    void beginFrame(Scene&) override;

    // Device reports. Keys and mouse motion count at once; pointer and touch changes
    // wait for the next frame's start so that each frame sees whole phases. A touch
    // that begins and ends before one frame starts shows "began" in that frame and
    // "ended" in the next.
    void keyDown(Key key) { setKey(key, true); }
    void keyUp(Key key) { setKey(key, false); }
    // Pixels, y up.
    void mouseMotion(Vec2 delta);
    void pointerMoved(Vec2 position);
    void pointerPressed(PointerButton button);
    void pointerReleased(PointerButton button);
    // Began, Moved or Ended.
    void fingerChanged(int fingerId, TouchPhase phase, Vec2 position);

    // What each key and mouse button does; none until set.
    void setBindings(std::vector<KeyBinding> bindings) { bindings_ = std::move(bindings); }
    const std::vector<KeyBinding>& bindings() const { return bindings_; }

    void setPointerListener(std::function<void(const PointerChange&)> listener) {
        listener_ = std::move(listener);
    }

  private:
    static constexpr std::uint64_t kNever = std::numeric_limits<std::uint64_t>::max();
    struct Edges {
        std::uint64_t down = kNever;
        std::uint64_t up = kNever;
    };
    struct ButtonState {
        bool pressedByCode = false;
        Edges edges;
    };
    struct DeviceReport {
        enum class Kind { PointerMove, PointerPress, PointerRelease, Finger };
        Kind kind;
        PointerButton button = PointerButton::Left;
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
    };

    // The frame in which a change made now is seen.
    std::uint64_t stamp() const { return inFrameInput_ ? frame_ : frame_ + 1; }
    bool isKeyAxis(std::string_view name) const;
    bool isKeyButton(std::string_view name) const;
    bool keyHeld(std::string_view buttonName) const;
    bool held(std::string_view buttonName) const;
    // The button changed this way (pressed or released) in this frame.
    bool edgeThisFrame(std::string_view name, std::uint64_t Edges::*edge) const;
    void setKey(Key key, bool down);
    void settle(std::string_view buttonName, bool wasHeld);
    void apply(const DeviceReport& report);
    void applyFinger(const DeviceReport& report);
    void notify(int pointerId, PointerChange::Kind kind, Vec2 position);
    void noteUnknown(std::string_view what, std::string_view name) const;

    const Time& clock_;
    Console& console_;
    std::vector<KeyBinding> bindings_;
    std::uint64_t frame_ = 0;
    bool inFrameInput_ = false;
    std::map<std::string, float, std::less<>> axes_;
    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::array<bool, kKeyCount> keys_{};
    Vec2 mouseThisFrame_;
    Vec2 mousePending_;
    std::vector<Touch> touches_;
    Vec2 pointer_;
    std::array<bool, 3> pointerHeld_{};
    std::array<Edges, 3> pointerEdges_{};
    std::vector<DeviceReport> reports_;
    std::function<void(const PointerChange&)> listener_;
    mutable std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace sf::host
