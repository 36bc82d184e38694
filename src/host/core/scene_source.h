#pragma once
// Where the engine's scenes and templates come from. The object model asks only by
// name; reading and building files is the scene library's business (host/scene), which
// the host set-up installs.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene.h"

namespace sf::host {

class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual bool exists(std::string_view name) const = 0;
    // The console message for a name that cannot be loaded.
    virtual std::string refusal(std::string_view name) const = 0;
    // Builds the named scene; nullptr with a message naming file, object and field.
    virtual std::unique_ptr<Scene> load(std::string_view name, std::string& error) = 0;
    // `place` sees the built copy before any of its hooks run.
    virtual GameObject* instantiate(Scene& scene, const TemplateRef& source, GameObject* parent,
                                    const std::function<void(GameObject&)>& place) = 0;
};

}  // namespace sf::host
