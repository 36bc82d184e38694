#pragma once
// Pictures read from PNG files under the data folder once and kept as textures:
// material textures from textures/NAME.png, UI sprites from sprites/NAME.png. A file
// that is missing or does not read is one console line and draws plain white.

#include <epoxy/gl.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sf::host::gl {

class TextureCache {
  public:
    TextureCache(std::filesystem::path dataDir, std::function<void(std::string_view)> log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // `folder` is "textures" or "sprites"; an empty name is plain white.
    GLuint get(std::string_view folder, const std::string& name);
    GLuint white() const { return white_; }

  private:
    std::filesystem::path dataDir_;
    std::function<void(std::string_view)> log_;
    std::map<std::string, GLuint, std::less<>> textures_;
    GLuint white_ = 0;
};

// A texture of the given RGBA pixels, rows from the bottom up.
GLuint makeTexture(int width, int height, const unsigned char* rgba, bool smooth);

}  // namespace sf::host::gl
