// A picked-up paper is brought to the examine point and takes its rotation there, so the
// point decides which way the sheet faces the player. A paper is a thin box; held level
// with the camera, as the point was, the sheet showed only its edge.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "interaction/picture_paper.h"
#include "platform/game_object.h"
#include "platform/render.h"
#include "platform/transform.h"
#include "shipped_level.h"

namespace sf::test {
namespace {

// The direction of the thinnest side of the drawn box, in world space.
Vec3 thinAxis(const Transform& t) {
    const Vec3 s = t.lossyScale();
    const Vec3 local = std::abs(s.x) <= std::abs(s.y) && std::abs(s.x) <= std::abs(s.z)
                           ? Vec3{1, 0, 0}
                       : std::abs(s.y) <= std::abs(s.z) ? Vec3{0, 1, 0}
                                                        : Vec3{0, 0, 1};
    return t.transformDirection(local);
}

class ShippedExamine : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedExamine, PapersHeldAtTheExaminePointFaceTheCamera) {
    ShippedLevel level(GetParam());
    ASSERT_TRUE(level.loaded);
    GameObject* camera = level.object("Player/Camera");
    GameObject* examine = level.object("Player/Camera/Examine");
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(examine, nullptr);
    const std::vector<PicturePaper*> papers =
        level.engine->scene().findObjectsOfType<PicturePaper>();
    ASSERT_FALSE(papers.empty());
    for (PicturePaper* paper : papers) {
        SCOPED_TRACE(paper->gameObject().path());
        paper->transform().setRotation(examine->transform().rotation());
        MeshRenderer* sheet = paper->gameObject().getComponentInChildren<MeshRenderer>();
        ASSERT_NE(sheet, nullptr);
        const Vec3 facing = thinAxis(sheet->transform());
        const Vec3 view = camera->transform().forward();
        const float along = facing.x * view.x + facing.y * view.y + facing.z * view.z;
        EXPECT_GT(std::abs(along), 0.9f) << "the sheet is held edge-on to the camera";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedExamine,
                         ::testing::Values("ForestLevel", "Level1", "Level2", "Level3"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace sf::test
