#pragma once

#include <map>
#include <string>

#include "platform/lasting.h"

namespace sf::host {

// The counts that outlive a scene, for as long as this host runs.
class HostLastingCounts final : public LastingCounts {
  public:
    int get(std::string_view key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? 0 : it->second;
    }
    void set(std::string_view key, int value) override {
        auto it = values_.find(key);
        if (it == values_.end())
            values_.emplace(std::string(key), value);
        else
            it->second = value;
    }

  private:
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace sf::host
