// Moving between scenes: the loading scene's wait and choice of stage, the background
// loader's bar and its refusal of stored names that are not scenes, the frame rate,
// and the menu's flying pictures.

#include <gtest/gtest.h>

#include "host/ui/ui_service.h"
#include "menu/main_menu_cutscene.h"
#include "menu/scene_loading.h"
#include "menu_fixture.h"

namespace sf::test {
namespace {

// Follows the game from one scene to the next by running frames of a fixed length and reading the
// active scene after them. Most tests write a small scene as JSON that holds just the component
// under test, then load it. Scene files and preferences must be in place before the load, because
// the components read them as they start. A second fixture further down does the same for the
// flying pictures and takes its timing from the event log.
class SceneLoadingTest : public MenuFixture {
  protected:
    // Eight of these make one second, and an eighth is exact in binary, so adding them up brings
    // no rounding error.
    static constexpr float kFrame = 0.125f;
    // The extra fields are pasted straight after the loadingBar entry, so the text must be empty
    // or begin with a comma.
    void writeLoader(const std::string& fields) {
        writeScene("Start", R"({"objects": [
            {"name": "Bar", "components": [{"type": "Image", "fillAmount": 0}]},
            {"name": "Loader", "components": [{"type": "SceneLoader",
                "mainMenuSceneName": "Menu", "loadingBar": "Bar")" +
                                fields + "}]}]}");
    }
    // Works only while the Start scene is active, since the Bar belongs to it.
    float fill() { return object("Bar")->getComponent<Image>()->fillAmount(); }
};

TEST_F(SceneLoadingTest, TheLoadingSceneWaitsASecondThenLoadsTheFurthestStage) {
    struct Case {
        std::vector<const char*> flags;
        const char* scene;
    };
    // ForestLevel wins over Level1 in the first row. The second row also ends in the forest,
    // because its only flag is a Level3 of 2, which does not count.
    const Case cases[] = {
        {{"Level1", "ForestLevel"}, "ForestLevel"},
        {{}, "ForestLevel"},
        {{"Level2"}, "Level2"},
        {{"Level1", "Level2", "Level3"}, "Level3"},
    };
    for (const Case& c : cases) {
        // Flags of the previous case would otherwise take part in this choice.
        prefs().deleteAll();
        for (const char* flag : c.flags)
            prefs().setInt(flag, 1);
        // A flag other than 1 is not set.
        prefs().setInt(keys::Level3, c.flags.size() == 3 ? 1 : 2);
        engine().scenes().loadScene("LoadingScene");
        frames(1, kFrame);
        ASSERT_EQ(sceneName(), "LoadingScene");
        // Eight frames add up to exactly one second and the loading scene is still there; the
        // stage appears with the ninth.
        frames(8, kFrame);
        EXPECT_EQ(sceneName(), "LoadingScene") << c.scene;
        frames(1, kFrame);
        EXPECT_EQ(sceneName(), c.scene);
    }
}

TEST_F(SceneLoadingTest, TheLoadingPictureCoversTheScreenAtFullTimeScale) {
    struct Case {
        const char* background;
        // The complete list of expected draws, so an empty one means that nothing may be drawn.
        std::vector<host::GuiDraw> draws;
    };
    const Case cases[] = {
        {R"("loading_screen")", {{{0, 0, 1280, 720}, {"loading_screen"}}}},
        // No picture leaves the screen to the scene's canvas, not to a white quad.
        {"null", {}},
    };
    for (const Case& c : cases) {
        // The background is pasted in as raw JSON, which is why the picture's name carries its own
        // quotes and null has none.
        writeScene("LoadingScene", std::string(R"({"objects": [{"name": "Loader",
            "components": [{"type": "LoadManager", "_background": )") +
                                       c.background + "}]}]}");
        // Stopped before the load, so the scale of 1 read below must have been set by the loading
        // scene.
        engine().time().setTimeScale(0);
        load("LoadingScene");
        frames(1);
        EXPECT_FLOAT_EQ(engine().time().timeScale(), 1);
        EXPECT_EQ(ui().guiDraws(), c.draws) << c.background;
    }
}

TEST_F(SceneLoadingTest, TheBarShowsTheProgressOverNineTenthsUntilTheSceneIsThere) {
    prefs().setString(keys::GameLevel, "Level2");
    writeLoader("");
    load("Start");
    std::vector<float> fills;
    // The bar is read before each frame, so fills[i] is its state after i frames and it is never
    // read once Start has gone. The limit of ten ends the loop if the scene never changes.
    while (sceneName() == "Start" && fills.size() < 10) {
        fills.push_back(fill());
        frames(1);
    }
    EXPECT_EQ(sceneName(), "Level2");
    // The host reads the scene over three frames, reporting 0.3 after the first, and
    // makes it the active one in the frame it reaches 0.9: a progress of 0.3 fills a
    // third of the bar.
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_FLOAT_EQ(fills[1], 0);
    EXPECT_NEAR(fills[2], 1.0f / 3, 1e-6);
}

TEST_F(SceneLoadingTest, TheLoaderChoosesItsScene) {
    struct Case {
        const char* what;
        const char* fields;
        // Null means that no GameLevel is stored.
        const char* gameLevel;
        const char* scene;
    };
    const Case cases[] = {
        {"the start scene loads the menu", R"(, "isStartScene": true)", "Level2", "Menu"},
        {"otherwise the stored scene", "", "Level3", "Level3"},
        {"nothing stored: the menu", "", nullptr, "Menu"},
    };
    for (const Case& c : cases) {
        prefs().deleteAll();
        if (c.gameLevel)
            prefs().setString(keys::GameLevel, c.gameLevel);
        writeLoader(c.fields);
        engine().scenes().loadScene("Start");
        frames(1);
        ASSERT_EQ(sceneName(), "Start");
        // The loader has picked its name after one frame, while Start is still active. The stored
        // level is expected only if there is one and no extra field marks this as the start scene;
        // otherwise it is Menu.
        EXPECT_EQ(object("Loader")->getComponent<SceneLoader>()->sceneName,
                  c.gameLevel && !*c.fields ? c.gameLevel : "Menu")
            << c.what;
        frames(5);
        EXPECT_EQ(sceneName(), c.scene) << c.what;
    }
}

TEST_F(SceneLoadingTest, AStoredNameThatIsNotASceneLoadsTheMenuAndOpensNothingElse) {
    // What a tampered name would reach if it were taken as a path.
    std::ofstream(dataDir_ / "x.json") << R"({"objects": [{"name": "Outside"}]})";
    writeLoader("");
    load("Start");
    for (const char* tampered : {"../x", "/etc/passwd", "Level9", "templates"}) {
        // Console lines pile up over the four names, so each pass checks that exactly one was
        // added.
        const std::size_t linesBefore = consoleLines("SceneLoader").size();
        prefs().setString(keys::GameLevel, tampered);
        engine().scenes().loadScene("Start");
        frames(6);
        EXPECT_EQ(sceneName(), "Menu") << tampered;
        // Only x.json holds this object, so finding it would mean that "../x" had been followed as
        // a path.
        EXPECT_EQ(object("Outside"), nullptr);
        const auto lines = consoleLines("SceneLoader");
        ASSERT_EQ(lines.size(), linesBefore + 1) << tampered;
        EXPECT_NE(lines.back().find("is not a scene of the game"), std::string::npos)
            << lines.back();
        EXPECT_TRUE(engine().fatalError().empty());
    }
}

TEST_F(SceneLoadingTest, TheFrameRateIsSixtyFromTheStart) {
    // The FrameRate component is alone in this scene, so nothing from the menu can have set the
    // rate.
    writeScene("Start",
               R"({"objects": [{"name": "Rate", "components": [{"type": "FrameRate"}]}]})");
    load("Start");
    frames(1);
    EXPECT_EQ(engine().time().targetFrameRate(), 60);
}

// Builds a cutscene with a chosen number of pictures and turns the logged animations into a list
// of flights. Call writeCutscene first, because flights only advances the loaded scene, in frames
// of half a second.
class CutsceneTest : public MenuFixture {
  protected:
    void writeCutscene(int pictures) {
        std::string objects, refs;
        for (int i = 0; i < pictures; ++i) {
            const std::string name = "Picture" + std::to_string(i);
            // Each picture's entry ends with a comma, which is valid even for the last because the
            // Cutscene object always follows.
            objects += R"({"name": ")" + name + R"(", "components": [{"type": "Animation",
                "playAutomatically": false, "clips": [{"name": "Fly", "length": 2}]}]},)";
            refs += (i ? ", \"" : "\"") + name + "\"";
        }
        writeScene("Start", R"({"objects": [)" + objects + R"(
            {"name": "Cutscene", "components": [{"type": "MainMenuCutscene",
                "m_pictures": [)" +
                                refs + R"(], "m_flyAnim": "Fly", "m_flyTime": 2}]}]})");
        load("Start");
    }
    // The picture of each flight and the frame it started in.
    std::vector<std::pair<std::string, std::uint64_t>> flights(int frameCount) {
        std::vector<std::pair<std::string, std::uint64_t>> out;
        // Flights logged before this call are skipped.
        const std::size_t seen = eventsOf("animation_played").size();
        frames(frameCount, 0.5f);
        const auto played = eventsOf("animation_played");
        for (std::size_t i = seen; i < played.size(); ++i) {
            const std::string& l = played[i];
            // The offset 17 is the length of the searched text, so it lands on the digit after
            // "Picture". One character is taken, which limits this to ten pictures.
            const auto at = l.find(R"("object":"Picture)") + 17;
            const auto frameAt = l.find(R"("frame":)") + 8;
            out.push_back({l.substr(at, 1), std::stoull(l.substr(frameAt))});
        }
        return out;
    }
};

TEST_F(CutsceneTest, PausesFollowEveryFlightButTheLast) {
    writeCutscene(3);
    // Even the longest gaps put only 15 + 15 + 5 = 35 frames between the first and fourth flights,
    // so 60 are enough.
    const auto f = flights(60);
    ASSERT_GE(f.size(), 4u);
    EXPECT_EQ(f[0].first, "0");
    EXPECT_EQ(f[1].first, "1");
    EXPECT_EQ(f[2].first, "2");
    EXPECT_EQ(f[3].first, "0");
    // A flight takes 4 frames of half a second; a pause 2 to 10 more.
    for (int i : {0, 1}) {
        const auto gap = f[i + 1].second - f[i].second;
        EXPECT_GE(gap, 4u + 2u) << i;
        // The added frame allows for a wait being noticed only on the frame after it ends.
        EXPECT_LE(gap, 4u + 10u + 1u) << i;
    }
    // After the last picture the first flies in the frame after the flight is over.
    EXPECT_EQ(f[3].second - f[2].second, 5u);
}

// A lone picture is also the last one, so no pause ever follows: four frames of flight and one to
// start again make 5.
TEST_F(CutsceneTest, OnePictureFliesAgainEveryFlightTime) {
    writeCutscene(1);
    const auto f = flights(16);
    ASSERT_GE(f.size(), 3u);
    for (std::size_t i = 0; i + 1 < f.size(); ++i) {
        EXPECT_EQ(f[i].first, "0");
        EXPECT_EQ(f[i + 1].second - f[i].second, 5u);
    }
}

}  // namespace
}  // namespace sf::test
