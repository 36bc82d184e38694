#pragma once
// Timed routines: C++20 coroutines that a component starts and the host steps between
// frames.
//
//   Routine Door::swing() {
//       animation->play("Open");
//       co_await wait(1.5f);        // scaled game time: stands still at time scale 0
//       co_await nextFrame();
//       co_await closeSlowly();     // another routine, finished before this one goes on
//   }
//
// A routine belongs to the component that started it and is destroyed with it (its
// locals are destroyed, the code after the wait never runs).

#include <coroutine>
#include <cstdint>

namespace sf {

using RoutineId = std::uint64_t;

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, Seconds, Frame };

    struct promise_type {
        Wait wait = Wait::None;
        float seconds = 0;
        // The outermost routine, which the host schedules, and the innermost one that
        // is really suspended; equal unless routines await routines.
        promise_type* root = this;
        promise_type* leaf = this;
        std::coroutine_handle<promise_type> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ToParent {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle h) noexcept {
                    auto& p = h.promise();
                    if (!p.parent)
                        return std::noop_coroutine();
                    p.root->leaf = &p.parent.promise();
                    return p.parent;
                }
                void await_resume() noexcept {}
            };
            return ToParent{};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Handing over to the scheduler.
    Handle release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it to completion before the awaiting one continues.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& root = *h.promise().root;
        root.leaf = &h.promise();
        root.wait = Routine::Wait::Seconds;
        root.seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& root = *h.promise().root;
        root.leaf = &h.promise();
        root.wait = Routine::Wait::Frame;
    }
    void await_resume() const noexcept {}
};

// Resumes on the first frame whose game time has reached now + seconds (never in the
// frame that started the wait, even for 0).
inline WaitSeconds wait(float seconds) {
    return {seconds};
}
inline WaitFrame nextFrame() {
    return {};
}

}  // namespace sf
