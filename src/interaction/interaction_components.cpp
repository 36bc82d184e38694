/*
 * Ties the interaction component types to the names scene files know them by, adding each to the
 * registry the caller passes in. It creates no component itself.
 */
#include "interaction/interaction_components.h"

#include "interaction/animation_event.h"
#include "interaction/automatic_door.h"
#include "interaction/collide_event.h"
#include "interaction/destroy_delay.h"
#include "interaction/door.h"
#include "interaction/door_trigger.h"
#include "interaction/interact.h"
#include "interaction/interact_call_event.h"
#include "interaction/interact_object.h"
#include "interaction/inventory.h"
#include "interaction/item.h"
#include "interaction/item_drag.h"
#include "interaction/picture_paper.h"
#include "interaction/trigger_events.h"

namespace sf {

void registerInteractionComponents(ComponentRegistry& registry) {
    // The string, not the C++ class name, is what scene data is matched against. Renaming a class
    // must therefore leave its string alone, or existing scenes would no longer find the type.
    registry.add<Door>("Door");
    registry.add<AutomaticDoor>("AutomaticDoor");
    registry.add<DoorTrigger>("DoorTrigger");
    registry.add<InteractObject>("InteractObject");
    registry.add<InteractCallEvent>("InteractCallEvent");
    registry.add<TriggerEvents>("TriggerEvents");
    registry.add<CollideEvent>("CollideEvent");
    registry.add<DestroyDelay>("DestroyDelay");
    registry.add<AnimationEvent>("AnimationEvent");
    registry.add<PicturePaper>("PicturePaper");
    registry.add<Inventory>("Inventory");
    // Slot and ItemsDatabase have no include of their own above; both come in through inventory.h.
    registry.add<Slot>("Slot");
    registry.add<ItemDrag>("ItemDrag");
    registry.add<Item>("Item");
    registry.add<ItemsDatabase>("ItemsDatabase");
    registry.add<Interact>("Interact");
}

}  // namespace sf
