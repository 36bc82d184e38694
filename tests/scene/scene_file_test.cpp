// Scene files: fields filled through field tables, references by path, designer
// events, templates, and load errors that name the file, the object path and the field.

#include <gtest/gtest.h>

#include "host/scene/scene_library.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

enum class Mood { Calm, Angry };

// The target of the tests' references and events. lit is not in the field table, so level data
// cannot set it, and a true value shows that the Light operation ran.
class Lamp : public Component {
  public:
    int power = 0;
    bool lit = false;
    static const FieldTable<Lamp>& fieldTable() {
        static const auto table = FieldTable<Lamp>()
                                      .field("power", &Lamp::power)
                                      .operation("Light", &Lamp::Light)
                                      .operation("SetPower", &Lamp::SetPower);
        return table;
    }
    void Light() { lit = true; }
    void SetPower(int p) { power = p; }
};

// Not a component: a field table of its own is what lets it be read as a JSON record inside a list
// such as Panel::route.
struct Waypoint {
    std::string label;
    Vec3 offset;
    static const FieldTable<Waypoint>& fieldTable() {
        static const auto table = FieldTable<Waypoint>()
                                      .field("label", &Waypoint::label)
                                      .field("offset", &Waypoint::offset);
        return table;
    }
};

}  // namespace
}  // namespace sf::test

// Gives the names that level data uses for Mood. A specialisation has to stand in a namespace that
// encloses the template, hence the test namespaces closed above and opened again below. It also
// has to come before Panel's field table, where a Mood field is first used.
template <>
struct sf::EnumNames<sf::test::Mood> {
    // The order here is the order in which a load error lists the choices: Calm, Angry.
    static const std::vector<std::pair<std::string_view, sf::test::Mood>>& names() {
        static const std::vector<std::pair<std::string_view, sf::test::Mood>> n = {
            {"Calm", sf::test::Mood::Calm}, {"Angry", sf::test::Mood::Angry}};
        return n;
    }
};

namespace sf::test {
namespace {

// Gathers the forms a value can take in a scene file: number, text, vector, colour, enum,
// references, lists, records, events and a template name. Most load error cases below break one of
// these fields.
class Panel : public Component {
  public:
    float speed = 1;
    std::string title;
    Vec3 spot;
    Color tint;
    Mood mood = Mood::Calm;
    // Object and component references are both written as an object path. For a component handle
    // the object must also carry that component, or the load fails with "has no Lamp".
    Handle<GameObject> target;
    Handle<Lamp> lamp;
    std::vector<Handle<Lamp>> lamps;
    std::vector<Waypoint> route;
    EventList onUse;
    TemplateRef pill;

