#include "host/render/render_backend.h"
#include "host/render/scene_view.h"
#include "platform/game_object.h"

namespace sf::host {

namespace {
// Hands each filter's output on as the next one's input; there are no images, only
// the record of which material each copy went through.
class RecordingPass final : public FilterPass {
  public:
    RecordingPass(std::string camera, std::vector<RecordingRenderBackend::Blit>& out)
        : camera_(std::move(camera)), out_(out) {}
    void blit(const Material* material) override {
        out_.push_back({camera_, material ? material->name() : std::string()});
    }

  private:
    std::string camera_;
    std::vector<RecordingRenderBackend::Blit>& out_;
};
}  // namespace

void RecordingRenderBackend::drawScene(const Scene& scene) {
    blits_.clear();
    for (Camera* camera : camerasInDepthOrder(scene)) {
        RecordingPass pass(camera->gameObject().path(), blits_);
        camera->runFilters(pass);
    }
}

}  // namespace sf::host
