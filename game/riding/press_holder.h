#pragma once
// Who holds a ride control's press. Pressed by a HUD button, a control holds
// only while that button is pressed and can be touched: every way a touch is
// dropped (the button hidden, disabled or switched off, the scene gone, the
// window's focus lost) lets it go, so no throttle or turn is left on under a
// finger the game no longer follows. Pressed by a call (a script, the bot
// calling the operation), it holds until its release.
#include "platform/scene/handle.h"

namespace rm {

class PressHolder {
public:
    // On a press: the button sending it, if any, holds it from now on.
    void Take();
    // On a release.
    void Clear();
    // Whether the button that took the press has let it go since; it is
    // then forgotten, so this is true once per press.
    bool Lost();

private:
    bool byButton_ = false;
    ObjectRef button_;
};

}  // namespace rm
