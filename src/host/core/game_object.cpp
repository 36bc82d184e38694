/*
 * Keeps the tree of objects: a parent owns its children and the scene owns the roots. setActive()
 * and setParent() follow one pattern: note whether the object was active, change flags or links,
 * tell the scene, then call LifeCycle if the effective state flipped, so hooks meet the finished
 * tree. destroy() only marks and queues the object; the engine removes it at the end of the frame.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "host/core/host_engine.h"
#include "host/core/life_cycle.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace sf {

namespace {
bool holdsComponents(const GameObject& object) {
    if (!object.components().empty())
        return true;
    for (const auto& child : object.children())
        if (holdsComponents(*child))
            return true;
    return false;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

// One inactive or doomed object on the way up to the root is enough, so the children of a
// destroyed object count as inactive at once.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->destroyPending_)
            return false;
    return true;
}

void GameObject::setLayer(int layer) {
    if (layer_ == layer)
        return;
    layer_ = layer;
    for (auto& c : components_)
        if (auto* collider = dynamic_cast<Collider*>(c.get()))
            collider->layerChanged();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || destroyPending_)
        return;
    // Read before the flag changes; afterwards the old state could not be told.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    scene_->structureChanged();
    host::hostOf(engine()).events().emit(active ? "object_shown" : "object_hidden",
                                         {{"object", path()}});
    if (wasActive && !active)
        LifeCycle::deactivated(*this);
    // Under an inactive parent the flag changes but the object stays inactive, so no activation
    // runs.
    if (!wasActive && activeInHierarchy())
        LifeCycle::activated(*this);
}

void GameObject::destroy() {
    // Keeps an object from being queued twice.
    if (destroyPending_)
        return;
    destroyPending_ = true;
    scene_->structureChanged();
    host::hostOf(engine()).queueDestroy(*this);
}

std::vector<std::unique_ptr<GameObject>>& Scene::siblingList(GameObject& o) {
    return o.parent_ ? o.parent_->children_ : roots_;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_)
        return;
    // The walk starts at the new parent itself, so it also refuses an object as its own parent. A
    // loop would leave the subtree owning itself, cut off from the scene.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            engine().log("Cannot move \"" + path() + "\" under its own child \"" +
                         newParent->path() + "\"");
            return;
        }
    }
    const bool wasActive = activeInHierarchy();
    // World values depend on the parent, so they are read before the move and set again after it.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();

    // siblingList() goes by parent_, so the old list is fetched before parent_ changes and the new
    // one after.
    auto& from = scene_->siblingList(*this);
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // Taken out before the slot is erased; erasing a slot that still owned the object would delete
    // it in the middle of this call.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    transform_.moved();
    scene_->siblingList(*this).push_back(std::move(self));
    scene_->structureChanged();

    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive)
        LifeCycle::deactivated(*this);
    if (!wasActive && nowActive)
        LifeCycle::activated(*this);
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name)
            return c.get();
    return nullptr;
}

// "Arm/Hand" looks for the child "Arm", then for "Hand" in it. An empty path gives this object,
// and a missing step gives null.
GameObject* GameObject::findPath(std::string_view path) const {
    const GameObject* at = this;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

int GameObject::siblingIndex() const {
    const auto& list = scene_->siblingList(const_cast<GameObject&>(*this));
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = scene_->siblingList(*this);
    const int from = siblingIndex();
    // Clamped, so a large index means last. The index counts after removal: moving A to 2 in A B C
    // D gives B C A D.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to)
        return;
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    // The searches and the frame's walks list components only, so a subtree without any
    // (a patrol route's bare points, reordered as monsters pick them) moves unseen.
    if (holdsComponents(*this))
        scene_->structureChanged();
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_)
        p = o->name_ + "/" + p;
    return p;
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set and the component stored before LifeCycle hears of it, so its hooks can use
    // the object.
    c.owner_ = this;
    components_.push_back(std::move(component));
    scene_->structureChanged();
    LifeCycle::componentAttached(c);
}

}  // namespace sf
