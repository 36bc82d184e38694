// What the window shows: a small room drawn through the OpenGL back end under a
// software renderer, read back from the screenshot file pixel by pixel.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <optional>
#include <string>

#include "host/ads/host_advertising.h"
#include "picture.h"
#include "platform/render.h"
#include "window_session.h"

namespace sf::test {
namespace {

// Adds the scan-line filter to its camera while enabled.
class ScanLines : public Component {
  public:
    static const FieldTable<ScanLines>& fieldTable() {
        static const auto table = FieldTable<ScanLines>();
        return table;
    }
    void onCreate() override {
        material.setFloat("_LineWidth", 3);
        material.setFloat("_Hardness", 1);
        material.setFloat("_Speed", 0);
        gameObject().getComponent<Camera>()->addFilter(
            *this, [this](FilterPass& pass) { pass.blit(&material); });
    }
    Material material{"ScanLines", ShaderRef{"Scanlines"}};
};

constexpr const char* kRoom = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "components": [
    {"type": "Camera", "backgroundColor": [0, 0, 0]}, {"type": "ScanLines", "enabled": SCAN}]},
  {"name": "Lamp", "position": [0, 1, 2], "components": [
    {"type": "Light", "kind": "point", "intensity": 2, "range": 10}]},
  {"name": "Box", "position": [0, 0, 5], "rotation": [0, 30, 0], "components": [
    {"type": "MeshRenderer", "shape": "box", "materials": ["Red"]}]},
  {"name": "Inset", "position": [0, 0, -3], "components": [
    {"type": "Camera", "depth": 1, "viewRect": [0.75, 0.75, 0.25, 0.25],
     "backgroundColor": [0, 0.6, 0]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Hud", "components": [
      {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [300, 60], "anchoredPosition": [20, 20]},
      {"type": "Text", "text": "Görüntü ışık", "fontSize": 32, "color": [1, 1, 1]}]}]}]})";

Picture shootScene(const TempFolder& data, const std::string& scene) {
    data.write("scenes/Room.json", scene);
    const auto shot = data.path / "shot.png";
    WindowSession session({"--data", data.path.string(), "--scene", "Room", "--window", "640x360",
                           "--frames", "3", "--dt", "0.02", "--screenshot", shot.string()},
                          [](ComponentRegistry& r) { r.add<ScanLines>("ScanLines"); });
    EXPECT_EQ(session.error(), "");
    if (!session.error().empty())
        return Picture(shot);
    while (session.frame()) {
    }
    EXPECT_EQ(session.finish(), "");
    return Picture(shot);
}

Picture shoot(const TempFolder& data, bool scanLines) {
    std::string scene = kRoom;
    scene.replace(scene.find("SCAN"), 4, scanLines ? "true" : "false");
    return shootScene(data, scene);
}

class PictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data_.write("materials/Red.json", R"({"color": [1, 0, 0]})");
        std::filesystem::create_directories(data_.path / "shaders");
        std::filesystem::copy_file(
            std::filesystem::path(STILLFRAME_DATA_DIR) / "shaders" / "Scanlines.frag",
            data_.path / "shaders" / "Scanlines.frag");
    }
    TempFolder data_;
};

