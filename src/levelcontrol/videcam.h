#pragma once
// One security camera of the level: the camera object that shows its room while it is
// watched, and the room's name for the view's label. Its own object's position is
// where the view's sounds play.

#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"

namespace sf {

class Videcam : public Component {
  public:
    static const FieldTable<Videcam>& fieldTable();

    Handle<GameObject> m_camera;
    std::string m_cameraRoonName;
};

}  // namespace sf
