#pragma once
// The seam between what a frame shows and a device that shows it. The headless
// recorder draws nothing but still runs every camera's filters, so what they do shows
// up in tests and runs; the OpenGL back end draws the same frame in the window.

#include <string>
#include <vector>

#include "host/ui/gui_recorder.h"
#include "host/ui/ui_service.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace sf::host {

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Every active camera of the scene, by rising depth, each followed by its filters.
    virtual void drawScene(const Scene& scene) = 0;
    // The UI pictures and labels, then the GUI pass's draws, over the scene; then the
    // frame is shown.
    virtual void drawScreen(const std::vector<UiDrawItem>& ui, const std::vector<GuiDraw>& gui) = 0;
};

// Shows nothing and remembers which material each filter copy of the last frame went
// through.
class RecordingRenderBackend final : public RenderBackend {
  public:
    struct Blit {
        std::string camera;
        // "" for a plain copy.
        std::string material;
    };

    void drawScene(const Scene& scene) override;
    void drawScreen(const std::vector<UiDrawItem>&, const std::vector<GuiDraw>&) override {}

    const std::vector<Blit>& lastFrameBlits() const { return blits_; }

  private:
    std::vector<Blit> blits_;
};

}  // namespace sf::host