    static const FieldTable<Panel>& fieldTable() {
        static const auto table = FieldTable<Panel>()
                                      .field("speed", &Panel::speed)
                                      .field("title", &Panel::title)
                                      .field("spot", &Panel::spot)
                                      .field("tint", &Panel::tint)
                                      .field("mood", &Panel::mood)
                                      .field("target", &Panel::target)
                                      .field("lamp", &Panel::lamp)
                                      .field("lamps", &Panel::lamps)
                                      .field("route", &Panel::route)
                                      .field("onUse", &Panel::onUse)
                                      .field("pill", &Panel::pill);
        return table;
    }
};

// A behaviour made of a part: the part's fields and operations sit flat in the
// behaviour's level data and act on the part's member.
struct Dimmer {
    float level = 0;
    void SetLevel(float l) { level = l; }
    static const FieldTable<Dimmer>& fieldTable() {
        static const auto table = FieldTable<Dimmer>()
                                      .field("level", &Dimmer::level, "brightness, 0 to 1")
                                      .operation("SetLevel", &Dimmer::SetLevel);
        return table;
    }
};

class Fixture : public Component {
  public:
    int bulbs = 0;
    Dimmer dimmer;
    // The part's entries follow those already listed, so level is field 1, after bulbs, and
    // SetLevel is the sole operation. The test of included parts relies on both positions.
    static const FieldTable<Fixture>& fieldTable() {
        static const auto table = FieldTable<Fixture>()
                                      .field("bulbs", &Fixture::bulbs)
                                      .include(&Fixture::dimmer, Dimmer::fieldTable());
        return table;
    }
};

class SceneFileTest : public EngineFixture {
  protected:
    SceneFileTest() {
        registrations_.push_back([](ComponentRegistry& r) {
            r.add<Lamp>("Lamp");
            r.add<Panel>("Panel");
            r.add<Fixture>("Fixture");
        });
        // Inside a template a path starts below the root object: Glow, not Pill/Glow. Scene paths
        // do start with the root's name, as in Level/Lamp2.
        writeTemplate("Pill", R"({"object": {"name": "Pill", "children": [{"name": "Glow"}],
            "components": [{"type": "Panel", "target": "Glow"}]}})");
    }
    // Puts the fields into the Panel on Level/Board and adds the comma itself, so panelFields must
    // not start with one. The two lamps are there as targets for the board's references and
    // events.
    std::string sceneWith(const std::string& panelFields) {
        return R"({"objects": [
            {"name": "Level", "children": [
                {"name": "Lamp1", "components": [{"type": "Lamp"}]},
                {"name": "Lamp2", "components": [{"type": "Lamp"}]},
                {"name": "Board", "components": [{"type": "Panel")" +
               (panelFields.empty() ? "" : ", " + panelFields) + R"(}]}]}]})";
    }
};

TEST_F(SceneFileTest, FieldsReferencesAndEventsAreFilledFromTheFile) {
    // lamps names Lamp2 first to show that a list keeps the file's order. The second route record
    // leaves out offset, which is allowed.
    writeScene("Room", sceneWith(R"("speed": 2.5, "title": "Hall", "spot": [1, 2, 3],
        "tint": "#ff000080", "mood": "Angry", "target": "Level/Lamp2", "lamp": "Level/Lamp1",
        "lamps": ["Level/Lamp2", "Level/Lamp1"],
        "route": [{"label": "a", "offset": [0, 1, 0]}, {"label": "b"}],
        "pill": "Pill",
        "onUse": [{"target": "Level/Lamp1", "operation": "Light"},
                  {"target": "Level/Lamp2", "operation": "SetPower", "argument": 7},
                  {"target": "Level/Lamp2", "operation": "hide"}])"));
    load("Room");
    auto* p = object("Level/Board")->getComponent<Panel>();
    EXPECT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->title, "Hall");
    EXPECT_EQ(p->spot, (Vec3{1, 2, 3}));
    // The last two hex digits are the alpha: 0x80 is 128, so the value is 128 / 255, about 0.502.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->target.get(), object("Level/Lamp2"));
    EXPECT_EQ(p->lamp.get(), object("Level/Lamp1")->getComponent<Lamp>());
    ASSERT_EQ(p->lamps.size(), 2u);
    EXPECT_EQ(p->lamps[0].get(), object("Level/Lamp2")->getComponent<Lamp>());
    ASSERT_EQ(p->route.size(), 2u);
    EXPECT_EQ(p->route[1].label, "b");
    ASSERT_TRUE(p->pill);

    int listened = 0;
    // A listener added in code has to run alongside the three actions that came from the file.
    p->onUse.addListener([&] { ++listened; });
    p->onUse.invoke();
    EXPECT_TRUE(object("Level/Lamp1")->getComponent<Lamp>()->lit);
    EXPECT_EQ(object("Level/Lamp2")->getComponent<Lamp>()->power, 7);
    // hide is not in Lamp's table. It switches off the object, whose Lamp can still be read, as
    // the line above does.
    EXPECT_FALSE(object("Level/Lamp2")->activeSelf());
    EXPECT_EQ(listened, 1);

    // Actions on a destroyed target are skipped.
    object("Level/Lamp1")->destroy();
    // A frame is run so that the destroy has gone through before the event fires again. With Lamp1
    // gone the Light action has no target, yet the listener must still be reached: listened goes
    // from 1 to 2.
    frames(1);
    p->onUse.invoke();
    EXPECT_EQ(listened, 2);

    // The template's reference to Glow has to be resolved anew for the copy, so that target is the
    // copy's own child and not an object shared between copies.
    GameObject* copy = engine().scene().instantiate(p->pill, object("Level"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getComponent<Panel>()->target.get(), copy->findChild("Glow"));
}

TEST_F(SceneFileTest, IncludedPartsReadAndActFlatInTheBehavioursData) {
    // level stands beside bulbs in the JSON, with no nested dimmer object, yet its value lands in
    // Fixture::dimmer.
    writeScene("Room", R"({"objects": [
        {"name": "Switch", "components": [{"type": "Lamp"}]},
        {"name": "Ceiling", "components": [{"type": "Fixture", "bulbs": 3, "level": 0.5}]}]})");
    load("Room");
    auto* f = object("Ceiling")->getComponent<Fixture>();
    EXPECT_EQ(f->bulbs, 3);
    EXPECT_EQ(f->dimmer.level, 0.5f);

    const auto& ops = Fixture::fieldTable().operations();
    ASSERT_EQ(ops.size(), 1u);
    // SetLevel belongs to Dimmer, but the caller passes the Fixture: the entry made by include()
    // finds the part inside it.
    ops[0].call(f, OperationArg{0.25f});
    EXPECT_EQ(f->dimmer.level, 0.25f);
    EXPECT_EQ(Fixture::fieldTable().fields()[1].description, "brightness, 0 to 1");
}

TEST_F(SceneFileTest, EveryLoadErrorNamesFileObjectAndField) {
    // name labels a failing case, where is the place the error must give, and says is the reason.
    // An index follows the field for a fault inside a list, so the 3 among lamps is reported at
    // [1]. A child without a name shows as ? in the path. Faults in the file's outer structure
    // belong to no object, so there the file name stands in for the path, with a line number for a
    // syntax error.
    struct Case {
        const char* name;
        std::string json;
        std::string where;
        std::string says;
    } cases[] = {
        {"wrong type", sceneWith(R"("speed": "fast")"), "Level/Board: Panel.speed",
         "expected a number"},
        {"unknown field", sceneWith(R"("sped": 1)"), "Level/Board: Panel.sped",
         "unknown field of Panel (did you mean \"speed\"?)"},
        {"unknown field with nothing near", sceneWith(R"("colourfulness": 1)"),
         "Panel.colourfulness", "unknown field of Panel"},
        {"unknown field in a record", sceneWith(R"("route": [{"lable": "a"}])"), "Panel.route",
         "[0]: lable: unknown field (did you mean \"label\"?)"},
        {"bad enum", sceneWith(R"("mood": "Sleepy")"), "Level/Board: Panel.mood", "Calm, Angry"},
        {"dangling object", sceneWith(R"("target": "Level/Nope")"), "Level/Board: Panel.target",
         "no object at \"Level/Nope\""},
        {"wrong component", sceneWith(R"("lamp": "Level/Board")"), "Level/Board: Panel.lamp",
         "has no Lamp"},
        {"list element", sceneWith(R"("lamps": ["Level/Lamp1", 3])"), "Panel.lamps", "[1]"},
        {"record field", sceneWith(R"("route": [{"label": 1}])"), "Panel.route", "[0]: label"},
        {"unknown operation",
         sceneWith(R"("onUse": [{"target": "Level/Lamp1", "operation": "Explode"}])"),
         "Panel.onUse", "no operation \"Explode\""},
        {"operation argument",
         sceneWith(R"("onUse": [{"target": "Level/Lamp1", "operation": "SetPower"}])"),
         "Panel.onUse", "needs an integer argument"},
        {"missing template", sceneWith(R"("pill": "Capsule")"), "Panel.pill",
         "no template \"Capsule\""},
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Ghost"}]}]})",
         "A: components[0].type", "unknown component type \"Ghost\""},
        {"misspelled type", R"({"objects": [{"name": "A", "components": [{"type": "panel"}]}]})",
         "A: components[0].type", "unknown component type \"panel\" (did you mean \"Panel\"?)"},
        {"object key", R"({"objects": [{"name": "A", "colour": 1}]})", "A: colour", "unknown key"},
        {"nameless", R"({"objects": [{"name": "A", "children": [{}]}]})", "A/?: name",
         "non-empty name"},
        {"bad layer", R"({"objects": [{"name": "A", "layer": "Sky"}]})", "A: layer",
         "unknown layer \"Sky\" (known layers: Default)"},
        {"short position", R"({"objects": [{"name": "A", "position": [-8, 1]}]})", "A: position",
         "expected [x, y, z], got a list of 2 values"},
        {"position of text", R"({"objects": [{"name": "A", "position": "here"}]})", "A: position",
         "expected [x, y, z], got a string"},
        {"syntax", R"({"objects": [)", "Room.json:1:", "syntax error"},
        {"top level", R"({"object": []})", "Room.json: object", "unknown key"},
    };
    // Room.json is replaced on each pass while the engine is kept, so a failed load must leave the
    // library able to take the next one.
    for (auto& c : cases) {
        writeScene("Room", c.json);
        std::string error;
        std::string file;
        auto scene = library().load("Room", error);
        EXPECT_EQ(scene, nullptr) << c.name;
        EXPECT_NE(error.find("Room.json"), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(SceneFileTest, BrokenTemplatesFailTheSceneThatNamesThem) {
    // A template that contains itself would expand without end, so the loader has to notice the
    // repeat and stop with an error.
    writeTemplate(
        "Loop",
        R"({"object": {"name": "L", "children": [{"name": "Again", "template": "Loop"}]}})");
    // B has no child called Missing. The error must name Bad.json and the path within it, starting
    // at B, since the mistake is in the template and not in the scene that uses it.
    writeTemplate(
        "Bad",
        R"({"object": {"name": "B", "components": [{"type": "Panel", "target": "Missing"}]}})");
    struct Case {
        std::string templateName, says;
    } cases[] = {{"Loop", "copy of itself"}, {"Bad", "Bad.json: B: Panel.target"}};
    for (auto& c : cases) {
        writeScene("Room",
                   R"({"objects": [{"name": "X", "template": ")" + c.templateName + R"("}]})");
        std::string error;
        EXPECT_EQ(library().load("Room", error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace sf::test
