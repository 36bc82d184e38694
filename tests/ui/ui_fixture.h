#pragma once
// An engine with the host's UI and input services at hand, and a receiver component
// that records the pointer events it gets.

#include <string>
#include <vector>

#include "host/input/input_service.h"
#include "host/ui/ui_service.h"
#include "platform/registry.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace sf::test {

struct PointerRecord {
    std::string what;
    PointerEvent event;
};

class PointerRecorder : public Component, public PointerReceiver {
  public:
    static const FieldTable<PointerRecorder>& fieldTable() {
        static const auto table = FieldTable<PointerRecorder>();
        return table;
    }
    void onPointerDown(const PointerEvent& e) override { log.push_back({"down", e}); }
    void onDrag(const PointerEvent& e) override { log.push_back({"drag", e}); }
    void onPointerUp(const PointerEvent& e) override { log.push_back({"up", e}); }

    std::vector<PointerRecord> log;
};

class UiFixture : public EngineFixture {
  protected:
    UiFixture() {
        registrations_.push_back(
            [](ComponentRegistry& r) { r.add<PointerRecorder>("PointerRecorder"); });
    }

    host::UiService& ui() { return static_cast<host::UiService&>(engine().ui()); }
    host::InputService& input() { return static_cast<host::InputService&>(engine().input()); }
    UiRect& rect(const std::string& path) { return *object(path)->getComponent<UiRect>(); }
    PointerRecorder& recorder(const std::string& path) {
        return *object(path)->getComponent<PointerRecorder>();
    }
    std::string pathAt(Vec2 p) {
        GameObject* o = ui().elementAt(p);
        return o ? o->path() : "";
    }
    // Touches and pointer presses are settled at the start of the next frame.
    void tap(int finger, Vec2 p) {
        input().fingerChanged(finger, TouchPhase::Began, p);
        frames(1);
        input().fingerChanged(finger, TouchPhase::Ended, p);
        frames(1);
    }
};

}  // namespace sf::test
