/*
 * Running the clip's event key action comes down to one call: MyNewAnimationEvent passes straight
 * to m_Event, and the field table exposes both by name.
 */
#include "interaction/animation_event.h"

namespace sf {

const FieldTable<AnimationEvent>& AnimationEvent::fieldTable() {
    static const auto table =
        FieldTable<AnimationEvent>()
            .field("m_Event", &AnimationEvent::m_Event,
                   "actions run when an animation clip's event key calls MyNewAnimationEvent")
            .operation("MyNewAnimationEvent", &AnimationEvent::MyNewAnimationEvent,
                       "runs m_Event; meant for an event key of a clip");
    return table;
}

// Keeps no state, so a looping clip fires the actions again on each pass.
void AnimationEvent::MyNewAnimationEvent() {
    m_Event.invoke();
}

}  // namespace sf
