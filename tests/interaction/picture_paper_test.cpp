// Picture papers: the layer change on pick-up, the clips, and the random read sound.

#include "interaction/picture_paper.h"
#include "interaction_fixture.h"
#include "platform/animation.h"

namespace sf::test {
namespace {

// Loads one paper with a Show and a Read clip and calls its two methods directly, without a probe.
// The results are read from the layers of its children, from the animation component and from the
// recorded sound and animation events. Each test picks the extra fields and the children it needs
// through loadPaper.
class PicturePaperTest : public InteractionFixture {
  protected:
    // The extra fields are pasted in after the last field of the component, so they must be empty
    // or begin with a comma. The children must be a whole JSON array.
    void loadPaper(const std::string& paperFields, const std::string& children) {
        loadObjects(R"({"name": "Paper", "components": [
            {"type": "Animation", "playAutomatically": false, "clips": [
                {"name": "Show", "length": 0.5}, {"name": "Read", "length": 0.5}]},
            {"type": "PicturePaper", "m_showAnimationName": "Show",
             "m_readAnimationName": "Read", "m_pickupSound": "Pick",
             "m_pictureIconUI": "Icons/Moon", "m_pictureEffectType": "RandomBad")" +
                    paperFields + R"(}],
            "children": )" +
                    children + "}");
    }
    PicturePaper& paper() { return component<PicturePaper>("Paper"); }
    int layerOf(const std::string& path) { return object("Paper/" + path)->layer(); }
};

// Sheet comes first because the order decides which child's children change layer.
constexpr const char* kSheetAndShadow = R"([
    {"name": "Sheet", "children": [{"name": "Front"}, {"name": "Back"}]},
    {"name": "Shadow", "children": [{"name": "Blob"}]}])";

TEST_F(PicturePaperTest, ShowPaperMovesOnlyTheFirstChildsChildrenToThePictureLayer) {
    struct Case {
        const char* fields;
        // Without the field the layer is 12; with it, the given 9 is used.
        int layer;
    } cases[] = {{"", 12}, {R"(, "pictureLayer": 9)", 9}};
    for (auto& c : cases) {
        loadPaper(c.fields, kSheetAndShadow);
        EXPECT_EQ(paper().m_pictureEffectType, effectType::RandomBad);
        paper().ShowPaper();
        EXPECT_EQ(layerOf("Sheet/Front"), c.layer) << c.fields;
        EXPECT_EQ(layerOf("Sheet/Back"), c.layer) << c.fields;
        // The sheet itself keeps layer 0, as does the child of the second object.
        EXPECT_EQ(layerOf("Sheet"), 0);
        EXPECT_EQ(layerOf("Shadow/Blob"), 0);
        EXPECT_TRUE(component<Animation>("Paper").isPlaying("Show"));
    }
    // The paper has a pick-up sound set, yet ShowPaper does not play it.
    EXPECT_TRUE(soundsHeard().empty());
}

TEST_F(PicturePaperTest, ReadPaperPlaysTheReadClipAndEachReadSoundEquallyOften) {
    loadPaper(R"(, "m_readSound": ["Rustle1", "Rustle2", "Rustle3"])", kSheetAndShadow);
    constexpr int kReads = 3000;
    for (int i = 0; i < kReads; ++i)
        paper().ReadPaper();
    EXPECT_TRUE(component<Animation>("Paper").isPlaying("Read"));
    auto heard = soundsHeard();
    // A clip that was never played has no entry in the map, so the size has to be checked before
    // the counts.
    ASSERT_EQ(heard.size(), 3u);
    for (auto& [clip, times] : heard) {
        // Each of the three sounds should come up about 1000 times in 3000 reads. The margin of
        // 100 is nearly four standard deviations of about 26, so chance alone seldom breaks it.
        EXPECT_GT(times, kReads / 3 - 100) << clip;
        EXPECT_LT(times, kReads / 3 + 100) << clip;
    }
}

TEST_F(PicturePaperTest, PaperWithoutSheetOrReadSoundsStillPlaysItsClips) {
    // No children and no read sounds: both methods must cope with the empty lists and still start
    // their clips in order.
    loadPaper("", "[]");
    paper().ShowPaper();
    paper().ReadPaper();
    EXPECT_EQ(clipsPlayed(), (std::vector<std::string>{"Show", "Read"}));
    EXPECT_TRUE(soundsHeard().empty());
}

}  // namespace
}  // namespace sf::test
