#pragma once
// The screen's flat layer: coloured and textured rectangles, and text set in a
// TrueType font (UTF-8; Latin-1 and Latin Extended-A, so Turkish letters show), in
// screen pixels with the origin at the lower left.

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/ui_components.h"
#include "platform/ui_types.h"

namespace sf::host::gl {

class UiRenderer {
  public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Text is set in this font from now on (a checked file, see readFontFile); "" or
    // why it cannot be used, and then no text is drawn.
    std::string setFont(const std::vector<unsigned char>& ttf);

    void begin(Vec2 screenSize);
    // `uv` picks the part of the texture: x, y, width, height in 0..1.
    void quad(const Rect& rect, Color color, GLuint texture, const Rect& uv = {0, 0, 1, 1});
    // Lines from the top left of `rect`, wrapped between words at its width.
    void text(const Rect& rect, std::string_view utf8, int pixelSize, Color color,
              TextAlignment alignment = TextAlignment::TopLeft);
    // Draws what was queued.
    void end();

    GLuint white() const { return white_; }

  private:
    struct Vertex {
        float x, y, u, v, r, g, b, a, glyph;
    };
    void flush();
    void push(GLuint texture, bool glyph, const Rect& rect, const Rect& uv, Color color);

    GLuint program_ = 0;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    GLuint white_ = 0;
    GLuint atlas_ = 0;
    std::vector<unsigned char> packedChars_;
    // Height of the capitals above the baseline, in atlas pixels.
    float capHeight_ = 0;
    Vec2 screen_;
    GLuint batchTexture_ = 0;
    std::vector<Vertex> vertices_;
};

// The code points of a UTF-8 text; a broken sequence becomes U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace sf::host::gl
