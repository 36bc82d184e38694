// The ambient behaviours: turning in game time, the pulsing glow and the colour it puts
// back, the scan-line filter's settings on the camera's filter hook, and designer-only
// meshes switched off.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "effects/effects_components.h"
#include "effects/pulsing_lights.h"
#include "effects/scanlines_effect.h"
#include "math/math_expect.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// Loads small JSON scenes into the engine and compares rotations, material colours, filter copies
// and renderer switches with worked values. The base fixture registers the effect components in
// its constructor, so that the type names in a scene are known when loadObjects writes and loads
// it. PulseTest adds a material file that has to be on disk before the load; ScanlinesTest adds a
// camera whose filters it runs by hand into a FloatsPass. Where time matters, a test steps the
// clock with frames, giving the frame time in seconds, and then reads the component's state.
class EffectsTest : public EngineFixture {
  protected:
    EffectsTest() { registrations_.push_back(registerEffectsComponents); }

    // The argument is the inside of the objects array: one or more JSON objects separated by
    // commas, without the brackets.
    void loadObjects(const std::string& objects) {
        writeScene("Deck", R"({"objects": [)" + objects + "]}");
        load("Deck");
    }
    Quat rotationOf(const std::string& path) { return object(path)->transform().rotation(); }
};

TEST_F(EffectsTest, RotorsTurnByGameTimeAndStandStillWhilePaused) {
    loadObjects(R"({"name": "Rotor", "components": [{"type": "Propeller"}]},
                   {"name": "Saucer", "components": [{"type": "PropellerUFO"}]})");
    // Five frames of 0.05 s make 0.25 s of game time, so 720 degrees a second gives the rotor's
    // 180 and 30 degrees a second gives the saucer's 7.5.
    frames(5, 0.05f);
    EXPECT_TRUE(sameRotation(rotationOf("Rotor"), Quat::angleAxis(180, Vec3::up())));
    EXPECT_TRUE(sameRotation(rotationOf("Saucer"), Quat::angleAxis(7.5f, Vec3::up())));

    const Quat rotor = rotationOf("Rotor");
    const Quat saucer = rotationOf("Saucer");
    engine().time().setTimeScale(0);
    frames(10, 0.05f);
    // Compared exactly, unlike the accumulated turns above: at time scale 0 the rotation must not
    // change at all.
    EXPECT_EQ(rotationOf("Rotor"), rotor);
    EXPECT_EQ(rotationOf("Saucer"), saucer);
}

TEST_F(EffectsTest, GearTurnsAboutItsOwnAxesInTheOrderXYZ) {
    loadObjects(R"({"name": "Tilted", "rotation": [0, 90, 0], "components": [
        {"type": "gear_rotation", "speed": 40, "rotate_x_axis": true, "rotate_y_axis": true,
         "rotate_z_axis": true}]},
        {"name": "Idle", "components": [{"type": "gear_rotation"}]})");
    frames(1, 0.5f);
    // Speed 40 over half a second is 20 degrees about each axis. The step multiplies the starting
    // rotation from the right, which makes the turns local to the tilted gear; swapping the
    // factors here would describe a different order of axes.
    const Quat step = Quat::angleAxis(20, Vec3::right()) * Quat::angleAxis(20, Vec3::up()) *
                      Quat::angleAxis(20, Vec3::forward());
    EXPECT_TRUE(sameRotation(rotationOf("Tilted"), Quat::euler(0, 90, 0) * step));
    // With no axis chosen the gear must not turn, whatever its default speed.
    EXPECT_EQ(rotationOf("Idle"), Quat::identity());
}

class PulseTest : public EffectsTest {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dataDir_ / "materials");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a scene refers to the material.
        std::ofstream(dataDir_ / "materials" / "UfoGlow.json")
            << R"({"shader": "Standard", "colors": {"_EmissionColor": [0.1, 0.3, 0.5, 1]}})";
    }
    // Looks the material up by name on each call, so it sees what the component wrote to the
    // shared material.
    Color emission() {
        return engine().render().sharedMaterial({"UfoGlow"})->getColor("_EmissionColor");
    }
};

TEST_F(PulseTest, GlowIsATriangleWaveOfGameTime) {
    loadObjects(
        R"({"name": "Ufo", "components": [{"type": "pulsingLights", "ufoMaterial": "UfoGlow"}]})");
    auto& pulse = *object("Ufo")->getComponent<pulsingLights>();
    // Paused for the first frame so that it samples game time 0.
    engine().time().setTimeScale(0);
    frames(1, 0.8f);
    EXPECT_TRUE(engine().render().sharedMaterial({"UfoGlow"})->isKeywordEnabled("_EMISSION"));
    std::vector<float> seen = {pulse.intensity()};
    engine().time().setTimeScale(1);
    for (int i = 0; i < 4; ++i) {
        frames(1, 0.8f);
        seen.push_back(pulse.intensity());
    }
    // Samples at 0, 0.8, 1.6, 2.4 and 3.2 s: the glow climbs 0.4 per step, which is 0.5 a second,
    // peaks at 1.6 s and is back at its low point at 3.2 s.
    const float expected[] = {0.2f, 0.6f, 1.0f, 0.6f, 0.2f};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "at " << 0.8 * i << " s";
    // Red equals the intensity itself; the file's red of 0.1 scaled by 0.2 would give 0.02. Alpha
    // does not follow the pulse.
    EXPECT_NEAR(emission().r, 0.2f, 1e-4f);
    EXPECT_EQ(emission().a, 1);
}

