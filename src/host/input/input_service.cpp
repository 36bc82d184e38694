/*
 * Keeps the input state that game code asks about: named axes and buttons, touches and the
 * pointer. Pointer and finger reports are queued as they arrive, and beginFrame applies them in
 * order, so those states change at one point in the frame. Named buttons merge two sources, code
 * and bound keys, and an edge is recorded only when the merged state changes. Edges are stored as
 * frame numbers and compared with the current frame, so nobody has to clear them and several
 * readers see the same answer.
 */
#include "host/input/input_service.h"

#include <algorithm>

namespace sf::host {

namespace {
std::size_t indexOf(PointerButton b) {
    return static_cast<std::size_t>(b);
}

}  // namespace

// The mouse axes count as known although no binding needs to name them.
bool InputService::isKeyAxis(std::string_view name) const {
    if (name == kMouseXAxis || name == kMouseYAxis)
        return true;
    for (auto& b : bindings_)
        if (b.to == KeyBinding::To::Axis && b.name == name)
            return true;
    return false;
}

bool InputService::isKeyButton(std::string_view name) const {
    for (auto& b : bindings_)
        if (b.to == KeyBinding::To::Button && b.name == name)
            return true;
    return false;
}

InputService::InputService(const Time& clock, Console& console)
    : clock_(clock), console_(console) {}

// The kind is part of the remembered text, so an axis and a button sharing a misspelt name are
// reported separately.
void InputService::noteUnknown(std::string_view what, std::string_view name) const {
    // Once per name: a misspelt name read every frame would flood the console.
    if (reportedUnknown_.insert(std::string(what) + " " + std::string(name)).second)
        console_.log("input: no " + std::string(what) + " named \"" + std::string(name) + "\"");
}

// Sources are tried in order: a nonzero value set by code, then mouse motion, then held keys. A
// stored 0 does not block the others. With 0.5 set and a key bound to -1 held, the result is 0.5;
// after setting 0 it is -1.
float InputService::axis(std::string_view name) const {
    if (auto it = axes_.find(name); it != axes_.end() && it->second != 0)
        return it->second;
    // Mouse axes are scaled but not clamped, so a fast movement can exceed 1.
    if (name == kMouseXAxis)
        return mouseThisFrame_.x * kMouseAxisPerPixel;
    if (name == kMouseYAxis)
        return mouseThisFrame_.y * kMouseAxisPerPixel;
    if (!isKeyAxis(name)) {
        // A registered axis at 0 with no key bound to it is a normal case and is not reported.
        if (!axes_.contains(name))
            noteUnknown("axis", name);
        return 0;
    }
    float sum = 0;
    for (auto& b : bindings_)
        if (b.to == KeyBinding::To::Axis && b.name == name &&
            keys_[static_cast<std::size_t>(b.key)])
            sum += b.axisValue;
    // Opposite keys cancel out, -1 + 1 = 0, and two keys of value 1 give 1 instead of 2.
    return mathf::clamp(sum, -1.0f, 1.0f);
}

bool InputService::keyHeld(std::string_view buttonName) const {
    for (auto& b : bindings_)
        if (b.to == KeyBinding::To::Button && b.name == buttonName &&
            keys_[static_cast<std::size_t>(b.key)])
            return true;
    return false;
}

// Either source is enough, so letting go of one leaves the button held while the other lasts.
bool InputService::held(std::string_view buttonName) const {
    auto it = buttons_.find(buttonName);
    return (it != buttons_.end() && it->second.pressedByCode) || keyHeld(buttonName);
}

bool InputService::button(std::string_view name) const {
    if (!buttons_.contains(name) && !isKeyButton(name))
        noteUnknown("button", name);
    return held(name);
}

// `edge` selects which stored frame number, down or up, is compared. A bound button with no entry
// has simply had no edge yet, so only a name without bindings is reported.
bool InputService::edgeThisFrame(std::string_view name, std::uint64_t Edges::*edge) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) {
        if (!isKeyButton(name))
            noteUnknown("button", name);
        return false;
    }
    return it->second.edges.*edge == frame_;
}

bool InputService::buttonDown(std::string_view name) const {
    return edgeThisFrame(name, &Edges::down);
}

bool InputService::buttonUp(std::string_view name) const {
    return edgeThisFrame(name, &Edges::up);
}

