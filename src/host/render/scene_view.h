#pragma once
// What one frame shows: the active, enabled cameras, lights and mesh renderers of a
// scene. The window front end draws from this and the headless renderer walks it.

#include <vector>

#include "platform/render.h"
#include "platform/scene.h"

namespace sf::host {

struct SceneView {
    // By rising depth; equal depths keep scene order.
    std::vector<Camera*> cameras;
    // Scene order.
    std::vector<Light*> lights;
    std::vector<MeshRenderer*> renderers;
};

SceneView collectSceneView(const Scene& scene);
// The cameras alone, as collectSceneView orders them, for a pass that needs nothing else.
std::vector<Camera*> camerasInDepthOrder(const Scene& scene);

// The renderers that `camera` draws: those on a layer in its culling mask.
std::vector<MeshRenderer*> visibleTo(const Camera& camera, const SceneView& view);

}  // namespace sf::host