TEST_F(PictureTest, LitBoxDarkCornerHudTextInsetCameraAndScanLines) {
    const Picture plain = shoot(data_, false);
    ASSERT_TRUE(plain.loaded());
    ASSERT_EQ(plain.width, 640);
    ASSERT_EQ(plain.height, 360);

    const Pixel box = plain.at(320, 180);
    EXPECT_GT(box.r, 120) << "the lit red box is in the middle of the view";
    EXPECT_LT(box.g, 40);
    EXPECT_LT(box.b, 40);

    const Pixel corner = plain.at(5, 354);
    EXPECT_LT(corner.r + corner.g + corner.b, 15) << "no light reaches the top left corner";

    // The UI is laid out 720 units tall and scaled to the window: the HUD's rectangle,
    // (20, 20) to (320, 80) in UI units, is (10, 10) to (160, 40) in this window's
    // pixels. The scene behind it is black.
    EXPECT_GT(plain.brightIn(10, 10, 160, 40), 50) << "the HUD text is drawn in its rectangle";
    EXPECT_EQ(plain.brightIn(10, 50, 160, 80), 0) << "and nowhere above it";

    const Pixel inset = plain.at(500, 340);
    EXPECT_GT(inset.g, 120) << "the second camera clears its own rectangle to green";
    EXPECT_LT(inset.r, 30);
    const Pixel outside = plain.at(460, 340);
    EXPECT_LT(outside.g, 30) << "and draws nothing outside it";

    const Picture lined = shoot(data_, true);
    ASSERT_TRUE(lined.loaded());
    // Down a column through the box, the filter darkens some rows and keeps others.
    int darkened = 0, kept = 0;
    for (int y = 160; y < 200; ++y) {
        const int before = plain.at(320, y).r, after = lined.at(320, y).r;
        darkened += after < before * 0.6;
        kept += after >= before * 0.9;
    }
    EXPECT_GT(darkened, 8);
    EXPECT_GT(kept, 8);
}

// A triangle two units across from a mesh file, facing the camera at 5 units: its
// left half (in the file's own, mirrored x) a part given the first material, its right
// half the second. Its point rises above where a box of its size would end, and its
// sides leave the box's upper corners dark.
TEST_F(PictureTest, AMeshFileDrawsItsOwnShapeWithAMaterialForEachPart) {
    data_.write("materials/Green.json", R"({"color": [0, 1, 0]})");
    data_.write("meshes/props/Wedge.obj",
                "v 1 -1 0\nv 0 -1 0\nv 0 1 0\nv -1 -1 0\n"
                "usemtl Left\nf 1 2 3\nusemtl Right\nf 2 4 3\n");
    data_.write("scenes/Wedge.json", R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "components": [
        {"type": "Camera", "backgroundColor": [0, 0, 0]}]},
      {"name": "Lamp", "position": [0, 0, 2], "components": [
        {"type": "Light", "kind": "point", "intensity": 2, "range": 10}]},
      {"name": "Wedge", "position": [0, 0, 5], "components": [
        {"type": "MeshRenderer", "shape": "mesh", "mesh": "props/Wedge",
         "materials": ["Red", "Green"]}]}]})");
    const auto shot = data_.path / "shot.png";
    WindowSession session({"--data", data_.path.string(), "--scene", "Wedge", "--window", "640x360",
                           "--frames", "2", "--dt", "0.02", "--screenshot", shot.string()});
    ASSERT_EQ(session.error(), "");
    while (session.frame()) {
    }
    ASSERT_EQ(session.finish(), "");
    const Picture p(shot);
    ASSERT_TRUE(p.loaded());
    // At 5 units a 60 degree view is 62 pixels to the unit, centred at (320, 180).
    auto at = [&p](float x, float y) {
        return p.at(320 + static_cast<int>(62 * x), 180 + static_cast<int>(62 * y));
    };
    for (auto [x, y] : {std::pair{-0.1f, 0.6f}, {-0.6f, -0.8f}}) {
        EXPECT_GT(at(x, y).r, 100) << "red on the left at " << x << ", " << y;
        EXPECT_LT(at(x, y).g, 40);
    }
    for (auto [x, y] : {std::pair{0.1f, 0.6f}, {0.6f, -0.8f}}) {
        EXPECT_GT(at(x, y).g, 100) << "green on the right at " << x << ", " << y;
        EXPECT_LT(at(x, y).r, 40);
    }
    for (auto [x, y] : {std::pair{-0.7f, 0.6f}, {0.7f, 0.6f}})
        EXPECT_LT(at(x, y).r + at(x, y).g, 20) << "beside the point at " << x << ", " << y;
}

