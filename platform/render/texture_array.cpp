#include "platform/render/texture_array.h"

#include <cstdio>

#include "platform/render/gl_api.h"
#include "platform/render/pictures.h"

namespace rm {

TextureArray::~TextureArray() {
    if (texture_) gl::DeleteTextures(1, &texture_);
}

bool TextureArray::Build(std::string& error) {
    const auto names = PictureNames();
    std::string fontError;
    for (bool bold : {false, true}) {
        const std::string file = FindFontFile(bold);
        Font& f = bold ? bold_ : regular_;
        if (file.empty()) fontError = std::string("no DejaVu Sans") + (bold ? " Bold" : "") + " font found";
        else if (!f.Load(file, fontError)) f = Font{};
    }
    if (!regular_.loaded()) fontWarning_ = "text is not drawn: " + fontError + " (install fonts-dejavu-core)";

    const int layers = static_cast<int>(names.size()) + 2;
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
    regularLayer_ = static_cast<int>(names.size());
    boldLayer_ = regularLayer_ + 1;
    std::fill(pixels.begin(), pixels.end(), 0);
    upload(regularLayer_, regular_.loaded() ? regular_.atlas().data() : pixels.data());
    upload(boldLayer_, bold_.loaded() ? bold_.atlas().data() : (regular_.loaded() ? regular_.atlas().data() : pixels.data()));
    if (!bold_.loaded()) boldLayer_ = regularLayer_;

    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 6);
    gl::GenerateMipmap(GL_TEXTURE_2D_ARRAY);
    if (gl::GetError() != GL_NO_ERROR) {
        error = "cannot upload the game's pictures";
        return false;
    }
    return true;
}

void TextureArray::Bind(int unit) const {
    gl::ActiveTexture(GL_TEXTURE0 + unit);
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, texture_);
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
