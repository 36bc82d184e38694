// The script actions that drive input and the UI headless: their checks name the
// bad key, and running them moves the same state a player's hands would.

#include <gtest/gtest.h>

#include "host/data/json_data.h"
#include "ui/ui_fixture.h"

namespace sf::test {
namespace {

// Parses script steps from JSON, runs them through the engine's script commands and reads the
// result back from the input state, the UI and the logged click events. A step passes from step()
// to check(), which returns the command's complaint, and run() demands an empty complaint before
// it executes the command. Input steps are followed by a frame before their effect is read, while
// a click step is counted straight away.
class InputScriptTest : public UiFixture {
  protected:
    InputScriptTest() {
        // Play spans x 0 to 200 and y 0 to 100, so the touch and pointer positions used below fall
        // inside it. Cover has the same size but starts at x 300, clear of Play. Sheet, a child of
        // Cover, lies over its centre, Gone is inactive and Door has no Button: one object for
        // each refusal of the click step.
        writeScene("Menu", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Play", "components": [{"type": "UiRect", "anchorMin": [0, 0],
                    "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100]},
                    {"type": "Image"}, {"type": "Button"}]},
                {"name": "Cover", "components": [{"type": "UiRect", "anchorMin": [0, 0],
                    "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100],
                    "anchoredPosition": [300, 0]}, {"type": "Image"}, {"type": "Button"}],
                 "children": [{"name": "Sheet", "components": [{"type": "UiRect"},
                    {"type": "Image"}, {"type": "PointerTrigger"}]}]},
                {"name": "Gone", "active": false, "components": [{"type": "UiRect"},
                    {"type": "Button"}]}]},
            {"name": "Door"}]})");
        load("Menu");
    }

    DataValue step(const std::string& json) {
        std::string error;
        auto v = host::parseJson(json, "step", error);
        // An ASSERT macro needs a function returning void, so a parse failure is only recorded
        // here and an empty value is returned.
        EXPECT_TRUE(v) << error;
        return v ? *v : DataValue();
    }
    // Finds the checker by the step's "do" name. An empty result means the step was accepted; any
    // other text is the complaint.
    std::string check(const std::string& json) {
        DataValue s = step(json);
        const auto* c = engine().scriptCommands().check(s.find("do")->asString());
        EXPECT_TRUE(c) << json;
        return c ? (*c)(s) : "";
    }
    // Returns the command's own error, empty on success. That is separate from the check: a step
    // can be well formed and still fail when it runs, as a click on a missing object does.
    std::string run(const std::string& json) {
        DataValue s = step(json);
        EXPECT_EQ(check(json), "") << json;
        return (*engine().scriptCommands().run(s.find("do")->asString()))(engine(), s);
    }
    int clicks(const std::string& path) {
        int n = 0;
        // The closing quote is part of the search, so a longer path that merely begins with this
        // one is not counted. The total covers every click logged so far in the test, not just the
        // last frame's.
        for (auto& line : eventsOf("button_clicked"))
            n += line.find("\"object\":\"" + path + "\"") != std::string::npos;
        return n;
    }
};

TEST_F(InputScriptTest, ChecksNameTheBadKey) {
    // Covers missing keys, wrong types, unknown keys and values outside a fixed list. Only a
    // fragment of each complaint is compared, so the surrounding wording may change.
    const struct {
        const char* step;
        const char* complaint;
    } cases[] = {
        {R"({"do": "axis", "name": "Horizontal"})", R"(missing "value")"},
        {R"({"do": "axis", "name": 3, "value": 1})", R"("name" must be a string)"},
        {R"({"do": "axis", "name": "H", "value": 1, "speed": 2})", R"(unknown key "speed")"},
        {R"({"do": "button", "name": "Run", "state": "held"})", R"("state" must be one of)"},
        {R"({"do": "key", "key": "Q", "state": "down"})", R"(unknown key "Q"; keys are W, A)"},
        {R"({"do": "key", "key": "W"})", R"(missing "state")"},
        {R"({"do": "touch", "finger": 0.5, "phase": "began", "x": 1, "y": 1})", R"("finger")"},
        {R"({"do": "touch", "finger": 0, "phase": "lifted", "x": 1, "y": 1})", R"("phase")"},
        {R"({"do": "touch", "finger": 0, "phase": "began", "x": 1})", R"(missing "y")"},
        {R"({"do": "pointer", "phase": "click", "x": 1, "y": 1})", R"("phase" must be one of)"},
        {R"({"do": "click"})", R"(missing "object")"},
        {R"({"do": "click", "object": "Play", "button": 1})", R"(unknown key "button")"},
    };
    for (auto& c : cases)
        EXPECT_NE(check(c.step).find(c.complaint), std::string::npos)
            << c.step << " gave: " << check(c.step);
    // A complete touch step must pass, which shows that the touch refusals above come from the one
    // broken key in each.
    EXPECT_EQ(check(R"({"do": "touch", "finger": 2, "phase": "moved", "x": 1, "y": 2})"), "");
}

