#pragma once
// What the renderer draws, as scene data: cameras, lights, mesh renderers and their
// materials. Headless runs keep all of it without drawing; the window front end draws
// exactly this.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/ui_types.h"

namespace sf {

class Engine;
class Scene;

class Material;

// A change worth recording: a keyword switched, or a colour property set to a new value.
struct MaterialChange {
    enum class Kind { Keyword, Colour };
    Kind kind;
    std::string_view property;
    bool enabled = false;
    Color colour;
};

// Surface settings: a shader, a main colour and texture, and named float and colour
// properties and keywords that the shader reads.
class Material {
  public:
    using Listener = std::function<void(const Material&, const MaterialChange&)>;

    explicit Material(std::string name, ShaderRef shader = {});
    // A copy of the settings under the same name, without the original's owner.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& name() const { return name_; }
    const ShaderRef& shader() const { return shader_; }

    // The main colour is the colour property "_Color".
    Color color() const { return getColor("_Color"); }
    void setColor(Color c) { setColor("_Color", c); }
    const std::string& texture() const { return texture_; }
    void setTexture(std::string name) { texture_ = std::move(name); }

    bool hasFloat(std::string_view property) const;
    // 0 for a property never set.
    float getFloat(std::string_view property) const;
    void setFloat(std::string_view property, float value);
    bool hasColor(std::string_view property) const;
    // Black for a property never set, white for "_Color".
    Color getColor(std::string_view property) const;
    void setColor(std::string_view property, Color value);

    void enableKeyword(std::string_view keyword);
    void disableKeyword(std::string_view keyword);
    bool isKeywordEnabled(std::string_view keyword) const;

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::vector<std::string>& keywords() const { return keywords_; }

    // The object whose renderer owns this copy; "" for a material shared by name.
    const std::string& owner() const { return owner_; }
    // The host hears keyword and colour changes through this.
    void setOwner(std::string owner) { owner_ = std::move(owner); }
    void setListener(Listener listener) { listener_ = std::move(listener); }

  private:
    void notify(const MaterialChange& change) const;

    std::string name_;
    ShaderRef shader_;
    std::string texture_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    // Sorted.
    std::vector<std::string> keywords_;
    std::string owner_;
    Listener listener_;
};

// The renderer's side that game code reaches through engine().render().
class Rendering {
  public:
    virtual ~Rendering() = default;
    // The engine's one material of that name, read from its file on first use.
    // nullptr for an empty reference, and for a missing or broken file (with a
    // console line).
    virtual std::shared_ptr<Material> sharedMaterial(const MaterialRef& ref) = 0;
};

std::shared_ptr<Material> sharedMaterial(Engine& engine, const MaterialRef& ref);

// Handed to a camera's full-screen filters once per rendered frame. A filter that
// makes no copy leaves the frame as it was.
class FilterPass {
  public:
    virtual ~FilterPass() = default;
    // Copies the frame so far to the next stage through `material`'s first pass;
    // nullptr copies it unchanged.
    virtual void blit(const Material* material) = 0;
};

// A ray from a camera into the scene, with a unit direction.
struct ScreenRay {
    Vec3 origin;
    Vec3 direction;
};

class Camera : public Component {
  public:
    // Vertical, in degrees.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    // Cameras draw in rising depth; a deeper camera draws over the ones before it.
    float depth = 0;
    LayerMask cullingMask = LayerMask::everything();
    Color backgroundColor = Color::black();
    // The part of the screen this camera draws into, as fractions of the screen's
    // width and height from the lower left.
    Rect viewRect{0, 0, 1, 1};

    static const FieldTable<Camera>& fieldTable();

    bool rendersLayer(int layer) const { return cullingMask.contains(layer); }

    // The ray from the near plane through a screen point (pixels, origin at the lower
    // left, y up) when the camera's view fills a screen of `screenSize` pixels.
    ScreenRay screenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;

    using Filter = std::function<void(FilterPass&)>;
    // Every frame this camera draws passes through its filters in the order they were
    // added, each only while its owner is active and enabled and until it is gone.
    void addFilter(Component& owner, Filter filter);
    // Runs the live filters; called by the renderer.
    void runFilters(FilterPass& pass);

    // The first active, enabled camera on an object tagged "MainCamera", or nullptr.
    static Camera* main(const Scene& scene);

  private:
    struct Entry {
        Handle<Component> owner;
        Filter filter;
    };
    std::vector<Entry> filters_;
};

enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<LightType> {
    static const std::vector<std::pair<const char*, LightType>>& names() {
        static const std::vector<std::pair<const char*, LightType>> n = {
            {"directional", LightType::Directional},
            {"point", LightType::Point},
            {"spot", LightType::Spot}};
        return n;
    }
};

class Light : public Component {
  public:
    LightType kind = LightType::Point;
    Color color = Color::white();
    float intensity = 1;
    // World units; point and spot lights only.
    float range = 10;
    // Full cone angle in degrees; spot lights only.
    float spotAngle = 30;

    static const FieldTable<Light>& fieldTable();
};

enum class MeshShape { Box, Sphere, Capsule, Plane, Mesh };

template <>
struct EnumNames<MeshShape> {
    static const std::vector<std::pair<const char*, MeshShape>>& names() {
        static const std::vector<std::pair<const char*, MeshShape>> n = {
            {"box", MeshShape::Box},
            {"sphere", MeshShape::Sphere},
            {"capsule", MeshShape::Capsule},
            {"plane", MeshShape::Plane},
            {"mesh", MeshShape::Mesh}};
        return n;
    }
};

class MeshRenderer : public Component {
  public:
    MeshShape shape = MeshShape::Box;
    // With shape "mesh": the file data/meshes/NAME.obj.
    MeshRef mesh;
    std::vector<MaterialRef> materials;

    static const FieldTable<MeshRenderer>& fieldTable();

    // The materials named in `materials`, shared with every other user of the name;
    // a name whose file is missing is left out.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials();
    // The first of them, or nullptr.
    std::shared_ptr<Material> sharedMaterial();
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made on the first call and drawn
    // from then on; changes to it leave the shared one alone. nullptr without materials.
    Material* material();

    void onCreate() override;

  private:
    void resolve();

    std::vector<std::shared_ptr<Material>> shared_;
    bool resolved_ = false;
    bool ownsFirst_ = false;
};

}  // namespace sf
