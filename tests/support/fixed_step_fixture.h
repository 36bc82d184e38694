#pragma once
// A headless engine in which one frame is one fixed step, so each frame's trigger and
// contact calls are one step's, over a scene made of object records written inline.

#include <gtest/gtest.h>

#include <string>

#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace sf::test {

class FixedStepFixture : public EngineFixture {
  protected:
    static constexpr float kStep = 0.02f;

    FixedStepFixture() { options_.fixedDeltaTime = kStep; }

    // Loads scene "Level" made of the given comma-separated object records.
    void loadObjects(const std::string& objects) {
        writeScene("Level", R"({"objects": [)" + objects + "]}");
        load("Level");
    }
    void steps(int count) { frames(count, kStep); }

    // The component of type T on the object at `path`, failing the test when either is
    // missing.
    template <class T>
    T& component(const std::string& path) {
        GameObject* o = object(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
};

}  // namespace sf::test
