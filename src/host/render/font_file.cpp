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
}  // namespace

std::string fontProblem(const std::vector<unsigned char>& font) {
    std::string problem = directoryProblem(font);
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
