// The probe's field table, its start, and the taps and drops it casts through.

#include "interaction/interact.h"

#include "interaction/item.h"
#include "levelcontrol/game_controll.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "player/player_controller.h"

namespace sf {

const FieldTable<Interact>& Interact::fieldTable() {
    using I = Interact;
    static const auto table =
        FieldTable<I>()
            .field("m_gameController", &I::m_gameController,
                   "the level controller; replaced by the scene's one when the probe starts")
            .field("rayDistance", &I::rayDistance, "longest reach of a tap, in world units")
            .field("interactLayers", &I::interactLayers, "layers a tap's ray can hit")
            .field("interactTag", &I::interactTag, "tag an object needs for the probe to act on it")
            .field("m_examineTransform", &I::m_examineTransform,
                   "where picked-up papers and items are held; they move under it")
            .field("m_paperScreenTransform", &I::m_paperScreenTransform,
                   "where a read paper flies before it is counted")
            .field("m_itemScreenTransform", &I::m_itemScreenTransform,
                   "where a taken item flies before it is stored")
            .field("m_moveSpeed", &I::m_moveSpeed,
                   "share of the way a flight covers per second of game time")
            .field("m_paperShowTime", &I::m_paperShowTime,
                   "seconds a paper is held at the examine point")
            .field("m_itemShowTime", &I::m_itemShowTime,
                   "seconds an item is held at the examine point");
    return table;
}

// The player is reached through the level controller, so a scene without one leaves the handle
// empty and playerLocked reports false.
void Interact::onStart() {
    m_gameController = gameObject().scene().findObjectOfType<GameControll>();
    if (const GameControll* level = m_gameController.get())
        player = level->player;
}

// Taps go first, so a pick-up begun by this frame's tap also gets its first presentation step in
// the same frame.
void Interact::onUpdate() {
    if (!probeTaps())
        return;
    if (m_readPaper)
        ReadPaper();
    if (m_takeItem)
        TakingItem();
}

// True means the frame goes on, not that something was hit: a locked player or a frame without a
// tap also returns true, which keeps a running presentation moving.
bool Interact::probeTaps() {
    if (playerLocked())
        return true;
    Input& input = engine().input();
    const GameControll* level = m_gameController.get();
    if (level && level->m_mobileTouchInput) {
        // Each finger that lands this frame casts its own ray. If two hit pick-ups, the first
        // starts its presentation and the dispatch turns the second down.
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch touch = input.touch(i);
            // Only the landing frame counts, so holding or sliding a finger doesn't repeat the
            // tap.
            if (touch.phase == TouchPhase::Began && !engine().ui().fingerOverUi(touch.fingerId))
                probeAt(touch.position, itemIds::None);
        }
        return true;
    }
    if (!input.buttonDown("Interact"))
        return true;
    if (engine().ui().pointerOverUi())
        return false;
    probeAt(input.pointerPosition(), itemIds::None);
    return true;
}

// No touch-phase or over-UI test: the drop ends on the world by definition.
void Interact::DropItemCheck(int id) {
    // The lock is tested again because a drop doesn't pass through probeTaps.
    if (playerLocked())
        return;
    Input& input = engine().input();
    const GameControll* level = m_gameController.get();
    if (level && level->m_mobileTouchInput) {
        // With no touch there is no release point to cast through, so the drop does nothing.
        if (input.touchCount() == 0)
            return;
        probeAt(input.touch(0).position, id);
        return;
    }
    // The dropped item's id travels with the ray, so the dispatch can match it against the item or
    // key the target needs.
    probeAt(input.pointerPosition(), id);
}

// Shared by taps and drops. A miss, an object without interactTag or a missing camera ends it
// quietly, with no tip to the player.
void Interact::probeAt(Vec2 screenPoint, int dragID) {
    const Camera* camera = Camera::main(gameObject().scene());
    if (!camera) {
        // The flag limits the message to one per probe, since a tap could otherwise log it every
        // time.
        if (!reportedNoCamera_)
            engine().log("Interact: no camera tagged MainCamera to cast taps from");
        reportedNoCamera_ = true;
        return;
    }
    const ScreenRay ray = camera->screenPointToRay(screenPoint, engine().ui().screenSize());
    // Layers are filtered by the cast itself and the tag only afterwards, so an untagged object on
    // these layers that the ray reports stops the tap.
    const auto hit =
        engine().physics().raycast(ray.origin, ray.direction, rayDistance, interactLayers);
    if (!hit)
        return;
    // The hit's object handle may be empty, so it is tested before its tag is read.
    if (GameObject* target = hit->object.get(); target && target->compareTag(interactTag))
        CheckRaycastedObject(*target, dragID);
}

// A missing player counts as not locked, so taps and drops still work without one.
bool Interact::playerLocked() const {
    const PlayerController* p = player.get();
    return p && p->locked;
}

}  // namespace sf
