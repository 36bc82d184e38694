/*
 * Registers a camera's object and room name under their field names, in a table that is built on
 * the first call and shared by later ones.
 */
#include "levelcontrol/videcam.h"

namespace sf {

const FieldTable<Videcam>& Videcam::fieldTable() {
    static const auto table = FieldTable<Videcam>()
                                  .field("m_camera", &Videcam::m_camera,
                                         "camera object of this camera, shown only while watched")
                                  .field("m_cameraRoonName", &Videcam::m_cameraRoonName,
                                         "name of the watched room, for the view's label");
    return table;
}

}  // namespace sf
