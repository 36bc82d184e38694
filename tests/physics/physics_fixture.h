#pragma once
// A headless engine with a small layer table, inline scenes of boxes and capsules, and
// a recorder component that writes every trigger and contact call it gets into one
// list, as "label.enter Other".

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "support/fixed_step_fixture.h"

namespace sf::test {

class PhysicsFixture;

class TouchRecorder : public Component {
  public:
    std::string label;

    static const FieldTable<TouchRecorder>& fieldTable() {
        static const auto table = FieldTable<TouchRecorder>().field("label", &TouchRecorder::label);
        return table;
    }

    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Contact& contact) override;

    static inline std::vector<std::string>* calls = nullptr;
    static inline std::vector<Contact>* contacts = nullptr;

  private:
    void note(const char* what, Collider& other) {
        calls->push_back(label + "." + what + " " + other.gameObject().name());
    }
};

inline void TouchRecorder::onCollisionEnter(const Contact& contact) {
    calls->push_back(label + ".hit " + contact.other->name());
    contacts->push_back(contact);
}

class PhysicsFixture : public FixedStepFixture {
  protected:
    PhysicsFixture() {
        std::ofstream(dataDir_ / "layers.json")
            << R"(["Default", "IgnoreCasts", "Player", "Enemy", "Interact"])";
        TouchRecorder::calls = &calls_;
        TouchRecorder::contacts = &contacts_;
        registrations_.push_back(
            [](ComponentRegistry& r) { r.add<TouchRecorder>("TouchRecorder"); });
    }
    ~PhysicsFixture() override {
        if (engine_)
            engine_->quit();
        TouchRecorder::calls = nullptr;
        TouchRecorder::contacts = nullptr;
    }

    Physics& physics() { return engine().physics(); }

    std::vector<std::string> calls_;
    std::vector<Contact> contacts_;
};

// Object records for the scenes of these tests.
inline std::string box(const std::string& name, Vec3 position, Vec3 size,
                       const std::string& extra = "") {
    auto num = [](float v) { return std::to_string(v); };
    return R"({"name": ")" + name + R"(", "position": [)" + num(position.x) + "," +
           num(position.y) + "," + num(position.z) +
           R"(], "components": [{"type": "BoxCollider", "size": [)" + num(size.x) + "," +
           num(size.y) + "," + num(size.z) + "]}" + extra + "]}";
}

// A floor whose top is at y = 0.
inline std::string floorBox() {
    return box("Floor", {0, -0.5f, 0}, {24, 1, 24});
}

}  // namespace sf::test
