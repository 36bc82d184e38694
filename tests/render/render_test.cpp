// The renderer's scene data: shared and per-renderer materials and the record of
// their changes, camera layers and filters, and the order in which a frame sees them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/render/render_backend.h"
#include "host/render/render_service.h"
#include "host/render/scene_view.h"
#include "platform/registry.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// A full-screen filter that sends the frame through its own material.
class TintFilter : public Component {
  public:
    // The table has no fields, so a scene can name the component but has nothing to set on it. It
    // is built once, on first use.
    static const FieldTable<TintFilter>& fieldTable() {
        static const auto table = FieldTable<TintFilter>();
        return table;
    }
    // Needs a Camera on the same object, which is used without a check; the scene below lists it
    // before the filter. The component is passed as the filter's owner, and the callback captures
    // it to count its runs and to reach the material.
    void onCreate() override {
        gameObject().getComponent<Camera>()->addFilter(*this, [this](FilterPass& pass) {
            ++frames;
            tint.setFloat("_Amount", 0.5f);
            pass.blit(&tint);
        });
    }
    Material tint{"Tint"};
    int frames = 0;
};

class RenderTest : public EngineFixture {
  protected:
    RenderTest() {
        // Added in the constructor, before a test loads a scene, so that "TintFilter" in the scene
        // text is a known type.
        registrations_.push_back([](ComponentRegistry& r) { r.add<TintFilter>("TintFilter"); });
    }
    void SetUp() override {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before a test loads a scene.
        std::filesystem::create_directories(dataDir_ / "materials");
        std::ofstream(dataDir_ / "materials" / "UfoGlow.json")
            << R"({"shader": "Standard", "color": "#ff0000", "texture": "Hull",
                  "floats": {"_Glossiness": 0.25}, "colors": {"_EmissionColor": [0, 0, 0]}})";
        // The place in the list is the layer's number: Default is 0, Player 1 and Picture 2. The
        // camera test below relies on these numbers.
        std::ofstream(dataDir_ / "layers.json") << R"(["Default", "Player", "Picture"])";
        // Listed, but not a material file: the renderer leaves it out.
        std::ofstream(dataDir_ / "materials" / "Missing.json") << "{";
    }
    // Both objects name UfoGlow, so they can share one material. Saucer also names the unreadable
    // Missing, which makes it the case for a dropped entry.
    void loadUfo() {
        writeScene("Sky", R"({"objects": [
            {"name": "Ufo", "components": [{"type": "MeshRenderer", "shape": "sphere",
                                             "materials": ["UfoGlow"]}]},
            {"name": "Saucer", "layer": "Picture",
             "components": [{"type": "MeshRenderer", "shape": "mesh", "mesh": "Saucer",
                             "materials": ["UfoGlow", "Missing"]}]}]})");
        load("Sky");
    }
    // The path must name a loaded object that has a MeshRenderer, as neither step is checked.
    MeshRenderer& renderer(const std::string& path) {
        return *object(path)->getComponent<MeshRenderer>();
    }
};