// Call this after a change, with the held() result taken before it. If a key holds "Run" and code
// releases it, both results are true and no up edge is recorded.
void InputService::settle(std::string_view buttonName, bool wasHeld) {
    const bool now = held(buttonName);
    if (now == wasHeld)
        return;
    // A button driven by keys alone gets its entry here, at its first edge.
    auto it = buttons_.find(buttonName);
    if (it == buttons_.end())
        it = buttons_.emplace(std::string(buttonName), ButtonState{}).first;
    (now ? it->second.edges.down : it->second.edges.up) = stamp();
}

void InputService::pressButton(std::string_view name) {
    // Taken before the flag changes; read afterwards it would always be true and the down edge
    // would be lost.
    const bool was = held(name);
    auto it = buttons_.find(name);
    if (it == buttons_.end())
        it = buttons_.emplace(std::string(name), ButtonState{}).first;
    it->second.pressedByCode = true;
    settle(name, was);
}

void InputService::releaseButton(std::string_view name) {
    auto it = buttons_.find(name);
    // With no entry, code has never pressed this button, so there is nothing to undo.
    if (it == buttons_.end())
        return;
    const bool was = held(name);
    it->second.pressedByCode = false;
    settle(name, was);
}

// One key may feed several buttons, so their held states are all collected before the key changes
// and settled after it. Axes need no such step, since axis() reads the keys when asked. The
// collected names are views into bindings_, which must not change in between.
void InputService::setKey(Key key, bool down) {
    std::vector<std::pair<std::string_view, bool>> before;
    for (auto& b : bindings_)
        if (b.key == key && b.to == KeyBinding::To::Button)
            before.emplace_back(b.name, held(b.name));
    keys_[static_cast<std::size_t>(key)] = down;
    for (auto& [name, was] : before)
        settle(name, was);
}

bool InputService::registerAxis(std::string_view name) {
    // emplace leaves an existing axis and its value untouched.
    if (!axes_.emplace(std::string(name), 0.0f).second) {
        console_.log("input: an axis named \"" + std::string(name) + "\" is already registered");
        return false;
    }
    return true;
}

bool InputService::axisExists(std::string_view name) const {
    return axes_.contains(name);
}

bool InputService::setAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        console_.log("input: no registered axis named \"" + std::string(name) + "\" to set");
        return false;
    }
    // Stored as given, without the clamping that key sums get.
    it->second = value;
    return true;
}

// Does nothing for an unknown name. Keys bound to the name go on working, because they are not
// looked up in axes_.
void InputService::removeAxis(std::string_view name) {
    if (auto it = axes_.find(name); it != axes_.end())
        axes_.erase(it);
}

Touch InputService::touch(int index) const {
    // The index is a place in the list, not a finger id, and it can shift between frames as ended
    // touches are dropped. Out of range gives a default Touch.
    if (index < 0 || index >= touchCount())
        return {};
    return touches_[static_cast<std::size_t>(index)];
}

bool InputService::pointerHeld(PointerButton b) const {
    return pointerHeld_[indexOf(b)];
}

bool InputService::pointerDown(PointerButton b) const {
    // A press and release applied in the same frame make both pointerDown and pointerUp true,
    // while pointerHeld is already false.
    return pointerEdges_[indexOf(b)].down == frame_;
}

bool InputService::pointerUp(PointerButton b) const {
    return pointerEdges_[indexOf(b)].up == frame_;
}

void InputService::mouseMotion(Vec2 delta) {
    mousePending_ = mousePending_ + delta;
}

void InputService::pointerMoved(Vec2 position) {
    // The button, finger and phase are fillers here; apply uses just the position of a move.
    reports_.push_back({DeviceReport::Kind::PointerMove, PointerButton::Left, 0, {}, position});
}

void InputService::pointerPressed(PointerButton button) {
    reports_.push_back({DeviceReport::Kind::PointerPress, button, 0, {}, {}});
}

void InputService::pointerReleased(PointerButton button) {
    reports_.push_back({DeviceReport::Kind::PointerRelease, button, 0, {}, {}});
}

void InputService::fingerChanged(int fingerId, TouchPhase phase, Vec2 position) {
    reports_.push_back(
        {DeviceReport::Kind::Finger, PointerButton::Left, fingerId, phase, position});
}

