#include "interaction/animation_event.h"

namespace sf {

const FieldTable<AnimationEvent>& AnimationEvent::fieldTable() {
    static const auto table =
        FieldTable<AnimationEvent>()
            .field("m_Event", &AnimationEvent::m_Event)
            .operation("MyNewAnimationEvent", &AnimationEvent::MyNewAnimationEvent);
    return table;
}

void AnimationEvent::MyNewAnimationEvent() {
    m_Event.invoke();
}

}  // namespace sf
