#include "host/gl/gl_ui_renderer.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "host/gl/gl_program.h"
#include "host/gl/gl_textures.h"

namespace sf::host::gl {

namespace {
// The atlas holds the font at this size; other sizes scale it.
constexpr float kAtlasPixels = 64;
constexpr int kAtlasSize = 1024;
// Small text reads the atlas's smaller copies, down to an eighth at this level. A
// texel there blends eight of the full atlas, and filtering reaches one texel further,
// so letters lie twice that far apart or a neighbour's stroke shows at a letter's edge.
constexpr int kAtlasLevels = 3;
constexpr int kGlyphGap = 2 << kAtlasLevels;
// Printable ASCII and Latin-1, then Latin Extended-A (Turkish ğ, ı, İ, ş and more).
constexpr int kRangeStarts[] = {32, 0x100};
constexpr int kRangeCounts[] = {224, 128};
constexpr char32_t kReplacement = 0xFFFD;

const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGlyph;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vGlyph;
void main() {
    vUv = aUv;
    vColor = aColor;
    vGlyph = aGlyph;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Glyphs keep their coverage in the red channel of the atlas. They read a sharper copy
// than their size alone would pick, so that small text keeps its strokes bright.
const char* kFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in float vGlyph;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv, vGlyph > 0.5 ? -0.5 : 0.0);
    fragColor = vGlyph > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

const stbtt_packedchar* glyphOf(const std::vector<unsigned char>& packed, char32_t c) {
    const auto* chars = reinterpret_cast<const stbtt_packedchar*>(packed.data());
    int offset = 0;
    for (std::size_t r = 0; r < std::size(kRangeStarts); ++r) {
        const auto start = static_cast<char32_t>(kRangeStarts[r]);
        if (c >= start && c < start + static_cast<char32_t>(kRangeCounts[r]))
            return chars + offset + (c - start);
        offset += kRangeCounts[r];
    }
    return nullptr;
}
}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b < 0x80         ? 0
                          : (b >> 5) == 6  ? 1
                          : (b >> 4) == 14 ? 2
                          : (b >> 3) == 30 ? 3
                                           : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = ok && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : kReplacement);
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

UiRenderer::UiRenderer() {
    std::string error;
    program_ = buildProgram(kVertex, kFragment, error);
    if (!program_)
        throw std::runtime_error("the UI shader does not build: " + error);
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    const int sizes[] = {2, 2, 4, 1};
    std::size_t offset = 0;
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[i]);
    }
    glBindVertexArray(0);
    const unsigned char pixel[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, pixel, false);
}

std::string UiRenderer::setFont(const std::vector<unsigned char>& ttf) {
    packedChars_.clear();
    if (atlas_)
        glDeleteTextures(1, &atlas_);
    atlas_ = 0;
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), 0))
        return "the font's tables do not read";
    // Labels are centred on their capitals, so the height of an H is kept.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1)) {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        y1 = ascent;
    }
    capHeight_ = static_cast<float>(y1) * stbtt_ScaleForPixelHeight(&info, kAtlasPixels);

    std::vector<unsigned char> coverage(kAtlasSize * kAtlasSize);
    int total = 0;
    for (int n : kRangeCounts)
        total += n;
    std::vector<unsigned char> packed(sizeof(stbtt_packedchar) * static_cast<std::size_t>(total));
    auto* chars = reinterpret_cast<stbtt_packedchar*>(packed.data());
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, kGlyphGap, nullptr);
    int offsetChars = 0;
    bool fits = true;
    for (std::size_t r = 0; r < std::size(kRangeStarts); ++r) {
        fits = fits && stbtt_PackFontRange(&pack, ttf.data(), 0, kAtlasPixels, kRangeStarts[r],
                                           kRangeCounts[r], chars + offsetChars) != 0;
        offsetChars += kRangeCounts[r];
    }
    stbtt_PackEnd(&pack);
    if (!fits)
        return "the font's letters do not fit the atlas";
    std::vector<unsigned char> rgba(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i)
        rgba[i * 4] = coverage[i];
    atlas_ = makeTexture(kAtlasSize, kAtlasSize, rgba.data(), true);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kAtlasLevels);
    packedChars_ = std::move(packed);
    return {};
}

UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &white_);
    if (atlas_)
        glDeleteTextures(1, &atlas_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

void UiRenderer::begin(Vec2 screenSize) {
    screen_ = screenSize;
    vertices_.clear();
    batchTexture_ = 0;
}

void UiRenderer::push(GLuint texture, bool glyph, const Rect& rect, const Rect& uv, Color color) {
    if (texture != batchTexture_)
        flush();
    batchTexture_ = texture;
    const float g = glyph ? 1.0f : 0.0f;
    const Vertex a{rect.x, rect.y, uv.x, uv.y, color.r, color.g, color.b, color.a, g};
    const Vertex b{
        rect.x + rect.width, rect.y, uv.x + uv.width, uv.y, color.r, color.g, color.b, color.a, g};
    const Vertex c{rect.x + rect.width,
                   rect.y + rect.height,
                   uv.x + uv.width,
                   uv.y + uv.height,
                   color.r,
                   color.g,
                   color.b,
                   color.a,
                   g};
    const Vertex d{
        rect.x, rect.y + rect.height, uv.x, uv.y + uv.height, color.r, color.g, color.b, color.a,
        g};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiRenderer::quad(const Rect& rect, Color color, GLuint texture, const Rect& uv) {
    push(texture, false, rect, uv, color);
}

void UiRenderer::text(const Rect& rect, std::string_view utf8, int pixelSize, Color color,
                      TextAlignment alignment) {
    if (packedChars_.empty() || pixelSize <= 0)
        return;
    const float scale = static_cast<float>(pixelSize) / kAtlasPixels;
    const float lineHeight = static_cast<float>(pixelSize) * 1.2f;
    // Lines are broken first, at newlines and before a word that would cross the right
    // edge (inside a word only when it is wider than the rectangle), so that each can
    // be placed as a whole.
    struct Glyph {
        const stbtt_packedchar* g;
        float x;
        bool space;
    };
    std::vector<std::vector<Glyph>> lines(1);
    float pen = 0;
    // The last line was begun by the edge, not by a newline.
    bool wrapped = false;
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == '\n') {
            lines.emplace_back();
            pen = 0;
            wrapped = false;
            continue;
        }
        const stbtt_packedchar* g = glyphOf(packedChars_, c);
        if (!g)
            g = glyphOf(packedChars_, '?');
        const bool space = c == ' ';
        const float advance = g->xadvance * scale;
        std::vector<Glyph>& line = lines.back();
        // Spaces at the edge end the line and are dropped, with those that follow, as
        // they would otherwise indent the next one.
        if (space && wrapped && line.empty())
            continue;
        if (pen + advance > rect.width && !line.empty()) {
            wrapped = true;
            if (space) {
                lines.emplace_back();
                pen = 0;
                continue;
            }
            std::size_t wordStart = line.size();
            while (wordStart > 0 && !line[wordStart - 1].space)
                --wordStart;
            if (wordStart == 0)
                wordStart = line.size();
            std::vector<Glyph> word(line.begin() + static_cast<std::ptrdiff_t>(wordStart),
                                    line.end());
            line.resize(wordStart);
            const float shift = word.empty() ? pen : word.front().x;
            for (Glyph& moved : word)
                moved.x -= shift;
            pen -= shift;
            lines.push_back(std::move(word));
        }
        lines.back().push_back({g, pen, space});
        pen += advance;
    }
    const bool across = alignment == TextAlignment::Top || alignment == TextAlignment::Centre;
    const bool upDown = alignment == TextAlignment::Left || alignment == TextAlignment::Centre;
    // Baselines run down from the top of the rectangle. Centred up and down, the block
    // from the first line's capitals to the last line's baseline sits in the middle:
    // button labels are mostly capitals, and the font's full height would put them
    // below the middle by its room for descenders. A block taller than the rectangle
    // starts at its top.
    const float cap = capHeight_ * scale;
    float baseline = rect.y + rect.height - static_cast<float>(pixelSize);
    if (upDown) {
        const float block = cap + lineHeight * static_cast<float>(lines.size() - 1);
        const float top = rect.y + rect.height;
        baseline = std::min(rect.y + (rect.height + block) * 0.5f, top) - cap;
    }
    const float inv = 1.0f / kAtlasSize;
    for (const std::vector<Glyph>& line : lines) {
        // On a whole pixel the feet of the letters and the bars along the baseline stay
        // sharp instead of spreading over two rows.
        const float onPixel = std::round(baseline);
        // Centred across, the line's ink is centred: spaces around it and the blank
        // margins of its first and last letters take no part.
        auto first = line.begin(), last = line.end();
        while (first != last && first->space)
            ++first;
        while (last != first && std::prev(last)->space)
            --last;
        float left = rect.x;
        if (across && first != last) {
            const float inkLeft = first->x + first->g->xoff * scale;
            const float inkRight = std::prev(last)->x + std::prev(last)->g->xoff2 * scale;
            left += std::max(0.0f, (rect.width - (inkRight - inkLeft)) * 0.5f) - inkLeft;
        }
        for (auto glyph = first; glyph != last; ++glyph) {
            const stbtt_packedchar* g = glyph->g;
            // stb measures y downward, and its atlas rows went up top row first.
            const Rect box{left + glyph->x + g->xoff * scale, onPixel - g->yoff2 * scale,
                           (g->xoff2 - g->xoff) * scale, (g->yoff2 - g->yoff) * scale};
            const Rect uv{g->x0 * inv, g->y1 * inv, (g->x1 - g->x0) * inv, (g->y0 - g->y1) * inv};
            push(atlas_, true, box, uv, color);
        }
        baseline -= lineHeight;
    }
}

void UiRenderer::flush() {
    if (vertices_.empty())
        return;
    glUseProgram(program_);
    const Mat4 projection = orthographic(screen_.x, screen_.y);
    glUniformMatrix4fv(glGetUniformLocation(program_, "uProjection"), 1, GL_FALSE,
                       projection.data());
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
}

void UiRenderer::end() {
    flush();
}

}  // namespace sf::host::gl
