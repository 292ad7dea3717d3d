#include "platform/render/texture_array.h"

#include <algorithm>
#include <cstdio>

#include "platform/render/gl_api.h"
#include "platform/render/pictures.h"

namespace rm {

static_assert((1 << (TextureArray::kMipLevels - 1)) == kPictureSize, "the mip chain ends at one pixel");

TextureArray::~TextureArray() {
    if (texture_) gl::DeleteTextures(1, &texture_);
    if (samplers_[0]) gl::DeleteSamplers(2, samplers_);
}

bool TextureArray::Build(std::string& error, float mostAnisotropy, bool blendMips) {
    const auto names = PictureNames();
    std::string fontError;
    for (bool bold : {false, true}) {
        const std::string file = FindFontFile(bold);
        Font& f = bold ? bold_ : regular_;
        if (file.empty()) fontError = std::string("no DejaVu Sans") + (bold ? " Bold" : "") + " font found";
        else if (!f.Load(file, fontError)) f = Font{};
    }
    if (!regular_.loaded()) fontWarning_ = "text is not drawn: " + fontError + " (install fonts-dejavu-core)";

    const int layers = static_cast<int>(names.size()) + 2 * Font::kPages;
    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    gl::TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kPictureSize, kPictureSize, layers, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPictureSize) * kPictureSize * 4);
    auto upload = [&](int layer, const std::uint8_t* data) {
        gl::TexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kPictureSize, kPictureSize, 1, GL_RGBA,
                          GL_UNSIGNED_BYTE, data);
    };
    for (std::size_t i = 0; i < names.size(); ++i) {
        PaintPicture(names[i], pixels.data());
        upload(static_cast<int>(i), pixels.data());
        layers_.emplace(std::string(names[i]), static_cast<int>(i));
    }
    // Each face's pages lie side by side; a missing bold face borrows the regular one.
    regularLayer_ = static_cast<int>(names.size());
    boldLayer_ = regularLayer_ + Font::kPages;
    std::fill(pixels.begin(), pixels.end(), 0);
    const Font* boldSource = bold_.loaded() ? &bold_ : &regular_;
    for (int page = 0; page < Font::kPages; ++page) {
        upload(regularLayer_ + page, regular_.loaded() ? regular_.atlas(page).data() : pixels.data());
        upload(boldLayer_ + page, boldSource->loaded() ? boldSource->atlas(page).data() : pixels.data());
    }
    if (!bold_.loaded()) boldLayer_ = regularLayer_;

    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, kMipLevels - 1);
    gl::GenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // Ground seen at a low angle is squeezed far more along the view than
    // across it; a plain mip level picked for the squeezed side blurs the
    // road's lane lines into a pale haze. Anisotropic filtering samples along
    // the squeeze instead, where the driver has it. Flat pictures and text
    // face the camera and are never squeezed, and some drivers soften small
    // text when asked to, so they keep plain trilinear filtering.
    anisotropy_ = 1;
    if (mostAnisotropy > 1 &&
        (gl::HasExtension("GL_EXT_texture_filter_anisotropic") || gl::HasExtension("GL_ARB_texture_filter_anisotropic"))) {
        GLfloat most = 1;
        gl::GetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &most);
        anisotropy_ = std::min(most, mostAnisotropy);
    }
    gl::GenSamplers(2, samplers_);
    for (int i = 0; i < 2; ++i) {
        const unsigned s = samplers_[i];
        gl::SamplerParameteri(s, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        gl::SamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl::SamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_REPEAT);
        gl::SamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    // A CPU driver pays for every texel: one mip level per sample costs the
    // 3D view little to look at and a tenth of its frame.
    if (!blendMips)
        gl::SamplerParameteri(samplers_[static_cast<int>(Sampling::Surfaces)], GL_TEXTURE_MIN_FILTER,
                              GL_LINEAR_MIPMAP_NEAREST);
    if (anisotropy_ > 1)
        gl::SamplerParameterf(samplers_[static_cast<int>(Sampling::Surfaces)], GL_TEXTURE_MAX_ANISOTROPY, anisotropy_);
    if (gl::GetError() != GL_NO_ERROR) {
        error = "cannot upload the game's pictures";
        return false;
    }
    return true;
}

void TextureArray::Bind(int unit, Sampling sampling) const {
    gl::ActiveTexture(GL_TEXTURE0 + unit);
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    gl::BindSampler(static_cast<GLuint>(unit), samplers_[static_cast<int>(sampling)]);
}

int TextureArray::Layer(std::string_view name) const {
    if (name.empty()) return 0;
    if (auto it = layers_.find(name); it != layers_.end()) return it->second;
    if (unknown_.find(name) == unknown_.end()) {
        std::fprintf(stderr, "render: no picture called \"%.*s\"; drawing it plain\n", static_cast<int>(name.size()),
                     name.data());
        unknown_.emplace(std::string(name), 0);
    }
    return 0;
}

}  // namespace rm
