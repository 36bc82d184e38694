// The virtual input package: buttons that went down for exactly one frame, virtual
// axes registered and removed, the desktop key mapping and touch phases.

#include <gtest/gtest.h>

#include "host/input/input_service.h"
#include "platform/registry.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// Feeds keys, mouse, fingers and virtual buttons to the host's InputService and reads them back as
// named axes, buttons, pointer state and touches. Button edges, mouse motion and touch phases are
// read after stepping a frame, while axes and held buttons driven by keys can be read at once.
// ButtonWatcher does the same from inside a frame. The engine creates it from scene data, so the
// test cannot hand it a log; this pointer leads it to the running fixture's seen_ instead.
std::vector<std::string>* gSeen = nullptr;

// Presses a button from its frame call on frame 2, and notes every frame whether the
// button went down, is held or went up.
class ButtonWatcher : public Component {
  public:
    // The table is empty because the watcher takes no settings from the scene.
    static const FieldTable<ButtonWatcher>& fieldTable() {
        static const auto table = FieldTable<ButtonWatcher>();
        return table;
    }
    // Notes the state before pressing or releasing, so an entry shows what the frame began with.
    // The press made in frame 2 is missing from "2:" and appears as "3:DH"; the release made in
    // frame 4 leaves "4:H" and appears as "5:U".
    void onUpdate() override {
        Input& in = engine().input();
        gSeen->push_back(std::to_string(engine().time().frameCount()) + ":" +
                         (in.buttonDown("Run") ? "D" : "") + (in.button("Run") ? "H" : "") +
                         (in.buttonUp("Run") ? "U" : ""));
        if (engine().time().frameCount() == 2)
            in.pressButton("Run");
        if (engine().time().frameCount() == 4)
            in.releaseButton("Run");
    }
};

class InputTest : public EngineFixture {
  protected:
    InputTest() {
        gSeen = &seen_;
        // Queued in the constructor, ahead of any load, so that a scene can name the type
        // "Watcher".
        registrations_.push_back([](ComponentRegistry& r) { r.add<ButtonWatcher>("Watcher"); });
        writeScene("Empty", R"({"objects": []})");
    }
    // Cleared before seen_ is destroyed, so the global does not outlive the vector it points to.
    ~InputTest() override { gSeen = nullptr; }
    // The cast reaches the host's side of the input, such as keyDown and fingerChanged, which feed
    // the state that components read.
    host::InputService& input() { return static_cast<host::InputService&>(engine().input()); }
    std::vector<std::string> seen_;
};

