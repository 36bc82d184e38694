// Simulated bodies: they fall, land and follow into their transforms, and their first
// touch of another collider reports the relative speed of the two bodies.

#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace sf::test {
namespace {

// Keeps the crate's velocity as of the last step, to compare the reported speed with.
class VelocityWatch : public Component {
  public:
    static const FieldTable<VelocityWatch>& fieldTable() {
        static const auto table = FieldTable<VelocityWatch>();
        return table;
    }
    void onUpdate() override { before = gameObject().getComponent<Rigidbody>()->velocity(); }
    void onCollisionEnter(const Contact&) override { atContact = before; }

    Vec3 before;
    Vec3 atContact;
};

class ContactTest : public PhysicsFixture {
  protected:
    ContactTest() {
        registrations_.push_back(
            [](ComponentRegistry& r) { r.add<VelocityWatch>("VelocityWatch"); });
    }

    // A 1 x 1 x 1 crate with a recorder.
    static std::string crate(Vec3 at, const std::string& body) {
        return box("Crate", at, {1, 1, 1},
                   R"(, {"type": "TouchRecorder", "label": "crate"},
                       {"type": "VelocityWatch"}, {"type": "Rigidbody")" +
                       body + "}");
    }
};

TEST_F(ContactTest, FirstTouchReportsTheRelativeSpeed) {
    struct Case {
        const char* what;
        Vec3 velocity;
        float speed;
    };
    // Gravity off, so the speed at first touch is the one set.
    const Case cases[] = {
        {"falling at 2.0", {0, -2.0f, 0}, 2.0f},
        {"falling at 2.5", {0, -2.5f, 0}, 2.5f},
        {"pushed sideways into a wall at 2.5", {2.5f, 0, 0}, 2.5f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls_.clear();
        contacts_.clear();
        const bool sideways = c.velocity.x != 0;
        writeScene(
            "Crate" + std::to_string(n),
            R"({"objects": [)" + floorBox() + "," +
                box("Wall", {3, 1, 0}, {1, 2, 4},
                    R"(, {"type": "TouchRecorder", "label": "wall"})") +
                "," +
                crate(sideways ? Vec3{0, 0.6f, 0} : Vec3{0, 1.5f, 0}, R"(, "useGravity": false)") +
                "]}");
        load("Crate" + std::to_string(n++));
        object("Crate")->getComponent<Rigidbody>()->setVelocity(c.velocity);
        steps(60);
        const std::string other = sideways ? "Wall" : "Floor";
        // One touch; the wall, earlier in the scene, hears of it first.
        const std::vector<std::string> expected =
            sideways ? std::vector<std::string>{"wall.hit Crate", "crate.hit Wall"}
                     : std::vector<std::string>{"crate.hit Floor"};
        ASSERT_EQ(calls_, expected);
        const Contact& touch = contacts_.back();
        EXPECT_EQ(touch.other->name(), other);
        EXPECT_EQ(touch.otherCollider, object(other)->getComponent<Collider>());
        EXPECT_FLOAT_EQ(touch.relativeSpeed, c.speed);
        EXPECT_FLOAT_EQ(contacts_.front().relativeSpeed, c.speed);
        if (sideways)
            EXPECT_NEAR(touch.point.x, 2.5f, 0.05f);
        else
            EXPECT_NEAR(touch.point.y, 0.0f, 0.05f);
    }
}

TEST_F(ContactTest, DroppedCrateLandsAndReportsItsSpeedFromBeforeTheTouch) {
    loadObjects(floorBox() + "," + crate({0, 3, 0}, ""));
    steps(90);
    const Vec3 rest = object("Crate")->transform().position();
    EXPECT_NEAR(rest.y, 0.5f, 0.02f);
    EXPECT_NEAR(rest.x, 0.0f, 1e-3f);
    EXPECT_NEAR(object("Crate")->getComponent<Rigidbody>()->velocity().length(), 0.0f, 0.05f);

    ASSERT_FALSE(contacts_.empty());
    const auto& watch = component<VelocityWatch>("Crate");
    // A fall of 2.5 reaches about sqrt(2 g h) = 7.
    EXPECT_NEAR(contacts_[0].relativeSpeed, 7.0f, 0.3f);
    EXPECT_FLOAT_EQ(contacts_[0].relativeSpeed, watch.atContact.length());

    // Resting on the floor is one long touch, not a new one every few steps.
    calls_.clear();
    steps(300);
    EXPECT_TRUE(calls_.empty()) << calls_.size();
}

TEST_F(ContactTest, AKinematicBodyHitsWithTheSpeedOfItsMove) {
    loadObjects(
        box("Pusher", {-3, 1.5f, 0}, {1, 1, 1}, R"(, {"type": "Rigidbody", "isKinematic": true})") +
        "," + crate({0, 1.5f, 0}, R"(, "useGravity": false)"));
    Transform& pusher = object("Pusher")->transform();
    for (int i = 0; i < 60 && contacts_.empty(); ++i) {
        // 0.05 a step of 0.02 s: 2.5 units per second.
        pusher.setPosition(pusher.position() + Vec3{0.05f, 0, 0});
        steps(1);
    }
    ASSERT_EQ(calls_, std::vector<std::string>{"crate.hit Pusher"});
    EXPECT_NEAR(contacts_[0].relativeSpeed, 2.5f, 1e-3f);
    steps(10);
    // Pushed on, the crate moves off along x.
    EXPECT_GT(object("Crate")->getComponent<Rigidbody>()->velocity().x, 1.0f);
}

TEST_F(ContactTest, CodeCanPlaceASimulatedBody) {
    loadObjects(floorBox() + "," + crate({0, 0.5f, 0}, ""));
    steps(5);
    object("Crate")->transform().setPosition({4, 0.5f, 0});
    steps(5);
    EXPECT_NEAR(object("Crate")->transform().position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(object("Crate")->transform().position().y, 0.5f, 0.02f);
    auto hit = physics().raycast({4, 3, 0}, {0, -1, 0}, 5, LayerMask::everything());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Crate");
}

// A resting crate falls asleep, and each way of disturbing it wakes it and has its effect.
TEST_F(ContactTest, RestingBodiesSleepAndWakeWhenDisturbed) {
    struct Case {
        std::string disturbance;
        std::function<void()> disturb;
        std::function<bool()> tookEffect;
    };
    const std::vector<Case> cases = {
        {"velocity set by code",
         [this] {
             object("Crate")->getComponent<Rigidbody>()->setVelocity({3, 0, 0});
         },
         [this] { return object("Crate")->transform().position().x > 0.5f; }},
        {"moved by code into the air",
         [this] {
             object("Crate")->transform().setPosition({0, 3, 0});
         },
         [this] { return object("Crate")->transform().position().y < 2.0f; }},
        {"hit by a falling crate", [this] { object("Dropped")->show(); },
         [this] {
             return std::find(calls_.begin(), calls_.end(), "crate.hit Dropped") != calls_.end();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disturbance);
        loadObjects(floorBox() + "," + crate({0, 0.5f, 0}, "") + "," +
                    box("Dropped", {0, 2.5f, 0}, {1, 1, 1}, R"(, {"type": "Rigidbody"})")
                        .replace(0, 1, R"({"active": false, )"));
        const Rigidbody& body = *object("Crate")->getComponent<Rigidbody>();
        steps(300);
        ASSERT_TRUE(body.isSleeping());
        c.disturb();
        steps(60);
        EXPECT_FALSE(body.isSleeping());
        EXPECT_TRUE(c.tookEffect());
    }
}

}  // namespace
}  // namespace sf::test
