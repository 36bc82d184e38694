// The order in which the host calls component hooks, deferred destroys, template
// copies and scene loads.

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// A Recorder writes a line for each hook the engine calls on it, through this pointer, into the
// log of the running fixture. Its fields let the scene JSON make a hook hide, destroy or spawn an
// object in the middle of a frame. The tests load small scenes, step counted frames and compare
// the log with the exact order expected. Others leave the log aside and check scene loading,
// console lines and searches. The pointer is set only while a LifeCycleTest exists, so a Recorder
// must not outlive its fixture.
std::vector<std::string>* gLog = nullptr;

class Recorder : public Component {
  public:
    std::string label;
    Handle<GameObject> hideOnStart;
    // Often left unset in the scenes, yet passed to destroy in each update, so destroy has to
    // accept an empty handle as well as one whose object has died.
    Handle<GameObject> destroyOnUpdate;
    TemplateRef spawnOnStart;

    static const FieldTable<Recorder>& fieldTable() {
        // These names are the keys the scene and template JSON must use for the Recorder's fields.
        static const auto table = FieldTable<Recorder>()
                                      .field("label", &Recorder::label)
                                      .field("hideOnStart", &Recorder::hideOnStart)
                                      .field("destroyOnUpdate", &Recorder::destroyOnUpdate)
                                      .field("spawnOnStart", &Recorder::spawnOnStart);
        return table;
    }

    // Builds entries such as "a.create@0". The frame count is still 0 while the first scene loads,
    // and the first stepped frame is 1.
    void note(const std::string& what) {
        gLog->push_back(label + "." + what + "@" + std::to_string(engine().time().frameCount()));
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override {
        // Logged before the spawn, so that the copy's create and enable lines come after the start
        // that caused them.
        note("start");
        hide(hideOnStart);
        if (spawnOnStart)
            engine().scene().instantiate(spawnOnStart, &gameObject());
    }
    void onUpdate() override {
        note("update");
        destroy(destroyOnUpdate);
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationQuit() override { note("quit"); }
};

class LifeCycleTest : public EngineFixture {
  protected:
    LifeCycleTest() {
        gLog = &log_;
        registrations_.push_back([](ComponentRegistry& r) { r.add<Recorder>("Recorder"); });
    }
    ~LifeCycleTest() override {
        // Quitting disables and destroys the remaining Recorders, which still write to the log.
        // log_ is gone by the time the base class is destroyed, so the quit has to happen here and
        // the pointer may be cleared only after it.
        if (engine_)
            engine_->quit();
        gLog = nullptr;
    }
    std::vector<std::string> log_;
};

TEST_F(LifeCycleTest, SceneLoadCreatesInSceneOrderThenStartsBeforeFirstUpdate) {
    writeScene("Room", R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "label": "a"}],
         "children": [{"name": "A1", "components": [{"type": "Recorder", "label": "a1"}]}]},
        {"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]})");
    load("Room");
    frames(2);
    // Creation goes depth first, with each object enabled right after its own create, so a1 comes
    // before b. Starts wait for frame 1, and all three run before the first update.
    const std::vector<std::string> expected = {
        "a.create@0",  "a.enable@0", "a1.create@0", "a1.enable@0", "b.create@0",
        "b.enable@0",  "a.start@1",  "a1.start@1",  "b.start@1",   "a.update@1",
        "a1.update@1", "b.update@1", "a.update@2",  "a1.update@2", "b.update@2"};
    EXPECT_EQ(log_, expected);
}

TEST_F(LifeCycleTest, HiddenObjectIsCreatedWhenFirstShownAndGetsNoFrameCalls) {
    writeScene("Room", R"({"objects": [
        {"name": "Show", "components": [{"type": "Recorder", "label": "s", "hideOnStart": "Late"}]},
        {"name": "Late", "active": false, "components": [{"type": "Recorder", "label": "l"}]}]})");
    load("Room");
    frames(1);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "l.create@0"), 0);
    // Called between frames, while the count is 1: create and enable run inside the call and are
    // stamped 1, but start waits for frame 2.
    object("Late")->show();
    frames(1);
    object("Late")->hide();
    frames(1);
    std::vector<std::string> late;
    for (auto& l : log_)
        if (l[0] == 'l')
            late.push_back(l);
    EXPECT_EQ(late, (std::vector<std::string>{"l.create@1", "l.enable@1", "l.start@2", "l.update@2",
                                              "l.disable@2"}));
    EXPECT_EQ(eventsOf("object_shown").size(), 1u);
    // hide reaches Late twice, first from the other object's start while Late is already hidden.
    // Only the call that changes something makes an event.
    EXPECT_EQ(eventsOf("object_hidden").size(), 1u);
}

