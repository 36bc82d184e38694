// The UI font as the data folder gives it: the settings that name it, the files that
// are refused before the rasteriser could read past their end, and the fall-back to
// the game's own font.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/render/font_file.h"
#include "host/ui/text_settings.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedFont = fs::path(STILLFRAME_DATA_DIR) / "fonts" / "DejaVuSans.ttf";

std::string shippedFontBytes() {
    std::ifstream in(kShippedFont, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the shipped font's table `tag` starts, and where its directory entry is.
struct TablePlace {
    // Both are byte positions from the start of the file: record is the table's 16-byte directory
    // entry, offset is its data.
    std::size_t record = 0;
    std::size_t offset = 0;
};
// Searches the directory, which starts at byte 12 with 16 bytes per entry: the tag, a checksum at
// +4, the data's offset at +8 and its length at +12.
TablePlace tablePlace(const std::string& font, const char* tag) {
    // Reads four bytes as a big-endian number, the byte order of TrueType files. The cast to
    // unsigned char keeps bytes from 0x80 up from being sign-extended.
    const auto number = [&](std::size_t at) {
        std::size_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(font[at + i]);
        return v;
    };
    // The table count is the 16-bit number at bytes 4 and 5. Reading four bytes from 2 and masking
    // keeps just those two: 00 00 00 12 gives 18.
    const std::size_t tables = number(2) & 0xffff;
    for (std::size_t t = 0; t < tables; ++t)
        if (font.compare(12 + t * 16, 4, tag) == 0)
            return {12 + t * 16, number(12 + t * 16 + 8)};
    // ADD_FAILURE marks the test as failed but does not leave the function, so a place of zeros is
    // still returned.
    ADD_FAILURE() << "no table " << tag;
    return {};
}

// The shipped font with the table `tag` said to be `length` bytes long.
std::string withTableLength(std::string font, const char* tag, std::uint32_t length) {
    // Only the length field of the directory entry changes, high byte first, so 10 is stored as 00
    // 00 00 0a. The table's data and the size of the file stay as they were.
    const std::size_t at = tablePlace(font, tag).record + 12;
    for (std::size_t i = 0; i < 4; ++i)
        font[at + i] = static_cast<char>(length >> (24 - 8 * i));
    return font;
}

// The shipped font with `bytes` written `at` bytes into its table `tag`.
std::string patched(std::string font, const char* tag, std::size_t at, const std::string& bytes) {
    // Replaces as many bytes as it writes, so the file keeps its size and the offsets of the other
    // tables stay right.
    font.replace(tablePlace(font, tag).offset + at, bytes.size(), bytes);
    return font;
}

// A small data folder of its own for each test, with the two subfolders the font code is pointed
// at.
class FontFileTest : public ::testing::Test {
  protected:
    FontFileTest() {
        // An array rather than a pointer to a literal, because mkdtemp writes the final name over
        // the X's.
        char pattern[] = "/tmp/stillframe-font-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::create_directories(dir_ / "fonts");
        fs::create_directories(dir_ / "settings");
    }
    ~FontFileTest() override { fs::remove_all(dir_); }
    void write(const std::string& rel, const std::string& bytes) const {
        std::ofstream(dir_ / rel, std::ios::binary) << bytes;
    }
    fs::path dir_;
};

TEST_F(FontFileTest, SettingsNameTheFontOrKeepTheGamesOwn) {
    // A fault anywhere in the file drops all of it: the row with an unknown "size" keeps
    // DejaVuSans although its "font" is good.
    const struct {
        const char* text;  // nullptr: no file
        const char* font;
        const char* says;
    } cases[] = {
        {nullptr, "DejaVuSans", ""},
        {R"({"font": "Serif"})", "Serif", ""},
        {R"({})", "DejaVuSans", ""},
        {R"({"font": "Serif", "size": 3})", "DejaVuSans", "text.json: \"size\": unknown key"},
        {R"({"font": 3})", "DejaVuSans", "text.json: \"font\": expected a font name"},
        {R"({"font": ""})", "DejaVuSans", "text.json: \"font\": expected a font name"},
        {R"(["Serif"])", "DejaVuSans", "text.json: expected a record, got a list"},
        {R"({"font": "Serif")", "DejaVuSans", "text.json:1:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        const fs::path file = dir_ / "settings" / "text.json";
        // The rows share one path, so the file of the row before has to go, or the row without a
        // file would read it.
        fs::remove(file);
        if (c.text)
            write("settings/text.json", c.text);
        // A new object for each row, so a font name read earlier cannot pass for the default.
        host::TextSettings settings;
        const std::string error = host::readTextSettings(file, settings);
        EXPECT_EQ(settings.font, c.font);
        // An empty text is found in every string, so the rows that expect no message need an exact
        // comparison.
        if (*c.says == '\0') {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
    }
}

TEST_F(FontFileTest, OnlyWholeTrueTypeFilesAreRead) {
    std::string error;
    // The unchanged font has to read first; otherwise the rows below that alter one field of it
    // would prove nothing about that field.
    const auto shipped = host::readFontFile(kShippedFont, error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(shipped->size(), shippedFontBytes().size());

    // The table list of a real font, then nothing of the tables it lists.
    const std::string cut = shippedFontBytes().substr(0, 400);
    // Strings with zero bytes are given their length, since a plain literal would end at the first
    // zero. Few.ttf has a whole 12-byte header that claims 0x40 = 64 tables, whose list would need
    // 12 + 64 * 16 = 1036 bytes. InsideOut.ttf sets the left edge of glyph 0 to 0x7fff = 32767,
    // beyond its right edge. FlatLines.ttf zeroes both the ascent and the descent.
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"Empty.ttf", "", "not a TrueType font"},
        {"Words.ttf", "these are words, not a font", "not a TrueType font"},
        {"Header.ttf", std::string("\0\1\0\0\0\x40", 6), "not a TrueType font"},
        {"Collection.ttf", std::string("ttcf\0\1\0\0\0\0\0\1", 12), "not a TrueType font"},
        {"Few.ttf", std::string("\0\1\0\0\0\x40\0\0\0\0\0\0", 12),
         "the font's table list runs past the end of the file"},
        {"Cut.ttf", cut, "the font's tables run past the end of the file"},
        {"ShortHead.ttf", withTableLength(shippedFontBytes(), "head", 10),
         "the font's tables do not read"},
        {"ShortMap.ttf", withTableLength(shippedFontBytes(), "cmap", 12),
         "the font's character map"},
        {"ShortWidths.ttf", withTableLength(shippedFontBytes(), "hmtx", 8),
         "the font's letter widths are cut short"},
        {"ShortIndex.ttf", withTableLength(shippedFontBytes(), "loca", 4),
         "the font's glyph index is cut short"},
        {"ShortGlyphs.ttf", withTableLength(shippedFontBytes(), "glyf", 20),
         "glyph 0 lies outside the font's glyph table"},
        {"InsideOut.ttf", patched(shippedFontBytes(), "glyf", 2, "\x7f\xff"),
         "glyph 0's box is inside out"},
        {"FlatLines.ttf", patched(shippedFontBytes(), "hhea", 4, std::string(4, '\0')),
         "the font's line height is not above zero"},
        // Glyph 0 turned into one part: glyph 0.
        {"MadeOfItself.ttf",
         patched(patched(shippedFontBytes(), "glyf", 0, "\xff\xff"), "glyf", 10,
                 std::string(4, '\0')),
         "glyph 0 is made of itself"},
    };
    for (const auto& c : cases) {
        write(std::string("fonts/") + c.name, c.bytes);
        // Cleared for each file, so a message left by the row before cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(host::readFontFile(dir_ / "fonts" / c.name, error)) << c.name;
        EXPECT_NE(error.find(std::string(c.name) + ": " + c.says), std::string::npos) << error;
    }
    error.clear();
    // A file that does not exist has its own message, unlike Empty.ttf, which can be opened but is
    // not a font.
    EXPECT_FALSE(host::readFontFile(dir_ / "fonts" / "Nowhere.ttf", error));
    EXPECT_NE(error.find("Nowhere.ttf: the font cannot be read"), std::string::npos) << error;
}

// A font that is missing or does not read is one line and the game's own font; without
// that one too, a second line says that no text is drawn.
TEST_F(FontFileTest, AnUnusableFontFallsBackToTheGamesOwnWithOneLine) {
    // Broken.ttf stays for all the rows; only DejaVuSans.ttf comes and goes between them.
    write("fonts/Broken.ttf", "not a font");
    const std::string ownFont = shippedFontBytes();
    // In the last row the named font is the game's own, so its absence gives one line, not a
    // second for a fall-back to the same file.
    const struct {
        const char* named;
        bool shipped;  // the game's own font is in the folder
        std::vector<std::string> lines;
        bool drawn;
    } cases[] = {
        {"DejaVuSans", true, {}, true},
        {"Serif",
         true,
         {"no font \"Serif\" (looked for fonts/Serif.ttf); the text is set in DejaVuSans instead"},
         true},
        {"Broken",
         true,
         {"Broken.ttf: not a TrueType font; the text is set in DejaVuSans instead"},
         true},
        {"Serif",
         false,
         {"no font \"Serif\" (looked for fonts/Serif.ttf); the text is set in DejaVuSans instead",
          "no font \"DejaVuSans\" (looked for fonts/DejaVuSans.ttf); no text is drawn"},
         false},
        {"DejaVuSans",
         false,
         {"no font \"DejaVuSans\" (looked for fonts/DejaVuSans.ttf); no text is drawn"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.named) + (c.shipped ? "" : ", no DejaVuSans"));
        fs::remove(dir_ / "fonts" / "DejaVuSans.ttf");
        if (c.shipped)
            write("fonts/DejaVuSans.ttf", ownFont);
        // Made after the row's files are in place, so it cannot have seen the folder of the row
        // before.
        const host::AssetCatalogue assets(dir_);
        std::vector<std::string> lines;
        const auto font = host::loadUiFont(
            assets, c.named, [&](std::string_view line) { lines.emplace_back(line); });
        // Stops here if the counts differ, because the loop below uses one index for both lists.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(lines[i].find(c.lines[i]), std::string::npos) << lines[i];
        ASSERT_EQ(font.has_value(), c.drawn);
        if (font) {
            // Broken.ttf is only 10 bytes long, so the size shows that the game's own font was
            // loaded in its place.
            EXPECT_EQ(font->size(), ownFont.size());
        }
    }
}

}  // namespace
}  // namespace sf::test