TEST_F(InputScriptTest, AxisButtonAndKeySetTheNamedInput) {
    // The step is expected to leave the axis registered as well as set, hence the axisExists check
    // below.
    run(R"({"do": "axis", "name": "Mouse X", "value": 0.25})");
    run(R"({"do": "button", "name": "Pause", "state": "down"})");
    // A key step goes through the key mapping: Up is never named as an axis, yet Vertical reads 1
    // while it is held and 0 after its release.
    run(R"({"do": "key", "key": "Up", "state": "down"})");
    frames(1);
    EXPECT_EQ(input().axis("Mouse X"), 0.25f);
    EXPECT_TRUE(input().axisExists("Mouse X"));
    EXPECT_TRUE(input().buttonDown("Pause"));
    EXPECT_EQ(input().axis("Vertical"), 1);
    run(R"({"do": "button", "name": "Pause", "state": "up"})");
    run(R"({"do": "key", "key": "Up", "state": "up"})");
    frames(1);
    EXPECT_TRUE(input().buttonUp("Pause"));
    EXPECT_EQ(input().axis("Vertical"), 0);
}

TEST_F(InputScriptTest, TouchesAndThePointerPressUiElements) {
    // The touch begins at (50, 50) and ends at (60, 50), both inside Play, so the small drift
    // still makes a click.
    run(R"({"do": "touch", "finger": 1, "phase": "began", "x": 50, "y": 50})");
    frames(1);
    EXPECT_TRUE(ui().fingerOverUi(1));
    run(R"({"do": "touch", "finger": 1, "phase": "ended", "x": 60, "y": 50})");
    frames(1);
    // Down, move and up all arrive before a single frame and must still click. With the touch
    // before it, that brings the total to 2.
    run(R"({"do": "pointer", "phase": "down", "x": 10, "y": 10})");
    run(R"({"do": "pointer", "phase": "move", "x": 20, "y": 10})");
    run(R"({"do": "pointer", "phase": "up", "x": 20, "y": 20})");
    frames(1);
    EXPECT_EQ(input().pointerPosition(), (Vec2{20, 20}));
    EXPECT_EQ(clicks("Canvas/Play"), 2);
}

TEST_F(InputScriptTest, ClickPressesAtTheButtonsCentre) {
    EXPECT_EQ(run(R"({"do": "click", "object": "Canvas/Play"})"), "");
    EXPECT_EQ(clicks("Canvas/Play"), 1);

    // Each refusal has its own cause: no such path, no Button, an inactive object, and another
    // object on top at the centre, which the message names.
    const struct {
        const char* object;
        const char* error;
    } refused[] = {
        {"Nowhere", R"(no object at "Nowhere")"},
        {"Door", "Door has no Button"},
        {"Canvas/Gone", "Canvas/Gone is not shown"},
        {"Canvas/Cover", "Canvas/Cover is covered by Canvas/Cover/Sheet"},
    };
    for (auto& r : refused)
        EXPECT_EQ(run(std::string(R"({"do": "click", "object": ")") + r.object + "\"}"), r.error);
    EXPECT_EQ(clicks("Canvas/Cover"), 0);

    // A disabled button is no error for the click step, but no click is logged, so the count stays
    // at the 1 from before.
    object("Canvas/Play")->getComponent<Button>()->setInteractable(false);
    EXPECT_EQ(run(R"({"do": "click", "object": "Canvas/Play"})"), "");
    EXPECT_EQ(clicks("Canvas/Play"), 1);
}

}  // namespace
}  // namespace sf::test
