#pragma once
// Handles to scene objects and components. A handle knows when its target is gone:
// get() then returns nullptr, and every "if (auto* x = handle.get())" quietly skips
// the work. Nothing in the game keeps a raw pointer across frames.

#include <memory>

namespace sf {

// Shared by a target and every handle to it; the target drops its owning copy when it
// is really destroyed (at the end of the frame that asked for it).
struct LifeToken {};

class Tracked {
  public:
    Tracked() : token_(std::make_shared<LifeToken>()) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() = default;

    std::weak_ptr<LifeToken> lifeToken() const { return token_; }

  private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        if (target)
            alive_ = target->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : Handle(static_cast<T*>(other.get())) {}

    T* get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

  private:
    T* target_ = nullptr;
    std::weak_ptr<LifeToken> alive_;
};

}  // namespace sf
