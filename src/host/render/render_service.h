#pragma once
// The host's renderer: the engine's shared materials (data/materials/NAME.json, read
// on first use and kept for the engine's life), the record of material changes
// ("material_keyword" and "material_colour" events), and the frame pass, which the
// chosen back end draws (host/render/render_backend.h).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/core/console.h"
#include "host/core/event_log.h"
#include "host/core/host_service.h"
#include "host/data/game_data.h"
#include "host/render/render_backend.h"
#include "platform/render.h"

namespace sf::host {

class HostEngine;

class RenderService final : public HostService, public Rendering {
  public:
    // Materials come from the data folder; their changes are recorded in `events` and
    // files that do not read are told on the console.
    RenderService(const GameData& data, EventLog& events, Console& console, RenderBackend& backend);
    ~RenderService() override;
    RenderService(const RenderService&) = delete;
    RenderService& operator=(const RenderService&) = delete;

    std::shared_ptr<Material> sharedMaterial(const MaterialRef& ref) override;
    // Records keyword and colour changes of a material in the event log.
    Material::Listener recorder() const;

    void render(Scene& scene) override;

    RenderBackend& backend() { return backend_; }

  private:
    const GameData& data_;
    EventLog& events_;
    Console& console_;
    RenderBackend& backend_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
};

// The screen over the scene: the UI laid out and the GUI pass drawn in the frame, then
// the frame shown. It runs after the UI's own frame hook.
class ScreenPass final : public HostService {
  public:
    ScreenPass(RenderBackend& backend, UiService& ui) : backend_(backend), ui_(ui) {}
    void render(Scene&) override { backend_.drawScreen(ui_.drawList(), ui_.guiDraws()); }

  private:
    RenderBackend& backend_;
    UiService& ui_;
};

// Puts the renderer behind engine().render() and registers Camera, Light and
// MeshRenderer.
void installRender(HostEngine& engine, RenderService& render);

}  // namespace sf::host
