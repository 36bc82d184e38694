// UI fonts: any bytes are either refused with a reason or safe to hand to the
// rasteriser, which trusts the font's own offsets: a font that passes the check is
// measured and packed into an atlas as the UI renderer does.

#include <stb_truetype.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "host/render/font_file.h"

namespace {
// The UI renderer's atlas (src/host/gl/gl_ui_renderer.cpp), at a quarter of the size
// so that each input stays cheap; the glyphs read are the same.
constexpr int kAtlasSize = 256;
constexpr float kAtlasPixels = 16;
constexpr int kGlyphGap = 16;
constexpr int kRangeStarts[] = {32, 0x100};
constexpr int kRangeCounts[] = {224, 128};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> font(data, data + size);
    if (!sf::host::fontProblem(font).empty())
        return 0;
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, font.data(), 0))
        std::abort();
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    stbtt_ScaleForPixelHeight(&info, kAtlasPixels);

    std::vector<unsigned char> coverage(kAtlasSize * kAtlasSize);
    std::vector<stbtt_packedchar> chars(224 + 128);
    stbtt_pack_context pack;
    stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, kGlyphGap, nullptr);
    int offset = 0;
    for (std::size_t r = 0; r < std::size(kRangeStarts); ++r) {
        stbtt_PackFontRange(&pack, font.data(), 0, kAtlasPixels, kRangeStarts[r], kRangeCounts[r],
                            chars.data() + offset);
        offset += kRangeCounts[r];
    }
    stbtt_PackEnd(&pack);
    return 0;
}
