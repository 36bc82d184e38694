/*
 * Turns the scene and template files of the data folder into game objects. A scene's name is
 * checked, its file read as JSON, and a SceneBuilder then works in two passes: the objects first,
 * the references between them second, so an object can refer to one written later in the file. The
 * scene's hooks stay held meanwhile. A template goes through the same passes once in a scratch
 * scene and is then kept in templates_; instantiate builds copies from that kept data. Loading
 * hands its errors back as text, while instantiate logs them.
 */
#include "host/scene/scene_library.h"

#include <algorithm>

#include "host/core/life_cycle.h"
#include "host/data/game_data.h"
#include "host/data/json_data.h"
#include "host/data/plain_name.h"
#include "host/scene/scene_builder.h"
#include "platform/engine.h"
#include "platform/quote_text.h"

namespace sf::host {

namespace {
// Paths name objects in scripts, events and fields: of two siblings with one name the
// second could never be reached.
std::string sameNamedSiblings(const std::string& file,
                              const std::vector<std::unique_ptr<GameObject>>& siblings) {
    // Compares each object with its earlier siblings, then searches its children the same way; the
    // first clash met ends the walk. With siblings A, B, A the third meets the first, and the
    // third's path goes into the error.
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            if (siblings[j]->name() == siblings[i]->name())
                return file + ": " + siblings[i]->path() +
                       ": name: a sibling already has this name, and paths must be unique";
        if (auto e = sameNamedSiblings(file, siblings[i]->children()); !e.empty())
            return e;
    }
    return {};
}
}  // namespace

SceneLibrary::SceneLibrary(Engine& engine, const ComponentRegistry& registry, const GameData& data)
    : engine_(engine), registry_(registry), data_(data) {}

bool SceneLibrary::validName(std::string_view name) {
    return plainName(name);
}

std::filesystem::path SceneLibrary::scenePath(std::string_view name) const {
    return data_.dir() / "scenes" / (std::string(name) + ".json");
}