// A corridor of lamps: the shader takes eight, and the one by the box comes last in
// the scene.
TEST_F(PictureTest, TheLightsNearestTheEyeAreTheOnesDrawn) {
    std::string far;
    for (int i = 0; i < 9; ++i)
        far += R"({"name": "Far)" + std::to_string(i) + R"(", "position": [0, 1, )" +
               std::to_string(60 + 20 * i) +
               R"(], "components": [{"type": "Light", "intensity": 2, "range": 10}]},)";
    const Picture shot = shootScene(data_, R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "components": [
        {"type": "Camera", "backgroundColor": [0, 0, 0]}]},)" +
                                               far + R"(
      {"name": "Lamp", "position": [0, 1, 2], "components": [
        {"type": "Light", "intensity": 2, "range": 10}]},
      {"name": "Box", "position": [0, 0, 5], "components": [
        {"type": "MeshRenderer", "shape": "box", "materials": ["Red"]}]}]})");
    ASSERT_TRUE(shot.loaded());
    EXPECT_GT(shot.at(320, 180).r, 120) << "the lamp beside the box lights it";
}

// A wall eight units wide of a texture half dark, half light: repeated every unit it
// shows eight light bands, stretched it would show one.
TEST_F(PictureTest, AMaterialsTileSizeRepeatsItsTextureAcrossAStretchedBox) {
    unsigned char halves[4 * 3] = {0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255};
    std::filesystem::create_directories(data_.path / "textures");
    ASSERT_TRUE(stbi_write_png((data_.path / "textures" / "halves.png").string().c_str(), 4, 1, 3,
                               halves, 4 * 3));
    data_.write("materials/Bands.json", R"({"texture": "halves", "floats": {"_TileSize": 1}})");
    const Picture shot = shootScene(data_, R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "components": [
        {"type": "Camera", "backgroundColor": [0, 0, 0]}]},
      {"name": "Lamp", "position": [0, 0, 1], "components": [
        {"type": "Light", "intensity": 3, "range": 20}]},
      {"name": "Wall", "position": [0, 0, 5], "scale": [8, 1, 1], "components": [
        {"type": "MeshRenderer", "shape": "box", "materials": ["Bands"]}]}]})");
    ASSERT_TRUE(shot.loaded());
    int bands = 0;
    bool light = false;
    for (int x = 0; x < shot.width; ++x) {
        const bool now = shot.at(x, 180).r > 60;
        bands += now && !light;
        light = now;
    }
    EXPECT_GE(bands, 7);
}

// A label centred in a screen-wide band, and a slider a quarter of the way along its
// dark track; the UI is laid out 1280x720 and drawn into 640x360.
TEST_F(PictureTest, CentredLabelsAndTheValueOfASlider) {
    const Picture shot = shootScene(data_, R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "components": [
        {"type": "Camera", "backgroundColor": [0, 0, 0]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Title", "components": [
          {"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
           "sizeDelta": [1280, 200]},
          {"type": "Text", "text": "MMMM", "fontSize": 60, "color": [1, 1, 1],
           "alignment": "centre"}]},
        {"name": "Track", "components": [
          {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
           "sizeDelta": [800, 20], "anchoredPosition": [0, 100]},
          {"type": "Image", "color": [0.2, 0.2, 0.2]},
          {"type": "Slider", "value": 0.25}]}]}]})");
    ASSERT_TRUE(shot.loaded());
    // The band is y 260..360 here, its middle x 320.
    EXPECT_GT(shot.brightIn(250, 280, 390, 340), 50) << "the label sits in the middle";
    EXPECT_EQ(shot.brightIn(0, 260, 200, 360), 0) << "and not at the left";
    // The track runs x 120..520 at y 50..60: the knob is at x 220, the part below it
    // tinted, the rest dark.
    EXPECT_GT(shot.brightIn(214, 50, 226, 60), 20);
    const Pixel below = shot.at(160, 55), above = shot.at(420, 55);
    EXPECT_GT(below.r, below.g + 60);
    EXPECT_LT(above.r, 80);
}

