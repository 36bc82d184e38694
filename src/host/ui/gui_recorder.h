#pragma once
// The immediate-mode GUI of a headless host: the draws of the last GUI pass are kept
// as data, for tests and for a window renderer to draw.

#include <functional>
#include <utility>
#include <vector>

#include "platform/ui.h"

namespace sf::host {

struct GuiDraw {
    Rect rect;
    TextureRef texture;
    friend bool operator==(const GuiDraw&, const GuiDraw&) = default;
};

class GuiRecorder final : public Gui {
  public:
    explicit GuiRecorder(std::function<Vec2()> screenSize) : screenSize_(std::move(screenSize)) {}

    Vec2 screenSize() const override { return screenSize_(); }
    void drawTexture(Rect screenRect, const TextureRef& texture) override {
        draws_.push_back({screenRect, texture});
    }

    void beginPass() { draws_.clear(); }
    const std::vector<GuiDraw>& draws() const { return draws_; }

  private:
    std::function<Vec2()> screenSize_;
    std::vector<GuiDraw> draws_;
};

}  // namespace sf::host
