/*
 * Paints the built-in pictures from formulas, with no image files. Each painter maps a point (u,
 * v) in the unit square to a colour, and PaintPicture looks one up by name and samples it at every
 * pixel. Surfaces are built mostly from wrapping noise and hashes, while HUD shapes compute a
 * signed distance, scale it to pixels and let Cover turn it into a soft-edged alpha.
 */
#include "platform/render/pictures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/glm.hpp>

namespace rm {

namespace {

constexpr int N = kPictureSize;
using Rgba = glm::vec4;

// Value noise on a lattice that wraps every `period` cells, so it tiles.
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow, so large products are well defined and the same
    // inputs always give the same value.
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Sixteen bits divided by 65535 cover 0 to 1, both ends included.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Noise(float u, float v, int period, int seed) {
    const float x = u * period, y = v * period;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // Adding the period before the second modulo handles negative cells. With period 4, cell -1
    // becomes 3 and cell 4 becomes 0, so opposite edges share their corner values.
    auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    // The eased weights have zero slope at the lattice points, which hides creases between cells.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
    const float b = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return glm::mix(a, b, sy);
}

float Fbm(float u, float v, int period, int seed, int octaves = 4) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the lattice and halves the weight. The period stays a whole number,
        // so the sum still tiles.
        sum += amp * Noise(u, v, period << o, seed + o);
        norm += amp;
        amp *= 0.5f;
    }
    // Four octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375, and dividing by that brings the
    // range back to 0 to 1.
    return sum / norm;
}

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Coverage of a shape given its signed distance in pixels (negative inside).
float Cover(float distancePixels) { return std::clamp(0.5f - distancePixels, 0.0f, 1.0f); }

Rgba White(float, float) { return {1, 1, 1, 1}; }

Rgba Checker(float u, float v) {
    // Eight squares each way, coloured by the parity of column plus row: (0.3, 0.1) is column 2,
    // row 0, so dark.
    const int cx = static_cast<int>(u * 8), cy = static_cast<int>(v * 8);
    const float c = ((cx + cy) & 1) ? 0.92f : 0.35f;
    return {c, c, c, 1};
}

Rgba Road(float u, float v) {
    const float grain = Fbm(u, v, 32, 11);
    // u * N gives back the pixel's index, so the hash adds one speckle value per pixel.
    float c = 0.20f + 0.10f * grain + 0.04f * Hash(static_cast<int>(u * N), static_cast<int>(v * N), 3);
    Rgba col{c, c, c * 1.05f, 1};
    // Edge lines and a dashed centre line running along v.
    const float edge = std::min(std::fabs(u - 0.06f), std::fabs(u - 0.94f));
    // Mixing at 0.9 lets a little of the asphalt grain show through the paint.
    if (edge < 0.015f) col = glm::mix(col, Rgba(0.92f, 0.92f, 0.88f, 1), 0.9f);
    // Four dashes to a tile, each filling 55% of its quarter. The whole number keeps the rhythm
    // when tiles repeat along v.
    const bool dash = std::fmod(v * 4.0f, 1.0f) < 0.55f;
    if (std::fabs(u - 0.5f) < 0.012f && dash) col = glm::mix(col, Rgba(0.95f, 0.8f, 0.15f, 1), 0.9f);
    return col;
}

Rgba Grass(float u, float v) {
    const float big = Fbm(u, v, 4, 21);
    const float fine = Fbm(u, v, 64, 23, 2);
    const float blade = Hash(static_cast<int>(u * N), static_cast<int>(v * N), 5);
    // Runs from 0.55 to 1.03 and scales all three channels alike, so only the brightness varies.
    const float g = 0.55f + 0.25f * big + 0.15f * fine + 0.08f * blade;
    return {0.22f * g, 0.58f * g, 0.16f * g, 1};
}

