// The interaction probe in a room before the level's camera: what taps and drops do to
// the things they hit, and the presentations of papers and items.

#include <gtest/gtest.h>

#include "interaction/automatic_door.h"
#include "interaction/door.h"
#include "probe_fixture.h"

namespace sf::test {
namespace {

// Drives the interaction probe through host input and checks what changes in the room. A test
// clicks, taps or drops at a thing's screen point, lets frames pass, then reads the HUD tip, the
// held items, the switch counter or the door state. Presentations of papers and items are followed
// by their stage numbers, so the tests step until a stage is reached and measure time from there.
// The table tests call SetUp again for each case, which reloads the level so that no tip, key or
// open door carries over.
class InteractTest : public ProbeFixture {
  protected:
    void SetUp() override { loadProbe(); }
    bool doorOpen() { return object("Room/Door")->getComponent<Door>()->isOpen(); }
    AutomaticDoor& automaticDoor(const std::string& name) {
        return *object("Room/" + name)->getComponent<AutomaticDoor>();
    }
    // Drops an item with that id where the pointer is, as the end of a drag does.
    void dropAt(const std::string& path, int id) {
        // The frame between the move and the drop lets the probe see the new pointer position;
        // DropItemCheck takes only an id, not a place.
        hostInput().pointerMoved(screenPointOf(path));
        step();
        probe().DropItemCheck(id);
    }
    void giveKey(int id) { inventory().AddItem(id, 1); }
};

TEST_F(InteractTest, TapsOnLockedThingsShowWhyNothingHappened) {
    struct Case {
        const char* what;
        const char* path;
        const char* tip;
    };
    const Case cases[] = {
        {"an item-locked switch", "Room/Switch", "You need a key."},
        {"a locked door", "Room/LockedDoor", "You need a key."},
        {"a jammed door", "Room/JammedDoor", "Door is jamned."},
        {"a door without power", "Room/PowerDoor", "No Power!"},
        {"an untagged door", "Room/Untagged", ""},
        {"nothing at all", "", ""},
    };
    for (const Case& c : cases) {
        SetUp();
        // An empty path clicks at kNothing, (640, 700). Five units ahead that is a height of about
        // 4.5, above the upper row of things, whose colliders end at 3.8.
        if (*c.path)
            click(c.path);
        else
            click(kNothing);
        EXPECT_EQ(tip(), c.tip) << c.what;
        EXPECT_EQ(counted("Room/Switch"), 0) << c.what;
    }
    // The level here is the fresh one of the last case. Room/Door and Room/Untagged both carry a
    // Door component, so the tag alone decides that the first opens and the second stays shut.
    click("Room/Door");
    EXPECT_TRUE(doorOpen());
    click("Room/Untagged");
    EXPECT_FALSE(object("Room/Untagged")->getComponent<Door>()->isOpen());
}

// LockedDoor and JammedDoor both want id 7 and the switch wants id 9. A fitting key is spent and
// one that does not fit is kept. The jam comes before the key: id 7 on the jammed door still gives
// the jam tip and stays in the inventory.
TEST_F(InteractTest, ADroppedItemActsOnlyWhereItFitsAndIsSpentThere) {
    struct Case {
        const char* what;
        const char* path;
        int key;
        const char* tip;
        int keysLeft;
        int switchUses;
        // Tells of LockedDoor in each case, whatever the item was dropped on, so it is false for
        // the switch cases too.
        bool unlocked;
    };
    const Case cases[] = {
        {"the right key on a locked door", "Room/LockedDoor", 7, "Used a key.", 0, 0, true},
        {"the wrong key on a locked door", "Room/LockedDoor", 9, "You need a key.", 1, 0, false},
        {"the right key on a jammed locked door", "Room/JammedDoor", 7, "Door is jamned.", 1, 0,
         false},
        {"the right item on the switch", "Room/Switch", 9, "Used a key.", 0, 1, false},
        {"the wrong item on the switch", "Room/Switch", 7, "You need a key.", 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        giveKey(c.key);
        dropAt(c.path, c.key);
        EXPECT_EQ(tip(), c.tip);
        EXPECT_EQ(held(c.key), c.keysLeft);
        EXPECT_EQ(counted("Room/Switch"), c.switchUses);
        // The tip, the key count and the switch counter are read right after the drop, but the
        // lock only after nine more frames.
        step(9);
        EXPECT_EQ(!automaticDoor("LockedDoor").m_locked, c.unlocked);
        EXPECT_TRUE(automaticDoor("JammedDoor").m_locked);
    }
}

TEST_F(InteractTest, AUsedOneTimeSwitchTakesNoMoreItemsButStillSpendsThem) {
    // Together with the next line this makes two units of id 9: one for the use that counts and
    // one for the drop on the used switch.
    giveKey(9);
    inventory().AddItem(9, 1);
    dropAt("Room/Switch", 9);
    ASSERT_EQ(counted("Room/Switch"), 1);
    // The first tip has to be gone before the click, or the empty tip expected after it would
    // prove nothing.
    step(30);
    ASSERT_EQ(tip(), "");
    click("Room/Switch");
    EXPECT_EQ(tip(), "");
    dropAt("Room/Switch", 9);
    // The second drop leaves the counter at 1 yet takes the last unit, so held() finds no slot and
    // returns 0.
    EXPECT_EQ(counted("Room/Switch"), 1);
    EXPECT_EQ(held(9), 0);
}

TEST_F(InteractTest, APaperTakesEffectAtTheExamineAndCountsAtTheScreenPoint) {
    click("Room/PaperA");
    ASSERT_TRUE(probe().readingPaper());
    EXPECT_EQ(object("Room/PaperA"), nullptr);
    // Picking up moves the paper under Eye/Examine, so the old path finds nothing. The reference
    // stays good through that move and is used until the paper arrives.
    GameObject& paper = *object("Eye/Examine/PaperA");
    EXPECT_EQ(heardAtProbe("paper_pickup"), 1);

    stepUntilPaperStage(1);
    // stepUntilPaperStage gives up quietly after 200 frames, so the stage is asserted before
    // anything relies on it.
    ASSERT_EQ(probe().readState(), 1);
    EXPECT_EQ(paper.transform().position(), object("Eye/Examine")->transform().position());
    // The pill is added on arrival at the examine point, while the picture count waits for the
    // screen point: here it still reads 0/2, and 1/2 only once the stage is back at 0.
    EXPECT_EQ(level().m_eyesCount, 1);
    EXPECT_EQ(text("Canvas/HUD/Pictures"), "0/2");

    // Held for the show time, then on to the screen point.
    const double heldAt = now();
    // The show time is 2 seconds: at 1.875 the paper is still held, and the next frame sends it
    // on.
    stepUntil(heldAt, 1.875);
    EXPECT_EQ(probe().readState(), 1);
    step();
    EXPECT_EQ(probe().readState(), 2);
    // Taken while the paper still exists. The handle can be asked later whether the object is
    // gone, which a plain reference cannot tell.
    Handle<GameObject> flying(&paper);
    stepUntilPaperStage(0);
    EXPECT_FALSE(probe().readingPaper());
    EXPECT_EQ(text("Canvas/HUD/Pictures"), "1/2");
    EXPECT_EQ(level().m_nextPicture.name, "icon_a");
    step();
    EXPECT_FALSE(flying.alive());
}

TEST_F(InteractTest, DuringAPresentationOtherPickUpsAreRefusedWhileDoorsStillWork) {
    click("Room/PaperA");
    click("Room/PaperB");
    click("Room/Key");
    // A picked-up thing leaves its path under Room, so finding it there means that the click was
    // refused.
    EXPECT_NE(object("Room/PaperB"), nullptr);
    EXPECT_NE(object("Room/Key"), nullptr);
    EXPECT_FALSE(probe().takingItem());
    click("Room/Door");
    EXPECT_TRUE(doorOpen());
    click("Room/PowerDoor");
    EXPECT_EQ(tip(), "No Power!");
}

TEST_F(InteractTest, TakenItemsGoToTheInventoryAndEyePillsToTheCounter) {
    struct Case {
        const char* path;
        int slots;
        int pills;
    };
    // The pill has an item count of 3 but adds one to the counter and takes no slot.
    const Case cases[] = {{"Room/Key", 1, 0}, {"Room/Pill", 0, 1}};
    // The pill makes no sound: it has no pick-up sound.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SetUp();
        click(c.path);
        ASSERT_TRUE(probe().takingItem());
        // Stage 1 is when the item is shown and the tip is up. The limit of 100 frames keeps a
        // stuck item from hanging the test.
        for (int i = 0; i < 100 && probe().itemTakeState() != 1; ++i)
            step();
        EXPECT_EQ(tip(), "You take a key.");
        for (int i = 0; i < 100 && probe().takingItem(); ++i)
            step();
        EXPECT_FALSE(probe().takingItem());
        EXPECT_EQ(inventory().m_slots.size(), static_cast<std::size_t>(c.slots));
        EXPECT_EQ(level().m_eyesCount, c.pills);
    }
    // Read after both cases: the sound heard in the key's run is still counted although the level
    // has been loaded again since.
    EXPECT_EQ(heardAtProbe("key_pickup"), 1);
}

TEST_F(InteractTest, AFrozenPlayerTapsNothingButAPresentationRunsToItsEnd) {
    click("Room/PaperA");
    player().locked = true;
    click("Room/Door");
    EXPECT_FALSE(doorOpen());
    // A drop calls the probe directly instead of going through a press, so the frozen player is
    // checked on this way in as well.
    dropAt("Room/Door", -1);
    EXPECT_FALSE(doorOpen());
    for (int i = 0; i < 200 && probe().readingPaper(); ++i)
        step();
    EXPECT_EQ(text("Canvas/HUD/Pictures"), "1/2");
}

TEST_F(InteractTest, APressOverTheUiProbesNothingAndHoldsThePresentationsForAFrame) {
    click("Room/PaperA");
    coverWithUi("Room/Door");
    step();
    // Looks the paper up at each call, so it must still be under Eye/Examine, on its way, for the
    // comparisons to mean anything.
    auto paperAt = [&] { return object("Eye/Examine/PaperA")->transform().position(); };
    const Vec3 held = paperAt();
    click("Room/Door");
    EXPECT_FALSE(doorOpen());
    // click() runs exactly one frame, the one with the press over the picture, and the paper must
    // not move in it. The next frame has no new press and the paper moves again.
    EXPECT_EQ(paperAt(), held);
    step();
    EXPECT_NE(paperAt(), held);
}

TEST_F(InteractTest, TheSecurityComputerOpensTheCameraViewAndTheProbeRestsMeanwhile) {
    click("Room/Computer");
    EXPECT_TRUE(level().views.onSecurityCamerasView());
    click("Room/Door");
    EXPECT_FALSE(doorOpen());
}

TEST_F(InteractTest, APresentedThingDestroyedOnTheWayLeavesTheProbeFreeForTheNext) {
    // The paper goes while held; its show wait must not cut the next paper's short.
    click("Room/PaperA");
    stepUntilPaperStage(1);
    const double heldAt = now();
    step(4);
    object("Eye/Examine/PaperA")->destroy();
    step(2);
    EXPECT_FALSE(probe().readingPaper());
    EXPECT_EQ(probe().readState(), 0);

    click("Room/PaperB");
    ASSERT_TRUE(probe().readingPaper());
    stepUntilPaperStage(1);
    ASSERT_EQ(probe().readState(), 1);
    const double secondHeldAt = now();
    // The first paper's wait would have ended 2 seconds after heldAt. At 2.25 that moment has
    // passed, while the assert below makes sure the second paper's own 2 seconds have not.
    stepUntil(heldAt, 2.25);
    ASSERT_LT(now(), secondHeldAt + 2);
    EXPECT_EQ(probe().readState(), 1);

    // An item destroyed on its way to the examine point.
    click("Room/Key");
    ASSERT_FALSE(probe().takingItem());
    // The key was refused because PaperB is still being presented. Its stage is 1 here, so waiting
    // for 0 means waiting for its end.
    stepUntilPaperStage(0);
    click("Room/Key");
    ASSERT_TRUE(probe().takingItem());
    object("Eye/Examine/Key")->destroy();
    step(2);
    EXPECT_FALSE(probe().takingItem());
    click("Room/Pill");
    EXPECT_TRUE(probe().takingItem());
}

// Runs the same room with touch input switched on, so that fingers do the tapping instead of the
// pointer.
class InteractTouchTest : public InteractTest {
  protected:
    void SetUp() override { loadProbe(true); }
};

TEST_F(InteractTouchTest, EveryTouchBegunThisFrameOffTheUiProbes) {
    tap(0, screenPointOf("Room/Door"));
    tap(1, screenPointOf("Room/PowerDoor"));
    step();
    EXPECT_TRUE(doorOpen());
    EXPECT_EQ(tip(), "No Power!");
    // Fingers held down do not tap again.
    step(3);
    EXPECT_TRUE(doorOpen());
    // Both fingers are lifted so that finger 0 can begin a new touch below, this time over the UI
    // picture.
    lift(0, screenPointOf("Room/Door"));
    lift(1, screenPointOf("Room/PowerDoor"));
    step(2);

    coverWithUi("Room/Door");
    tap(0, screenPointOf("Room/Door"));
    step();
    EXPECT_TRUE(doorOpen());
}

// Both doors want id 7, so the outcome tells which touch was used: the second would have given the
// jam tip and kept the key.
TEST_F(InteractTouchTest, ADropGoesThroughTheFirstTouch) {
    giveKey(7);
    tap(0, screenPointOf("Room/LockedDoor"));
    tap(1, screenPointOf("Room/JammedDoor"));
    step();
    probe().DropItemCheck(7);
    EXPECT_EQ(held(7), 0);
    EXPECT_EQ(tip(), "Used a key.");
}

TEST_F(InteractTest, DraggingAKeyOntoALockedDoorUnlocksIt) {
    giveKey(7);
    // The frame after adding the key comes before the icon's position is read as the screen point
    // to press. From there each move, press and release gets a frame of its own, so the drag is
    // seen step by step.
    step();
    GameObject& icon = *object("Bag/Slots/Slot/Icon");
    const Vec2 onIcon{icon.transform().position().x, icon.transform().position().y};
    hostInput().pointerMoved(onIcon);
    step();
    hostInput().pointerPressed(PointerButton::Left);
    step();
    hostInput().pointerMoved(screenPointOf("Room/LockedDoor"));
    step();
    hostInput().pointerReleased(PointerButton::Left);
    step();
    EXPECT_EQ(tip(), "Used a key.");
    EXPECT_TRUE(inventory().m_slots.empty());
    step(9);
    EXPECT_FALSE(automaticDoor("LockedDoor").m_locked);
}

}  // namespace
}  // namespace sf::test
