#pragma once
// The host's renderer: the engine's shared materials (data/materials/NAME.json, read
// on first use and kept for the engine's life), the record of material changes
// ("material_keyword" and "material_colour" events), and the frame pass. Headless,
// the pass draws nothing but still hands each camera's frame to its full-screen
// filters, so that what they do shows up in tests and runs.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/core/host_service.h"
#include "platform/render.h"

namespace sf::host {

class RenderService final : public HostService, public Rendering {
  public:
    explicit RenderService(HostEngine& engine);
    ~RenderService() override;
    RenderService(const RenderService&) = delete;
    RenderService& operator=(const RenderService&) = delete;

    std::shared_ptr<Material> sharedMaterial(const MaterialRef& ref) override;
    // Records keyword and colour changes of a material in the event log.
    Material::Listener recorder() const;

    void render(HostEngine& engine) override;

    struct Blit {
        std::string camera;
        // "" for a plain copy.
        std::string material;
    };
    // The filter passes of the last frame, camera by camera.
    const std::vector<Blit>& lastFrameBlits() const { return blits_; }

  private:
    HostEngine& engine_;
    std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
    std::vector<Blit> blits_;
};

// Registers Camera, Light and MeshRenderer.
void registerRenderTypes(HostEngine& engine);

}  // namespace sf::host
