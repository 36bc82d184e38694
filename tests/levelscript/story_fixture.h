#pragma once
// The story levels (see story_data.h) in a headless engine. Frames are 1/16 s so that
// every wait of the level script ends on a frame; timelines read the object events back relative to
// a start or a zone entry.

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "app/game_components.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "player/player_controller.h"
#include "story_data.h"
#include "support/engine_fixture.h"

namespace sf::test {

class StoryFixture : public EngineFixture {
  protected:
    static constexpr float kDt = 1.0f / 16;
    // Where the player stands when it is outside every zone.
    static constexpr Vec3 kAway{0, 1, -5};

    StoryFixture() {
        writeStoryData(dataDir_);
        registrations_.push_back(app::registerGameComponents);
    }

    void setFlags(std::initializer_list<std::string_view> flags) {
        for (auto flag : flags)
            engine().prefs().setInt(flag, 1);
    }
    // Loads the scene; its player starts in the next frame, which is time 0 of the
    // timelines.
    void startIn(const std::string& scene, std::initializer_list<std::string_view> flags = {}) {
        setFlags(flags);
        load(scene);
        origin_ = engine().time().time() + kDt;
        frames(1, kDt);
    }
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds / kDt)), kDt); }

    PlayerController& player() { return *object("Story/Player")->getComponent<PlayerController>(); }
    Transform& body() { return object("Story/Player")->transform(); }
    // The player walks into the zone in the next frame, which becomes time 0.
    void enter(const std::string& zone) {
        moveTo(object("Story/Zones/" + zone)->transform().position());
        origin_ = engine().time().time() + kDt;
        frames(1, kDt);
    }
    void leave() {
        moveTo(kAway);
        frames(1, kDt);
    }
    void moveTo(Vec3 position) {
        body().setPosition(position);
        engine().physics().syncTransforms();
    }

    // What happened to the objects named `name` since time 0: "shown@3 hidden@6", times
    // in seconds rounded to a tenth.
    std::string timeline(const std::string& name) const {
        std::ostringstream out;
        for (const std::string& line : engine_->events().lines()) {
            const auto e = nlohmann::json::parse(line);
            const std::string kind = e["event"];
            if (kind.rfind("object_", 0) != 0 || !e.contains("object"))
                continue;
            const std::string path = e["object"];
            if (path.size() <= name.size() ||
                path.compare(path.size() - name.size() - 1, std::string::npos, "/" + name) != 0)
                continue;
            const double t = e["time"].get<double>() - origin_;
            if (t < -1e-6)
                continue;
            out << (out.tellp() > 0 ? " " : "") << kind.substr(7) << "@" << std::round(t * 10) / 10;
        }
        return out.str();
    }
    int flag(std::string_view key) { return engine().prefs().getInt(key); }
    // The scenes loaded since time 0: "LoadingScene@0".
    std::string scenesLoaded() const {
        std::ostringstream out;
        for (const std::string& line : eventsOf("scene_loaded")) {
            const auto e = nlohmann::json::parse(line);
            const double t = e["time"].get<double>() - origin_;
            if (t >= -1e-6)
                out << (out.tellp() > 0 ? " " : "") << e["scene"].get<std::string>() << "@"
                    << std::round(t * 10) / 10;
        }
        return out.str();
    }

    double origin_ = 0;
};

}  // namespace sf::test
