#pragma once
// The engine's notice (progress that cannot be saved) as a strip across the
// top of the screen, over the game, the HUD and the demo adverts.
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/draw_counter.h"

namespace rm {

class Renderer;

// Draws nothing for an empty notice.
void DrawNotice(Renderer& renderer, glm::ivec2 size, const std::string& text, RenderStats& stats);

}  // namespace rm
