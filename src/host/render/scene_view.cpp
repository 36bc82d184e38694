/*
 * Picks out the enabled cameras, lights and mesh renderers of a scene for one frame.
 * collectSceneView gathers all three lists, and visibleTo then narrows the renderers for one
 * camera at a time.
 */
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

std::vector<Camera*> camerasInDepthOrder(const Scene& scene) {
    std::vector<Camera*> cameras = enabledOfType<Camera>(scene);
    // The sort has to be stable to keep scene order among equals: A at depth 1, B at 0 and C at 1
    // come out as B, A, C.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

SceneView collectSceneView(const Scene& scene) {
    SceneView view;
    view.cameras = camerasInDepthOrder(scene);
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
