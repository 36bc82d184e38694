#include "levelcontrol/videcam.h"

namespace sf {

const FieldTable<Videcam>& Videcam::fieldTable() {
    static const auto table = FieldTable<Videcam>()
                                  .field("m_camera", &Videcam::m_camera)
                                  .field("m_cameraRoonName", &Videcam::m_cameraRoonName);
    return table;
}

}  // namespace sf
