/*
 * Lays out a notice as one or two centred lines on a red strip along the top edge. The text is
 * split only when one line at full size would be too wide, then the size is chosen from the longer
 * line, and the strip's height follows from both.
 */
#include "platform/render/notice_drawing.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/hud/hud_space.h"
#include "platform/render/renderer.h"

namespace rm {

namespace {

constexpr float kTextSize = 0.34f;
constexpr float kSmallestText = 0.26f;
// Bold DejaVu runs at about this many text sizes a character; the estimate
// is only there to keep the words inside the screen.
constexpr float kAdvance = 0.6f;

// Counts bytes, so a multi-byte UTF-8 character is taken as wider than it is. Ten bytes at size
// 0.34 give 2.04.
float Width(std::string_view line, float size) { return static_cast<float>(line.size()) * kAdvance * size; }

// At the space nearest the middle, so both lines come out about as long.
std::size_t SplitPoint(std::string_view text) {
    // For "aa bb cc" the middle is 4 and the spaces are at 2 and 5, so 5 wins. A tie keeps the
    // earlier space, and npos means there is none.
    const std::size_t middle = text.size() / 2;
    std::size_t best = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') continue;
        const auto distance = [middle](std::size_t at) { return at > middle ? at - middle : middle - at; };
        if (best == std::string_view::npos || distance(i) < distance(best)) best = i;
    }
    return best;
}

}  // namespace

void DrawNotice(Renderer& r, glm::ivec2 size, const std::string& text, RenderStats& stats) {
    if (text.empty()) return;
    const float aspect = static_cast<float>(size.x) / static_cast<float>(std::max(size.y, 1));
    const float room = kHudHeight * aspect - 0.6f;
    const float top = kHudHeight * 0.5f;

    std::string_view first = text, second;
    if (Width(text, kTextSize) > room) {
        if (const std::size_t at = SplitPoint(text); at != std::string_view::npos) {
            first = std::string_view(text).substr(0, at);
            second = std::string_view(text).substr(at + 1);
        }
    }
    // Measured at size 1, so room / longest is the size that just fits. With room 10, 60 bytes
    // measure 36 and give about 0.278, while 40 bytes would give 0.417 and are held at 0.34.
    const float longest = std::max(Width(first, 1), Width(second, 1));
    const float textSize = std::clamp(room / std::max(longest, 1e-3f), kSmallestText, kTextSize);
    const float lineStep = textSize * 1.35f;
    const float height = 0.5f + lineStep * (second.empty() ? 1 : 2);

    r.BeginOverlay(size);
    // Centred half its height below the top, so its upper edge meets the screen's.
    r.OverlayRect({0, top - height * 0.5f}, {kHudHeight * aspect + 1, height}, {0.55f, 0.08f, 0.06f, 0.92f});
    if (second.empty()) {
        r.OverlayText({0, top - height * 0.5f}, std::string(first), textSize, {1, 1, 1, 1}, true);
    } else {
        r.OverlayText({0, top - height * 0.5f + lineStep * 0.5f}, std::string(first), textSize, {1, 1, 1, 1}, true);
        r.OverlayText({0, top - height * 0.5f - lineStep * 0.5f}, std::string(second), textSize, {1, 1, 1, 1}, true);
    }
    r.EndOverlay(stats);
}

}  // namespace rm
