#pragma once
// Glue for an on-screen button: bound to the button's pointer-down and pointer-up
// events in the level data, it holds a named virtual button down while pressed.

#include <string>

#include "platform/component.h"
#include "platform/fields.h"

namespace sf {

class ButtonControll : public Component {
  public:
    static const FieldTable<ButtonControll>& fieldTable();

    std::string Name;

    void SetDownState();
    void SetUpState();
};

}  // namespace sf
