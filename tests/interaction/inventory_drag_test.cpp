// Dragging a slot's icon: it travels over the level's controls under the finger or
// pointer and goes back into its slot when let go.

#include <gtest/gtest.h>

#include "interaction/inventory_fixture.h"
#include "interaction/slot.h"

namespace sf::test {
namespace {

class InventoryDragTest : public InventoryFixture {
  protected:
    // A cellar key in the only slot, so that its icon sits at the middle of the screen.
    void keyInSlot(bool touchInput) {
        loadLevel(touchInput);
        inventory().AddItem(7, 1);
        iconObject = &inventory().m_slots[0]->m_icon->gameObject();
        slotObject = &inventory().m_slots[0]->gameObject();
    }
    void pressIcon(bool touchInput) {
        if (touchInput) {
            // Another finger is already down, away from the inventory.
            input().fingerChanged(0, TouchPhase::Began, {100, 100});
            step();
            input().fingerChanged(1, TouchPhase::Began, kScreenMiddle);
        } else {
            input().pointerMoved(kScreenMiddle);
            step();
            input().pointerPressed(PointerButton::Left);
        }
        step();
    }
    void dragTo(bool touchInput, Vec2 to) {
        if (touchInput) {
            input().fingerChanged(0, TouchPhase::Moved, {150, 120});
            input().fingerChanged(1, TouchPhase::Moved, to);
        } else {
            input().pointerMoved(to);
        }
        step();
    }
    void letGo(bool touchInput) {
        if (touchInput)
            input().fingerChanged(1, TouchPhase::Ended, {300, 200});
        else
            input().pointerReleased(PointerButton::Left);
        step();
    }

    GameObject* iconObject = nullptr;
    GameObject* slotObject = nullptr;
};

TEST_F(InventoryDragTest, TheIconFollowsTheDragAndReturnsToItsSlot) {
    struct Case {
        const char* what;
        bool touchInput;
        Vec2 followed;
    };
    const Case cases[] = {
        {"pointer", false, {300, 200}},
        {"touch: the first finger on the screen leads", true, {150, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keyInSlot(c.touchInput);
        pressIcon(c.touchInput);
        dragTo(c.touchInput, {300, 200});
        EXPECT_EQ(iconObject->parent(), object("Canvas/HUD"));
        EXPECT_EQ(iconObject->transform().position(), Vec3(c.followed.x, c.followed.y, 0));

        letGo(c.touchInput);
        EXPECT_EQ(iconObject->parent(), slotObject);
        EXPECT_EQ(iconObject->transform().localPosition(), Vec3::zero());
        // Nothing took the key, so none of it is spent.
        EXPECT_EQ(inventory().m_slots[0]->m_itemCount, 1);
        EXPECT_EQ(tip(), "");
    }
}

TEST_F(InventoryDragTest, AnIconWhoseSlotWentWhileDraggedGoesWithIt) {
    keyInSlot(false);
    pressIcon(false);
    dragTo(false, {300, 200});
    Handle<GameObject> icon(iconObject);
    inventory().RemoveItem(7, 1);
    step();
    ASSERT_TRUE(icon.alive());
    letGo(false);
    EXPECT_FALSE(icon.alive());
    EXPECT_EQ(object("Canvas/HUD")->childCount(), 3u);
}

}  // namespace
}  // namespace sf::test
