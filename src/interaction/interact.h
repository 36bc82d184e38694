#pragma once
// How the player acts on the world: a tap (or a press of "Interact" with the
// pointer) casts a ray from the main camera, and a tagged object it hits is handed to
// the dispatch, which acts on every interactable the object carries. An inventory
// icon dropped on the world goes through the same dispatch with the dropped item's
// id. Picked-up papers and items are presented: they fly to the examine point, are
// held there, then fly to their screen point and are counted or stored.

#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/layers.h"
#include "platform/math.h"
#include "platform/routine.h"

namespace sf {

class GameControll;
class PlayerController;
class PicturePaper;
class Item;

class Interact : public Component {
  public:
    static const FieldTable<Interact>& fieldTable();

    // Taken from the scene when the probe starts, whatever the level data says.
    Handle<GameControll> m_gameController;
    float rayDistance = 0;
    LayerMask interactLayers;
    std::string interactTag;
    Handle<GameObject> m_examineTransform;
    Handle<GameObject> m_paperScreenTransform;
    Handle<GameObject> m_itemScreenTransform;
    float m_moveSpeed = 0;
    float m_paperShowTime = 0;
    float m_itemShowTime = 0;

    // dragID is the dropped item's id, or -1 for a tap. Every check runs, in order:
    // item-locked object, pick-up item, security computer, paper, door, automatic door.
    void CheckRaycastedObject(GameObject& target, int dragID);
    // The end of an inventory drag: the ray goes through the release point.
    void DropItemCheck(int id);
    // One frame of the paper or item presentation.
    void ReadPaper();
    void TakingItem();

    bool readingPaper() const { return m_readPaper; }
    bool takingItem() const { return m_takeItem; }
    // 0 flying to the examine point, 1 held there, 2 flying to the screen point.
    int readState() const { return m_readState; }
    int itemTakeState() const { return m_itemTakeState; }

    void onStart() override;
    void onUpdate() override;

  private:
    struct Flight {
        float distance = 0;
        float angle = 0;
    };

    // False when a pointer press over the UI ends this frame's work.
    bool probeTaps();
    void probeAt(Vec2 screenPoint, int dragID);
    bool presenting() const { return m_readPaper || m_takeItem; }
    bool playerLocked() const;
    void showTip(int type);
    void pickUp(GameObject& target);
    // Moves `moving` one step toward `target`; a missing target counts as reached.
    Flight flyToward(Transform& moving, const Handle<GameObject>& target);
    static void snapTo(Transform& moving, const Handle<GameObject>& target);
    // The presented object went before its presentation ended.
    void abandonPaper();
    void abandonItem();
    Routine WaitForPaperShow();
    Routine WaitForItemShow();

    Handle<PlayerController> player;
    bool m_readPaper = false;
    bool m_takeItem = false;
    Handle<PicturePaper> m_paper;
    Handle<Item> m_item;
    int m_readState = 0;
    int m_itemTakeState = 0;
    RoutineId paperShowRoutine_ = 0;
    RoutineId itemShowRoutine_ = 0;
    bool reportedNoCamera_ = false;
};

}  // namespace sf
