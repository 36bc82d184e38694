#include "host/render/scene_view.h"

#include <algorithm>

namespace sf::host {

namespace {
template <class T>
std::vector<T*> enabledOfType(const Scene& scene) {
    std::vector<T*> out = scene.findObjectsOfType<T>();
    std::erase_if(out, [](T* c) { return !c->enabled(); });
    return out;
}
}  // namespace

SceneView collectSceneView(const Scene& scene) {
    SceneView view;
    view.cameras = enabledOfType<Camera>(scene);
    std::stable_sort(view.cameras.begin(), view.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    view.lights = enabledOfType<Light>(scene);
    view.renderers = enabledOfType<MeshRenderer>(scene);
    return view;
}

std::vector<MeshRenderer*> visibleTo(const Camera& camera, const SceneView& view) {
    std::vector<MeshRenderer*> out;
    for (MeshRenderer* r : view.renderers)
        if (camera.rendersLayer(r->gameObject().layer()))
            out.push_back(r);
    return out;
}

}  // namespace sf::host
