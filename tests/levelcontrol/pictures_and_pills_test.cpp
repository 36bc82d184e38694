// The HUD side of collecting: the picture counter, the icon of the last picture, and
// the eye-pill count with its animation.

#include <gtest/gtest.h>

#include "level_fixture.h"

namespace sf::test {
namespace {

// The fixture's constructor adds a picture icon and a pill icon with their clips to the level
// data, and SetUp() then loads the level from it. Tests call the controller's collecting methods
// and read the outcome from its counters, the HUD texts and the log of played animations. Counters
// change at once, while the pill text follows in the next frame.
class PicturesAndPillsTest : public LevelFixture {
  protected:
    PicturesAndPillsTest() {
        controllerFields = R"(, "m_currentPicture": "Hud/Picture",
            "m_paperPicturesAnimationUI": "Hud/Picture", "m_addPaperPictureAnimation": "NewPicture",
            "m_eyesPillsAnimationUI": "Hud/PillIcon", "m_addEyesPillsAnimation": "NewPill")";
        // Neither animation starts by itself, so a clip in the log was played by the controller.
        extraObjects = R"(, {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
            {"name": "Picture", "components": [{"type": "Image", "sprite": "blank"},
                {"type": "Animation", "playAutomatically": false,
                 "clips": [{"name": "NewPicture", "length": 0.5}]}]},
            {"name": "PillIcon", "components": [{"type": "Animation", "playAutomatically": false,
                 "clips": [{"name": "NewPill", "length": 0.5}]}]}]})";
    }
    void SetUp() override {
        loadLevel("Level1");
        step();
    }
    // Counts over the whole event log, so a test that loads more than once has to compare with an
    // earlier count. The closing quote in the search keeps longer clip names from matching.
    int played(const std::string& clip) {
        int count = 0;
        for (auto& line : eventsOf("animation_played"))
            count += line.find("\"clip\":\"" + clip + "\"") != std::string::npos;
        return count;
    }
    const SpriteRef& hudPicture() { return object("Hud/Picture")->getComponent<Image>()->sprite(); }
};

TEST_F(PicturesAndPillsTest, TheCounterShowsCollectedOverNeeded) {
    EXPECT_EQ(text("Canvas/HUD/Pictures"), "0/2");
    // Changed after the load; the counter picks up the new total, so three papers read "3/5".
    level().m_needPicturesCount = 5;
    for (int i = 0; i < 3; ++i) {
        level().AddPaperPicture();
        // Runs some frames between papers, and each paper must still add its own play to the log.
        step(5);
    }
    EXPECT_EQ(level().m_currenPicturestCount, 3);
    EXPECT_EQ(text("Canvas/HUD/Pictures"), "3/5");
    EXPECT_EQ(played("NewPicture"), 3);
}

TEST_F(PicturesAndPillsTest, TheHudIconChangesOnlyWhenAskedTo) {
    level().m_nextPicture = SpriteRef{"paper_cellar"};
    // Collecting raises the count but leaves the icon alone; the waiting sprite only appears with
    // ChangePaperPictureIcon().
    level().AddPaperPicture();
    EXPECT_EQ(hudPicture().name, "blank");
    level().ChangePaperPictureIcon();
    EXPECT_EQ(hudPicture().name, "paper_cellar");
}

// The animation belongs to the call, not to the pill: AddEyePills(2) adds two pills but plays the
// clip once.
TEST_F(PicturesAndPillsTest, PillsAreCountedOnTheHudWithOneAnimationEach) {
    struct Case {
        const char* what;
        void (*add)(GameControll&);
        int pills;
    };
    const Case cases[] = {
        {"two pills at once", [](GameControll& g) { g.AddEyePills(2); }, 2},
        {"a pill paper", [](GameControll& g) { g.SetEffect(effectType::AddEyePills); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const int before = played("NewPill");
        c.add(level());
        EXPECT_EQ(level().m_eyesCount, c.pills);
        EXPECT_EQ(played("NewPill") - before, 1);
        step();
        EXPECT_EQ(text("Canvas/HUD/Pills"), std::to_string(c.pills));
    }
}

}  // namespace
}  // namespace sf::test
