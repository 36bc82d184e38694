#include "host/render/font_file.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "host/ui/text_settings.h"

namespace sf::host {

namespace {
// Far above any font the game would ship; a bigger file is not a UI font.
constexpr std::uintmax_t kMaxFontBytes = 32u << 20;

std::uint32_t bigEndian(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// "" when the table directory and every table it lists lie inside the file.
std::string directoryProblem(const std::vector<unsigned char>& font) {
    // The rasteriser reads a collection's header past its twelfth byte, and no
    // collection has its first font at the very start, so it is refused unread.
    if (font.size() < 12 || std::memcmp(font.data(), "ttcf", 4) == 0 ||
        stbtt_GetFontOffsetForIndex(font.data(), 0) != 0)
        return "not a TrueType font";
    const std::size_t tables = bigEndian(font, 4, 2);
    if (12 + tables * 16 > font.size())
        return "the font's table list runs past the end of the file";
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t record = 12 + t * 16;
        const std::uint64_t offset = bigEndian(font, record + 8, 4);
        const std::uint64_t length = bigEndian(font, record + 12, 4);
        if (offset + length > font.size())
            return "the font's tables run past the end of the file (cut off?)";
    }
    return {};
}

struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The first table with that tag, as the rasteriser picks it; the directory lies inside
// the file by now.
std::optional<Table> tableNamed(const std::vector<unsigned char>& font, const char* tag) {
    const std::size_t tables = bigEndian(font, 4, 2);
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t record = 12 + t * 16;
        if (std::memcmp(font.data() + record, tag, 4) == 0)
            return Table{bigEndian(font, record + 8, 4), bigEndian(font, record + 12, 4)};
    }
    return std::nullopt;
}

struct GlyphBytes {
    std::size_t start = 0;
    std::size_t end = 0;
};

// Deeper than any font draws its letters from parts (accents on letters on strokes).
constexpr int kMaxPartDepth = 8;

// A glyph made of other glyphs: "" when its part records lie inside it, and the glyphs
// it is made of, read the same way, never lead back to it nor more than kMaxPartDepth
// down. The rasteriser follows parts with no such limit, so a glyph made of itself
// would recurse until the stack runs out.
std::string partsProblem(const std::vector<unsigned char>& font,
                         const std::vector<GlyphBytes>& glyphs) {
    constexpr std::uint32_t kWords = 1, kScale = 8, kMore = 0x20, kXyScale = 0x40, kTwoByTwo = 0x80;
    // 0: not yet walked; -1: being walked; above 0: the depth of its parts, plus one.
    std::vector<int> depth(glyphs.size(), 0);
    const std::function<std::string(std::size_t, int)> walk = [&](std::size_t g,
                                                                  int level) -> std::string {
        if (level > kMaxPartDepth)
            return "glyph " + std::to_string(g) + " is made of parts nested too deep";
        if (depth[g] == -1)
            return "glyph " + std::to_string(g) + " is made of itself";
        if (depth[g] > 0)
            return {};
        const GlyphBytes& bytes = glyphs[g];
        if (bytes.start == bytes.end ||
            static_cast<std::int16_t>(bigEndian(font, bytes.start, 2)) >= 0) {
            depth[g] = 1;
            return {};
        }
        depth[g] = -1;
        int deepest = 0;
        std::size_t at = bytes.start + 10;
        for (bool more = true; more;) {
            if (at + 4 > bytes.end)
                return "glyph " + std::to_string(g) + "'s parts run past its end";
            const std::uint32_t flags = bigEndian(font, at, 2);
            const std::size_t part = bigEndian(font, at + 2, 2);
            at += 4 + ((flags & kWords) ? 4 : 2) +
                  ((flags & kScale)      ? 2
                   : (flags & kXyScale)  ? 4
                   : (flags & kTwoByTwo) ? 8
                                         : 0);
            if (at > bytes.end)
                return "glyph " + std::to_string(g) + "'s parts run past its end";
            more = (flags & kMore) != 0;
            if (part >= glyphs.size())
                continue;
            if (auto problem = walk(part, level + 1); !problem.empty())
                return problem;
            deepest = std::max(deepest, depth[part]);
        }
        if (deepest >= kMaxPartDepth)
            return "glyph " + std::to_string(g) + " is made of parts nested too deep";
        depth[g] = deepest + 1;
        return {};
    };
    for (std::size_t g = 0; g < glyphs.size(); ++g)
        if (auto problem = walk(g, 0); !problem.empty())
            return problem;
    return {};
}

// The rasteriser reads fixed places of these tables and follows the offsets and
// counts in them without looking at the tables' lengths; "" when all of it lies inside.
std::string tablesProblem(const std::vector<unsigned char>& font) {
    const auto head = tableNamed(font, "head");
    const auto hhea = tableNamed(font, "hhea");
    const auto maxp = tableNamed(font, "maxp");
    const auto hmtx = tableNamed(font, "hmtx");
    const auto cmap = tableNamed(font, "cmap");
    if (!head || head->length < 54 || !hhea || hhea->length < 36 || !maxp || maxp->length < 6 ||
        !hmtx || !cmap || cmap->length < 4)
        return "the font's tables do not read";
    const std::size_t subtables = bigEndian(font, cmap->offset + 2, 2);
    if (cmap->length < 4 + subtables * 8)
        return "the font's character map is cut short";
    for (std::size_t i = 0; i < subtables; ++i)
        if (bigEndian(font, cmap->offset + 4 + i * 8 + 4, 4) + 4 > cmap->length)
            return "the font's character map points outside itself";
    const std::size_t glyphs = bigEndian(font, maxp->offset + 4, 2);
    // Letters are scaled by the line's height; a zero or negative one turns every
    // letter's place in the atlas inside out.
    const auto ascent = static_cast<std::int16_t>(bigEndian(font, hhea->offset + 4, 2));
    const auto descent = static_cast<std::int16_t>(bigEndian(font, hhea->offset + 6, 2));
    if (ascent <= descent)
        return "the font's line height is not above zero";
    const std::size_t longMetrics = bigEndian(font, hhea->offset + 34, 2);
    if (longMetrics == 0 || hmtx->length < 4 * longMetrics ||
        (glyphs > longMetrics && hmtx->length < 4 * longMetrics + 2 * (glyphs - longMetrics)))
        return "the font's letter widths are cut short";
    const auto loca = tableNamed(font, "loca");
    const auto glyf = tableNamed(font, "glyf");
    if (!loca || !glyf)
        return {};
    const bool longOffsets = bigEndian(font, head->offset + 50, 2) != 0;
    const std::size_t entry = longOffsets ? 4 : 2;
    if (loca->length < (glyphs + 1) * entry)
        return "the font's glyph index is cut short";
    // A glyph's box sizes its place in the atlas, and one turned inside out makes the
    // packer walk off the end of its list.
    std::vector<GlyphBytes> places(glyphs);
    for (std::size_t g = 0; g < glyphs; ++g) {
        const auto at = [&](std::size_t i) -> std::size_t {
            const std::uint32_t v =
                bigEndian(font, loca->offset + i * entry, static_cast<int>(entry));
            return longOffsets ? v : std::size_t{v} * 2;
        };
        const std::size_t start = at(g), end = at(g + 1);
        if (start == end)
            continue;
        if (start > end || end > glyf->length || end - start < 10)
            return "glyph " + std::to_string(g) + " lies outside the font's glyph table";
        const auto coordinate = [&](std::size_t i) {
            return static_cast<std::int16_t>(bigEndian(font, glyf->offset + start + i, 2));
        };
        if (coordinate(2) > coordinate(6) || coordinate(4) > coordinate(8))
            return "glyph " + std::to_string(g) + "'s box is inside out";
        places[g] = {glyf->offset + start, glyf->offset + end};
    }
    return partsProblem(font, places);
}
}  // namespace

