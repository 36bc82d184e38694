#pragma once
// Draws what one camera sees: the shapes on its layers, lit by the scene's lights,
// with distance fog toward the camera's background colour so that far rooms sink into
// the dark. Shapes wholly outside the camera's view are skipped; those that share a
// mesh part and a texture go out in one instanced call.

#include <epoxy/gl.h>

#include <functional>
#include <string_view>

#include "host/gl/gl_mesh_files.h"
#include "host/gl/gl_meshes.h"
#include "host/gl/gl_program.h"
#include "host/gl/gl_textures.h"
#include "host/render/scene_view.h"

namespace sf::host::gl {

// How dark the game is where no light reaches, and how fast the fog thickens.
struct Atmosphere {
    Vec3 ambient{0.04f, 0.04f, 0.05f};
    // Per world unit; the fog is exp(-(density * distance)^2).
    float fogDensity = 0.045f;
};

class SceneRenderer {
  public:
    // `log` takes console lines about mesh files that cannot be drawn.
    SceneRenderer(TextureCache& textures, const AssetCatalogue& assets,
                  std::function<void(std::string_view)> log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Into the bound framebuffer, whose viewport is already the camera's rectangle.
    void draw(const Camera& camera, const SceneView& view, float aspect);

    // The view-projection matrix of the last camera drawn, for debug views.
    const Mat4& lastViewProjection() const { return viewProjection_; }

  private:
    void setLights(const SceneView& view, Vec3 eye);
    const ShapeMesh& meshOf(const MeshRenderer& renderer);

    TextureCache& textures_;
    ShapeMeshes meshes_;
    MeshFiles files_;
    GLuint program_ = 0;
    Atmosphere atmosphere_;
    Mat4 viewProjection_ = identity();
};

}  // namespace sf::host::gl
