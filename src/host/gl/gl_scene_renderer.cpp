/*
 * Draws the scene's mesh renderers with one lit, fogged shader, gathering shapes that share a mesh
 * part and a texture into instanced draws. A call to draw sets the camera, fog and light uniforms,
 * then walks the visible renderers: it picks the mesh, culls by bounding sphere, and appends 24
 * floats per part to a batch. Batches are sent only after that walk, each refilling its mesh's
 * instance buffer just before it is drawn. The constructor throws if the shader does not build, so
 * a live renderer has a program.
 */
#include "host/gl/gl_scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "host/gl/gl_frustum.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace sf::host::gl {

namespace {
// Both light loops rely on this bound, and the fragment shader spells it out as [8] in its uniform
// arrays, so they change together.
constexpr int kMaxLights = 8;

// What differs from shape to shape arrives as instance attributes, which lets one call draw many;
// uShape holds for a whole batch. Tiling by example: a box face 6 by 3 units with a tile size of 2
// gets uvs up to (3, 1.5). A sphere 2 units across with the same tile gives floor(3.14 + 0.5), so
// the texture goes round 3 times.
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
uniform mat4 uViewProjection;
// 0 box, 1 sphere, 2 capsule, 3 plane, 4 a mesh file.
uniform int uShape;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // The model is rotation times scale, so dividing the normal by the squared scale
    // first gives the inverse transpose's direction: normals stay square to surfaces
    // that a non-uniform scale stretched.
    mat3 turn = mat3(model);
    vec3 squared = vec3(dot(turn[0], turn[0]), dot(turn[1], turn[1]), dot(turn[2], turn[2]));
    vNormal = turn * (aNormal / max(squared, vec3(1e-12)));
    vUv = aUv;
    // A material's tile size (iEmission.w, world units a repeat of its texture covers)
    // repeats the texture over the shape at that size, however the shape is scaled,
    // so a long wall is not one stretched picture.
    float tile = iEmission.w;
    if (tile > 0.0 && uShape != 4) {
        vec3 size = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
        if (uShape == 0) {
            vec3 n = abs(aNormal);
            vec2 face = n.x > 0.5 ? size.zy : (n.y > 0.5 ? size.xz : size.xy);
            vUv = aUv * face / tile;
        } else if (uShape == 3) {
            vUv = aUv * 10.0 * size.xz / tile;
        } else {
            // Around a whole number of times, so the seam where the wrap closes matches.
            float around = max(1.0, floor(3.14159 * 0.5 * (size.x + size.z) / tile + 0.5));
            vUv = vec2(aUv.x * around, aPosition.y * size.y / tile);
        }
    }
    vColor = iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProjection * world;
}
)";

// Light kinds in uLightPosition[i].w: 0 directional, 1 point, 2 spot.
const char* kFragment = R"(
precision mediump float;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec4 uLightDirection[8];
uniform vec4 uLightColor[8];
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform sampler2D uTexture;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight;
        float reach = 1.0;
        if (uLightPosition[i].w < 0.5) {
            toLight = -uLightDirection[i].xyz;
        } else {
            vec3 d = uLightPosition[i].xyz - vWorld;
            float dist = length(d);
            toLight = d / max(dist, 0.0001);
            float x = clamp(1.0 - dist / uLightColor[i].a, 0.0, 1.0);
            reach = x * x;
            if (uLightPosition[i].w > 1.5) {
                float c = dot(-toLight, uLightDirection[i].xyz);
                float outer = uLightDirection[i].w;
                reach *= smoothstep(outer, mix(outer, 1.0, 0.25), c);
            }
        }
        light += uLightColor[i].rgb * reach * max(dot(n, toLight), 0.0);
    }
    vec3 colour = base.rgb * light + vEmission;
    float dist = length(vWorld - uCameraPosition);
    float seen = exp(-pow(uFogDensity * dist, 2.0));
    fragColor = vec4(mix(uFogColor, colour, seen), base.a);
}
)";

// These defaults stand when a renderer has no materials or the chosen slot is empty. A tileSize of
// 0 tells the vertex shader to leave the uvs alone.
struct Surface {
    Color color{0.8f, 0.8f, 0.8f, 1};
    Color emission = Color::clear();
    std::string texture;
    float tileSize = 0;
};

// A mesh's parts take the renderer's materials in turn; parts past the last material
// take the last.
Surface surfaceOf(MeshRenderer& renderer, std::size_t part) {
    Surface s;
    const auto& materials = renderer.sharedMaterials();
    if (materials.empty())
        return s;
    // With two materials, parts 0 to 3 take materials 0, 1, 1, 1. An empty list has already
    // returned, so size() - 1 cannot wrap around.
    if (const auto& m = materials[std::min(part, materials.size() - 1)]) {
        s.color = m->color();
        if (m->isKeywordEnabled("_EMISSION"))
            s.emission = m->getColor("_EmissionColor");
        s.texture = m->texture();
        if (m->hasFloat("_TileSize"))
            s.tileSize = m->getFloat("_TileSize");
    }
    return s;
}

