#include "host/system/host_system.h"

#include "host/core/host_engine.h"
#include "host/scene/json_data.h"

namespace sf::host {

std::string HostSystem::loadSettings() {
    const auto path = engine_.options().dataDir / "settings" / "store.json";
    if (!std::filesystem::exists(path))
        return {};
    std::string error;
    auto data = readJsonFile(path, error);
    if (!data)
        return error;
    const std::string where = path.string() + ": ";
    if (!data->isRecord())
        return where + "expected a record, got " + std::string(data->kindName());
    std::string host;
    for (auto& [key, value] : data->asRecord()) {
        if (key != "storeHost")
            return where + "\"" + key + "\": unknown key";
        if (!value.isString() || value.asString().empty())
            return where + "\"storeHost\": expected a host name";
        host = value.asString();
    }
    storeHost_ = std::move(host);
    return {};
}

void HostSystem::openUrl(std::string_view url) {
    engine_.events().emit("open_url", {{"url", url}});
}

void HostSystem::quit() {
    engine_.events().emit("quit_requested");
    engine_.requestQuit();
}

}  // namespace sf::host
