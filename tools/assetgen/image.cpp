/*
 * Paints RGBA pictures in floating point and encodes them as PNG bytes in memory. The drawing
 * calls visit every pixel, turn its distance from the shape into a coverage and pass that to
 * blend, which mixes the colour in. Channels become 8-bit values only in png, so overlapping
 * strokes don't build up rounding error.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace assetgen {

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Colour scaled(Colour c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// Pixels start as opaque black, the default Colour, so a picture with transparent areas must set
// their alpha itself.
Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

void Image::blend(int x, int y, Colour c, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0)
        return;
    Colour& p = pixels_[index(x, y)];
    // Coverage may arrive far above 1, as it does deep inside an ellipse, so it is capped before
    // the colour's own alpha scales it.
    const float a = std::min(alpha, 1.0f) * c.a;
    p = {p.r + (c.r - p.r) * a, p.g + (c.g - p.g) * a, p.b + (c.b - p.b) * a, p.a + (1 - p.a) * a};
}

void Image::ellipse(float cx, float cy, float rx, float ry, Colour c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // d is 1 on the rim, where coverage is one half. With both radii 10, a pixel centre
            // 9.5 away gets 1 and one 10.5 away gets 0.
            const float d = std::sqrt(dx * dx + dy * dy);
            // One pixel of soft edge, measured along the smaller radius.
            blend(x, y, c, (1 - d) * std::min(rx, ry) + 0.5f);
        }
}

void Image::line(float x0, float y0, float x1, float y1, float thickness, Colour c) {
    const float lx = x1 - x0, ly = y1 - y0;
    // The floor keeps a line whose ends coincide from dividing by zero; it comes out as a round
    // dot.
    const float lengthSq = std::max(lx * lx + ly * ly, 1e-6f);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // Clamping the projection to the segment measures pixels beyond an end from that end,
            // which rounds the caps.
            const float t = std::clamp((px * lx + py * ly) / lengthSq, 0.0f, 1.0f);
            const float dx = px - t * lx, dy = py - t * ly;
            blend(x, y, c, thickness * 0.5f - std::sqrt(dx * dx + dy * dy) + 0.5f);
        }
}

std::vector<std::uint8_t> Image::png(bool withAlpha) const {
    const int channels = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> raw;
    raw.reserve(pixels_.size() * channels);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (const Colour& p : pixels_) {
        raw.push_back(byte(p.r));
        raw.push_back(byte(p.g));
        raw.push_back(byte(p.b));
        if (withAlpha)
            raw.push_back(byte(p.a));
    }
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::uint8_t*>(data);
            // Appending keeps the output whole however many pieces the encoder delivers.
            static_cast<std::vector<std::uint8_t>*>(context)->insert(
                static_cast<std::vector<std::uint8_t>*>(context)->end(), bytes, bytes + size);
        },
        &out, width_, height_, channels, raw.data(), width_ * channels);
    return out;
}

}  // namespace assetgen