void InputService::beginFrame(Scene&) {
    // Set before reports are applied, because pointer edges are stamped with it.
    frame_ = clock_.frameCount();
    inFrameInput_ = true;

    // Ended touches were kept for one frame so that it could see them. The rest go back to
    // stationary with no movement, and this frame's reports then build on that.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    mouseThisFrame_ = mousePending_;
    mousePending_ = {};

    // The batch is taken out first because the loop pushes postponed reports back into reports_
    // for the next frame.
    auto reports = std::move(reports_);
    reports_.clear();
    std::set<int> begun;
    std::set<int> deferred;
    for (auto& r : reports) {
        if (r.kind == DeviceReport::Kind::Finger) {
            // A finger that began in this batch may not end in it, or the frame would never show
            // it as begun. For began, moved, ended, the first two apply now and the end waits.
            // Later reports of that finger wait as well, so a quick second tap cannot overtake the
            // end of the first.
            if (deferred.contains(r.fingerId) ||
                (r.phase == TouchPhase::Ended && begun.contains(r.fingerId))) {
                deferred.insert(r.fingerId);
                reports_.push_back(r);
                continue;
            }
            if (r.phase == TouchPhase::Began)
                begun.insert(r.fingerId);
        }
        apply(r);
    }
    inFrameInput_ = false;
}

void InputService::apply(const DeviceReport& r) {
    switch (r.kind) {
        case DeviceReport::Kind::PointerMove:
            pointer_ = r.position;
            notify(kMousePointerId, PointerChange::Kind::Move, pointer_);
            return;
        case DeviceReport::Kind::PointerPress:
        case DeviceReport::Kind::PointerRelease: {
            const bool down = r.kind == DeviceReport::Kind::PointerPress;
            const std::size_t i = indexOf(r.button);
            // A repeated press or release stops here, with no new edge, key change or
            // notification.
            if (pointerHeld_[i] == down)
                return;
            pointerHeld_[i] = down;
            (down ? pointerEdges_[i].down : pointerEdges_[i].up) = frame_;
            // Mouse buttons also act as keys, so bindings can attach named buttons and axes to
            // them.
            setKey(keyFor(r.button), down);
            // The listener hears of the left button alone, at the position of the last applied
            // move.
            if (r.button == PointerButton::Left)
                notify(kMousePointerId, down ? PointerChange::Kind::Down : PointerChange::Kind::Up,
                       pointer_);
            return;
        }
        case DeviceReport::Kind::Finger:
            applyFinger(r);
            return;
    }
}

void InputService::applyFinger(const DeviceReport& r) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == r.fingerId; });
    // An ended touch still in the list does not block its finger id: a new "began" replaces it,
    // while any other phase is logged and dropped.
    if (it == touches_.end() || it->phase == TouchPhase::Ended) {
        if (r.phase != TouchPhase::Began) {
            console_.log("input: finger " + std::to_string(r.fingerId) + " is not touching");
            return;
        }
        if (it != touches_.end())
            touches_.erase(it);
        touches_.push_back({r.fingerId, r.position, {}, TouchPhase::Began});
        notify(r.fingerId, PointerChange::Kind::Down, r.position);
        return;
    }
    // Movement adds up over the frame: reports at x 14 and then 20 for a touch that was at 10 give
    // a delta of 10. A repeated "began" for a live touch also lands here and is handled as a move.
    it->deltaPosition = it->deltaPosition + (r.position - it->position);
    it->position = r.position;
    if (r.phase == TouchPhase::Ended) {
        it->phase = TouchPhase::Ended;
        notify(r.fingerId, PointerChange::Kind::Up, r.position);
        return;
    }
    // A touch that moves in the frame it began still shows "began" in that frame.
    if (it->phase != TouchPhase::Began)
        it->phase = TouchPhase::Moved;
    // The listener gets the move even when the touch itself still shows "began".
    notify(r.fingerId, PointerChange::Kind::Move, r.position);
}

void InputService::notify(int pointerId, PointerChange::Kind kind, Vec2 position) {
    // With no listener set the change is dropped, but the state read by polling is already up to
    // date.
    if (listener_)
        listener_({pointerId, kind, position});
}

}  // namespace sf::host
