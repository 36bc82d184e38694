#pragma once
// The platform queries on the desktop. Nothing here starts another program: an opened
// address is recorded in the event log, and a window front end may pass it on.

#include <functional>
#include <string>

#include "host/core/event_log.h"
#include "host/data/game_data.h"
#include "platform/data_value.h"
#include "platform/system.h"

namespace sf::host {

// settings/store.json's parsed contents, {"storeHost": "apps.example.com"}: "" and the
// host in `storeHost`, or the error naming `file` and the entry, `storeHost` untouched.
std::string readStoreSettings(const DataValue& data, const std::string& file,
                              std::string& storeHost);

class HostSystem final : public SystemServices {
  public:
    // `requestQuit` asks the program to stop once the frame is over.
    HostSystem(const GameData& data, EventLog& events, std::function<void()> requestQuit)
        : data_(data), events_(events), requestQuit_(std::move(requestQuit)) {}

    // Reads settings/store.json of the data folder when present; without it the store
    // host is empty. The error names the file and the entry.
    std::string loadSettings();

    bool isIOS() const override { return iOS_; }
    void openUrl(std::string_view url) override;
    void quit() override;
    const std::string& storeHost() const override { return storeHost_; }

    // Tests and headless runs play an iOS device.
    void setIOS(bool iOS) { iOS_ = iOS; }

  private:
    const GameData& data_;
    EventLog& events_;
    std::function<void()> requestQuit_;
    bool iOS_ = false;
    std::string storeHost_;
};

}  // namespace sf::host
