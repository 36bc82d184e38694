#pragma once
// The loaded scene: its root objects in scene order, and the searches over them.
// "Scene order" is depth first: a root, its children in sibling order, the next root.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/game_object.h"

namespace sf {

class Engine;
struct TemplateRef;
namespace host {
class SceneBuilder;
}

class Scene {
  public:
    Scene(Engine& engine, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    const std::string& name() const { return name_; }

    // A new empty object at the end of the roots (or of `parent`'s children). Its
    // components are created as they are attached, when it is active.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A copy of a template under `parent`: created at once, started before its next
    // frame. Returns nullptr (with a console line) when the template is empty.
    GameObject* instantiate(const TemplateRef& source, GameObject* parent = nullptr);
    // The same, with the copy's root put at a world position and rotation before any
    // of its hooks: its creation already sees its final place.
    GameObject* instantiate(const TemplateRef& source, GameObject* parent, Vec3 position,
                            Quat rotation);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* findPath(std::string_view path) const;

    // Visits every object in scene order, inactive ones included.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;

    // Searches see active objects only, in scene order. What a search found is kept
    // until the tree changes, so that services and behaviours that search every frame
    // walk the scene only after an object was shown, hidden, added, moved or destroyed.
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        const std::vector<void*>& found = searchOfType<T>();
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* t : found)
            out.push_back(static_cast<T*>(t));
        return out;
    }
    template <class T>
    T* findObjectOfType() const {
        const std::vector<void*>& found = searchOfType<T>();
        return found.empty() ? nullptr : static_cast<T*>(found.front());
    }
    GameObject* findWithTag(std::string_view tag) const;

    // Changes with every change of the tree that the searches see.
    std::uint64_t structureVersion() const { return structureVersion_; }
    // Changes when what is shown may have changed other than through the tree or a
    // transform: a component enabled or disabled, or a look set by code or by an
    // animation. The UI lays itself out again only after one of these changed.
    std::uint64_t looksVersion() const { return looksVersion_; }
    void looksChanged() { ++looksVersion_; }
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;

  private:
    friend class GameObject;
    friend class LifeCycle;
    friend class host::SceneBuilder;

    struct TypeSearch {
        std::uint64_t version = ~std::uint64_t{0};
        std::vector<void*> found;
    };

    template <class T>
    const std::vector<void*>& searchOfType() const {
        TypeSearch& search = typeSearches_[std::type_index(typeid(T))];
        if (search.version != structureVersion_) {
            std::vector<T*> out;
            for (auto& r : roots_)
                r->collectInChildren<T>(out, false);
            search.found.assign(out.begin(), out.end());
            search.version = structureVersion_;
        }
        return search.found;
    }
    // Every change to what the searches and the frame's walks see goes through here.
    void structureChanged() { ++structureVersion_; }

    // The list that holds `o`: its parent's children, or the roots.
    std::vector<std::unique_ptr<GameObject>>& siblingList(GameObject& o);

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // While a file is being built no hook runs: objects are created once everything in
    // the file exists and its references are resolved.
    int lifeCycleHeld_ = 0;
    std::uint64_t structureVersion_ = 0;
    std::uint64_t looksVersion_ = 0;
    mutable std::unordered_map<std::type_index, TypeSearch> typeSearches_;
    // The active components in scene order, for the frame's walks (see LifeCycle).
    mutable std::shared_ptr<const std::vector<Handle<Component>>> activeComponents_;
    mutable std::uint64_t activeComponentsVersion_ = ~std::uint64_t{0};
};

}  // namespace sf
