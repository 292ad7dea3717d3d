#pragma once
// The keyboard's place in the dialog in front: a bright frame round the
// button Enter (pad A) presses, drawn over the HUD so it shows on any
// button's colour.
#include <glm/vec2.hpp>

#include "platform/render/draw_counter.h"

namespace rm {

class Button;
class Renderer;
class Scene;

// Draws nothing without a focused button, or when it is out of reach.
void DrawFocus(Renderer& renderer, glm::ivec2 size, Scene* scene, const Button* focused, RenderStats& stats);

}  // namespace rm