// A name the linked program does not have gives -1, which glUniform calls silently ignore, so a
// misspelt uniform shows up only in the picture.
GLint at(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}

// The shader takes a few lights: with more in the scene, the directional ones (they
// reach everywhere), then those whose reach comes nearest the eye. Scene order breaks
// ties, so the choice holds still from frame to frame.
std::vector<Light*> lightsFor(const SceneView& view, Vec3 eye) {
    // A copy, because the sort below must not reorder the scene's own list.
    std::vector<Light*> lights = view.lights;
    if (lights.size() <= static_cast<std::size_t>(kMaxLights))
        return lights;
    // The distance from the eye to the edge of the light's range, negative when the eye is inside
    // it. A light 12 away with range 10 gives 2 and loses to one 4 away with range 3, which gives
    // 1.
    auto gap = [eye](const Light* l) {
        return l->kind == LightType::Directional
                   ? -1e30f
                   : distance(l->transform().position(), eye) - std::max(l->range, 0.0f);
    };
    std::stable_sort(lights.begin(), lights.end(),
                     [&](const Light* a, const Light* b) { return gap(a) < gap(b); });
    lights.resize(kMaxLights);
    return lights;
}
}  // namespace

// Needs a current GL context, since the built-in meshes and the shader are made here. On a throw
// the destructor does not run, but buildProgram has already cleaned up and the finished members
// free themselves.
SceneRenderer::SceneRenderer(TextureCache& textures, const AssetCatalogue& assets,
                             std::function<void(std::string_view)> log)
    : textures_(textures), files_(assets, std::move(log)) {
    std::string error;
    program_ = buildProgram(kVertex, kFragment, error);
    if (!program_)
        throw std::runtime_error("the scene shader does not build: " + error);
}

// The mesh members free their own GL objects after this body, so the context must outlast the
// whole object.
SceneRenderer::~SceneRenderer() {
    glDeleteProgram(program_);
}

// Uniforms go to the program in use, so this must follow glUseProgram, as it does in draw.
void SceneRenderer::setLights(const SceneView& view, Vec3 eye) {
    float position[kMaxLights * 4] = {}, direction[kMaxLights * 4] = {},
                                colour[kMaxLights * 4] = {};
    int count = 0;
    for (Light* light : lightsFor(view, eye)) {
        const Transform& t = light->transform();
        const Vec3 p = t.position(), d = t.forward();
        // The shader tells the kinds apart by comparing with 0.5 and 1.5, so these values must
        // stay on their sides of both.
        const float kind = light->kind == LightType::Directional ? 0.0f
                           : light->kind == LightType::Point     ? 1.0f
                                                                 : 2.0f;
        // Half the full cone angle, as a cosine because the shader compares it with a dot product:
        // a spotAngle of 60 gives about 0.866. The shader reads it for spots only.
        const float cosHalf = std::cos(light->spotAngle * 0.5f * mathf::kDegToRad);
        // Four floats per light; lightsFor returns at most kMaxLights, so these stay inside the
        // arrays.
        float* pos = position + count * 4;
        float* dir = direction + count * 4;
        float* col = colour + count * 4;
        pos[0] = p.x, pos[1] = p.y, pos[2] = p.z, pos[3] = kind;
        dir[0] = d.x, dir[1] = d.y, dir[2] = d.z, dir[3] = cosHalf;
        // Intensity is folded into the colour. The range is kept above zero because the shader
        // divides by it: at distance 5 of range 10 the light falls to (1 - 0.5) squared, 0.25.
        col[0] = light->color.r * light->intensity, col[1] = light->color.g * light->intensity,
        col[2] = light->color.b * light->intensity, col[3] = std::max(light->range, 0.001f);
        ++count;
    }
    glUniform1i(at(program_, "uLightCount"), count);
    // All eight slots are sent; those past count hold zeros, and the shader's loop stops before
    // them.
    glUniform4fv(at(program_, "uLightPosition"), kMaxLights, position);
    glUniform4fv(at(program_, "uLightDirection"), kMaxLights, direction);
    glUniform4fv(at(program_, "uLightColor"), kMaxLights, colour);
}

// A mesh shape with no file named, or whose file gives nullptr, falls through to the built-in
// shapes, where it gets the box. The result is therefore never null.
const ShapeMesh& SceneRenderer::meshOf(const MeshRenderer& renderer) {
    if (renderer.shape == MeshShape::Mesh && renderer.mesh)
        if (const ShapeMesh* file = files_.get(renderer.mesh.name))
            return *file;
    return meshes_.of(renderer.shape);
}

