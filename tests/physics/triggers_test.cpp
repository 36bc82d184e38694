// Trigger zones: enter, stay and exit calls on both objects, step by step, in scene
// order; zones and objects that are hidden; colliders moved by code.

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace sf::test {
namespace {

class TriggerTest : public PhysicsFixture {
  protected:
    // A zone 2 x 2 x 2 standing on the floor around `at`.
    static std::string zoneAt(const std::string& name, Vec3 at, const std::string& label) {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + "," +
               std::to_string(at.y) + "," + std::to_string(at.z) +
               R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                   {"type": "TouchRecorder", "label": ")" +
               label + R"("}]})";
    }
    // A kinematic crate 0.5 on a side, moved by code.
    static std::string crate(const std::string& name, Vec3 at, const std::string& body = "") {
        return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + "," +
               std::to_string(at.y) + "," + std::to_string(at.z) +
               R"(], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
                   {"type": "TouchRecorder", "label": ")" +
               name + "\"}" + body + "]}";
    }
    void moveTo(const std::string& path, Vec3 to) { object(path)->transform().setPosition(to); }
};

TEST_F(TriggerTest, WalkingThroughAZoneCallsEnterStayAndExitOnBothSides) {
    loadObjects(floorBox() + "," + zoneAt("Zone", {0, 1, 3}, "zone") + R"(,
        {"name": "Player", "layer": "Player", "tag": "Player",
         "components": [{"type": "CharacterController", "center": [0, 1, 0], "radius": 0.45},
                        {"type": "TouchRecorder", "label": "player"}]})");
    auto& controller = component<CharacterController>("Player");
    // 0.1 per step: the capsule overlaps the zone (z 2..4) while its centre is
    // within 1.55 < z < 4.45.
    std::vector<std::vector<std::string>> perStep;
    for (int i = 0; i < 60; ++i) {
        calls_.clear();
        steps(1);
        perStep.push_back(calls_);
        controller.move({0, 0, 0.1f});
    }
    std::vector<std::string> enters, exits;
    int stays = 0;
    for (std::size_t i = 0; i < perStep.size(); ++i) {
        const auto& c = perStep[i];
        if (c.empty())
            continue;
        ASSERT_EQ(c.size(), 2u) << i;
        if (c[0] == "zone.enter Player") {
            EXPECT_EQ(c[1], "player.enter Zone");
            enters.push_back(std::to_string(i));
        } else if (c[0] == "zone.exit Player") {
            EXPECT_EQ(c[1], "player.exit Zone");
            exits.push_back(std::to_string(i));
        } else {
            EXPECT_EQ(c, (std::vector<std::string>{"zone.stay Player", "player.stay Zone"}));
            EXPECT_EQ(enters.size(), 1u) << "stay before enter at step " << i;
            EXPECT_TRUE(exits.empty()) << "stay after exit at step " << i;
            ++stays;
        }
    }
    // Step i sees the centre at z = 0.1 i.
    EXPECT_EQ(enters, std::vector<std::string>{"16"});
    EXPECT_EQ(exits, std::vector<std::string>{"45"});
    EXPECT_EQ(stays, 45 - 16 - 1);
    EXPECT_EQ(eventsOf("trigger_enter").size(), 1u);
    EXPECT_EQ(eventsOf("trigger_exit").size(), 1u);
}

TEST_F(TriggerTest, CallsFollowTheZoneThenTheOtherInSceneOrder) {
    // Both crates start inside both zones; ZoneB comes first in the scene, crate Y
    // before crate X.
    loadObjects(floorBox() + "," + zoneAt("ZoneB", {0, 1, 0}, "B") + "," +
                crate("Y", {0.2f, 1, 0}) + "," + zoneAt("ZoneA", {0.5f, 1, 0}, "A") + "," +
                crate("X", {0.4f, 1, 0}));
    moveTo("X", {0.41f, 1, 0});
    moveTo("Y", {0.21f, 1, 0});
    steps(1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"B.enter Y", "Y.enter ZoneB", "B.enter X",
                                                "X.enter ZoneB", "A.enter Y", "Y.enter ZoneA",
                                                "A.enter X", "X.enter ZoneA"}));
}

TEST_F(TriggerTest, ObjectsMovedByCodeEnterZones) {
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"a collider with no body, moved like a walking agent", ""},
        {"a kinematic body", R"(, {"type": "Rigidbody", "isKinematic": true})"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls_.clear();
        writeScene("Moved" + std::to_string(n), R"({"objects": [)" + floorBox() + "," +
                                                    zoneAt("Zone", {0, 1, 0}, "zone") + "," +
                                                    crate("Crate", {5, 1, 0}, c.body) + "]}");
        load("Moved" + std::to_string(n++));
        steps(2);
        EXPECT_TRUE(calls_.empty());
        moveTo("Crate", {0, 1, 0});
        steps(1);
        EXPECT_EQ(calls_, (std::vector<std::string>{"zone.enter Crate", "Crate.enter Zone"}));
        moveTo("Crate", {5, 1, 0});
        calls_.clear();
        steps(1);
        EXPECT_EQ(calls_, (std::vector<std::string>{"zone.exit Crate", "Crate.exit Zone"}));
    }
}

TEST_F(TriggerTest, HiddenZonesReportNothingAndHiddenObjectsLeave) {
    loadObjects(floorBox() + "," + zoneAt("Zone", {0, 1, 0}, "zone") + "," +
                crate("Crate", {5, 1, 0}));
    // A hidden zone sees nothing come in.
    object("Zone")->hide();
    moveTo("Crate", {0, 1, 0});
    steps(3);
    EXPECT_TRUE(calls_.empty());

    object("Zone")->show();
    steps(2);
    EXPECT_EQ(calls_, (std::vector<std::string>{"zone.enter Crate", "Crate.enter Zone",
                                                "zone.stay Crate", "Crate.stay Zone"}));

    // Hiding the crate inside: the zone hears it leave at the next step, the hidden
    // crate hears nothing; shown again, it enters again.
    calls_.clear();
    object("Crate")->hide();
    EXPECT_TRUE(calls_.empty());
    steps(1);
    EXPECT_EQ(calls_, std::vector<std::string>{"zone.exit Crate"});
    steps(2);
    object("Crate")->show();
    steps(1);
    EXPECT_EQ(calls_, (std::vector<std::string>{"zone.exit Crate", "zone.enter Crate",
                                                "Crate.enter Zone"}));

    // Hiding the zone with the crate inside reports nothing to either.
    calls_.clear();
    object("Zone")->hide();
    steps(2);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(TriggerTest, FixedGeometryInsideAZoneIsNotReported) {
    loadObjects(floorBox() + "," + zoneAt("Zone", {0, 1, 0}, "zone") + "," +
                box("Pillar", {0, 1, 0}, {0.5f, 2, 0.5f}));
    steps(3);
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
}  // namespace sf::test
