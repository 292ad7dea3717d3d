/*
 * Outlines the focused button with two nested frames drawn in one overlay pass. DrawFocus looks up
 * the button's touch rectangle, widens it by a gap, and has Frame build each outline from four
 * bars.
 */
#include "platform/render/focus_drawing.h"

#include "platform/hud/reach.h"
#include "platform/render/renderer.h"

namespace rm {

namespace {

constexpr float kGap = 0.07f;        // between the button and the frame, HUD units
constexpr float kLine = 0.09f;
constexpr float kShadow = 0.05f;     // a dark rim outside the frame, for light backgrounds
constexpr Color kFrame{1.0f, 0.86f, 0.18f, 1.0f};
constexpr Color kRim{0.02f, 0.03f, 0.06f, 0.75f};

// The bars lie outside the inner size. Top and bottom take the corners and the sides span only the
// inner height, so no bars overlap and the translucent rim keeps an even tone.
void Frame(Renderer& r, Vec2 centre, Vec2 inner, float line, const Color& color) {
    const Vec2 outer = inner + Vec2(2 * line);
    r.OverlayRect({centre.x, centre.y + (inner.y + line) * 0.5f}, {outer.x, line}, color);
    r.OverlayRect({centre.x, centre.y - (inner.y + line) * 0.5f}, {outer.x, line}, color);
    r.OverlayRect({centre.x - (inner.x + line) * 0.5f, centre.y}, {line, inner.y}, color);
    r.OverlayRect({centre.x + (inner.x + line) * 0.5f, centre.y}, {line, inner.y}, color);
}

}  // namespace

void DrawFocus(Renderer& r, glm::ivec2 size, Scene* scene, const Button* focused, RenderStats& stats) {
    if (!scene || !focused) return;
    const auto rect = TouchRectOf(*scene, *focused);
    if (!rect) return;
    const Vec2 inner = rect->size + Vec2(2 * kGap);
    r.BeginOverlay(size);
    // The rim's hole is the bright frame's outer size: a 2 by 1 button gives a frame hole of 2.14
    // by 1.14 and a rim hole of 2.32 by 1.32.
    Frame(r, rect->centre, inner + Vec2(2 * kLine), kShadow, kRim);
    Frame(r, rect->centre, inner, kLine, kFrame);
    r.EndOverlay(stats);
}

}  // namespace rm