// A letter drawn small reads from the font atlas's smaller copies, where each letter
// sits close to its neighbours: an "L" must come out as its stem and foot alone, with
// no trace of the letter packed beside it at its right edge, at any size and wherever
// it falls between two pixels.
TEST_F(PictureTest, SmallLettersCarryNoInkFromTheirAtlasNeighbours) {
    const int sizes[] = {24, 36, 48};
    const float shifts[] = {0, 0.5f, 1, 1.5f};
    std::string labels;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            labels += std::string(labels.empty() ? "" : ",") + R"(
            {"name": "L)" +
                      std::to_string(row * 4 + col) + R"(", "components": [
              {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
               "sizeDelta": [100, 100], "anchoredPosition": [)" +
                      std::to_string(40 + col * 150 + shifts[col]) + ", " +
                      std::to_string(40 + row * 150) + R"(]},
              {"type": "Text", "text": "L", "color": [1, 1, 1], "fontSize": )" +
                      std::to_string(sizes[row]) + "}]}";
    const Picture shot = shootScene(data_, R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "components": [
        {"type": "Camera", "backgroundColor": [0, 0, 0]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                                               labels + "]}]}");
    ASSERT_TRUE(shot.loaded());
    const auto lit = [&](int x, int y) { return shot.at(x, y).r > 20; };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            SCOPED_TRACE("font size " + std::to_string(sizes[row]) + ", shifted " +
                         std::to_string(shifts[col]));
            // The label's 100 units square is 50 pixels in this window.
            const int x0 = 20 + col * 75, y0 = 20 + row * 75;
            int top = -1, left = x0 + 50;
            for (int y = y0; y < y0 + 50; ++y)
                for (int x = x0; x < x0 + 50; ++x)
                    if (lit(x, y)) {
                        top = std::max(top, y);
                        left = std::min(left, x);
                    }
            ASSERT_GE(top, 0) << "the letter is drawn";
            int stemEnd = left;
            while (lit(stemEnd + 1, top) || lit(stemEnd + 1, top - 1))
                ++stemEnd;
            // Above the foot nothing is lit right of the stem.
            int stray = 0;
            for (int y = top - sizes[row] / 8; y <= top; ++y)
                for (int x = stemEnd + 2; x < x0 + 50; ++x)
                    stray += lit(x, y);
            EXPECT_EQ(stray, 0);
        }
}

// Two quads stretched to twice their height in front of a light shining from the camera:
// one faces the camera, the other leans back 45 degrees before the stretch, which
// stands it up to lean only 27. Lit by its true normal it is nearly as bright as the
// upright one; a normal stretched with the surface would lean it to 63 degrees.
TEST_F(PictureTest, NormalsStaySquareToStretchedSurfaces) {
    data_.write("meshes/Upright.obj",
                "v 0.5 -0.5 0\nv -0.5 -0.5 0\nv -0.5 0.5 0\nv 0.5 0.5 0\nf 1 2 3 4\n");
    data_.write("meshes/Leaning.obj",
                "v 0.5 -0.5 -0.5\nv -0.5 -0.5 -0.5\nv -0.5 0.5 0.5\nv 0.5 0.5 0.5\nf 1 2 3 4\n");
    data_.write("scenes/Stretched.json", R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "components": [
        {"type": "Camera", "backgroundColor": [0, 0, 0]}]},
      {"name": "Sun", "components": [
        {"type": "Light", "kind": "directional", "intensity": 0.5}]},
      {"name": "Leaning", "position": [-1, 0, 4], "scale": [1, 2, 1], "components": [
        {"type": "MeshRenderer", "shape": "mesh", "mesh": "Leaning", "materials": ["Red"]}]},
      {"name": "Upright", "position": [1, 0, 4], "scale": [1, 2, 1], "components": [
        {"type": "MeshRenderer", "shape": "mesh", "mesh": "Upright", "materials": ["Red"]}]}]})");
    const auto shot = data_.path / "shot.png";
    WindowSession session({"--data", data_.path.string(), "--scene", "Stretched", "--window",
                           "640x360", "--frames", "2", "--dt", "0.02", "--screenshot",
                           shot.string()});
    ASSERT_EQ(session.error(), "");
    while (session.frame()) {
    }
    ASSERT_EQ(session.finish(), "");
    const Picture p(shot);
    ASSERT_TRUE(p.loaded());
    // At 4 units a 60 degree view is 78 pixels to the unit.
    const int upright = p.at(320 + 78, 180).r, leaning = p.at(320 - 78, 180).r;
    EXPECT_GT(upright, 80);
    EXPECT_GT(leaning, upright * 0.8) << "upright " << upright << ", leaning " << leaning;
    EXPECT_LT(leaning, upright);
}

}  // namespace
}  // namespace sf::test