std::string fontProblem(const std::vector<unsigned char>& font) {
    std::string problem = directoryProblem(font);
    if (problem.empty())
        problem = tablesProblem(font);
    stbtt_fontinfo info;
    if (problem.empty() && !stbtt_InitFont(&info, font.data(), 0))
        problem = "the font's tables do not read";
    return problem;
}

std::optional<std::vector<unsigned char>> readFontFile(const std::filesystem::path& file,
                                                       std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        error = file.string() + ": the font cannot be read";
        return std::nullopt;
    }
    if (size > kMaxFontBytes) {
        error = file.string() + ": larger than a UI font may be (32 MB)";
        return std::nullopt;
    }
    std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (const std::string problem = fontProblem(font); !problem.empty()) {
        error = file.string() + ": " + problem;
        return std::nullopt;
    }
    return font;
}

std::optional<std::vector<unsigned char>> loadUiFont(
    const AssetCatalogue& assets, std::string_view name,
    const std::function<void(std::string_view)>& log) {
    const auto load = [&](std::string_view font, std::string& error) {
        const auto file = assets.file(AssetKind::Font, font);
        if (!file) {
            error = assets.find(AssetKind::Font, font);
            return std::optional<std::vector<unsigned char>>();
        }
        return readFontFile(*file, error);
    };
    std::string error;
    if (auto font = load(name, error))
        return font;
    if (name != kDefaultFont) {
        log(error + "; the text is set in " + std::string(kDefaultFont) + " instead");
        error.clear();
        if (auto font = load(kDefaultFont, error))
            return font;
    }
    log(error + "; no text is drawn");
    return std::nullopt;
}

}  // namespace sf::host
