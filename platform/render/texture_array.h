#pragma once
// Every picture the game draws, as the layers of one texture array: the
// built-in pictures, then the regular and bold font atlases, a layer a page.
// One binding serves every draw, so items with different pictures still
// batch together.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/font.h"

namespace rm {

// Meshes in the world are seen at every angle; flat pictures face the camera.
enum class Sampling { Surfaces, Flat };

class TextureArray {
public:
    // Every level down to 1x1, so far tiled ground averages instead of flickering.
    static constexpr int kMipLevels = 10;
    static constexpr float kMostAnisotropy = 8;

    TextureArray() = default;
    ~TextureArray();
    TextureArray(const TextureArray&) = delete;
    TextureArray& operator=(const TextureArray&) = delete;

    // Paints and uploads everything; a missing font only leaves text out.
    // Surfaces are filtered with up to mostAnisotropy samples (1: none), and
    // from the nearer of two mip levels instead of both when blendMips is off.
    bool Build(std::string& error, float mostAnisotropy = kMostAnisotropy, bool blendMips = true);
    void Bind(int unit, Sampling sampling) const;

    // The layer of a picture by name; "" is plain white. An unknown name draws
    // white and is reported once.
    int Layer(std::string_view name) const;
    // The layer of a face's first atlas page; a glyph's page counts on from it.
    int fontLayer(bool bold) const { return bold ? boldLayer_ : regularLayer_; }
    const Font& font(bool bold) const { return bold && bold_.loaded() ? bold_ : regular_; }
    bool hasFont() const { return regular_.loaded(); }
    const std::string& fontWarning() const { return fontWarning_; }
    // How far along a squeezed footprint surfaces are sampled; 1 where the
    // driver offers no anisotropic filtering.
    float anisotropy() const { return anisotropy_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    unsigned texture_ = 0;
    unsigned samplers_[2] = {0, 0};   // by Sampling
    std::unordered_map<std::string, int, Hash, std::equal_to<>> layers_;
    mutable std::unordered_map<std::string, int, Hash, std::equal_to<>> unknown_;
    Font regular_, bold_;
    int regularLayer_ = 0, boldLayer_ = 0;
    std::string fontWarning_;
    float anisotropy_ = 1;
};

}  // namespace rm
