#include "platform/render/notice_drawing.h"

#include <algorithm>

#include "platform/hud/hud_space.h"
#include "platform/render/renderer.h"

namespace rm {

void DrawNotice(Renderer& r, glm::ivec2 size, const std::string& text, RenderStats& stats) {
    if (text.empty()) return;
    const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
    const float top = kHudHeight * 0.5f;
    r.BeginOverlay(size);
    r.OverlayRect({0, top - 0.45f}, {kHudHeight * aspect + 1, 0.9f}, {0.55f, 0.08f, 0.06f, 0.92f});
    r.OverlayText({0, top - 0.45f}, text, 0.34f, {1, 1, 1, 1}, true);
    r.EndOverlay(stats);
}

}  // namespace rm
