#pragma once
// The platform queries on the desktop. Nothing here starts another program: an opened
// address is recorded in the event log, and a window front end may pass it on.

#include <string>

#include "platform/system.h"

namespace sf::host {

class HostEngine;

class HostSystem final : public SystemServices {
  public:
    explicit HostSystem(HostEngine& engine) : engine_(engine) {}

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
    HostEngine& engine_;
    bool iOS_ = false;
    std::string storeHost_;
};

}  // namespace sf::host