TEST_F(PulseTest, SharedMaterialGetsItsColourBackWhenTheGameQuits) {
    loadObjects(
        R"({"name": "Ufo", "components": [{"type": "pulsingLights", "ufoMaterial": "UfoGlow"}]})");
    const Color before = emission();
    frames(3, 0.3f);
    // Proves that the pulse did change the colour; without this the last check would also pass for
    // a component that never touched the material.
    EXPECT_NE(emission(), before);
    // Taken before quitting, so that the colour can be read from the same material afterwards.
    auto material = engine().render().sharedMaterial({"UfoGlow"});
    engine().quit();
    EXPECT_EQ(material->getColor("_EmissionColor"), before);
}

TEST_F(PulseTest, WithoutAMaterialNothingHappens) {
    loadObjects(R"({"name": "Ufo", "components": [{"type": "pulsingLights"}]})");
    frames(3, 0.3f);
    // Zero is below the 0.2 at which the wave bottoms out in the test above, so it shows that no
    // intensity was worked out.
    EXPECT_EQ(object("Ufo")->getComponent<pulsingLights>()->intensity(), 0);
}

// Stands in for the renderer: records what each copy of the frame went through.
class FloatsPass final : public FilterPass {
  public:
    void blit(const Material* material) override {
        // A copy without a material is recorded as an empty map and an empty name, which keeps the
        // two vectors the same length and lets one index serve both.
        blits.push_back(material ? material->floats()
                                 : std::map<std::string, float, std::less<>>{});
        shaders.push_back(material ? material->shader().name : "");
    }
    std::vector<std::map<std::string, float, std::less<>>> blits;
    std::vector<std::string> shaders;
};

class ScanlinesTest : public EffectsTest {
  protected:
    // The fields are pasted straight after the type, so they must start with a comma or be empty.
    void loadCamera(const std::string& effectFields) {
        loadObjects(R"({"name": "Eye", "components": [{"type": "Camera"},
            {"type": "ScanlinesEffect")" +
                    effectFields + "}]}");
    }
    Camera& camera() { return *object("Eye")->getComponent<Camera>(); }
    ScanlinesEffect& effect() { return *object("Eye")->getComponent<ScanlinesEffect>(); }
    // Runs the camera's filters directly, without advancing the clock, and returns a fresh record,
    // so blits from earlier calls do not add up.
    FloatsPass drawFrame() {
        FloatsPass pass;
        camera().runFilters(pass);
        return pass;
    }
};

TEST_F(ScanlinesTest, EveryFrameHandsItsSettingsToTheFilterHook) {
    loadCamera(R"(, "shader": "Scanlines", "lineWidth": 4, "hardness": 0.5)");
    frames(1);
    FloatsPass pass = drawFrame();
    ASSERT_EQ(pass.blits.size(), 1u);
    EXPECT_EQ(pass.shaders[0], "Scanlines");
    // The whole map is compared, so an extra float would fail too. The scene does not set the
    // speed; 0.1 is the component's default.
    const std::map<std::string, float, std::less<>> first = {
        {"_Hardness", 0.5f}, {"_LineWidth", 4.0f}, {"_Speed", 0.1f}};
    EXPECT_EQ(pass.blits[0], first);

    // No engine frame runs between this change and the next draw, so the new value arrives only if
    // the settings are read at each filter run.
    effect().displacementSpeed = 0.75f;
    pass = drawFrame();
    ASSERT_EQ(pass.blits.size(), 1u);
    EXPECT_EQ(pass.blits[0].at("_Speed"), 0.75f);
}

TEST_F(ScanlinesTest, MaterialIsThrownAwayWhileOffAndMadeAgainAfter) {
    loadCamera(R"(, "shader": "Scanlines")");
    drawFrame();
    ASSERT_NE(effect().currentMaterial(), nullptr);

    effect().setEnabled(false);
    // Checked before the next draw: switching the effect off must itself drop the material.
    EXPECT_EQ(effect().currentMaterial(), nullptr);
    EXPECT_TRUE(drawFrame().blits.empty());

    effect().setEnabled(true);
    EXPECT_EQ(drawFrame().blits.size(), 1u);
    EXPECT_NE(effect().currentMaterial(), nullptr);
}

TEST_F(ScanlinesTest, WithoutAShaderTheFrameIsLeftAlone) {
    loadCamera("");
    frames(1);
    // No blit at all is expected here, not a plain copy without a material.
    EXPECT_TRUE(drawFrame().blits.empty());
    EXPECT_EQ(effect().currentMaterial(), nullptr);
}

TEST_F(ScanlinesTest, OnAnObjectWithoutACameraItSaysSo) {
    loadObjects(R"({"name": "Lamp", "components": [{"type": "ScanlinesEffect", "shader": "S"}]})");
    // No frame has been run, so the message must come from loading the scene; the count also rules
    // out a repeat.
    const auto lines = eventsOf("console");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("Lamp: ScanlinesEffect needs a Camera") !=
                                       std::string::npos;
                            }),
              1);
}

TEST_F(EffectsTest, DesignerOnlyMeshIsSwitchedOffWhenItComesIntoPlay) {
    // Bare has no mesh to switch off and is there to show that the scene still loads. Later starts
    // inactive, so its mesh must stay enabled until show() brings the object into play.
    loadObjects(R"({"name": "ZoneBox", "components": [{"type": "MeshRenderer"},
                                                      {"type": "DisableOnGame"}]},
                   {"name": "Later", "active": false, "components": [{"type": "MeshRenderer"},
                                                      {"type": "DisableOnGame"}]},
                   {"name": "Bare", "components": [{"type": "DisableOnGame"}]})");
    EXPECT_FALSE(object("ZoneBox")->getComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(object("Later")->getComponent<MeshRenderer>()->enabled());
    object("Later")->show();
    EXPECT_FALSE(object("Later")->getComponent<MeshRenderer>()->enabled());
}

}  // namespace
}  // namespace sf::test
