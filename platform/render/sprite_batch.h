#pragma once
// Flat quads (pictures, text, the HUD) gathered into one vertex stream and
// drawn with as few calls as the order allows: every picture lives in the same
// texture array, so only a change of camera or a mesh in between splits a batch.
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_counter.h"
#include "platform/render/shader.h"

namespace rm {

struct SpriteVertex {
    Vec3 position;
    Vec2 uv;
    float layer;
    Vec4 color;
};

class SpriteBatch {
public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    bool Build(bool gles, std::string& error);
    void SetViewProj(const Mat4& viewProj) { viewProj_ = viewProj; }
    // Corners bottom-left, bottom-right, top-right, top-left; uv as (u0, v0, u1, v1).
    void Quad(const Vec3& bl, const Vec3& br, const Vec3& tr, const Vec3& tl, const Vec4& uv, float layer,
              const Vec4& color);
    // Draws what was gathered (the caller sets blending and depth state).
    void Flush(RenderStats& stats);
    bool empty() const { return vertices_.empty(); }

private:
    static constexpr int kMaxQuads = 16384;   // 16-bit indices
    ShaderProgram program_;
    int uViewProj_ = -1;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    Mat4 viewProj_{1.0f};
    std::vector<SpriteVertex> vertices_;
};

}  // namespace rm
