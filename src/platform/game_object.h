#pragma once
// A scene object: name, tag, layer, active flag, a transform, an ordered list of
// children (which it owns) and components (which it owns).

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/transform.h"

namespace sf {

class Scene;
namespace host {
class SceneBuilder;
}

class GameObject : public Tracked {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // Render and physics layer, 0..31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    // Show and hide set the object's own flag; it is active in the scene only when it
    // and every parent are shown.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    void show() { setActive(true); }
    void hide() { setActive(false); }

    // Destroyed at the end of the frame, with its children and components. From the
    // call on it gets no more frame calls and is skipped by every search.
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    GameObject* parent() const { return parent_; }
    // Moves this object under `newParent` (nullptr: a root of the scene), at the end of
    // its children. The world position is kept when `keepWorld` is set.
    void setParent(GameObject* newParent, bool keepWorld = true);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const;
    GameObject* findChild(std::string_view name) const;
    // Child path such as "Panel/Health" below this object.
    GameObject* findPath(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // Path from the scene root, "Level/Doors/Door1".
    std::string path() const;

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    void attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    // This object first, then its children depth first; inactive objects are skipped
    // unless asked for.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (auto* t = getComponent<T>())
            return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>())
                return t;
        return nullptr;
    }

  private:
    friend class Scene;
    friend class LifeCycle;
    friend class host::SceneBuilder;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && (!activeSelf_ || destroyPending_))
            return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        for (auto& ch : children_)
            ch->collectInChildren<T>(out, includeInactive);
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Acting through a handle whose object is gone does nothing.
inline void show(const Handle<GameObject>& h) {
    if (auto* o = h.get())
        o->show();
}
inline void hide(const Handle<GameObject>& h) {
    if (auto* o = h.get())
        o->hide();
}
inline void setActive(const Handle<GameObject>& h, bool active) {
    if (auto* o = h.get())
        o->setActive(active);
}
inline void destroy(const Handle<GameObject>& h) {
    if (auto* o = h.get())
        o->destroy();
}

}  // namespace sf
