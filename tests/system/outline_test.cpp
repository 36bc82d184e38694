// The outline highlight: switched per object, logged when it changes, and drawn only
// while its object is shown.

#include <gtest/gtest.h>

#include "platform/outline.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// Exercises the two ways an outline is switched: Outline::set called from code, and the operation
// its registered type offers to designer events. Each test loads a small scene through the engine,
// acts on the component and reads its state back; the first also counts the logged events.
class OutlineTest : public EngineFixture {};

TEST_F(OutlineTest, SwitchingAddsTheOutlineAndLogsEachChange) {
    writeScene("S", R"({"objects": [{"name": "Monsters", "children": [{"name": "Enemy1"}]}]})");
    load("S");
    GameObject& monster = *object("Monsters/Enemy1");
    Outline::set(monster, false);
    EXPECT_EQ(monster.getComponent<Outline>(), nullptr);

    // The repeated call changes nothing and must log nothing, so the two events counted below are
    // one for on and one for off. The earlier set(false) on an object with no outline adds none
    // either.
    Outline::set(monster, true);
    Outline::set(monster, true);
    auto* outline = monster.getComponent<Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->visible());
    monster.hide();
    EXPECT_FALSE(outline->visible());
    Outline::set(monster, false);
    EXPECT_FALSE(outline->isOn());

    auto events = eventsOf("outline");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[0].find(R"("object":"Monsters/Enemy1","on":true)"), std::string::npos)
        << events[0];
    EXPECT_NE(events[1].find(R"("on":false)"), std::string::npos) << events[1];
}

TEST_F(OutlineTest, LevelDataSetsTheLookAndDesignerEventsSwitchIt) {
    writeScene("S", R"({"objects": [{"name": "Enemy", "components": [
        {"type": "Outline", "color": "#00ff00", "width": 5}]}]})");
    load("S");
    auto* outline = object("Enemy")->getComponent<Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->color, Color::green());
    EXPECT_EQ(outline->width, 5.0f);
    EXPECT_FALSE(outline->isOn());

    const ComponentType* type = engine().registry().find("Outline");
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->operations->size(), 1u);
    // The size assertion above makes front() the one operation there is.
    type->operations->front().call(type->cast(*outline), OperationArg(true));
    EXPECT_TRUE(outline->isOn());
}

}  // namespace
}  // namespace sf::test