TEST_F(InputTest, APressBetweenFramesIsDownForTheNextFrameOnly) {
    load("Empty");
    frames(1);
    input().pressButton("Crouch");
    input().pressButton("Crouch");  // a second press while held is no new edge
    // Sampling three frames shows both that the edge arrives in the first and that it does not
    // linger, while button() goes on reporting the hold.
    std::vector<bool> down;
    for (int i = 0; i < 3; ++i) {
        frames(1);
        down.push_back(input().buttonDown("Crouch"));
    }
    EXPECT_EQ(down, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(input().button("Crouch"));

    input().releaseButton("Crouch");
    frames(1);
    EXPECT_TRUE(input().buttonUp("Crouch"));
    EXPECT_FALSE(input().button("Crouch"));
    frames(1);
    EXPECT_FALSE(input().buttonUp("Crouch"));
}

TEST_F(InputTest, APressDuringAFrameCountsForTheNextFrame) {
    writeScene("Watch", R"({"objects": [{"name": "W", "components": [{"type": "Watcher"}]}]})");
    load("Watch");
    frames(6);
    EXPECT_EQ(seen_, (std::vector<std::string>{"1:", "2:", "3:DH", "4:H", "5:U", "6:"}));
}

TEST_F(InputTest, VirtualAxesAreRegisteredSetAndRemoved) {
    load("Empty");
    EXPECT_FALSE(input().axisExists("Horizontal"));
    EXPECT_FALSE(input().setAxis("Horizontal", 1));  // not registered yet
    EXPECT_TRUE(input().registerAxis("Horizontal"));
    EXPECT_FALSE(input().registerAxis("Horizontal"));
    EXPECT_TRUE(input().setAxis("Horizontal", 0.5f));
    EXPECT_EQ(input().axis("Horizontal"), 0.5f);

    // A registered axis at 0 leaves the keyboard in charge; a non-zero one wins.
    input().keyDown(host::Key::A);
    EXPECT_EQ(input().axis("Horizontal"), 0.5f);
    input().setAxis("Horizontal", 0);
    EXPECT_EQ(input().axis("Horizontal"), -1);

    input().setAxis("Horizontal", 0.75f);
    // Removed while it still holds 0.75: the value must go with the axis, and the A key, held all
    // along, shows through again.
    input().removeAxis("Horizontal");
    EXPECT_FALSE(input().axisExists("Horizontal"));
    EXPECT_EQ(input().axis("Horizontal"), -1);
    int refusals = 0;
    for (auto& line : eventsOf("console"))
        refusals += line.find("input:") != std::string::npos;
    EXPECT_EQ(refusals, 2);  // the early set and the second register
}

TEST_F(InputTest, DesktopKeysFeedTheNamedAxesAndButtons) {
    using host::Key;
    load("Empty");
    // Opposite keys cancel, so A with D gives 0. Two keys for the same direction do not add up, so
    // W with Up gives 1 and not 2. Either key bound to a button is enough to hold it.
    const struct {
        std::vector<Key> held;
        float horizontal, vertical;
        bool run, crouch, pause;
    } cases[] = {
        {{}, 0, 0, false, false, false},
        {{Key::W}, 0, 1, false, false, false},
        {{Key::Down, Key::Right}, 1, -1, false, false, false},
        {{Key::A, Key::D}, 0, 0, false, false, false},
        {{Key::W, Key::Up}, 0, 1, false, false, false},
        {{Key::RightShift, Key::LeftCtrl}, 0, 0, true, true, false},
        {{Key::C, Key::Escape}, 0, 0, false, true, true},
        {{Key::P}, 0, 0, false, false, true},
    };
    for (auto& c : cases) {
        // Releases every bound key first, so nothing held in the previous case leaks into this
        // one. No frame is stepped: the axes and held buttons follow the keys directly.
        for (auto& b : input().bindings())
            input().keyUp(b.key);
        for (Key k : c.held)
            input().keyDown(k);
        const std::string label = "case " + std::to_string(&c - cases);
        EXPECT_EQ(input().axis("Horizontal"), c.horizontal) << label;
        EXPECT_EQ(input().axis("Vertical"), c.vertical) << label;
        EXPECT_EQ(input().button("Run"), c.run) << label;
        EXPECT_EQ(input().button("Crouch"), c.crouch) << label;
        EXPECT_EQ(input().button("Pause"), c.pause) << label;
    }
}

TEST_F(InputTest, MouseMotionFeedsTheLookAxesForOneFrame) {
    load("Empty");
    // Motion within one frame adds up and is scaled by 0.1: x is 10 + 5 = 15, read as 1.5, and y
    // is -4, read as -0.4. The next frame has no motion and reads 0 again.
    input().mouseMotion({10, -4});
    input().mouseMotion({5, 0});
    frames(1);
    EXPECT_FLOAT_EQ(input().axis("Mouse X"), 1.5f);
    EXPECT_FLOAT_EQ(input().axis("Mouse Y"), -0.4f);
    frames(1);
    EXPECT_EQ(input().axis("Mouse X"), 0);
}

TEST_F(InputTest, TheLeftMouseButtonIsInteract) {
    load("Empty");
    input().pointerMoved({30, 40});
    // One press feeds two readings, the named button Interact and the pointer button itself. The
    // down edge lasts one frame, while the hold lasts until a release.
    input().pointerPressed(PointerButton::Left);
    frames(1);
    EXPECT_TRUE(input().buttonDown("Interact"));
    EXPECT_TRUE(input().pointerDown(PointerButton::Left));
    EXPECT_EQ(input().pointerPosition(), (Vec2{30, 40}));
    frames(1);
    EXPECT_FALSE(input().buttonDown("Interact"));
    EXPECT_TRUE(input().pointerHeld(PointerButton::Left));
}

// Writes each touch as its finger id and a phase letter, so "0S 1B " is finger 0 resting and
// finger 1 just down. The letter is picked by the enum's numeric value, so the string must keep
// the order of TouchPhase.
std::string phases(const Input& in) {
    std::string out;
    for (int i = 0; i < in.touchCount(); ++i) {
        const Touch t = in.touch(i);
        out += std::to_string(t.fingerId) + "BMSE"[static_cast<int>(t.phase)] + " ";
    }
    return out;
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesFrameByFrame) {
    load("Empty");
    input().fingerChanged(0, TouchPhase::Began, {10, 10});
    frames(1);
    // Each frame's phases are copied out at once, because the next frame replaces them.
    const std::string began = phases(input());
    input().fingerChanged(1, TouchPhase::Began, {50, 50});
    frames(1);
    const std::string secondFinger = phases(input());
    input().fingerChanged(0, TouchPhase::Moved, {20, 15});
    frames(1);
    const std::string moved = phases(input());
    // Has to be read in the frame of the move: (20, 15) minus (10, 10) gives (10, 5).
    const Vec2 delta = input().touch(0).deltaPosition;
    input().fingerChanged(0, TouchPhase::Ended, {20, 15});
    frames(1);
    const std::string ended = phases(input());
    frames(1);

    EXPECT_EQ(began, "0B ");
    EXPECT_EQ(secondFinger, "0S 1B ");
    EXPECT_EQ(moved, "0M 1S ");
    EXPECT_EQ(delta, (Vec2{10, 5}));
    EXPECT_EQ(ended, "0E 1S ");
    EXPECT_EQ(phases(input()), "1S ");
}

TEST_F(InputTest, ATapWithinOneFrameStillShowsItsBeginning) {
    load("Empty");
    // Both changes arrive before a frame runs, yet they are shown one per frame: began, then
    // ended, then no touch. Code that looks once a frame would otherwise miss a quick tap.
    input().fingerChanged(0, TouchPhase::Began, {10, 10});
    input().fingerChanged(0, TouchPhase::Ended, {10, 10});
    frames(1);
    EXPECT_EQ(phases(input()), "0B ");
    frames(1);
    EXPECT_EQ(phases(input()), "0E ");
    frames(1);
    EXPECT_EQ(phases(input()), "");
}

}  // namespace
}  // namespace sf::test
