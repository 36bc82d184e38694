/*
 * Answers the game's platform requests on the desktop by recording them as events, and reads the
 * store's host name from the settings. The name has to pass a strict check before storeHost_ takes
 * it; a rejected file leaves the earlier value.
 */
#include "host/system/host_system.h"

#include <algorithm>
#include <cctype>

#include "host/data/json_data.h"
#include "platform/quote_text.h"

namespace sf::host {

namespace {
// Dot-separated labels of letters, digits and inner hyphens: the host is put into a
// web address as it stands, so a scheme, path, port, credentials or spaces in it
// would change where the address leads.
bool isPlainHostName(std::string_view host) {
    if (host.empty() || host.size() > 253)
        return false;
    std::size_t start = 0;
    // `<=` gives a trailing dot one more round: for "a." start becomes 2, equal to the size, and
    // the empty label is refused. "apps.example.com" has labels starting at 0, 5 and 13, then
    // start is 17, past its size of 16, and the loop ends.
    while (start <= host.size()) {
        const std::size_t end = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold for bytes outside ASCII.
        for (char c : label)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
                return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

std::string readStoreSettings(const DataValue& data, const std::string& file,
                              std::string& storeHost) {
    const std::string where = file + ": ";
    if (!data.isRecord())
        return where + "expected a record, got " + std::string(data.kindName());
    std::string host;
    for (const auto& [key, value] : data.asRecord()) {
        if (key != "storeHost")
            return where + quoteText(key) + ": unknown key";
        if (!value.isString() || !isPlainHostName(value.asString()))
            return where + "\"storeHost\": expected a plain host name such as apps.example.com";
        host = value.asString();
    }
    // Assigned only once all entries have passed. An empty record passes too and clears the host.
    storeHost = std::move(host);
    return {};
}

std::string HostSystem::loadSettings() {
    const auto path = data_.dir() / "settings" / "store.json";
    if (!std::filesystem::exists(path))
        return {};
    std::string error;
    auto data = readJsonFile(path, error);
    if (!data)
        return error;
    return readStoreSettings(*data, path.string(), storeHost_);
}

void HostSystem::openUrl(std::string_view url) {
    events_.emit("open_url", {{"url", url}});
}

void HostSystem::quit() {
    // Logged before the request, so the event is recorded whatever the callback does. The callback
    // must be set: calling an empty std::function throws.
    events_.emit("quit_requested");
    requestQuit_();
}

}  // namespace sf::host
