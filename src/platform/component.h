#pragma once
// The base of everything attached to a scene object: the game's behaviours and the
// host's own parts (colliders, sources, cameras, UI elements). The host calls the
// hooks below at fixed moments of its frame; see docs/host.md for the order.

#include <string>
#include <string_view>

#include "platform/handle.h"
#include "platform/routine.h"

namespace sf {

class Engine;
class GameObject;
class Transform;
class Collider;
class Gui;
struct Contact;
struct PointerEvent;

class Component : public Tracked {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    // A disabled component keeps its state but gets no frame, trigger or GUI calls.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object that is active with all its parents, and not destroyed.
    bool isActiveAndEnabled() const;

    // Timed routines owned by this component: started at once (running to their first
    // wait inside this call), stepped by the host in scaled game time, and ended when
    // this component goes away.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // The type name this component was registered under ("" for unregistered ones).
    std::string_view typeName() const { return typeName_; }
    void setTypeName(std::string_view name) { typeName_ = name; }

    // Life-cycle hooks.
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Contact&) {}
    virtual void onGui(Gui&) {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}

  private:
    friend class GameObject;
    friend class LifeCycle;

    GameObject* owner_ = nullptr;
    std::string_view typeName_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableNotified_ = false;
};

}  // namespace sf