Rgba Water(float u, float v) {
    const float tau = 6.2831853f;
    // Whole numbers of waves along u and v make the sines meet at the tile's edges.
    const float w = 0.5f + 0.25f * std::sin(tau * (u * 3 + v * 2)) + 0.25f * std::sin(tau * (u * -2 + v * 5));
    const float n = Fbm(u, v, 16, 31, 3);
    const float c = 0.6f * w + 0.4f * n;
    // Highlights begin where c passes 0.82 and are full at 0.95. Their alpha is zero, so adding
    // them leaves the water opaque.
    const float glint = Smooth(0.82f, 0.95f, c);
    return glm::mix(Rgba(0.05f, 0.28f, 0.52f, 1), Rgba(0.18f, 0.55f, 0.78f, 1), c) + Rgba(glint, glint, glint, 0) * 0.5f;
}

Rgba Sand(float u, float v) {
    const float n = Fbm(u, v, 16, 41) * 0.7f + 0.3f * Hash(static_cast<int>(u * N), static_cast<int>(v * N), 7);
    return Rgba(0.86f, 0.76f, 0.55f, 1) * (0.85f + 0.2f * n);
}

Rgba Brick(float u, float v) {
    const float rows = 8, cols = 4;
    const float y = v * rows;
    const int row = static_cast<int>(y);
    // Odd rows shift by half a brick.
    const float x = u * cols + ((row & 1) ? 0.5f : 0.0f);
    const float fx = x - std::floor(x), fy = y - row;
    const bool mortar = fx < 0.04f || fy < 0.08f;
    // In a shifted row the brick cut by the right edge has index 4, which wraps to 0 and so shares
    // its shade with its other half at the left edge.
    const float n = Hash(static_cast<int>(std::floor(x)) % 4, row, 9);
    if (mortar) return {0.75f, 0.73f, 0.68f, 1};
    return Rgba(0.62f + 0.12f * n, 0.26f + 0.06f * n, 0.18f, 1) * (0.9f + 0.15f * Fbm(u, v, 32, 13, 2));
}

Rgba Concrete(float u, float v) {
    const float n = Fbm(u, v, 8, 51);
    const float c = 0.58f + 0.18f * n;
    // Two seams each way per tile, starting at 0 and 0.5, each 0.003 of the tile wide.
    const bool seam = std::fmod(u * 2, 1.0f) < 0.006f || std::fmod(v * 2, 1.0f) < 0.006f;
    return seam ? Rgba(c * 0.7f, c * 0.7f, c * 0.7f, 1) : Rgba(c, c, c * 0.98f, 1);
}

Rgba Wood(float u, float v) {
    // 24 half-waves make 12 full cycles, so the grain meets itself at the edges, and the tiling
    // noise only bends it.
    const float ring = std::sin((u * 24 + 3 * Fbm(u, v, 4, 61)) * 3.14159f) * 0.5f + 0.5f;
    return Rgba(0.55f, 0.36f, 0.2f, 1) * (0.75f + 0.3f * ring);
}

// HUD shapes: white with alpha, to be tinted by the item's colour.
Rgba Circle(float u, float v) {
    const float d = (glm::length(glm::vec2(u - 0.5f, v - 0.5f)) - 0.48f) * N;
    return {1, 1, 1, Cover(d)};
}

Rgba Ring(float u, float v) {
    const float r = glm::length(glm::vec2(u - 0.5f, v - 0.5f));
    // The band is centred on radius 0.42 with half-width 0.06, so it covers 0.36 to 0.48.
    return {1, 1, 1, Cover((std::fabs(r - 0.42f) - 0.06f) * N)};
}