TEST_F(RenderTest, MaterialFileSetsTheSharedMaterialOfEveryRendererNamingIt) {
    loadUfo();
    auto ufo = renderer("Ufo").sharedMaterial();
    ASSERT_NE(ufo, nullptr);
    // Compares pointers: both renderers must hold the same material, not two equal ones.
    EXPECT_EQ(ufo, renderer("Saucer").sharedMaterial());
    EXPECT_EQ(ufo->shader().name, "Standard");
    EXPECT_EQ(ufo->color(), Color::red());
    EXPECT_EQ(ufo->texture(), "Hull");
    EXPECT_FLOAT_EQ(ufo->getFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(ufo->getColor("_EmissionColor"), Color::black());
    // Two names were listed, but the unreadable one leaves no empty slot behind.
    EXPECT_EQ(renderer("Saucer").sharedMaterials().size(), 1u);
    // The lines are joined because the test asks only that some line names the bad file, not which
    // one.
    std::string console;
    for (auto& line : eventsOf("console"))
        console += line;
    EXPECT_NE(console.find("Missing.json"), std::string::npos) << console;
}

TEST_F(RenderTest, KeywordAndColourChangesAreRecordedOncePerChange) {
    loadUfo();
    Material& glow = *renderer("Ufo").sharedMaterial();
    glow.enableKeyword("_EMISSION");
    glow.enableKeyword("_EMISSION");
    EXPECT_TRUE(glow.isKeywordEnabled("_EMISSION"));
    glow.setColor("_EmissionColor", {0.2f, 0.2f, 0.2f, 1});
    glow.setColor("_EmissionColor", {0.2f, 0.2f, 0.2f, 1});
    glow.disableKeyword("_EMISSION");
    glow.disableKeyword("_EMISSION");
    EXPECT_FALSE(glow.isKeywordEnabled("_EMISSION"));
    auto keywords = eventsOf("material_keyword");
    // Four calls give two events: the first enable and the first disable. The repeats find the
    // keyword already in the wanted state.
    ASSERT_EQ(keywords.size(), 2u);
    // The object is empty because a shared material belongs to no single renderer. A renderer's
    // own copy gives the object's name, as the next test shows.
    EXPECT_NE(keywords[0].find(
                  R"("object":"","material":"UfoGlow","keyword":"_EMISSION","enabled":true)"),
              std::string::npos)
        << keywords[0];
    EXPECT_NE(keywords[1].find(R"("enabled":false)"), std::string::npos);
    auto colours = eventsOf("material_colour");
    // The second call sets the value that is already there, so it leaves no event.
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_NE(colours[0].find(R"("property":"_EmissionColor","value":"0.2,0.2,0.2,1")"),
              std::string::npos)
        << colours[0];
}

TEST_F(RenderTest, PerRendererMaterialIsACopyThatLeavesTheSharedOneAlone) {
    loadUfo();
    auto shared = renderer("Ufo").sharedMaterial();
    // The first request makes the copy. Later requests return the same one, and sharedMaterial()
    // then gives the copy as well, so the shared material has to be fetched before this line.
    Material* own = renderer("Saucer").material();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own, renderer("Saucer").material());
    EXPECT_EQ(renderer("Saucer").sharedMaterial().get(), own);
    own->enableKeyword("_EMISSION");
    own->setColor(Color::green());
    EXPECT_FALSE(shared->isKeywordEnabled("_EMISSION"));
    EXPECT_EQ(shared->color(), Color::red());
    // This value was never set on the copy, so it shows that the copy took over the properties
    // from the material file.
    EXPECT_FLOAT_EQ(own->getFloat("_Glossiness"), 0.25f);
    auto keywords = eventsOf("material_keyword");
    ASSERT_EQ(keywords.size(), 1u);
    EXPECT_NE(keywords[0].find(R"("object":"Saucer")"), std::string::npos) << keywords[0];
    // Going back to the shared material ends the copy; the next request makes a new one.
    renderer("Saucer").setSharedMaterial(shared);
    EXPECT_EQ(renderer("Saucer").sharedMaterial(), shared);
    // The new copy starts from the shared material, which never had the keyword. Finding it
    // enabled would mean that the old copy had been kept.
    EXPECT_FALSE(renderer("Saucer").material()->isKeywordEnabled("_EMISSION"));
}

TEST_F(RenderTest, CameraDrawsTheRenderersOnTheLayersOfItsMask) {
    writeScene("Sky2", R"({"objects": [
        {"name": "Ufo", "components": [{"type": "MeshRenderer", "materials": ["UfoGlow"]}]},
        {"name": "Paper", "layer": "Picture", "components": [{"type": "MeshRenderer"}]},
        {"name": "PictureCam", "components": [{"type": "Camera", "cullingMask": ["Picture"],
                                                "depth": 1}]},
        {"name": "MainCam", "tag": "MainCamera", "components": [{"type": "Camera"}]}]})");
    load("Sky2");
    const host::SceneView view = host::collectSceneView(engine().scene());
    ASSERT_EQ(view.cameras.size(), 2u);
    // MainCam is listed last but comes first: cameras are ordered by depth, and it has none set
    // while PictureCam has 1.
    EXPECT_EQ(view.cameras[0]->gameObject().name(), "MainCam");
    Camera& pictures = *view.cameras[1];
    EXPECT_TRUE(pictures.rendersLayer(2));
    EXPECT_FALSE(pictures.rendersLayer(0));
    auto seen = host::visibleTo(pictures, view);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->gameObject().name(), "Paper");
    // A camera without a cullingMask draws both renderers, Ufo on layer 0 and Paper on layer 2.
    EXPECT_EQ(host::visibleTo(*view.cameras[0], view).size(), 2u);
    EXPECT_EQ(Camera::main(engine().scene()), view.cameras[0]);
}