TEST_F(LifeCycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    writeScene("Room", R"({"objects": [
        {"name": "Killer", "components": [{"type": "Recorder", "label": "k", "destroyOnUpdate": "Victim"}]},
        {"name": "Victim", "components": [{"type": "Recorder", "label": "v"}],
         "children": [{"name": "Child"}]}]})");
    load("Room");
    // Handles are taken while the objects exist, because plain pointers could not be asked
    // afterwards whether their objects are gone.
    Handle<GameObject> victim(object("Victim"));
    Handle<GameObject> child(object("Victim/Child"));
    frames(1);
    EXPECT_FALSE(victim.alive());
    EXPECT_FALSE(child.alive());
    // The victim, updated after the killer in the same frame, is skipped from the call on.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "v.update@1"), 0);
    auto tail = std::vector<std::string>(log_.end() - 2, log_.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"v.disable@1", "v.destroy@1"}));
    // Both calls get a dead handle and must do nothing. The single event below proves it, and also
    // shows that the child's end is not reported separately.
    destroy(victim);
    hide(victim);
    frames(1);
    EXPECT_EQ(eventsOf("object_destroyed").size(), 1u);
}

TEST_F(LifeCycleTest, TemplateCopyIsCreatedAtOnceAndStartsNextFrame) {
    writeTemplate("Pill", R"({"object": {"name": "Pill",
        "components": [{"type": "Recorder", "label": "p", "hideOnStart": "Glow"}],
        "children": [{"name": "Glow"}]}})");
    writeScene("Room", R"({"objects": [
        {"name": "Spawner", "components": [{"type": "Recorder", "label": "s", "spawnOnStart": "Pill"}]}]})");
    load("Room");
    frames(2);
    // The copy is made inside the spawner's start, so it is created and enabled in frame 1 before
    // the spawner's update. It misses that frame's starts and updates, and in frame 2 its start
    // comes before the spawner's update.
    const std::vector<std::string> expected = {"s.create@0", "s.enable@0", "s.start@1",
                                               "p.create@1", "p.enable@1", "s.update@1",
                                               "p.start@2",  "s.update@2", "p.update@2"};
    EXPECT_EQ(log_, expected);
    // The copy's reference to its own child was resolved inside the copy.
    EXPECT_FALSE(object("Spawner/Pill/Glow")->activeSelf());
}

TEST_F(LifeCycleTest, SceneLoadHappensAtTheEndOfTheFrameAndQuitReachesEveryone) {
    writeScene(
        "One",
        R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "a"}]}]})");
    writeScene(
        "Two",
        R"({"objects": [{"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]})");
    load("One");
    frames(1);
    EXPECT_TRUE(engine().scenes().loadScene("Two"));
    // loadScene only accepts the request here. The old scene stays active for one more frame,
    // which is why "a.update@2" is in the log.
    EXPECT_EQ(engine().scenes().activeSceneName(), "One");
    frames(1);
    EXPECT_EQ(engine().scenes().activeSceneName(), "Two");
    engine().quit();
    // The old scene is disabled and destroyed before the new one is created, all in frame 2, as
    // the count does not restart with a scene. On quit, the quit hook comes before disable and
    // destroy.
    const std::vector<std::string> expected = {
        "a.create@0",  "a.enable@0", "a.start@1",  "a.update@1", "a.update@2",  "a.disable@2",
        "a.destroy@2", "b.create@2", "b.enable@2", "b.quit@2",   "b.disable@2", "b.destroy@2"};
    EXPECT_EQ(log_, expected);
}

TEST_F(LifeCycleTest, SceneNamesWithPathsOrUnknownAreRefused) {
    writeScene("Room", R"({"objects": []})");
    load("Room");
    for (const char* bad : {"../Room", "scenes/Room", "Nope", "", "Room.json"}) {
        EXPECT_FALSE(engine().scenes().loadScene(bad)) << bad;
        EXPECT_FALSE(engine().scenes().sceneExists(bad)) << bad;
    }
    std::size_t refusals = 0;
    // The events are JSON text, so the quote after "Scene" is stored with a backslash, and the
    // search string has to contain both. Five names with two calls each give five lines, so one
    // call of each pair stays silent.
    for (auto& line : eventsOf("console"))
        refusals += line.find("Scene \\\"") != std::string::npos;
    EXPECT_EQ(refusals, 5u);
    frames(1);
    EXPECT_EQ(engine().scenes().activeSceneName(), "Room");
}

