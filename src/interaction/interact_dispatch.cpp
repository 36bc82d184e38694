// What a tap or a drop does to the object it hit. Each check acts when it applies and
// the later ones still run, so one object may be, say, a door and an item-locked switch.

#include "interaction/automatic_door.h"
#include "interaction/door.h"
#include "interaction/interact.h"
#include "interaction/interact_object.h"
#include "interaction/inventory.h"
#include "interaction/item.h"
#include "interaction/picture_paper.h"
#include "levelcontrol/game_controll.h"
#include "levelcontrol/security_computer.h"
#include "platform/audio.h"
#include "platform/engine.h"

namespace sf {

namespace {
constexpr int kTipNeedKey = 0;
constexpr int kTipJammed = 1;
constexpr int kTipNoPower = 5;

void spend(GameControll* level, int itemId) {
    if (Inventory* inventory = level ? level->inventory.get() : nullptr)
        inventory->RemoveItem(itemId, 1);
}
}  // namespace

void Interact::CheckRaycastedObject(GameObject& target, int dragID) {
    GameControll* level = m_gameController.get();

    if (InteractObject* locked = target.getComponent<InteractObject>()) {
        if (locked->m_itemToInteractId == InteractObject::kNoItemNeeded) {
            locked->Interact();
        } else if (locked->m_itemToInteractId == dragID) {
            locked->Interact();
            // Spent even when the object was used up already and did nothing.
            if (locked->m_removeItemAfterUse)
                spend(level, locked->m_itemToInteractId);
        } else if (!(locked->m_used && locked->m_useOneTime)) {
            showTip(kTipNeedKey);
        }
    }

    if (Item* item = target.getComponent<Item>(); item && !presenting()) {
        engine().audio().playClipAtPoint(item->pickupSound, transform().position());
        m_takeItem = true;
        m_item = item;
        pickUp(target);
    }

    if (target.getComponent<SecurityComputer>() && level)
        level->views.SetSecurityCameras();

    if (PicturePaper* paper = target.getComponent<PicturePaper>(); paper && !presenting()) {
        paper->ShowPaper();
        engine().audio().playClipAtPoint(paper->m_pickupSound, transform().position());
        m_readPaper = true;
        m_paper = paper;
        pickUp(target);
    }

    if (Door* door = target.getComponent<Door>())
        door->Interact();

    if (AutomaticDoor* door = target.getComponent<AutomaticDoor>()) {
        if (door->m_jamned) {
            showTip(kTipJammed);
        } else if (door->m_locked) {
            if (door->m_keyId == dragID) {
                spend(level, door->m_keyId);
                door->Unlock();
            } else {
                showTip(kTipNeedKey);
            }
        } else if (door->m_needPower) {
            showTip(kTipNoPower);
        }
    }
}

// Under the examine point, keeping its place in the world until the flight moves it.
void Interact::pickUp(GameObject& target) {
    if (GameObject* examine = m_examineTransform.get())
        target.setParent(examine);
}

void Interact::showTip(int type) {
    if (GameControll* level = m_gameController.get())
        level->ShowTip(itemIds::None, type);
}

}  // namespace sf
