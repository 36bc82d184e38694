#pragma once
// What the game asks of the device it runs on: which platform it is, opening a web
// address in the system browser, quitting, and the few settings that name places
// outside the game.

#include <string>
#include <string_view>

namespace sf {

class SystemServices {
  public:
    virtual ~SystemServices() = default;

    virtual bool isIOS() const = 0;
    // Hands the address to the system browser; the game carries on.
    virtual void openUrl(std::string_view url) = 0;
    // The application ends after the current frame.
    virtual void quit() = 0;
    // The host name of the app store whose pages the game links to.
    virtual const std::string& storeHost() const = 0;
};

}  // namespace sf
