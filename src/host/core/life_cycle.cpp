/*
 * Runs the component hooks and keeps their order with three marks on each component: created,
 * enable-notified and started. Objects becoming active pass through create and enable; the frame
 * stages then start components and call update and GUI hooks on the started ones. Teardown
 * disables first, then destroys, then stops routines, and frees memory last. Any hook may destroy
 * or hide other objects, so walks go over handles and test each one again before using it.
 */
#include "host/core/life_cycle.h"

#include <algorithm>

#include "host/core/host_engine.h"
#include "platform/scene.h"

namespace sf {

namespace {
// Lists an object's components before those of its children. In the active-only walk, an object
// that is switched off or waiting for destruction hides its whole subtree. Only the object's own
// switch is read, so a start below an inactive parent is not noticed here.
void collectSubtree(GameObject& o, bool includeInactive, std::vector<Handle<Component>>& out) {
    if (!includeInactive && (!o.activeSelf() || o.destroyPending()))
        return;
    for (auto& c : o.components())
        out.emplace_back(c.get());
    for (auto& ch : o.children())
        collectSubtree(*ch, includeInactive, out);
}
}  // namespace

void LifeCycle::collectFrom(const GameObject& object, bool includeInactive,
                            std::vector<Handle<Component>>& out) {
    collectSubtree(const_cast<GameObject&>(object), includeInactive, out);
}

std::vector<Handle<Component>> LifeCycle::collect(const Scene& scene, bool includeInactive) {
    std::vector<Handle<Component>> out;
    for (auto& r : scene.roots_)
        collectFrom(*r, includeInactive, out);
    return out;
}

std::shared_ptr<const std::vector<Handle<Component>>> LifeCycle::activeComponents(
    const Scene& scene) {
    // A rebuild replaces the pointer and leaves the old vector untouched, so a stage still walking
    // it keeps a valid list.
    if (!scene.activeComponents_ || scene.activeComponentsVersion_ != scene.structureVersion_) {
        scene.activeComponents_ =
            std::make_shared<const std::vector<Handle<Component>>>(collect(scene, false));
        scene.activeComponentsVersion_ = scene.structureVersion_;
    }
    return scene.activeComponents_;
}

void LifeCycle::notifyEnable(Component& c) {
    if (c.enableNotified_)
        return;
    // Set before the hook, so that an onEnable which disables its own component still gets the
    // matching onDisable.
    c.enableNotified_ = true;
    c.onEnable();
}

void LifeCycle::notifyDisable(Component& c) {
    if (!c.enableNotified_)
        return;
    c.enableNotified_ = false;
    c.onDisable();
}

void LifeCycle::activated(GameObject& object) {
    // While the scene holds its life cycle, nothing is created or enabled here.
    if (object.scene().lifeCycleHeld_ > 0)
        return;
    std::vector<Handle<Component>> list;
    collectFrom(object, false, list);
    // Each component is created and then enabled before the next one is touched; a
    // hook that hides or destroys objects affects the components after it.
    for (auto& h : list) {
        Component* c = h.get();
        if (!c || !c->gameObject().activeInHierarchy())
            continue;
        // Creation happens once; showing a hidden object again only enables its components.
        if (!c->created_) {
            c->created_ = true;
            c->onCreate();
        }
        // Asked again because onCreate may have disabled the component or hidden its object.
        if (c->enabled_ && c->gameObject().activeInHierarchy())
            notifyEnable(*c);
    }
}

void LifeCycle::deactivated(GameObject& object) {
    std::vector<Handle<Component>> list;
    // Inactive objects are included because the enable mark decides who is told; an active-only
    // walk would return nothing for an object already switched off or marked for destruction.
    collectFrom(object, true, list);
    for (auto& h : list)
        if (Component* c = h.get())
            notifyDisable(*c);
}

void LifeCycle::componentAttached(Component& c) {
    GameObject& o = c.gameObject();
    if (o.scene().lifeCycleHeld_ > 0 || !o.activeInHierarchy())
        return;
    Handle<Component> h(&c);
    c.created_ = true;
    c.onCreate();
    // The handle is tested first, since onCreate may have destroyed the component.
    if (h && c.enabled_ && o.activeInHierarchy())
        notifyEnable(c);
}

void LifeCycle::componentEnabledChanged(Component& c) {
    // A component not yet created needs no call: its enabled switch is read when it is created.
    if (!c.created_ || !c.gameObject().activeInHierarchy())
        return;
    if (c.enabled_)
        notifyEnable(c);
    else
        notifyDisable(c);
}

void LifeCycle::startPending(Scene& scene) {
    const auto list = activeComponents(scene);
    for (auto& h : *list) {
        Component* c = h.get();
        if (!c || c->started_ || !c->created_ || !c->isActiveAndEnabled())
            continue;
        // Update and GUI skip components without this mark, so one created after this stage gets
        // neither until the next start pass.
        c->started_ = true;
        c->onStart();
    }
}

void LifeCycle::update(Scene& scene) {
    const auto list = activeComponents(scene);
    for (auto& h : *list) {
        Component* c = h.get();
        if (c && c->started_ && c->isActiveAndEnabled())
            c->onUpdate();
    }
}

void LifeCycle::gui(Scene& scene, Gui& gui) {
    const auto list = activeComponents(scene);
    for (auto& h : *list) {
        Component* c = h.get();
        if (c && c->started_ && c->isActiveAndEnabled())
            c->onGui(gui);
    }
}

void LifeCycle::applicationQuit(Scene& scene) {
    // Disabled components and those not yet started are told too; being created on an active
    // object is enough.
    for (auto& h : collect(scene, false))
        if (Component* c = h.get(); c && c->created_)
            c->onApplicationQuit();
}

void LifeCycle::destroyNow(GameObject& object) {
    Handle<GameObject> alive(&object);
    auto& host = host::hostOf(object.engine());
    deactivated(object);
    std::vector<Handle<Component>> list;
    collectFrom(object, true, list);
    // A component that was never created gets no onDestroy.
    for (auto& h : list)
        if (Component* c = h.get(); c && c->created_)
            c->onDestroy();
    // A pass of its own after the destroy hooks, so routines started by those hooks are stopped as
    // well.
    for (auto& h : list)
        if (Component* c = h.get())
            host.routines().stopAll(*c);
    // A hook may already have destroyed this object, which leaves nothing to report or erase.
    if (!alive)
        return;
    host.events().emit("object_destroyed", {{"object", object.path()}});
    // The erase frees the object, so its scene is taken first.
    Scene& scene = object.scene();
    auto& siblings = scene.siblingList(object);
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    if (it != siblings.end())
        siblings.erase(it);
    scene.structureChanged();
}

void LifeCycle::destroyScene(Scene& scene) {
    auto& host = host::hostOf(scene.engine());
    auto all = collect(scene, true);
    // Each pass covers the whole scene before the next begins, so every onDisable comes before the
    // first onDestroy, and objects are freed only after both.
    for (auto& h : all)
        if (Component* c = h.get())
            notifyDisable(*c);
    for (auto& h : all)
        if (Component* c = h.get(); c && c->created_)
            c->onDestroy();
    for (auto& h : all)
        if (Component* c = h.get())
            host.routines().stopAll(*c);
    scene.roots_.clear();
    scene.structureChanged();
}

}  // namespace sf
