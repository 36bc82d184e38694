/*
 * Loads materials by name, keeps them for reuse and turns their changes into events.
 * sharedMaterial answers from its map or reads the file, and gives each material it loads a
 * listener from recorder(). Components reach it through the free sf::sharedMaterial, which goes by
 * way of the engine, so installRender has to run before they ask. Drawing is handed on to the back
 * end.
 */
#include "host/render/render_service.h"

#include <algorithm>

#include "host/core/host_engine.h"
#include "host/data/game_data.h"
#include "host/data/json_data.h"
#include "host/data/plain_name.h"
#include "host/render/material_file.h"

namespace sf::host {

namespace {

std::string colourText(Color c) {
    return formatNumber(c.r) + "," + formatNumber(c.g) + "," + formatNumber(c.b) + "," +
           formatNumber(c.a);
}

}  // namespace

RenderService::RenderService(const GameData& data, EventLog& events, Console& console,
                             RenderBackend& backend)
    : data_(data), events_(events), console_(console), backend_(backend) {}

RenderService::~RenderService() = default;

Material::Listener RenderService::recorder() const {
    // The listener captures the log and not the service, so it depends only on the log outliving
    // the material.
    EventLog* events = &events_;
    return [events](const Material& m, const MaterialChange& change) {
        if (change.kind == MaterialChange::Kind::Keyword)
            events->emit("material_keyword", {{"object", m.owner()},
                                              {"material", m.name()},
                                              {"keyword", change.property},
                                              {"enabled", change.enabled}});
        else
            events->emit("material_colour", {{"object", m.owner()},
                                             {"material", m.name()},
                                             {"property", change.property},
                                             {"value", colourText(change.colour)}});
    };
}

std::shared_ptr<Material> RenderService::sharedMaterial(const MaterialRef& ref) {
    if (!ref)
        return nullptr;
    const std::string& name = ref.name;
    // A hit may be null: that name was tried before and failed.
    if (auto it = materials_.find(name); it != materials_.end())
        return it->second;
    std::shared_ptr<Material> material;
    // The name becomes part of a file path, so it is checked before the path is built.
    if (!plainName(name)) {
        console_.log("Material \"" + name + "\" refused: a material name is a plain name");
    } else {
        const auto file = data_.dir() / "materials" / (name + ".json");
        std::string error;
        auto data = readJsonFile(file, error);
        if (!data)
            console_.log(error.empty() ? file.string() + ": cannot be read" : error);
        else if (auto err = readMaterial(*data, name, material); !err.empty()) {
            // Whatever readMaterial left in `material` is dropped, so that a half-read one is
            // neither returned nor remembered.
            console_.log(file.string() + ": " + err);
            material = nullptr;
        } else {
            material->setListener(recorder());
        }
    }
    // A missing material is remembered too, so that its console line comes once.
    materials_.emplace(name, material);
    return material;
}

void RenderService::render(Scene& scene) {
    backend_.drawScene(scene);
}

void installRender(HostEngine& engine, RenderService& render) {
    engine.setRender(render);
    engine.registry().add<Camera>("Camera");
    engine.registry().add<Light>("Light");
    engine.registry().add<MeshRenderer>("MeshRenderer");
}

}  // namespace sf::host

namespace sf {

std::shared_ptr<Material> sharedMaterial(Engine& engine, const MaterialRef& ref) {
    return engine.render().sharedMaterial(ref);
}

}  // namespace sf