namespace sf::test {
namespace {

// Pixels of a colour the level itself never shows this bright.
int pixelsLike(const Picture& p, bool (*match)(Pixel)) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            n += match(p.at(x, y));
    return n;
}

TEST(DebugViewTest, EachKeyDrawsItsViewOverTheLevel) {
    struct Case {
        SDL_Scancode key;
        const char* view;
        bool (*match)(Pixel);
    };
    const Case cases[] = {
        {SDL_SCANCODE_F1, "colliders", [](Pixel p) { return p.g > 200 && p.r < 120 && p.b < 150; }},
        {SDL_SCANCODE_F2, "navigation mesh", [](Pixel p) { return p.b > 200 && p.r < 120; }},
        {SDL_SCANCODE_F4, "frame time",
         [](Pixel p) { return p.r > 200 && p.g > 200 && p.b < 120; }},
    };
    TempFolder out;
    auto shoot = [&](std::optional<SDL_Scancode> key) {
        const auto file = out.path / "shot.png";
        WindowSession s({"--scene", "Level1", "--window", "640x360", "--frames", "3", "--dt",
                         "0.02", "--screenshot", file.string()});
        EXPECT_EQ(s.error(), "");
        if (key) {
            pushKey(*key, true);
            pushKey(*key, false);
        }
        while (s.frame()) {
        }
        EXPECT_EQ(s.finish(), "");
        return Picture(file);
    };
    const Picture plain = shoot(std::nullopt);
    ASSERT_TRUE(plain.loaded());
    for (const Case& c : cases) {
        const Picture shown = shoot(c.key);
        ASSERT_TRUE(shown.loaded()) << c.view;
        EXPECT_GT(pixelsLike(shown, c.match), pixelsLike(plain, c.match) + 20) << c.view;
    }
}

}  // namespace
}  // namespace sf::test

namespace sf::test {
namespace {

// Three white buttons in a row, left to right: one at rest, one that takes no presses,
// one held by a finger.
constexpr const char* kButtons = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "components": [
    {"type": "Camera", "backgroundColor": [0, 0, 0]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Rest", "components": [
      {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [200, 200], "anchoredPosition": [100, 260]},
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "Off", "components": [
      {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [200, 200], "anchoredPosition": [500, 260]},
      {"type": "Image"}, {"type": "Button", "interactable": false}]},
    {"name": "Held", "components": [
      {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "sizeDelta": [200, 200], "anchoredPosition": [900, 260]},
      {"type": "Image"}, {"type": "Button"}]}]}]})";

