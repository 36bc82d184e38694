/*
 * Turns bound pointer events into presses and releases of a named virtual button.
 */
#include "player/button_controll.h"

#include "platform/engine.h"
#include "platform/input.h"

namespace sf {

const FieldTable<ButtonControll>& ButtonControll::fieldTable() {
    using B = ButtonControll;
    static const auto table =
        FieldTable<B>()
            .field("Name", &B::Name, "the virtual button it presses, such as \"Run\"")
            .operation("SetDownState", &B::SetDownState, "presses the virtual button")
            .operation("SetUpState", &B::SetUpState, "releases the virtual button");
    return table;
}

// Name must stay the same from press to release, since each call reads it afresh.
void ButtonControll::SetDownState() {
    engine().input().pressButton(Name);
}

void ButtonControll::SetUpState() {
    engine().input().releaseButton(Name);
}

}  // namespace sf
