#pragma once
// Draws a scene: every switched-on, enabled camera in depth order (deeper on
// top), the 3D views at the render scale and the HUD at the screen's size. Perspective cameras draw the world under a sky, lit by the sun with
// shadows and fog; orthographic cameras draw the HUD (everything under a
// Canvas), back to front. Meshes go instanced, one call per shape, and the
// HUD's pictures and text share one batch, so a whole level stays within a
// few dozen draw calls. Needs a current OpenGL context (GlWindow).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/math.h"
#include "platform/render/draw_counter.h"
#include "platform/render/quality.h"

namespace rm {

class Scene;
class TextureArray;

struct RenderSettings {
    Vec3 sunDirection{0.42f, 0.78f, -0.46f};   // towards the sun
    Vec3 sunColor{1.0f, 0.95f, 0.86f};
    Vec3 skyAmbient{0.50f, 0.58f, 0.70f};
    Vec3 groundAmbient{0.30f, 0.27f, 0.22f};
    Vec3 groundHaze{0.52f, 0.53f, 0.50f};     // below the horizon
    float fogDensity = 0.0032f;
    bool shadows = true;
    int shadowMapSize = 1536;                  // set by the quality preset; read when the renderer is made
    float shadowDistance = 70;                 // metres in front of the camera that get shadows
};

class Renderer {
public:
    // With the context's kind (ES or desktop); null with a message on failure.
    // With no quality asked for, the driver decides (see quality.h).
    static std::unique_ptr<Renderer> Create(bool gles, std::string& error, std::optional<Quality> quality = {});
    // Draws with the preset exactly as given, whatever the driver does well:
    // for judging a look (tests, benchmarks) on whatever driver is at hand.
    static std::unique_ptr<Renderer> CreateWithPreset(bool gles, std::string& error, Quality quality,
                                                      const QualityPreset& preset);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    RenderSettings& settings();
    Quality quality() const;
    // The 3D view's share of the screen's resolution on each axis, drawn
    // smaller and stretched to the screen under a full-size HUD. The game's
    // own renderer (Create) follows the frame time from the preset's start;
    // one made with a preset, or given a scale, keeps it.
    float renderScale() const;
    void SetRenderScale(float scale);
    void FollowFrameTime(bool on);
    const TextureArray& textures() const;

    // Draws into the framebuffer bound now, of `size` pixels. A null scene, or
    // one without cameras, clears to black.
    RenderStats Render(Scene* scene, glm::ivec2 size, unsigned framebuffer = 0);

    // Quads and text over everything, in HUD space (see hud_space.h), for
    // the window's own overlays such as the demo advertisements.
    void BeginOverlay(glm::ivec2 size);
    void OverlayRect(Vec2 centre, Vec2 size, const Color& color, const std::string& picture = {});
    void OverlayText(Vec2 at, const std::string& text, float size, const Color& color, bool bold = false);
    void EndOverlay(RenderStats& stats);

    // Something a person should be told, once (a missing font); empty if all is well.
    const std::string& warning() const;

    struct Impl;

private:
    Renderer();
    std::unique_ptr<Impl> impl_;
};

// The framebuffer bound now, RGBA, top row first.
std::vector<unsigned char> ReadPixels(glm::ivec2 size);
// False with a message naming the file.
bool SavePng(const std::string& path, const std::vector<unsigned char>& rgba, glm::ivec2 size, std::string& error);

}  // namespace rm