TEST(ControlLookTest, HeldButtonsDrawDarkerAndDisabledOnesDimmer) {
    TempFolder data;
    data.write("scenes/Buttons.json", kButtons);
    const auto shot = data.path / "shot.png";
    WindowSession s({"--data", data.path.string(), "--scene", "Buttons", "--window", "640x360",
                     "--frames", "4", "--dt", "0.02", "--screenshot", shot.string()});
    ASSERT_EQ(s.error(), "");
    s.frame();
    pushFinger(SDL_FINGERDOWN, 1000, 360, 5);
    while (s.frame()) {
    }
    ASSERT_EQ(s.finish(), "");
    const Picture p(shot);
    ASSERT_TRUE(p.loaded());
    // Centres of the three buttons in this window's pixels (half the UI's units).
    const int rest = p.at(100, 180).r, off = p.at(300, 180).r, held = p.at(500, 180).r;
    EXPECT_GT(rest, 240);
    EXPECT_LT(held, rest - 60) << "a held button is drawn darker";
    EXPECT_GT(held, 60);
    EXPECT_LT(off, held) << "a button that takes no presses is dimmer still";
    EXPECT_GT(off, 0);
}

class StandInAdvertViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data_.write("scenes/Buttons.json", kButtons);
        data_.write("settings/ads.json", R"({"standIn": {"seconds": 30, "skipAfter": 0}})");
    }
    std::vector<std::string> args(std::vector<std::string> more) const {
        std::vector<std::string> a{"--data",   data_.path.string(), "--scene", "Buttons",
                                   "--window", "640x360",           "--dt",    "0.02"};
        a.insert(a.end(), more.begin(), more.end());
        return a;
    }
    static void showAdvert(WindowSession& s) {
        s.engine().ads().initialize("game", true, nullptr);
        s.frame();
        s.engine().ads().load("P", nullptr);
        s.frame();
        s.engine().ads().show("P", nullptr);
        s.frame();
    }
    TempFolder data_;
};

TEST_F(StandInAdvertViewTest, CoversTheScreenWithItsCountdownAndSkipButton) {
    const auto shot = data_.path / "shot.png";
    WindowSession s(args({"--frames", "5", "--screenshot", shot.string()}));
    ASSERT_EQ(s.error(), "");
    showAdvert(s);
    while (s.frame()) {
    }
    ASSERT_EQ(s.finish(), "");
    const Picture p(shot);
    ASSERT_TRUE(p.loaded());
    const Pixel overButton = p.at(100, 180);
    EXPECT_LT(overButton.r, 60) << "the white button under the advert is covered";
    EXPECT_GT(overButton.b, overButton.r) << "by the advert's panel";
    // The Skip button, (1020, 40) to (1240, 120) in UI units, is light.
    EXPECT_GT(p.at(520, 25).r, 180);
    EXPECT_GT(p.brightIn(30, 20, 300, 50), 30) << "the countdown is written bottom left";
    EXPECT_GT(p.brightIn(30, 250, 300, 330), 30) << "and the advert's name at the top";
}

TEST_F(StandInAdvertViewTest, TapsGoToTheAdvertAndSkipEndsIt) {
    const auto record = data_.path / "game.json";
    WindowSession s(args({"--record", record.string()}));
    ASSERT_EQ(s.error(), "");
    showAdvert(s);
    ASSERT_TRUE(s.engine().ads().isInitialized());
    // A tap on the held button's place reaches the advert, not the button.
    pushFinger(SDL_FINGERDOWN, 1000, 360, 5);
    s.frames(2);
    EXPECT_TRUE(s.setup().ads().standInAdvert().showing);
    pushFinger(SDL_FINGERUP, 1000, 360, 5);
    s.frames(2);
    pushFinger(SDL_FINGERDOWN, 1130, 80, 5);
    pushFinger(SDL_FINGERUP, 1130, 80, 5);
    s.frames(2);
    EXPECT_FALSE(s.setup().ads().standInAdvert().showing) << "Skip ends the advert";
    ASSERT_EQ(s.finish(), "");
    std::ifstream in(record);
    const std::string steps((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(steps.find("ad_click"), std::string::npos) << steps;
    EXPECT_NE(steps.find("ad_skip"), std::string::npos) << steps;
    EXPECT_EQ(steps.find("touch"), std::string::npos) << "the game saw none of the taps";
}

}  // namespace
}  // namespace sf::test
