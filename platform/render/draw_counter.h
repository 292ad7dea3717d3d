#pragma once
// What one rendered frame cost: draw calls, instances and HUD items.
namespace rm {

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;     // meshes drawn, counted once per material
    int cameras = 0;
    int hudItems = 0;      // pictures, texts and meshes drawn by HUD cameras
    int culled = 0;        // meshes outside every camera's view
};

}  // namespace rm
