#include "host/gl/gl_textures.h"

#include <stb_image.h>

namespace sf::host::gl {

GLuint makeTexture(int width, int height, const unsigned char* rgba, bool smooth) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Smooth pictures keep smaller copies, so that thin strokes (a letter's stem, a
    // far texture's lines) do not drop out when drawn small.
    if (smooth)
        glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

TextureCache::TextureCache(const AssetCatalogue& assets, std::function<void(std::string_view)> log)
    : assets_(assets), log_(std::move(log)) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, pixel, false);
}

TextureCache::~TextureCache() {
    for (auto& [name, t] : textures_)
        if (t != white_)
            glDeleteTextures(1, &t);
    glDeleteTextures(1, &white_);
}

GLuint TextureCache::get(AssetKind kind, const std::string& name) {
    if (name.empty())
        return white_;
    auto key = std::make_pair(kind, name);
    if (auto it = textures_.find(key); it != textures_.end())
        return it->second;
    GLuint texture = white_;
    if (const auto file = assets_.file(kind, name); !file) {
        log_(assets_.find(kind, name) + "; drawn plain white");
    } else {
        int w = 0, h = 0, channels = 0;
        // GL wants the bottom row first. The flag is the whole process's, so it goes
        // back for any other reader of pictures.
        stbi_set_flip_vertically_on_load(1);
        unsigned char* pixels = stbi_load(file->string().c_str(), &w, &h, &channels, 4);
        stbi_set_flip_vertically_on_load(0);
        if (!pixels) {
            log_(file->string() + ": cannot be read as a PNG picture (" + stbi_failure_reason() +
                 ")");
        } else {
            texture = makeTexture(w, h, pixels, true);
            stbi_image_free(pixels);
        }
    }
    textures_.emplace(std::move(key), texture);
    return texture;
}

}  // namespace sf::host::gl
