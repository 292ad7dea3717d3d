/*
 * Clamps the clip rectangle's edges, not its size, to the unit square: x -0.25 with width 0.5
 * gives x 0, width 0.25.
 */
#include <algorithm>

#include "platform/hud/hud_image.h"

namespace rm {

Vec4 ClippedSprite::visibleRect() const {
    const float x0 = std::clamp(clip.x, 0.0f, 1.0f);
    const float y0 = std::clamp(clip.y, 0.0f, 1.0f);
    const float x1 = std::clamp(clip.x + clip.z, 0.0f, 1.0f);
    const float y1 = std::clamp(clip.y + clip.w, 0.0f, 1.0f);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace rm
