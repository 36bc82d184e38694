#pragma once
// Marks the object that opens the security-camera view when the player taps it.

#include "platform/component.h"
#include "platform/fields.h"

namespace sf {

class SecurityComputer : public Component {
  public:
    static const FieldTable<SecurityComputer>& fieldTable() {
        static const auto table = FieldTable<SecurityComputer>();
        return table;
    }
};

}  // namespace sf
