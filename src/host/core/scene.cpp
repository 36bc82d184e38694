/*
 * Builds the object tree of a scene and searches it. New objects go into the list of their parent
 * or of the scene, while copies of templates come from the host's scene source. Searches walk
 * roots in order and parents before children; those by tag or plain name skip inactive subtrees.
 */
#include "platform/scene.h"

#include "host/core/host_engine.h"

namespace sf {

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& o = *object;
    // The parent is set before the sibling list is asked for, because that list is looked up from
    // the object itself.
    o.parent_ = parent;
    siblingList(o).push_back(std::move(object));
    structureChanged();
    return o;
}

GameObject* Scene::instantiate(const TemplateRef& source, GameObject* parent) {
    auto& host = host::hostOf(*engine_);
    return host.sceneSource().instantiate(*this, source, parent, {});
}

GameObject* Scene::instantiate(const TemplateRef& source, GameObject* parent, Vec3 position,
                               Quat rotation) {
    auto& host = host::hostOf(*engine_);
    // The pose is set through the callback rather than after the call, so that onCreate already
    // sees it.
    return host.sceneSource().instantiate(*this, source, parent, [&](GameObject& root) {
        root.transform().setPosition(position);
        root.transform().setRotation(rotation);
    });
}

GameObject* Scene::findPath(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // For "a/b/c" the root "a" is looked up here and "b/c" is passed on to it. Only the first root
    // of that name is tried, and a root is returned even when inactive.
    for (auto& r : roots_) {
        if (r->name() != first)
            continue;
        if (slash == std::string_view::npos)
            return r.get();
        return r->findPath(path.substr(slash + 1));
    }
    return nullptr;
}

namespace {
void visitTree(GameObject& o, const std::function<void(GameObject&)>& visit) {
    visit(o);
    for (auto& c : o.children())
        visitTree(*c, visit);
}

// A false answer from the predicate only keeps the walk out of that object's children; its
// siblings are still visited. Searches for a single object therefore also test whether they
// already have a result, or a later match would replace the first.
template <class Pred>
void visitActive(const GameObject& o, Pred&& pred) {
    if (!o.activeSelf() || o.destroyPending())
        return;
    if (!pred(const_cast<GameObject&>(o)))
        return;
    for (auto& c : o.children())
        visitActive(*c, pred);
}
}  // namespace

// Unlike the searches, this also visits inactive objects and those waiting for destruction.
void Scene::forEachObject(const std::function<void(GameObject&)>& visit) const {
    for (auto& r : roots_)
        visitTree(*r, visit);
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    for (auto& r : roots_) {
        visitActive(*r, [&](GameObject& o) {
            if (!found && o.compareTag(tag))
                found = &o;
            return !found;
        });
        if (found)
            break;
    }
    return found;
}

std::vector<GameObject*> Scene::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& r : roots_)
        visitActive(*r, [&](GameObject& o) {
            if (o.compareTag(tag))
                out.push_back(&o);
            return true;
        });
    return out;
}

GameObject* Scene::find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        // Path lookup ignores the active state, so it is checked on the result.
        GameObject* o = findPath(name);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    GameObject* found = nullptr;
    for (auto& r : roots_) {
        visitActive(*r, [&](GameObject& o) {
            if (!found && o.name() == name)
                found = &o;
            return !found;
        });
        if (found)
            break;
    }
    return found;
}

}  // namespace sf
