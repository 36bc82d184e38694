#pragma once
// A headless level with the interactables registered, one fixed step per frame, and a
// counter component that designer events can call to show how often they fired.

#include <map>
#include <string>

#include "interaction/interaction_components.h"
#include "platform/scene.h"
#include "support/fixed_step_fixture.h"

namespace sf::test {

class CallCounter : public Component {
  public:
    static const FieldTable<CallCounter>& fieldTable() {
        static const auto table = FieldTable<CallCounter>().operation("Count", &CallCounter::Count);
        return table;
    }
    void Count() { ++count; }
    int count = 0;
};

class InteractionFixture : public FixedStepFixture {
  protected:
    InteractionFixture() {
        registrations_.push_back([](ComponentRegistry& r) {
            registerInteractionComponents(r);
            r.add<CallCounter>("CallCounter");
        });
    }

    int counted(const std::string& path) { return component<CallCounter>(path).count; }

    // How often each clip was played as a sound, at a point or on a source.
    std::map<std::string, int> soundsHeard() const {
        std::map<std::string, int> heard;
        for (auto& line : eventsOf("sound_played"))
            ++heard[clipOf(line)];
        return heard;
    }
    // Clips started on animation players, in order.
    std::vector<std::string> clipsPlayed() const {
        std::vector<std::string> played;
        for (auto& line : eventsOf("animation_played"))
            played.push_back(clipOf(line));
        return played;
    }

  private:
    static std::string clipOf(const std::string& line) {
        const std::string key = "\"clip\":\"";
        const auto from = line.find(key) + key.size();
        return line.substr(from, line.find('"', from) - from);
    }
};

}  // namespace sf::test
