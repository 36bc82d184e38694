/*
 * Hooks a filter into the camera on the same object and draws each pass through a material built
 * from the shader. onCreate registers the filter once; the material is made lazily by the first
 * pass that needs it, and onDisable drops it, so a later pass builds a new one.
 */
#include "effects/scanlines_effect.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace sf {

const FieldTable<ScanlinesEffect>& ScanlinesEffect::fieldTable() {
    using S = ScanlinesEffect;
    static const auto table =
        FieldTable<S>()
            .field("shader", &S::shader, "the scan-line shader; none draws no filter")
            .field("lineWidth", &S::lineWidth, "width of the lines, 0 to 10 (\"_LineWidth\")")
            .field("hardness", &S::hardness, "sharpness of the line edges, 0 to 1 (\"_Hardness\")")
            .field("displacementSpeed", &S::displacementSpeed,
                   "how fast the lines crawl, 0 to 1 (\"_Speed\")");
    return table;
}

Material* ScanlinesEffect::material() {
    // The shader is read only here, so a different one takes effect once the old material has been
    // dropped.
    if (!_material)
        _material = std::make_unique<Material>("ScanlinesEffect", shader);
    return _material.get();
}

void ScanlinesEffect::onCreate() {
    Camera* camera = gameObject().getComponent<Camera>();
    if (!camera) {
        engine().log(gameObject().path() + ": ScanlinesEffect needs a Camera on its object");
        return;
    }
    camera->addFilter(*this, [this](FilterPass& pass) { filter(pass); });
}

void ScanlinesEffect::onDisable() {
    _material.reset();
}

void ScanlinesEffect::filter(FilterPass& pass) {
    if (!shader)
        return;
    Material* m = material();
    // Copied on every pass, so changed settings show in the next one and a rebuilt material needs
    // no other setup.
    m->setFloat("_LineWidth", lineWidth);
    m->setFloat("_Hardness", hardness);
    m->setFloat("_Speed", displacementSpeed);
    pass.blit(m);
}

}  // namespace sf