void SceneRenderer::draw(const Camera& camera, const SceneView& view, float aspect) {
    const Transform& eye = camera.transform();
    // The view applies first, then the projection. The same product feeds the shader and the
    // frustum, so culling agrees with what is drawn.
    viewProjection_ =
        multiply(perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip),
                 viewMatrix(eye.position(), eye.rotation()));
    glUseProgram(program_);
    glUniformMatrix4fv(at(program_, "uViewProjection"), 1, GL_FALSE, viewProjection_.data());
    const Vec3 p = eye.position();
    glUniform3f(at(program_, "uCameraPosition"), p.x, p.y, p.z);
    // Fog fades to the camera's background colour, so distant shapes sink into it and do not end
    // at a hard edge.
    const Color fog = camera.backgroundColor;
    glUniform3f(at(program_, "uFogColor"), fog.r, fog.g, fog.b);
    glUniform1f(at(program_, "uFogDensity"), atmosphere_.fogDensity);
    glUniform3f(at(program_, "uAmbient"), atmosphere_.ambient.x, atmosphere_.ambient.y,
                atmosphere_.ambient.z);
    // Unit 0 matches the GL_TEXTURE0 made active before the batches bind their textures.
    glUniform1i(at(program_, "uTexture"), 0);
    setLights(view, p);

    // One batch per mesh part and texture, in the order first met.
    struct Batch {
        const ShapeMesh* mesh;
        ShapeMesh::Part part;
        MeshShape shape;
        GLuint texture;
        std::vector<float> data;
    };
    std::vector<Batch> batches;
    // Holds positions in batches and not pointers, because the vector moves its elements as it
    // grows. Mesh addresses can serve as keys since neither mesh store moves its meshes.
    std::map<std::tuple<const ShapeMesh*, std::size_t, GLuint>, std::size_t> index;
    const Frustum frustum(viewProjection_);
    for (MeshRenderer* r : visibleTo(camera, view)) {
        const ShapeMesh* mesh = &meshOf(*r);
        const Transform& t = r->transform();
        const Vec3 scale = t.lossyScale();
        const Mat4 model = modelMatrix(t.position(), t.rotation(), scale);
        // The sphere must still hold the shape after uneven scaling, so its radius grows by the
        // largest factor; abs covers mirrored scales. A unit box scaled (4, 1, 1) is tested with
        // 0.866 * 4, about 3.46.
        const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        if (!frustum.mayShow(transformPoint(model, mesh->centre), mesh->radius * largest))
            continue;
        for (std::size_t part = 0; part < mesh->parts.size(); ++part) {
            const Surface s = surfaceOf(*r, part);
            const GLuint texture = textures_.get(AssetKind::Texture, s.texture);
            // batches.size() is the place a new batch is about to take. If the key is already
            // there, emplace changes nothing and returns the earlier place.
            auto [it, added] = index.emplace(std::make_tuple(mesh, part, texture), batches.size());
            if (added)
                batches.push_back({mesh, mesh->parts[part], r->shape, texture, {}});
            auto& data = batches[it->second].data;
            // Sixteen matrix floats, then colour, emission and tile size make kInstanceFloats, in
            // the order of attributes 3 to 8. A change here must be matched in upload and in the
            // vertex shader.
            data.insert(data.end(), model.begin(), model.end());
            data.insert(data.end(), {s.color.r, s.color.g, s.color.b, s.color.a, s.emission.r,
                                     s.emission.g, s.emission.b, s.tileSize});
        }
    }
    glActiveTexture(GL_TEXTURE0);
    for (auto& b : batches) {
        // The enum's own number is sent, so its order has to match the list beside uShape in the
        // vertex shader.
        glUniform1i(at(program_, "uShape"), static_cast<int>(b.shape));
        glBindVertexArray(b.mesh->vao);
        // Batches of one mesh share this buffer, so filling and drawing must alternate: filling
        // them all first would leave just the last batch's data for every draw.
        glBindBuffer(GL_ARRAY_BUFFER, b.mesh->instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.data.size() * sizeof(float)),
                     b.data.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // The part's start counts indices while GL wants bytes, so index 36 becomes 144. The
        // instance count comes from the data: 48 floats are two shapes.
        glDrawElementsInstanced(GL_TRIANGLES, b.part.count, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(b.part.first * sizeof(std::uint32_t)),
                                static_cast<GLsizei>(b.data.size() / kInstanceFloats));
    }
    // With no array bound, a later index buffer binding cannot change the last mesh's array.
    glBindVertexArray(0);
}

}  // namespace sf::host::gl
