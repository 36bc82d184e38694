#pragma once
// Pictures read from PNG files once and kept as textures: material textures and UI
// sprites, each found through the asset catalogue. A picture that is missing or does
// not read is one console line and draws plain white.

#include <epoxy/gl.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "host/data/asset_catalogue.h"

namespace sf::host::gl {

class TextureCache {
  public:
    TextureCache(const AssetCatalogue& assets, std::function<void(std::string_view)> log);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // `kind` is Texture or Sprite; an empty name is plain white.
    GLuint get(AssetKind kind, const std::string& name);
    GLuint white() const { return white_; }

  private:
    const AssetCatalogue& assets_;
    std::function<void(std::string_view)> log_;
    std::map<std::pair<AssetKind, std::string>, GLuint> textures_;
    GLuint white_ = 0;
};

// A texture of the given RGBA pixels, rows from the bottom up.
GLuint makeTexture(int width, int height, const unsigned char* rgba, bool smooth);

}  // namespace sf::host::gl