TEST_F(RenderTest, SceneViewLeavesOutHiddenObjectsAndDisabledComponents) {
    writeScene("Room", R"({"objects": [
        {"name": "Lamp", "components": [{"type": "Light", "kind": "spot"}]},
        {"name": "Off", "components": [{"type": "Light", "enabled": false}]},
        {"name": "Cam", "active": false, "components": [{"type": "Camera"}]},
        {"name": "Editor", "components": [{"type": "MeshRenderer", "enabled": false}]}]})");
    load("Room");
    host::SceneView view = host::collectSceneView(engine().scene());
    EXPECT_TRUE(view.cameras.empty());
    EXPECT_TRUE(view.renderers.empty());
    // Only Lamp is left of the two lights, as the one in Off is disabled.
    ASSERT_EQ(view.lights.size(), 1u);
    object("Cam")->show();
    // The view is collected again because the earlier one is a snapshot and does not follow the
    // object being shown.
    EXPECT_EQ(host::collectSceneView(engine().scene()).cameras.size(), 1u);
}

TEST_F(RenderTest, FilterRunsEachFrameWhileItsOwnerIsActiveAndEnabled) {
    writeScene("Room", R"({"objects": [{"name": "Cam",
        "components": [{"type": "Camera"}, {"type": "TintFilter"}]}]})");
    load("Room");
    // The cast to the service is unchecked and relies on the engine using that class. The cast to
    // the backend is checked and throws std::bad_cast if the backend is of another kind.
    auto& render = dynamic_cast<host::RecordingRenderBackend&>(
        static_cast<host::RenderService&>(engine().render()).backend());
    auto* filter = object("Cam")->getComponent<TintFilter>();
    frames(2);
    EXPECT_EQ(filter->frames, 2);
    // One entry after two frames: the list covers only the last frame, while the filter's own
    // counter adds up.
    ASSERT_EQ(render.lastFrameBlits().size(), 1u);
    EXPECT_EQ(render.lastFrameBlits()[0].camera, "Cam");
    EXPECT_EQ(render.lastFrameBlits()[0].material, "Tint");
    filter->setEnabled(false);
    frames(1);
    EXPECT_EQ(filter->frames, 2);
    EXPECT_TRUE(render.lastFrameBlits().empty());
    // Enabled again before the object is hidden, so that hiding alone must be what stops the
    // filter.
    filter->setEnabled(true);
    object("Cam")->hide();
    frames(1);
    EXPECT_EQ(filter->frames, 2);
}

TEST_F(RenderTest, ScreenPointRayStartsOnTheNearPlaneAndFollowsTheView) {
    writeScene("Room", R"({"objects": [{"name": "Eye", "position": [0, 1, 0],
        "rotation": [0, 90, 0], "components": [{"type": "Camera", "fieldOfView": 90,
                                                "nearClip": 0.5}]}]})");
    load("Room");
    const Camera& eye = *object("Eye")->getComponent<Camera>();
    // Turned by 90 degrees, the camera looks along +x with -z to its right. The field of view of
    // 90 degrees gives a half height of 1 at distance 1, and the 200 by 100 screen a half width of
    // 2. The corner {200, 100} is therefore one ahead, one up and two right: {1, 1, -2}. Screen y
    // grows upwards, so {0, 0} is the lower left.
    struct Case {
        Vec2 point;
        Vec3 ahead;
    } cases[] = {
        {{100, 50}, {1, 0, 0}},
        {{200, 100}, {1, 1, -2}},
        {{0, 0}, {1, -1, 2}},
    };
    for (auto& c : cases) {
        const ScreenRay ray = eye.screenPointToRay(c.point, {200, 100});
        const Vec3 expected = c.ahead.normalized();
        EXPECT_NEAR(distance(ray.direction, expected), 0, 1e-5) << c.point.x << "," << c.point.y;
        // Uses the direction before it is normalized. Its part along the view is 1, so times the
        // near distance 0.5 it ends on the near plane: for {1, 1, -2} the ray starts at {0.5, 1.5,
        // -1}.
        EXPECT_NEAR(distance(ray.origin, Vec3{0, 1, 0} + c.ahead * 0.5f), 0, 1e-5);
    }
}

// Each row puts one bad field into an otherwise plain scene, and loading must fail with a message
// that contains the row's text.
TEST_F(RenderTest, BrokenRenderFieldsAreLoadErrors) {
    struct Case {
        const char* component;
        const char* message;
    } cases[] = {
        {R"({"type": "MeshRenderer", "shape": "cone"})", "expected one of box"},
        {R"({"type": "MeshRenderer", "materials": [3]})", "expected a material name"},
        {R"({"type": "Light", "kind": "laser"})", "expected one of"},
        {R"({"type": "Camera", "cullingMask": ["Nowhere"]})", "Nowhere"},
    };
    for (auto& c : cases) {
        writeScene("Broken", std::string(R"({"objects": [{"name": "A", "components": [)") +
                                 c.component + "]}]}");
        const std::string error = loadError("Broken");
        EXPECT_NE(error.find(c.message), std::string::npos) << c.component << " -> " << error;
    }
}

}  // namespace
}  // namespace sf::test
