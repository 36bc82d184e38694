// The bot's memory of objects forgets the ones that are destroyed, so whatever the
// allocator puts at a freed address later is a stranger to it.

#include <gtest/gtest.h>

#include "app/bot/object_marks.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

class ObjectMarksTest : public EngineFixture {};

TEST_F(ObjectMarksTest, ADestroyedObjectLosesItsMarkAndALiveOneKeepsItsLatestValue) {
    writeScene("Room", R"({"objects": [{"name": "Paper"}, {"name": "Door"}]})");
    load("Room");
    GameObject* paper = object("Paper");
    GameObject* door = object("Door");
    ObjectMarks<double> until;
    until.set(paper, 3);
    until.set(door, 1);
    until.set(door, 2);
    ASSERT_NE(until.find(door), nullptr);
    EXPECT_EQ(*until.find(door), 2);
    EXPECT_TRUE(until.contains(paper));

    paper->destroy();
    frames(1);
    // Only the address is compared: nothing is read through the freed object.
    EXPECT_FALSE(until.contains(paper));
    EXPECT_FALSE(until.contains(nullptr));
    EXPECT_TRUE(until.contains(door));
}

}  // namespace
}  // namespace sf::test
