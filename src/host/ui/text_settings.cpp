/*
 * Reads the UI's font choice from a settings file or from its parsed contents. The first form
 * passes what it parsed to the second, and a missing file counts as success with `out` untouched.
 */
#include "host/ui/text_settings.h"

#include "host/data/json_data.h"
#include "platform/quote_text.h"

namespace sf::host {

std::string readTextSettings(const std::filesystem::path& file, TextSettings& out) {
    if (!std::filesystem::exists(file))
        return {};
    std::string error;
    const auto data = readJsonFile(file, error);
    if (!data)
        return error;
    return readTextSettings(*data, file.string(), out);
}

std::string readTextSettings(const DataValue& data, const std::string& file, TextSettings& out) {
    const std::string where = file + ": ";
    if (!data.isRecord())
        return where + "expected a record, got " + std::string(data.kindName());
    // Starts from the defaults and replaces `out` only at the end, so an error halfway changes
    // nothing. An empty record succeeds and yields the default font.
    TextSettings read;
    for (const auto& [key, value] : data.asRecord()) {
        if (key != "font")
            return where + quoteText(key) + ": unknown key";
        if (!value.isString() || value.asString().empty())
            return where + "\"font\": expected a font name such as \"DejaVuSans\"";
        read.font = value.asString();
    }
    out = std::move(read);
    return {};
}

}  // namespace sf::host