float RoundedBox(float u, float v, float half, float radius) {
    // Folds the four corners into one and measures from the centre of its arc. Outside, the length
    // term gives the distance, and inside, the larger negative component does: at the middle of
    // Rounded that is -0.37 - 0.12 = -0.49.
    const glm::vec2 q = glm::abs(glm::vec2(u - 0.5f, v - 0.5f)) - glm::vec2(half - radius);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

Rgba Rounded(float u, float v) { return {1, 1, 1, Cover(RoundedBox(u, v, 0.49f, 0.12f) * N)}; }

// One window of a facade, tiled across a wall: the pane in its light frame,
// the wall showing through between windows.
Rgba Window(float u, float v) {
    const float x = std::fabs(u - 0.5f), y = std::fabs(v - 0.52f);
    // The frame box reaches 0.03 further than the pane on each side, and that margin is the
    // visible frame. Alpha comes from the frame box alone, so the glass is opaque too.
    const float frame = std::max(x - 0.27f, y - 0.3f) * N;
    const float pane = std::max(x - 0.24f, y - 0.27f) * N;
    const float shine = 0.75f + 0.25f * (v > 0.52f ? 1.0f : 0.0f);
    const float glass = Cover(pane);
    return {glm::mix(0.95f, 0.55f * shine, glass), glm::mix(0.95f, 0.7f * shine, glass), glm::mix(0.92f, 0.9f * shine, glass),
            Cover(frame)};
}

Rgba Arrow(float u, float v) {
    // Pointing right: a shaft and a head.
    const float x = u - 0.5f, y = v - 0.5f;
    // Taking the max of distances intersects shapes and the min joins them. The shaft runs to x =
    // 0.08 and the head starts at -0.02, so they overlap without a gap.
    const float shaft = std::max(std::fabs(y) - 0.09f, std::max(-0.4f - x, x - 0.08f));
    const float head = std::max(std::fabs(y) - (0.42f - x) * 0.9f, std::max(-x - 0.02f, x - 0.42f));
    return {1, 1, 1, Cover(std::min(shaft, head) * N)};
}

Rgba Gradient(float, float v) { return {1, 1, 1, v}; }

Rgba Stripes(float u, float v) {
    const bool on = std::fmod((u + v) * 8, 1.0f) < 0.5f;
    return on ? Rgba(1, 1, 1, 1) : Rgba(0.15f, 0.15f, 0.15f, 1);
}

Rgba Pause(float u, float v) {
    const float x = u - 0.5f, y = v - 0.5f;
    // The inner fabs mirrors one bar to both sides, each covering 0.09 to 0.25 from the middle.
    const float bars = std::max(std::fabs(std::fabs(x) - 0.17f) - 0.08f, std::fabs(y) - 0.33f);
    return {1, 1, 1, Cover(bars * N)};
}

Rgba Play(float u, float v) {
    const float x = u - 0.5f, y = v - 0.5f;
    // The left edge is at x = -0.28, and the two sloping sides meet in a point at x = 0.32.
    const float tri = std::max(-x - 0.28f, std::fabs(y) - (0.32f - x) * 0.55f);
    return {1, 1, 1, Cover(std::max(tri, x - 0.32f) * N)};
}

using Painter = Rgba (*)(float, float);
struct Named {
    std::string_view name;
    Painter paint;
};
constexpr Named kPictures[] = {
    {"white", White},   {"checker", Checker}, {"road", Road},         {"grass", Grass},   {"water", Water},
    {"sand", Sand},     {"brick", Brick},     {"concrete", Concrete}, {"wood", Wood},     {"circle", Circle},
    {"ring", Ring},     {"rounded", Rounded}, {"arrow", Arrow},       {"gradient", Gradient},
    {"stripes", Stripes}, {"pause", Pause},   {"play", Play},  {"window", Window},
};

// Derived from the table at compile time, so a picture added there is listed without a second
// edit.
constexpr auto kNames = [] {
    std::array<std::string_view, std::size(kPictures)> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = kPictures[i].name;
    return a;
}();

}  // namespace

std::span<const std::string_view> PictureNames() { return kNames; }

// An unknown name returns false and leaves the buffer untouched. Otherwise rgba must have room for
// N * N * 4 bytes.
bool PaintPicture(std::string_view name, std::uint8_t* rgba) {
    const Named* found = nullptr;
    for (const Named& n : kPictures)
        if (n.name == name) found = &n;
    if (!found) return false;
    for (int y = 0; y < N; ++y) {
        for (int x = 0; x < N; ++x) {
            // Samples at pixel centres. The clamp matters because a painter may pass 1, as Water's
            // blue can at a full glint (0.78 + 0.5), and the byte would then overflow.
            const Rgba c = glm::clamp(found->paint((x + 0.5f) / N, (y + 0.5f) / N), Rgba(0), Rgba(1));
            std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * N + x) * 4;
            for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255.0f));
        }
    }
    return true;
}

}  // namespace rm
