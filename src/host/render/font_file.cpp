#include "host/render/font_file.h"

#include <stb_truetype.h>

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
    }
    return {};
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
