#pragma once
// The window's render back end: the scene camera by camera into an offscreen frame,
// each camera's filters as real shader passes over its rectangle, then the frame on
// the screen with the UI, the GUI pass and the debug views over it. OpenGL stays out
// of this header.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/ads/stand_in_advert.h"
#include "host/data/asset_catalogue.h"
#include "host/render/render_backend.h"
#include "host/window/window.h"

namespace sf::host {

// A line in world space, drawn over the scene by the debug views.
struct DebugLine {
    Vec3 from, to;
    Color color;
};

class OpenGlBackend final : public RenderBackend {
  public:
    // Pictures, meshes, filter shaders and fonts are opened only through `assets`;
    // text is set in the font named `font` (loadUiFont says what happens when it is
    // unusable). `seconds` is the real time that animated filters run on; `log` takes
    // console lines.
    OpenGlBackend(Window& window, const AssetCatalogue& assets, std::string_view font,
                  std::function<double()> seconds, std::function<void(std::string_view)> log);
    ~OpenGlBackend() override;

    void drawScene(const Scene& scene) override;
    void drawScreen(const std::vector<UiDrawItem>& ui, const std::vector<GuiDraw>& gui) override;

    // The next frame shown is also written to `file` as a PNG; the error (or "") comes
    // back through `done` once it is written.
    void captureNextFrame(std::filesystem::path file, std::function<void(std::string)> done);
    // Drawn over the scene as the main camera sees it, until replaced.
    void setDebugLines(std::vector<DebugLine> lines);
    // The size the UI is laid out for; it is stretched over the whole frame. The
    // frame's own size until set.
    void setUiScreen(Vec2 size);
    // Lines of text in the top left corner, over everything.
    void setOverlayText(std::string text);
    // Asked every frame; a showing stand-in advert covers the whole screen, UI too.
    void setAdvertSource(std::function<StandInAdvertView()> source);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sf::host
