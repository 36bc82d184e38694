#include "host/core/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/component.h"

namespace sf {

void Routine::promise_type::unhandled_exception() {
    // Game code reports failures through the console, never by throwing; an exception
    // escaping a routine is a programming error.
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    auto& child = handle_.promise();
    child.parent = awaiting;
    child.root = awaiting.promise().root;
    child.root->leaf = &child;
    child.root->wait = Wait::None;
    return handle_;
}

}  // namespace sf

namespace sf::host {

namespace {
// Waits that end within a microsecond of a frame's time count as over, so that sums of
// float frame times do not push a wait one frame late.
constexpr double kWaitTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    clear();
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine, double now,
                                  std::uint64_t frame) {
    Routine::Handle h = routine.release();
    if (!h)
        return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->ownerAlive = owner.lifeToken();
    entry->handle = h;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    const RoutineId id = e.id;
    ++stepping_;
    resume(e, now, frame);
    const bool finishedAtOnce = e.finished;
    --stepping_;
    if (stepping_ == 0)
        compact();
    return finishedAtOnce ? 0 : id;
}

void RoutineScheduler::resume(Entry& e, double now, std::uint64_t frame) {
    e.running = true;
    auto& root = e.handle.promise();
    root.wait = Routine::Wait::None;
    Routine::Handle::from_promise(*root.leaf).resume();
    e.running = false;
    if (e.handle.done() || e.finished) {
        finish(e);
        return;
    }
    e.waitFrame = frame;
    e.resumeAt = root.wait == Routine::Wait::Seconds ? now + root.seconds : now;
}

void RoutineScheduler::finish(Entry& e) {
    e.finished = true;
    anyFinished_ = true;
    if (e.running)
        return;  // destroyed once its current step returns
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    if (stepping_ == 0)
        compact();
}

void RoutineScheduler::step(double now, std::uint64_t frame) {
    ++stepping_;
    // Routines started during this step wait for a later frame, so a plain index loop
    // over the entries present now is enough.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.finished)
            continue;
        if (e.ownerAlive.expired()) {
            finish(e);
            continue;
        }
        if (frame <= e.waitFrame || now < e.resumeAt - kWaitTolerance)
            continue;
        resume(e, now, frame);
    }
    --stepping_;
    compact();
}

void RoutineScheduler::stop(RoutineId id) {
    ++stepping_;
    for (auto& e : entries_)
        if (e->id == id && !e->finished)
            finish(*e);
    --stepping_;
    if (stepping_ == 0)
        compact();
}

void RoutineScheduler::stopAll(const Component& owner) {
    ++stepping_;
    for (auto& e : entries_)
        if (e->owner == &owner && !e->finished)
            finish(*e);
    --stepping_;
    if (stepping_ == 0)
        compact();
}

void RoutineScheduler::clear() {
    for (auto& e : entries_)
        if (e->handle && !e->running) {
            e->handle.destroy();
            e->handle = {};
            e->finished = true;
            anyFinished_ = true;
        }
    compact();
}

void RoutineScheduler::compact() {
    if (!anyFinished_)
        return;
    anyFinished_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        if (!e->finished || e->running)
            return false;
        if (e->handle)
            e->handle.destroy();
        return true;
    });
}

std::size_t RoutineScheduler::active() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& e) { return !e->finished; }));
}

}  // namespace sf::host
