#pragma once
// The scene files the game ships with (data/scenes/NAME.json) and the templates beside
// them (data/scenes/templates/NAME.json), and building scene objects from them.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/scene_source.h"
#include "platform/data_value.h"
#include "platform/fields.h"
#include "platform/registry.h"
#include "platform/scene.h"

namespace sf {
struct TemplateData {
    std::string name;
    std::string file;
    DataValue root;
};
}  // namespace sf

namespace sf::host {

class GameData;

class SceneLibrary final : public SceneSource {
  public:
    // Scenes are built for `engine`, their components made from `registry`, their files
    // and assets found in `data`.
    SceneLibrary(Engine& engine, const ComponentRegistry& registry, const GameData& data);

    // A scene name is a plain file stem: letters, digits, '_', '-' and spaces.
    static bool validName(std::string_view name);
    bool exists(std::string_view name) const override;
    std::string refusal(std::string_view name) const override;
    std::vector<std::string> sceneNames() const;

    std::unique_ptr<Scene> load(std::string_view name, std::string& error) override;
    std::unique_ptr<Scene> loadFile(const std::filesystem::path& file, std::string name,
                                    std::string& error);
    // Builds from already-read data (tests use this with inline scenes).
    std::unique_ptr<Scene> build(const DataValue& data, const std::string& file, std::string name,
                                 std::string& error);

    std::string findTemplate(const std::string& name, TemplateRef& out);
    GameObject* instantiate(Scene& scene, const TemplateRef& source, GameObject* parent,
                            const std::function<void(GameObject&)>& place) override;

    const GameData& data() const { return data_; }

  private:
    std::filesystem::path scenePath(std::string_view name) const;
    // The file, once links are followed, lies inside the data folder.
    bool insideDataFolder(const std::filesystem::path& file) const;
    bool usableFile(const std::filesystem::path& file) const;

    Engine& engine_;
    const ComponentRegistry& registry_;
    const GameData& data_;
    std::map<std::string, std::shared_ptr<const TemplateData>, std::less<>> templates_;
};

}  // namespace sf::host
