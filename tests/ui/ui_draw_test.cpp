// What a renderer reads: the drawing list (laid out again whenever something that
// shows changed) and the GUI pass's draws; and the event lines that changes by code
// leave in the log.

#include <gtest/gtest.h>

#include <functional>

#include "ui/ui_fixture.h"

namespace sf::test {
namespace {

// Checks three outputs of the UI: the drawing list, the draws of the GUI pass and the logged
// change events. The component here paints one picture over the whole screen in the GUI pass,
// which keeps it out of the drawing list. The fixture loads a shared scene with that picture, a
// bar with a caption and a hidden image; tests then change components by code and run frames
// before reading a list.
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
        // The scene below names FullScreenPicture as a component type, so the registration has to
        // be queued before the scene is loaded.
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
    // Only the bar and its caption count: the hidden image is left out, and the full-screen
    // picture belongs to the GUI pass.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, host::UiDrawItem::Kind::Image);
    EXPECT_EQ(items[0].object.get(), object("Canvas/Bar"));
    // The bar is centred on a 1280 by 720 screen: (1280 - 300) / 2 = 490 and (720 - 20) / 2 = 350.
    EXPECT_EQ(items[0].rect, (Rect{490, 350, 300, 20}));
    EXPECT_EQ(items[0].sprite.name, "bar");
    EXPECT_FLOAT_EQ(items[0].fillAmount, 0.25f);
    // The last two hex digits of #ff000080 are the alpha: 0x80 is 128 of 255.
    EXPECT_FLOAT_EQ(items[0].color.a, 128.0f / 255.0f);
    EXPECT_EQ(items[1].kind, host::UiDrawItem::Kind::Text);
    EXPECT_EQ(items[1].text, "Loading");
    EXPECT_EQ(items[1].fontSize, 20);
}

TEST_F(UiDrawTest, TheGuiPassRecordsEachFrameAnew) {
    frames(3);
    // Three frames have run, yet there is one draw: the records of earlier frames must not pile
    // up.
    ASSERT_EQ(ui().guiDraws().size(), 1u);
    EXPECT_EQ(ui().guiDraws()[0], (host::GuiDraw{{0, 0, 1280, 720}, {"loading_screen"}}));
}

TEST_F(UiDrawTest, ChangesByCodeAreLoggedOnceAndLoadingIsNot) {
    auto& caption = *object("Canvas/Bar/Caption")->getComponent<Text>();
    auto& bar = *object("Canvas/Bar")->getComponent<Image>();
    // The caption was loaded with this very text, so setting it again is no change. Of the three
    // calls only the first "Ready" may log an event.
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

// Between frames the drawing list is laid out again only when something that shows
// changed; each kind of change must reach the next frame's list, which must then be
// what a fresh layout makes.
TEST_F(UiDrawTest, TheDrawingListFollowsEveryChangeThatShows) {
    writeScene("Panel", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Bar", "components": [{"type": "UiRect", "sizeDelta": [300, 20]},
                {"type": "Image", "sprite": "bar", "fillAmount": 0.25}], "children": [
                {"name": "Caption", "components": [{"type": "UiRect"},
                    {"type": "Text", "text": "Loading", "fontSize": 20}]}]},
            {"name": "Go", "components": [{"type": "UiRect", "anchoredPosition": [0, -200]},
                {"type": "Image", "sprite": "bar"}, {"type": "Button"}]},
            {"name": "Volume", "components": [{"type": "UiRect", "anchoredPosition": [0, 200]},
                {"type": "Image", "sprite": "bar"}, {"type": "Slider"}]},
            {"name": "Hidden", "active": false, "components": [{"type": "UiRect"},
                {"type": "Image", "sprite": "never"}]}]}]})");
    // These look the component up when called, not when the cases are built. At that point the
    // scene loaded is still Hud, which has no Canvas/Go or Canvas/Volume, and every case loads
    // Panel again before its change is applied.
    auto image = [&](const char* path) { return object(path)->getComponent<Image>(); };
    auto caption = [&] { return object("Canvas/Bar/Caption")->getComponent<Text>(); };
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"text", [&] { caption()->setText("Ready"); }},
        {"font size", [&] { caption()->setFontSize(30); }},
        {"colour", [&] { image("Canvas/Bar")->setColor(Color::black()); }},
        {"fill", [&] { image("Canvas/Bar")->setFillAmount(0.75f); }},
        {"sprite", [&] { image("Canvas/Bar")->setSprite({"bar_full"}); }},
        {"picture disabled", [&] { image("Canvas/Bar")->setEnabled(false); }},
        {"object shown", [&] { object("Canvas/Hidden")->show(); }},
        {"size",
         [&] {
             // Around the same centre the narrower bar starts at x = 640 - 50 = 590 instead of
             // 490.
             rect("Canvas/Bar").setSizeDelta({100, 20});
         }},
        {"anchored position",
         [&] {
             rect("Canvas/Bar").setAnchoredPosition({10, 0});
         }},
        {"pivot",
         [&] {
             // The pivot point stays at the screen's centre, so the bar's lower-left corner moves
             // there, from (490, 350) to (640, 360).
             rect("Canvas/Bar").setPivot({0, 0});
         }},
        {"anchors",
         [&] {
             // The anchors now span half the screen's width, which is added to sizeDelta: 640 +
             // 300 = 940 wide.
             rect("Canvas/Bar").setAnchorMax({1, 0.5f});
         }},
        {"moved by its transform",
         [&] {
             // The transform places the pivot, here the bar's centre, so its corner lands at (-50,
             // 90).
             object("Canvas/Bar")->transform().setPosition({100, 100, 0});
         }},
        {"screen",
         [&] {
             ui().setScreenSize({800, 600});
         }},
        {"button disabled",
         [&] { object("Canvas/Go")->getComponent<Button>()->setInteractable(false); }},
        {"slider value", [&] { object("Canvas/Volume")->getComponent<Slider>()->setValue(0.5f); }},
        {"slider range", [&] { object("Canvas/Volume")->getComponent<Slider>()->setMinValue(-1); }},
        {"button held",
         [&] {
             // The press is settled at the start of the frame that follows. The finger is never
             // lifted, but as this is the last case no other one runs with it still down.
             input().fingerChanged(0, TouchPhase::Began, rect("Canvas/Go").screenRect().center());
         }},
    };
    auto listed = [](const std::vector<host::UiDrawItem>& items) {
        std::string out;
        // One line of text per item, so that a difference prints readably. Only the red part of
        // the colour is written: enough for the change to black, but a case that altered just
        // green, blue or alpha would go unseen here. A new kind of change needs its field in this
        // line.
        for (const auto& i : items)
            out += i.object->path() + " " + std::to_string(i.rect.x) + "," +
                   std::to_string(i.rect.y) + "," + std::to_string(i.rect.width) + "," +
                   std::to_string(i.rect.height) + " " + std::to_string(i.color.r) + " " +
                   i.sprite.name + " " + std::to_string(i.fillAmount) + " " + i.text + " " +
                   std::to_string(i.fontSize) + " " + std::to_string(static_cast<int>(i.look)) +
                   " " + std::to_string(i.sliderPosition) + "\n";
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        load("Panel");
        // Lets the freshly loaded scene settle, so that the difference found later comes from the
        // case's change and not from loading.
        frames(2);
        const std::string before = listed(ui().drawList());
        c.apply();
        frames(1);
        const std::string after = listed(ui().drawList());
        // The first check shows that the change reached the list within one frame; the second,
        // that the list kept between frames equals one laid out from scratch, so no item was left
        // stale.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, listed(ui().layout()));
    }
}

TEST_F(UiDrawTest, AssetNamesMustBeStrings) {
    // The sprite is a number here. The error must name the field as well as what was expected in
    // it.
    writeScene("Broken", R"({"objects": [{"name": "Icon", "components": [
        {"type": "Image", "sprite": 3}]}]})");
    const std::string error = loadError("Broken");
    EXPECT_NE(error.find("sprite"), std::string::npos) << error;
    EXPECT_NE(error.find("expected an asset name"), std::string::npos) << error;
}

}  // namespace
}  // namespace sf::test
