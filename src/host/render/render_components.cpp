/*
 * Gives Camera, Light and MeshRenderer their field tables and the behaviour behind them: rays from
 * screen points, filters per camera, the main camera lookup and the materials a renderer draws
 * with. MeshRenderer turns its material references into pointers once, in resolve(), and its
 * material getters and setter call that first, so they work whether or not onCreate has run. The
 * first material starts out shared; material() swaps in a private copy, and ownsFirst_ remembers
 * that this was done.
 */
#include <algorithm>
#include <cmath>

#include "host/render/render_service.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace sf {

const FieldTable<Camera>& Camera::fieldTable() {
    static const auto table =
        FieldTable<Camera>()
            .field("fieldOfView", &Camera::fieldOfView, "vertical view angle in degrees")
            .field("nearClip", &Camera::nearClip, "metres from the camera where drawing begins")
            .field("farClip", &Camera::farClip, "metres from the camera where drawing ends")
            .field("depth", &Camera::depth,
                   "draw order: a deeper camera draws over the ones before it")
            .field("cullingMask", &Camera::cullingMask, "the layers this camera draws")
            .field("backgroundColor", &Camera::backgroundColor,
                   "what the camera's part of the screen is cleared to, and what distant "
                   "things fade into")
            .field("viewRect", &Camera::viewRect,
                   "part of the screen drawn into: [x, y, width, "
                   "height] as fractions 0..1 from the lower left");
    return table;
}

// The point becomes a direction with depth 1 in the camera's frame, x stretched by the aspect
// ratio. With a 90 degree view, a 200 by 100 screen and the point (200, 50), tanHalf is 1 and
// `ahead` is (2, 0, 1).
ScreenRay Camera::screenPointToRay(Vec2 screenPoint, Vec2 screenSize) const {
    // At least 1 each way, so that a screen of no size does not divide by zero.
    const float width = std::max(screenSize.x, 1.0f);
    const float height = std::max(screenSize.y, 1.0f);
    const float tanHalf = std::tan(fieldOfView * 0.5f * mathf::kDegToRad);
    // The point on the plane one unit ahead of the camera, in the camera's own frame.
    const Vec3 ahead{(2 * screenPoint.x / width - 1) * tanHalf * width / height,
                     (2 * screenPoint.y / height - 1) * tanHalf, 1};
    const Transform& t = transform();
    // The ray starts on the near plane: `ahead` has depth 1, so scaling it by a nearClip of 0.5
    // gives depth 0.5. It must be normalized only for the direction, or rays near the screen's
    // edge would start short of that plane.
    return {t.position() + t.transformDirection(ahead * nearClip),
            t.transformDirection(ahead).normalized()};
}

// The owner is held by handle, so a filter ends with its component and needs no removal call.
void Camera::addFilter(Component& owner, Filter filter) {
    filters_.push_back({Handle<Component>(&owner), std::move(filter)});
}

void Camera::runFilters(FilterPass& pass) {
    std::erase_if(filters_, [](const Entry& e) { return !e.owner.get(); });
    // A filter may add or remove filters; it changes the next frame, not this one.
    const std::vector<Entry> now = filters_;
    // Owners are looked up again for each entry, since an earlier filter may have destroyed or
    // disabled one. A disabled owner's filter is skipped but stays in the list.
    for (auto& e : now)
        if (Component* owner = e.owner.get(); owner && owner->isActiveAndEnabled())
            e.filter(pass);
}

Camera* Camera::main(const Scene& scene) {
    for (Camera* c : scene.findObjectsOfType<Camera>())
        if (c->enabled() && c->gameObject().compareTag("MainCamera"))
            return c;
    return nullptr;
}

const FieldTable<Light>& Light::fieldTable() {
    static const auto table =
        FieldTable<Light>()
            .field("kind", &Light::kind,
                   "how the light shines: from a direction, from a point, or in a cone")
            .field("color", &Light::color, "the light's colour")
            .field("intensity", &Light::intensity,
                   "brightness multiplier; 1 is the colour as given")
            .field("range", &Light::range, "metres a point or spot light reaches")
            .field("spotAngle", &Light::spotAngle, "full cone angle of a spot light, in degrees");
    return table;
}

const FieldTable<MeshRenderer>& MeshRenderer::fieldTable() {
    static const auto table =
        FieldTable<MeshRenderer>()
            .field("shape", &MeshRenderer::shape,
                   "the built-in shape drawn, or \"mesh\" for the file named by `mesh`")
            .field("mesh", &MeshRenderer::mesh,
                   "with shape \"mesh\": the model file meshes/NAME.obj")
            .field("materials", &MeshRenderer::materials,
                   "the materials of the mesh's parts in order; parts past the last take the "
                   "last");
    return table;
}

void MeshRenderer::onCreate() {
    if (shape == MeshShape::Mesh && mesh.empty())
        engine().log(gameObject().path() + ": MeshRenderer with shape \"mesh\" names no mesh file");
    resolve();
}

void MeshRenderer::resolve() {
    if (resolved_)
        return;
    // Set before the loop and not cleared here, so later edits to `materials` do not change what
    // was resolved.
    resolved_ = true;
    for (auto& ref : materials)
        if (auto m = sf::sharedMaterial(engine(), ref))
            shared_.push_back(std::move(m));
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::sharedMaterials() {
    resolve();
    return shared_;
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() {
    resolve();
    return shared_.empty() ? nullptr : shared_.front();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    resolve();
    // The new material may be in use elsewhere, so the next material() call has to copy it again.
    ownsFirst_ = false;
    if (shared_.empty())
        shared_.push_back(std::move(material));
    else
        shared_.front() = std::move(material);
}

Material* MeshRenderer::material() {
    resolve();
    // setSharedMaterial accepts null, so the first slot can exist and still hold nothing.
    if (shared_.empty() || !shared_.front())
        return nullptr;
    if (!ownsFirst_) {
        auto own = std::make_shared<Material>(*shared_.front());
        // The owner path is what a material's change events report as "object".
        own->setOwner(gameObject().path());
        shared_.front() = std::move(own);
        ownsFirst_ = true;
    }
    return shared_.front().get();
}

}  // namespace sf
