#pragma once
// An RGBA picture being painted, and its PNG encoding.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

Colour mix(Colour a, Colour b, float t);
Colour scaled(Colour c, float k);

class Image {
  public:
    Image(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    Colour get(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, Colour c) { pixels_[index(x, y)] = c; }
    // Lays `c` over the pixel with coverage `alpha` (0..1); outside the picture is ignored.
    void blend(int x, int y, Colour c, float alpha);
    // Paints every pixel from its coordinates in [0, 1).
    template <class Paint>
    void paint(Paint paintAt) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                set(x, y, paintAt(static_cast<float>(x) / width_, static_cast<float>(y) / height_));
    }
    // A soft-edged filled ellipse and a thick line, for the drawings on the papers.
    void ellipse(float cx, float cy, float rx, float ry, Colour c);
    void line(float x0, float y0, float x1, float y1, float thickness, Colour c);

    // PNG bytes, 8 bits per channel; `withAlpha` false drops the alpha channel.
    std::vector<std::uint8_t> png(bool withAlpha) const;

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x);
    }
    int width_, height_;
    std::vector<Colour> pixels_;
};

}  // namespace assetgen