bool SceneLibrary::insideDataFolder(const std::filesystem::path& file) const {
    // A link in the scenes folder must not make the game read (and quote) any file on the
    // machine.
    std::error_code ec;
    // Both paths are resolved before they are compared, so a data folder that is itself reached
    // through a link still matches its own files. A path that cannot be resolved counts as
    // outside.
    const auto folder = std::filesystem::canonical(data_.dir(), ec);
    if (ec)
        return false;
    const auto resolved = std::filesystem::canonical(file, ec);
    if (ec)
        return false;
    const auto relative = resolved.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

bool SceneLibrary::usableFile(const std::filesystem::path& file) const {
    return std::filesystem::is_regular_file(file) && insideDataFolder(file);
}

bool SceneLibrary::exists(std::string_view name) const {
    // The name is tested first, so only a plain name is made into a path and looked up on the
    // disk.
    return validName(name) && usableFile(scenePath(name));
}

// Meant for a name that exists() has just turned down: it works out which of the tests failed by
// going through them in the same order.
std::string SceneLibrary::refusal(std::string_view name) const {
    if (!validName(name))
        return "Scene " + quoteText(name) +
               " refused: a scene name is a plain name, without paths or special characters";
    // The name is plain and the file is there, so of the tests in exists() only the one for the
    // data folder can have failed.
    if (std::filesystem::is_regular_file(scenePath(name)))
        return "Scene " + quoteText(name) + " refused: " + scenePath(name).string() +
               " leads outside the data folder";
    std::string known;
    for (auto& n : sceneNames())
        known += (known.empty() ? "" : ", ") + n;
    return "Scene " + quoteText(name) + " does not exist (known scenes: " + known + ")";
}

std::vector<std::string> SceneLibrary::sceneNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With `ec` given, a scenes folder that cannot be opened yields an empty list instead of an
    // exception.
    for (auto& e : std::filesystem::directory_iterator(data_.dir() / "scenes", ec)) {
        if (e.path().extension() == ".json" && validName(e.path().stem().string()) &&
            usableFile(e.path()))
            names.push_back(e.path().stem().string());
    }
    // A directory is walked in no fixed order; sorting keeps the list, and the error text made
    // from it, the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

std::unique_ptr<Scene> SceneLibrary::load(std::string_view name, std::string& error) {
    if (!exists(name)) {
        error = refusal(name);
        return nullptr;
    }
    return loadFile(scenePath(name), std::string(name), error);
}

// Takes the path as given: the tests on name and folder belong to load. `name` only becomes the
// scene's name and need not match the file.
std::unique_ptr<Scene> SceneLibrary::loadFile(const std::filesystem::path& file, std::string name,
                                              std::string& error) {
    auto data = readJsonFile(file, error);
    if (!data)
        return nullptr;
    return build(*data, file.string(), std::move(name), error);
}

std::unique_ptr<Scene> SceneLibrary::build(const DataValue& data, const std::string& file,
                                           std::string name, std::string& error) {
    if (!data.isRecord()) {
        error = file + ": " + expected("a record with \"objects\"", data);
        return nullptr;
    }
    // Unknown keys are looked for before the missing list, so a misspelt {"object": []} is
    // reported by the key that was written, not as a missing "objects".
    for (auto& [key, value] : data.asRecord()) {
        if (key != "objects") {
            error = file + ": " + key + ": unknown key (expected \"objects\")";
            return nullptr;
        }
    }
    const DataValue* objects = data.find("objects");
    if (!objects || !objects->isList()) {
        error = file + ": objects: " + (objects ? expected("a list", *objects) : "missing");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(engine_, std::move(name));
    // Held before the first object is built, so that no hook runs while references are still
    // unresolved. A failed build returns without the release, and the scene is destroyed still
    // held.
    SceneBuilder::hold(*scene);
    SceneBuilder builder(registry_, *this, *scene, file, nullptr);
    for (auto& o : objects->asList())
        if (!builder.buildObject(o, nullptr, error))
            return nullptr;
    // Has to wait until the loop has built all the objects, as a reference may name one from
    // further down the list.
    if (error = builder.resolveAll(); !error.empty())
        return nullptr;
    if (error = sameNamedSiblings(file, scene->roots()); !error.empty())
        return nullptr;
    SceneBuilder::release(*scene);
    return scene;
}

std::string SceneLibrary::findTemplate(const std::string& name, TemplateRef& out) {
    // An entry has three states: absent means not read yet, null means its scratch build is still
    // running, and data means it passed. A null found here was therefore asked for from within the
    // template's own build. If A holds B and B holds A, building A asks for B, whose build asks
    // for A and gets this error.
    if (auto it = templates_.find(name); it != templates_.end()) {
        if (!it->second)
            return "template \"" + name + "\" contains a copy of itself";
        out = {name, it->second};
        return {};
    }
    if (!validName(name))
        return "template name " + quoteText(name) + " refused: not a plain name";
    const auto file = data_.dir() / "scenes" / "templates" / (name + ".json");
    if (!std::filesystem::is_regular_file(file))
        return "no template \"" + name + "\" (" + file.string() + ")";
    if (!insideDataFolder(file))
        return "template \"" + name + "\" refused: " + file.string() +
               " leads outside the data folder";
    std::string error;
    auto data = readJsonFile(file, error);
    if (!data)
        return error;
    const DataValue* root = data->find("object");
    // The size test refuses further keys beside "object", so a stray or misspelt one is not
    // silently dropped.
    if (!data->isRecord() || !root || data->asRecord().size() != 1)
        return file.string() + ": a template file holds one record: {\"object\": {...}}";

    auto entry = std::make_shared<TemplateData>(TemplateData{name, file.string(), *root});
    // Build it once into a scratch scene so that a broken template fails the scene
    // that names it, not the moment it is copied.
    templates_[name] = nullptr;
    Scene scratch(engine_, "");
    // Never released: the scratch scene serves only to find errors and is destroyed on return
    // without its objects having been started.
    SceneBuilder::hold(scratch);
    SceneBuilder builder(registry_, *this, scratch, entry->file, nullptr);
    GameObject* built = builder.buildObject(entry->root, nullptr, error);
    if (built) {
        // Must come between the build and resolveAll: the references look up paths below this
        // root, which did not exist earlier.
        builder.setFileRoot(built);
        error = builder.resolveAll();
    }
    if (built && error.empty())
        error = sameNamedSiblings(entry->file, scratch.roots());
    if (!built || !error.empty()) {
        // Removes the null mark as well. Left in place, it would make the next request report a
        // copy of itself instead of the real error.
        templates_.erase(name);
        return error;
    }
    templates_[name] = entry;
    out = {name, entry};
    return {};
}

GameObject* SceneLibrary::instantiate(Scene& scene, const TemplateRef& source, GameObject* parent,
                                      const std::function<void(GameObject&)>& place) {
    if (!source.data) {
        engine_.log("Cannot copy an empty template");
        return nullptr;
    }
    // A new object goes to the end of its siblings, so this count is also the index it will get.
    // With 3 children before, a half-built copy is found at index 3.
    const std::size_t siblingsBefore = parent ? parent->childCount() : scene.roots().size();
    // The hold is a counter, so the release below does not end a hold that was already in force.
    SceneBuilder::hold(scene);
    SceneBuilder builder(registry_, *this, scene, source.data->file, nullptr);
    std::string error;
    GameObject* root = builder.buildObject(source.data->root, parent, error);
    if (root) {
        builder.setFileRoot(root);
        error = builder.resolveAll();
    }
    SceneBuilder::release(scene);
    if (!root || !error.empty()) {
        engine_.log(error);
        // Take away whatever was half built.
        const std::size_t siblingsNow = parent ? parent->childCount() : scene.roots().size();
        // The build can fail before it has added an object; then the count is unchanged and there
        // is nothing to remove.
        if (siblingsNow > siblingsBefore) {
            GameObject* partial =
                parent ? parent->child(siblingsBefore) : scene.roots()[siblingsBefore].get();
            LifeCycle::destroyNow(*partial);
        }
        return nullptr;
    }
    // Runs after the references are resolved and before activation, so hooks started by the
    // activation find the copy already placed.
    if (place)
        place(*root);
    // Asked only after `place`, which may have changed the answer. An inactive copy is returned
    // without being activated.
    if (root->activeInHierarchy())
        LifeCycle::activated(*root);
    return root;
}

}  // namespace sf::host
