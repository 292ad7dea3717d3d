#pragma once
// The look of a level's ride button on a locked level: greyed out, reading
// LOCKED, with its icon away and its press refused, so a padlocked card never
// offers a bright button that does nothing. The authored look is read once
// and given back when the level in view is open.
#include <string>

#include "platform/core/math.h"

namespace rm {

class SceneObject;

struct RideLook {
    Color color = Color::White();
    std::string label;
    bool read = false;
};

// The button's look as authored: its image colour and its "Label" child's text.
RideLook ReadRideLook(const SceneObject* button);
// The authored look and press, or the locked one. A missing part is left alone.
void ShowRideLocked(SceneObject* button, bool locked, const RideLook& open);

inline constexpr const char* kLockedLabel = "LOCKED";
inline const Color kLockedGrey{0.42f, 0.44f, 0.48f, 1.0f};

}  // namespace rm
