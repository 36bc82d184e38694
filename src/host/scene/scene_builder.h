#pragma once
// Builds the objects of one file (a scene, or one copy of a template) and resolves
// the references written in it. Paths in a file are relative to that file: to the
// scene's roots, or to the template's own root ("." is the root itself).

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace sf::host {

class SceneLibrary;

class SceneBuilder final : public LoadContext {
  public:
    SceneBuilder(const ComponentRegistry& registry, SceneLibrary& library, Scene& scene,
                 std::string file, GameObject* fileRoot);

    // Builds one object record under `parent`; nullptr and `error` on failure.
    GameObject* buildObject(const DataValue& data, GameObject* parent, std::string& error);
    // Paths of a template copy are taken below its root once the root exists.
    void setFileRoot(GameObject* root) { fileRoot_ = root; }
    // Runs every deferred reference; the first failure is returned.
    std::string resolveAll();

    // While the scene's hooks are held, nothing is created or started.
    static void hold(Scene& scene) { ++scene.lifeCycleHeld_; }
    static void release(Scene& scene) { --scene.lifeCycleHeld_; }

    // LoadContext
    void resolveLater(std::function<std::string()> resolve) override;
    GameObject* findObject(const std::string& path) override;
    std::string findTemplate(const std::string& name, TemplateRef& out) override;
    std::string componentTypeName(const std::type_info& type) override;
    const std::vector<std::string>& layerNames() override;
    std::string findAsset(AssetKind kind, const std::string& name) override;
    std::string bindAction(GameObject& target, const std::string& operation,
                           const std::string& component, const DataValue* arg,
                           EventList::Action& out) override;

  private:
    std::string where(const std::string& objectPath, const std::string& field) const;
    std::string localPath(const GameObject& o) const;
    bool applyObjectKey(GameObject& o, const std::string& key, const DataValue& value,
                        std::string& error);
    bool buildComponent(GameObject& o, const DataValue& data, std::size_t index,
                        std::string& error);
    GameObject* buildInstance(const DataValue& data, const std::string& templateName,
                              GameObject* parent, std::string& error);

    const ComponentRegistry& registry_;
    SceneLibrary& library_;
    Scene& scene_;
    std::string file_;
    GameObject* fileRoot_;
    std::string location_;
    std::vector<std::pair<std::string, std::function<std::string()>>> pending_;
};

}  // namespace sf::host
