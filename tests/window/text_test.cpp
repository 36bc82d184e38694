// Labels as the player sees them: where their letters land in a button, and what the
// window does when the font the settings name cannot be used. The window is as large as
// the UI's screen, so a UI unit is a pixel.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "picture.h"
#include "window_session.h"

namespace sf::test {
namespace {

struct Label {
    std::string text;
    int fontSize;
    int x, y, width, height;
    const char* alignment;
};

// A dark button under each label, on a black screen, as the menu's buttons are.
std::string sceneOf(const std::vector<Label>& labels) {
    std::string objects;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        std::string text;
        for (char c : l.text)
            text += c == '\n' ? std::string("\\n") : std::string(1, c);
        objects += std::string(i ? "," : "") + R"({"name": "Button)" + std::to_string(i) +
                   R"(", "components": [
          {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "sizeDelta": [)" +
                   std::to_string(l.width) + ", " + std::to_string(l.height) +
                   R"(], "anchoredPosition": [)" + std::to_string(l.x) + ", " +
                   std::to_string(l.y) + R"(]},
          {"type": "Image", "color": [0.1, 0.1, 0.1]}, {"type": "Button"}],
         "children": [{"name": "Label", "components": [
          {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": ")" +
                   text + R"(", "fontSize": )" + std::to_string(l.fontSize) +
                   R"(, "color": [1, 1, 1], "alignment": ")" + l.alignment + R"("}]}]})";
    }
    return R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "components": [
        {"type": "Camera", "backgroundColor": [0, 0, 0]}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
           objects + "]}]}";
}

// The scene drawn for a few frames; what went to the console comes back in `console`.
Picture shoot(const TempFolder& data, const std::vector<Label>& labels, std::string& console) {
    data.write("scenes/Labels.json", sceneOf(labels));
    const auto shot = data.path / "labels.png";
    testing::internal::CaptureStderr();
    {
        WindowSession session({"--data", data.path.string(), "--scene", "Labels", "--window",
                               "1280x720", "--frames", "2", "--screenshot", shot.string()});
        EXPECT_EQ(session.error(), "");
        if (session.error().empty()) {
            while (session.frame()) {
            }
            EXPECT_EQ(session.finish(), "");
        }
    }
    console = testing::internal::GetCapturedStderr();
    return Picture(shot);
}

// The lit rows and columns of a region: white letters over the dark button.
struct Ink {
    int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;
    bool any() const { return right >= 0; }
    // Centres in pixel units: a lit pixel x covers x..x+1.
    float midX() const { return (left + right + 1) * 0.5f; }
    float midY() const { return (bottom + top + 1) * 0.5f; }
};

Ink inkIn(const Picture& shot, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (shot.at(x, y).r > 100) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::min(ink.bottom, y);
                ink.top = std::max(ink.top, y);
            }
    return ink;
}

class TextTest : public ::testing::Test {
  protected:
    TempFolder data_;
};

// Button labels are centred on their capitals, and on the letters alone: spaces at the
// end of a label take no part. A block of lines is centred from the first line's
// capitals to the last line's baseline.
TEST_F(TextTest, CentredLabelsSitInTheMiddleOfTheirButtons) {
    const std::vector<Label> labels = {
        {"NEW GAME", 24, 40, 600, 300, 54, "centre"},
        {"RESUME", 40, 400, 580, 260, 100, "centre"},
        {"MORE GAMES", 20, 720, 610, 200, 44, "centre"},
        {"OK   ", 24, 40, 440, 200, 60, "centre"},
        {"EXIT", 30, 400, 440, 140, 44, "left"},
        {"CAPTIONS", 26, 720, 440, 260, 120, "top"},
        {"NEW\nGAME", 24, 40, 200, 200, 120, "centre"},
    };
    std::string console;
    const Picture shot = shoot(data_, labels, console);
    ASSERT_TRUE(shot.loaded());
    for (const Label& l : labels) {
        SCOPED_TRACE(l.text + " (" + l.alignment + ")");
        const Ink ink = inkIn(shot, l.x, l.y, l.x + l.width, l.y + l.height);
        ASSERT_TRUE(ink.any());
        const std::string a = l.alignment;
        if (a == "centre" || a == "left") {
            EXPECT_NEAR(ink.midY(), l.y + l.height * 0.5f, 1.0f);
        }
        if (a == "centre" || a == "top") {
            EXPECT_NEAR(ink.midX(), l.x + l.width * 0.5f, 1.0f);
        }
        if (a == "left") {
            EXPECT_LE(ink.left, l.x + 4) << "a left-aligned label starts at the left edge";
        }
        if (a == "top") {
            EXPECT_GE(ink.top, l.y + l.height - 10) << "a top-aligned label keeps to the top";
        }
    }
}

// Lines break between words: the first line keeps its whole word, and the second
// starts at the left edge with the next word, not with spaces that met the edge.
TEST_F(TextTest, LinesBreakBetweenWords) {
    const std::vector<Label> labels = {
        {"HI HERE", 32, 100, 300, 110, 100, "topLeft"},
        {"HI   HI", 32, 400, 300, 40, 100, "topLeft"},
    };
    std::string console;
    const Picture shot = shoot(data_, labels, console);
    ASSERT_TRUE(shot.loaded());
    for (const Label& l : labels) {
        SCOPED_TRACE(l.text);
        const int top = l.y + l.height;
        const Ink first = inkIn(shot, l.x, top - 38, l.x + l.width, top);
        const Ink second = inkIn(shot, l.x, top - 76, l.x + l.width, top - 38);
        ASSERT_TRUE(first.any());
        ASSERT_TRUE(second.any());
        EXPECT_LE(first.right - first.left, second.right - second.left)
            << "the first word alone on the first line";
        EXPECT_NEAR(first.left, second.left, 1);
    }
}

// The settings name the font. One that cannot be used is one console line, and the
// game's own font sets the text; with no usable font at all the game runs without text.
TEST_F(TextTest, AFontThatCannotBeUsedFallsBackWithAConsoleLine) {
    const Label l{"NEW GAME", 24, 40, 600, 300, 54, "centre"};
    const struct {
        const char* settings;
        bool fonts;
        const char* says;
        bool drawn;
    } cases[] = {
        {R"({"font": "Serif"})", true,
         "no font \"Serif\" (looked for fonts/Serif.ttf); the text is set in DejaVuSans instead",
         true},
        {R"({"font": "Broken"})", true,
         "Broken.ttf: not a TrueType font; the text is set in DejaVuSans instead", true},
        {R"({"font": "DejaVuSans"})", false,
         "no font \"DejaVuSans\" (looked for fonts/DejaVuSans.ttf); no text is drawn", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        TempFolder data;
        data.write("settings/text.json", c.settings);
        std::filesystem::remove(data.path / "fonts");
        std::filesystem::create_directories(data.path / "fonts");
        data.write("fonts/Broken.ttf", "not a font");
        if (c.fonts)
            std::filesystem::copy_file(
                std::filesystem::path(STILLFRAME_DATA_DIR) / "fonts" / "DejaVuSans.ttf",
                data.path / "fonts" / "DejaVuSans.ttf");
        std::string console;
        const Picture shot = shoot(data, {l}, console);
        ASSERT_TRUE(shot.loaded());
        EXPECT_NE(console.find(c.says), std::string::npos) << console;
        EXPECT_EQ(inkIn(shot, l.x, l.y, l.x + l.width, l.y + l.height).any(), c.drawn);
    }
}

}  // namespace
}  // namespace sf::test
