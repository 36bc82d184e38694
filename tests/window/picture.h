#pragma once
// A screenshot file read back pixel by pixel, in the game's screen points.

#include <stb_image.h>

#include <filesystem>
#include <vector>

namespace sf::test {

struct Pixel {
    int r, g, b;
};

class Picture {
  public:
    explicit Picture(const std::filesystem::path& png) {
        unsigned char* data = stbi_load(png.string().c_str(), &width, &height, &channels_, 3);
        if (data) {
            pixels_.assign(data, data + width * height * 3);
            stbi_image_free(data);
        }
    }
    bool loaded() const { return !pixels_.empty(); }
    // x from the left, y from the bottom, as the game's screen points.
    Pixel at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    int brightIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += at(x, y).r > 180 && at(x, y).g > 180 && at(x, y).b > 180;
        return n;
    }
    int width = 0, height = 0;

  private:
    int channels_ = 0;
    std::vector<unsigned char> pixels_;
};

}  // namespace sf::test
