#pragma once
// The loaded scene: its root objects in scene order, and the searches over them.
// "Scene order" is depth first: a root, its children in sibling order, the next root.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* findPath(std::string_view path) const;

    // Visits every object in scene order, inactive ones included.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;

    // Searches see active objects only, in scene order.
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (auto& r : roots_)
            r->collectInChildren<T>(out, false);
        return out;
    }
    template <class T>
    T* findObjectOfType() const {
        for (auto& r : roots_)
            if (auto* t = r->getComponentInChildren<T>())
                return t;
        return nullptr;
    }
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    GameObject* find(std::string_view name) const;

  private:
    friend class GameObject;
    friend class LifeCycle;
    friend class host::SceneBuilder;

    // The list that holds `o`: its parent's children, or the roots.
    std::vector<std::unique_ptr<GameObject>>& siblingList(GameObject& o);

    Engine* engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // While a file is being built no hook runs: objects are created once everything in
    // the file exists and its references are resolved.
    int lifeCycleHeld_ = 0;
};

}  // namespace sf