TEST_F(LifeCycleTest, BackgroundLoadReportsProgressAndBecomesActiveWhenDone) {
    writeScene("One", R"({"objects": []})");
    writeScene("Two", R"({"objects": [{"name": "B"}]})");
    load("One");
    auto progress = engine().scenes().loadSceneAsync("Two");
    std::vector<float> seen;
    // The limit of 20 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    while (!progress->isDone() && seen.size() < 20) {
        frames(1);
        seen.push_back(progress->progress());
    }
    ASSERT_TRUE(progress->isDone());
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(seen.size(), 1u);
    EXPECT_EQ(engine().scenes().activeSceneName(), "Two");
    // An unknown scene still returns a progress object that can be polled, but it does not become
    // done, so a caller waiting on it alone would wait forever.
    auto never = engine().scenes().loadSceneAsync("Missing");
    frames(3);
    EXPECT_FALSE(never->isDone());
}

TEST_F(LifeCycleTest, FindsSeeActiveObjectsOnlyInSceneOrder) {
    writeScene("Room", R"({"objects": [
        {"name": "M1", "tag": "Enemy", "components": [{"type": "Recorder", "label": "1"}]},
        {"name": "Off", "active": false, "children": [
            {"name": "M2", "tag": "Enemy", "components": [{"type": "Recorder", "label": "2"}]}]},
        {"name": "M3", "tag": "Enemy", "components": [{"type": "Recorder", "label": "3"}]}]})");
    load("Room");
    auto found = engine().scene().findObjectsOfType<Recorder>();
    // M2 is active itself, but its parent is hidden, which is enough to leave it out.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->label, "1");
    EXPECT_EQ(found[1]->label, "3");
    EXPECT_EQ(engine().scene().findObjectsWithTag("Enemy").size(), 2u);
    object("Off")->show();
    EXPECT_EQ(engine().scene().findObjectsWithTag("Enemy")[1]->name(), "M2");
    // Moving M3 to the front of the roots changes the search order too, so results follow the tree
    // and not the order of creation.
    object("M3")->setSiblingIndex(0);
    EXPECT_EQ(engine().scene().findObjectsOfType<Recorder>()[0]->label, "3");
    // Off has no Recorder, so label "2" shows that the search begins at the object itself.
    EXPECT_EQ(object("Off/M2")->getComponentInParent<Recorder>()->label, "2");
}

// Searches keep what they found until the tree changes; every kind of change shows in
// the next search, and nothing stale (a destroyed or hidden component) is ever handed out.
TEST_F(LifeCycleTest, SearchesSeeEveryChangeOfTheTree) {
    writeScene("Room", R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder", "label": "a"}]},
        {"name": "B", "components": [{"type": "Recorder", "label": "b"}]},
        {"name": "Box"}]})");
    load("Room");
    Scene& scene = engine().scene();
    auto labels = [&] {
        std::string out;
        for (Recorder* r : scene.findObjectsOfType<Recorder>())
            out += r->label;
        return out;
    };
    // This search comes before the first change, so that there is a kept result which could go
    // stale.
    const Recorder* first = scene.findObjectOfType<Recorder>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(labels(), "ab");

    // The steps build on each other and must stay in this order. For example, B moves under Box
    // and vanishes with it, leaving "a"; showing Box gives "ab", because Box stands after A. The
    // last step expects "bc" at once, although the destroy is completed only at the end of a
    // frame.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"b", [&] { object("A")->hide(); }},
        {"ab", [&] { object("A")->show(); }},
        {"ba", [&] { object("B")->setSiblingIndex(0); }},
        {"a",
         [&] {
             object("B")->setParent(object("Box"));
             object("Box")->hide();
         }},
        {"ab", [&] { object("Box")->show(); }},
        // Box itself holds no component, the object under it does.
        {"ba", [&] { object("Box")->setSiblingIndex(0); }},
        {"ab", [&] { object("Box")->setSiblingIndex(1); }},
        {"abc", [&] { scene.createObject("C").addComponent<Recorder>()->label = "c"; }},
        {"bc", [&] { object("A")->destroy(); }},
    };
    for (auto& [expected, change] : changes) {
        change();
        EXPECT_EQ(labels(), expected);
        EXPECT_EQ(scene.findObjectOfType<Recorder>()->label, expected.substr(0, 1));
    }
    // Lets the pending destroy of A go through; the answer must be the same after it.
    frames(1);
    EXPECT_EQ(labels(), "bc");
}

}  // namespace
}  // namespace sf::test
