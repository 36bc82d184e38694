// What a renderer reads: the drawing list and the GUI pass's draws; and the event
// lines that changes by code leave in the log.

#include <gtest/gtest.h>

#include "ui/ui_fixture.h"

namespace sf::test {
namespace {

class FullScreenPicture : public Component {
  public:
    TextureRef background;
    static const FieldTable<FullScreenPicture>& fieldTable() {
        static const auto table =
            FieldTable<FullScreenPicture>().field("background", &FullScreenPicture::background);
        return table;
    }
    void onGui(Gui& gui) override {
        const Vec2 size = gui.screenSize();
        gui.drawTexture({0, 0, size.x, size.y}, background);
    }
};

class UiDrawTest : public UiFixture {
  protected:
    UiDrawTest() {
        registrations_.push_back(
            [](ComponentRegistry& r) { r.add<FullScreenPicture>("FullScreenPicture"); });
        writeScene("Hud", R"({"objects": [
            {"name": "Loading", "components": [{"type": "FullScreenPicture",
                "background": "loading_screen"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Bar", "components": [{"type": "UiRect", "sizeDelta": [300, 20]},
                    {"type": "Image", "sprite": "bar", "fillAmount": 0.25,
                     "color": "#ff000080"}], "children": [
                    {"name": "Caption", "components": [{"type": "UiRect"},
                        {"type": "Text", "text": "Loading", "fontSize": 20}]}]},
                {"name": "Hidden", "active": false, "components": [{"type": "UiRect"},
                    {"type": "Image", "sprite": "never"}]}]}]})");
        load("Hud");
    }
};

TEST_F(UiDrawTest, TheDrawingListHoldsWhatIsShownInDrawingOrder) {
    frames(1);
    const auto& items = ui().drawList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, host::UiDrawItem::Kind::Image);
    EXPECT_EQ(items[0].object.get(), object("Canvas/Bar"));
    EXPECT_EQ(items[0].rect, (Rect{490, 350, 300, 20}));
    EXPECT_EQ(items[0].sprite.name, "bar");
    EXPECT_FLOAT_EQ(items[0].fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(items[0].color.a, 128.0f / 255.0f);
    EXPECT_EQ(items[1].kind, host::UiDrawItem::Kind::Text);
    EXPECT_EQ(items[1].text, "Loading");
    EXPECT_EQ(items[1].fontSize, 20);
}

TEST_F(UiDrawTest, TheGuiPassRecordsEachFrameAnew) {
    frames(3);
    ASSERT_EQ(ui().guiDraws().size(), 1u);
    EXPECT_EQ(ui().guiDraws()[0], (host::GuiDraw{{0, 0, 1280, 720}, {"loading_screen"}}));
}

TEST_F(UiDrawTest, ChangesByCodeAreLoggedOnceAndLoadingIsNot) {
    auto& caption = *object("Canvas/Bar/Caption")->getComponent<Text>();
    auto& bar = *object("Canvas/Bar")->getComponent<Image>();
    caption.setText("Loading");
    caption.setText("Ready");
    caption.setText("Ready");
    bar.setFillAmount(3);
    bar.setFillAmount(1);
    bar.setSprite({"bar_full"});
    bar.setColor(Color::white());

    ASSERT_EQ(eventsOf("text_set").size(), 1u);
    EXPECT_NE(eventsOf("text_set")[0].find(R"("object":"Canvas/Bar/Caption","text":"Ready")"),
              std::string::npos);
    ASSERT_EQ(eventsOf("fill_set").size(), 1u);  // clamped to 1; the second call is no change
    EXPECT_NE(eventsOf("fill_set")[0].find(R"("fill":1)"), std::string::npos);
    ASSERT_EQ(eventsOf("sprite_set").size(), 1u);
    EXPECT_NE(eventsOf("sprite_set")[0].find(R"("sprite":"bar_full")"), std::string::npos);
    EXPECT_EQ(eventsOf("colour_set").size(), 1u);
}

TEST_F(UiDrawTest, AssetNamesMustBeStrings) {
    writeScene("Broken", R"({"objects": [{"name": "Icon", "components": [
        {"type": "Image", "sprite": 3}]}]})");
    const std::string error = loadError("Broken");
    EXPECT_NE(error.find("sprite"), std::string::npos) << error;
    EXPECT_NE(error.find("expected an asset name"), std::string::npos) << error;
}

}  // namespace
}  // namespace sf::test
