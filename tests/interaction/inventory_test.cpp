// Storing and spending items: one slot per kind in pick-up order, eye pills to the
// level's counter, slots that go when their last unit is spent, and ids the database
// does not know.

#include <gtest/gtest.h>

#include <vector>

#include "interaction/inventory_fixture.h"
#include "interaction/slot.h"

namespace sf::test {
namespace {

// Runs adds and removals against a freshly loaded inventory and compares the slots left over with
// the expected ones. Operations and expected slots are plain tables, and viewOf turns a live slot
// into the same form, so that expectSlot can compare the two. The later tests cover the choice of
// database, the look of an emptied slot and the time the tip stays up.
class InventoryTest : public InventoryFixture {};

struct Op {
    enum Kind { Add, Remove } kind;
    int id;
    int count;
};

// Holds the stored id and count beside what the player sees. The two can differ: for an id the
// database lacks, the count rises but the text stays as in the template.
struct SlotView {
    int id;
    int count;
    std::string text;
    std::string icon;
};

SlotView viewOf(const Slot& slot) {
    return {slot.m_itemID, slot.m_itemCount, slot.m_countText->text(), slot.m_icon->sprite().name};
}

// Compares field by field so that a failure names the value that differs.
void expectSlot(const SlotView& got, const SlotView& want) {
    EXPECT_EQ(got.id, want.id);
    EXPECT_EQ(got.count, want.count);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.icon, want.icon);
}

// As an example, adding 7, two of 9 and then 3, and removing 9 twice, leaves 7 and 3 in that
// order. Removing also works on a count of 0: the slot goes and the tip appears. Removing an id
// that is not held changes nothing and shows no tip.
TEST_F(InventoryTest, SlotsFollowWhatIsPickedUpAndSpent) {
    struct Case {
        const char* what;
        std::vector<Op> ops;
        std::vector<SlotView> slots;
        int pills;
        const char* tip;
    };
    const Case cases[] = {
        {"a kind fills one slot",
         {{Op::Add, 7, 2}, {Op::Add, 7, 1}},
         {{7, 3, "3", "key_cellar"}},
         0,
         ""},
        {"kinds keep the order they were first picked up in",
         {{Op::Add, 9, 1}, {Op::Add, 7, 1}, {Op::Add, 9, 1}},
         {{9, 2, "2", "key_gate"}, {7, 1, "1", "key_cellar"}},
         0,
         ""},
        {"an eye pill is one pill, whatever its count", {{Op::Add, 0, 5}}, {}, 1, ""},
        {"the last unit takes its slot away",
         {{Op::Add, 7, 1},
          {Op::Add, 9, 2},
          {Op::Add, 3, 1},
          {Op::Remove, 9, 1},
          {Op::Remove, 9, 1}},
         {{7, 1, "1", "key_cellar"}, {3, 1, "template", "template_icon"}},
         0,
         "Used a key."},
        {"spending one of two",
         {{Op::Add, 9, 2}, {Op::Remove, 9, 1}},
         {{9, 1, "1", "key_gate"}},
         0,
         "Used a key."},
        {"a pick-up of none still makes a slot",
         {{Op::Add, 7, 0}},
         {{7, 0, "0", "key_cellar"}},
         0,
         ""},
        {"spending from an empty count",
         {{Op::Add, 7, 0}, {Op::Remove, 7, 1}},
         {},
         0,
         "Used a key."},
        {"spending what is not held",
         {{Op::Add, 7, 1}, {Op::Remove, 9, 1}},
         {{7, 1, "1", "key_cellar"}},
         0,
         ""},
        {"an id the database lacks keeps the template's look",
         {{Op::Add, 42, 3}, {Op::Add, 42, 1}},
         {{42, 4, "template", "template_icon"}},
         0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadLevel();
        for (const Op& op : c.ops) {
            if (op.kind == Op::Add)
                inventory().AddItem(op.id, op.count);
            else
                inventory().RemoveItem(op.id, op.count);
        }
        EXPECT_EQ(tip(), c.tip);
        EXPECT_EQ(level().m_eyesCount, c.pills);
        // Tip and pills are read at once, but the slots after a frame, by which time the objects
        // of spent slots must have left the container.
        step();
        // Both sizes are asserted because the loop below indexes the list and the children by the
        // expected count.
        ASSERT_EQ(inventory().m_slots.size(), c.slots.size());
        ASSERT_EQ(slots().childCount(), c.slots.size());
        for (std::size_t i = 0; i < c.slots.size(); ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const Slot* slot = inventory().m_slots[i].get();
            ASSERT_NE(slot, nullptr);
            // The list and the container must agree in order, not only in number.
            EXPECT_EQ(&slot->gameObject(), slots().child(i));
            expectSlot(viewOf(*slot), c.slots[i]);
        }
    }
}

TEST_F(InventoryTest, TheInventoryWorksWithTheDatabaseBesideIt) {
    loadLevel();
    EXPECT_EQ(level().inventory.get(), &inventory());
    EXPECT_EQ(inventory().m_itemsDatabase.get(), object("Level")->getComponent<ItemsDatabase>());
    // Minus one stands for not held. After 9 and then 7 are added, 7 is found at index 1, the
    // second slot.
    EXPECT_EQ(inventory().GetSlotWithSameItem(7), -1);
    inventory().AddItem(9, 1);
    inventory().AddItem(7, 1);
    EXPECT_EQ(inventory().GetSlotWithSameItem(7), 1);
    EXPECT_EQ(inventory().m_itemsDatabase->GetItemInDatabaseByID(9), 1);
    // The database lookup also returns an index, or -1 when the id has no entry. Eye pills, id 0,
    // have none and are still accepted by AddItem.
    EXPECT_EQ(inventory().m_itemsDatabase->GetItemInDatabaseByID(0), -1);
}

TEST_F(InventoryTest, AnEmptySlotShowsNothing) {
    loadLevel();
    inventory().AddItem(7, 2);
    Slot& slot = *inventory().m_slots[0].get();
    // Only the id is cleared here. PrepareSlot must then bring the count from 2 down to 0, blank
    // the text and set the empty sprite.
    slot.m_itemID = itemIds::None;
    inventory().PrepareSlot(slot);
    expectSlot(viewOf(slot), {itemIds::None, 0, "", "slot_empty"});
}

TEST_F(InventoryTest, TheUsedItemTipGoesAfterItsTime) {
    loadLevel();
    inventory().AddItem(7, 1);
    inventory().RemoveItem(7, 1);
    EXPECT_TRUE(object("Canvas/HUD/Tip")->activeSelf());
    // 24 frames of 0.125 seconds are the 3 seconds of the tip time. By then the object is switched
    // off and its text cleared.
    step(24);
    EXPECT_FALSE(object("Canvas/HUD/Tip")->activeSelf());
    EXPECT_EQ(tip(), "");
}

}  // namespace
}  // namespace sf::test
