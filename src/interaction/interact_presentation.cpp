// The presentations of a picked-up paper or item: to the examine point, held there
// for the show time, then to the screen point, where it is counted or stored and
// destroyed.

#include "interaction/interact.h"
#include "interaction/inventory.h"
#include "interaction/item.h"
#include "interaction/picture_paper.h"
#include "levelcontrol/game_controll.h"
#include "platform/engine.h"
#include "platform/transform.h"

namespace sf {

namespace {
// How close a flight must come before it counts as arrived: distance in world units
// and angle in degrees.
constexpr float kExamineReach = 0.5f;
constexpr float kScreenReach = 1.0f;
constexpr int kTipTakeItem = 6;

enum Stage { kToExamine = 0, kHeld = 1, kToScreen = 2 };

bool gone(const Component* presented) {
    return !presented || presented->gameObject().destroyPending();
}
}  // namespace

void Interact::ReadPaper() {
    PicturePaper* paper = m_paper.get();
    if (gone(paper)) {
        abandonPaper();
        return;
    }
    GameControll* level = m_gameController.get();
    if (m_readState == kToExamine) {
        const Flight f = flyToward(paper->transform(), m_examineTransform);
        if (f.distance > kExamineReach || f.angle > kExamineReach)
            return;
        snapTo(paper->transform(), m_examineTransform);
        m_readState = kHeld;
        paper->ReadPaper();
        paperShowRoutine_ = startRoutine(WaitForPaperShow());
        if (level)
            level->SetEffect(paper->m_pictureEffectType);
    } else if (m_readState == kToScreen) {
        const Flight f = flyToward(paper->transform(), m_paperScreenTransform);
        if (f.distance > kScreenReach || f.angle > kScreenReach)
            return;
        if (level)
            level->m_nextPicture = paper->m_pictureIconUI;
        m_readState = kToExamine;
        m_readPaper = false;
        paper->gameObject().destroy();
        m_paper.reset();
        if (level)
            level->AddPaperPicture();
    }
}

void Interact::TakingItem() {
    Item* item = m_item.get();
    if (gone(item)) {
        abandonItem();
        return;
    }
    if (m_itemTakeState == kToExamine) {
        const Flight f = flyToward(item->transform(), m_examineTransform);
        if (f.distance > kExamineReach || f.angle > kExamineReach)
            return;
        snapTo(item->transform(), m_examineTransform);
        m_itemTakeState = kHeld;
        showTip(kTipTakeItem);
        itemShowRoutine_ = startRoutine(WaitForItemShow());
    } else if (m_itemTakeState == kToScreen) {
        const Flight f = flyToward(item->transform(), m_itemScreenTransform);
        if (f.distance > kScreenReach || f.angle > kScreenReach)
            return;
        m_itemTakeState = kToExamine;
        const GameControll* level = m_gameController.get();
        if (Inventory* inventory = level ? level->inventory.get() : nullptr)
            inventory->AddItem(item->itemID, item->itemCount);
        m_takeItem = false;
        item->gameObject().destroy();
        m_item.reset();
    }
}

Routine Interact::WaitForPaperShow() {
    co_await wait(m_paperShowTime);
    m_readState = kToScreen;
}

Routine Interact::WaitForItemShow() {
    co_await wait(m_itemShowTime);
    m_itemTakeState = kToScreen;
}

// Positions blend as arrows from the world origin (the direction turns, the length
// blends), so a flight curves instead of running straight.
Interact::Flight Interact::flyToward(Transform& moving, const Handle<GameObject>& target) {
    const GameObject* to = target.get();
    if (!to)
        return {};
    const float t = m_moveSpeed * engine().time().deltaTime();
    const Transform& goal = to->transform();
    moving.setPosition(slerp(moving.position(), goal.position(), t));
    moving.setRotation(slerp(moving.rotation(), goal.rotation(), t));
    return {distance(moving.position(), goal.position()),
            angle(moving.rotation(), goal.rotation())};
}

void Interact::snapTo(Transform& moving, const Handle<GameObject>& target) {
    if (const GameObject* to = target.get()) {
        moving.setPosition(to->transform().position());
        moving.setRotation(to->transform().rotation());
    }
}

// Without this the flag would stay set and refuse every later pick-up of the level;
// the show wait is stopped too, or it would move the next presentation on early.
void Interact::abandonPaper() {
    stopRoutine(paperShowRoutine_);
    m_readPaper = false;
    m_readState = kToExamine;
    m_paper.reset();
}

void Interact::abandonItem() {
    stopRoutine(itemShowRoutine_);
    m_takeItem = false;
    m_itemTakeState = kToExamine;
    m_item.reset();
}

}  // namespace sf
