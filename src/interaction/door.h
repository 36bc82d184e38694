#pragma once
// A hinged door the player opens and closes by tapping it.

#include <string>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"

namespace sf {

class Door : public Component {
  public:
    static const FieldTable<Door>& fieldTable();

    Handle<Animation> m_doorAnimation;
    std::string m_openDoorAnimationName;
    std::string m_closeDoorAnimationName;
    AudioClipRef openSound;
    AudioClipRef closeSound;

    // Toggles the door, unless it is still swinging: a swing is never reversed halfway.
    void Interact();

    bool isOpen() const { return m_isOpen; }

  private:
    bool m_isOpen = false;
};

}  // namespace sf
