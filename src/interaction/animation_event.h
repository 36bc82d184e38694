#pragma once
// Lets a clip's timed key reach objects outside the animated one: the key calls
// MyNewAnimationEvent on this object, which fires the designer's list of actions.

#include "platform/component.h"
#include "platform/events.h"
#include "platform/fields.h"

namespace sf {

class AnimationEvent : public Component {
  public:
    static const FieldTable<AnimationEvent>& fieldTable();

    EventList m_Event;

    void MyNewAnimationEvent();
};

}  // namespace sf
