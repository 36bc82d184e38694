// The scene checker over a small data folder: each broken fixture gives its one line
// naming the file, the object and the field, and a clean folder passes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner.h"
#include "support/level_kit.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a data folder of its own under /tmp and runs the checker on it inside the test
// process. Tests write scene files, call check() and read the result from its return code and the
// two streams.
class SceneCheckTest : public ::testing::Test {
  protected:
    SceneCheckTest() {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array and not a
        // string literal. The folder name it makes is unique, which lets tests run side by side.
        char pattern[] = "/tmp/stillframe-check-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::create_directories(dir_ / "scenes" / "templates");
        // The stream is a temporary, so it is closed and its text written out at the end of the
        // statement. The tests below write their files the same way, which ensures a file is
        // complete before check() reads it.
        std::ofstream(dir_ / "layers.json") << R"(["Default", "IgnoreCasts", "Player"])";
    }
    ~SceneCheckTest() override { fs::remove_all(dir_); }

    // Takes the objects as comma-separated JSON without the surrounding list, so the text must not
    // begin with a comma. Writing a name a second time replaces the earlier scene, which the
    // tables below rely on.
    void writeScene(const std::string& name, const std::string& objects) {
        std::ofstream(dir_ / "scenes" / (name + ".json")) << R"({"objects": [)" + objects + "]}";
    }
    // Returns the runner's exit code: 0 when nothing was found, 1 when there are findings, 2 when
    // the check could not be made. Both streams are emptied first, so what they hold afterwards
    // belongs to the latest call. The extra arguments go after the folder.
    int check(const std::vector<std::string>& more = {}) {
        out_.str("");
        err_.str("");
        std::vector<std::string> args = {"--check-scenes", "--data", dir_.string()};
        args.insert(args.end(), more.begin(), more.end());
        return app::run(args, out_, err_);
    }

    fs::path dir_;
    // Findings are expected on out_, and reasons for refusing to check at all on err_.
    std::ostringstream out_, err_;
};

// A 20 x 20 hall with the exit in one corner and, in the middle, a room that no
// door leads into.
std::string hall(const std::string& more) {
    // The floor is centred at y -0.5 and 1 thick, so its top lies at 0 and it reaches from -10 to
    // 10. The walls stand at 2 and -2 and are 4.2 long, from -2.1 to 2.1, so they overlap at the
    // corners and leave no gap. The text of `more` is joined directly to the last object and must
    // therefore start with a comma.
    return R"({"name": "Floor", "position": [0, -0.5, 0],
               "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
            {"name": "Exit", "position": [8, 1, 8], "components": [
                {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
                {"type": "GameEndTrigger"}]},
            {"name": "Room", "children": [
                {"name": "North", "position": [0, 1.5, 2],
                 "components": [{"type": "BoxCollider", "size": [4.2, 3, 0.2]}]},
                {"name": "South", "position": [0, 1.5, -2],
                 "components": [{"type": "BoxCollider", "size": [4.2, 3, 0.2]}]},
                {"name": "East", "position": [2, 1.5, 0],
                 "components": [{"type": "BoxCollider", "size": [0.2, 3, 4.2]}]},
                {"name": "West", "position": [-2, 1.5, 0],
                 "components": [{"type": "BoxCollider", "size": [0.2, 3, 4.2]}]}]})" +
           more;
}

// A shed by the hall's west wall whose only way in is a door locked for the key 5.
std::string shed(const std::string& inside) {
    // The door is 2.8 wide at x -6, so it spans -7.4 to -4.6, exactly between the inner faces of
    // the side walls. The text starts with a comma to follow other objects in hall(). `inside`, in
    // contrast, comes after a comma already written here, so it has none of its own and cannot be
    // left empty. The shed has no position, so its children's coordinates are those of the hall.
    return R"(, {"name": "Shed", "children": [
            {"name": "Back", "position": [-6, 1.5, 0],
             "components": [{"type": "BoxCollider", "size": [3.2, 3, 0.2]}]},
            {"name": "Left", "position": [-7.5, 1.5, 1.5],
             "components": [{"type": "BoxCollider", "size": [0.2, 3, 3]}]},
            {"name": "Right", "position": [-4.5, 1.5, 1.5],
             "components": [{"type": "BoxCollider", "size": [0.2, 3, 3]}]},
            {"name": "Door", "position": [-6, 1.5, 3], "components": [
                {"type": "BoxCollider", "size": [2.8, 3, 0.2]},
                {"type": "AutomaticDoor", "m_locked": true, "m_keyId": 5}]}, )" +
           inside + "]}";
}

// The player in the middle of a wide floor with the exit ahead, and a level that knows
// the crowbar (3) and the key (5).
// the crowbar (3) and the key (5); `levelFields` are more of its GameControll's fields,
// as kit::fieldList reads them.
kit::SceneKit ward(const std::string& levelFields = "") {
    kit::SceneKit scene;
    scene.add(kit::piece("floor")).add(kit::piece("exit")).add(kit::piece("player"));
    // No pictures are needed, so a test may leave papers out without a finding about their number.
    // Items 3 and 5 are listed so that doors and objects asking for them do not add findings about
    // the database.
    kit::Json level = kit::json(R"({"name": "Level", "components": [
        {"type": "GameControll", "m_needPicturesCount": 0},
        {"type": "ItemsDatabase", "Items": [{"name": "Crowbar", "id": 3}, {"name": "Key", "id": 5}]}]})");
    // The caller's fields go in before the level joins the scene. They are written with a leading
    // comma, as in the pill tests' m_maxPillsCount.
    scene.add(kit::setFields(level, "GameControll", kit::fieldList(levelFields)));
    return scene;
}

// The result starts with a comma, so it can be joined to other text, to a second place or to the
// argument of hall(), and kit::recordList accepts it as well.
std::string pillPlace(const std::string& name, Vec3 at) {
    return ", " + kit::Json{{"name", name},
                            {"position", kit::vec(at)},
                            {"components", kit::json(R"([{"type": "ItemSpawnPlace",
                                                         "m_eyePillsSpawnPoint": true}])")}}
                      .dump();
}

// A 4 x 4 room west of the start, `z` ahead of it, whose only way in is a sliding door
// in its east wall, facing the start: `fields` go to the door's AutomaticDoor, `more`
// are more components of the door, `inside` more children of the room (at (0, 0, 0)
// in the middle of its floor, the door at (2, 1.5, 0)). Fields, components and
// children are written as kit::fieldList and kit::recordList read them.
kit::Json storeRoom(const std::string& name, float z, const std::string& fields,
                    const std::string& more = "", const std::string& inside = "") {
    // EastA covers z 0.8 to 2 and EastB -2 to -0.8. The door is 1.6 wide and fills the gap from
    // -0.8 to 0.8 exactly, so the room is sealed while it is shut. Changing one of these sizes
    // alone would open a slit or make the parts overlap.
    kit::Json room = kit::json(R"({"name": "Store", "children": [
        {"name": "North", "position": [0, 1.5, 2],
         "components": [{"type": "BoxCollider", "size": [4.2, 3, 0.2]}]},
        {"name": "South", "position": [0, 1.5, -2],
         "components": [{"type": "BoxCollider", "size": [4.2, 3, 0.2]}]},
        {"name": "West", "position": [-2, 1.5, 0],
         "components": [{"type": "BoxCollider", "size": [0.2, 3, 4.2]}]},
        {"name": "EastA", "position": [2, 1.5, 1.4],
         "components": [{"type": "BoxCollider", "size": [0.2, 3, 1.2]}]},
        {"name": "EastB", "position": [2, 1.5, -1.4],
         "components": [{"type": "BoxCollider", "size": [0.2, 3, 1.2]}]},
        {"name": "Door", "position": [2, 1.5, 0], "components": [
            {"type": "BoxCollider", "size": [0.2, 3, 1.6]}, {"type": "AutomaticDoor"}]}]})");
    // The room's middle goes to x -8, which puts the door at x -6. Rooms are 4.2 deep with their
    // walls, so the tests place several of them at z -6, 0 and 6 without contact.
    room["position"] = kit::vec({-8, 0, z});
    // The reference points into the room's own list of children. The door is finished before
    // `inside` is appended to that list, because growing it could move its elements.
    kit::Json& door = kit::child(room, "Door");
    kit::setFields(door, "AutomaticDoor", kit::fieldList(fields));
    kit::append(door, "components", kit::recordList(more));
    kit::append(room, "children", kit::recordList(inside));
    return kit::rename(room, name);
}

TEST_F(SceneCheckTest, EachBrokenFixtureGivesItsFinding) {
    // One monster serves four rows. Placed in a level it breaks several rules at once, the head
    // camera, the continue panel, the death panel and the run-over notice, and each row looks for
    // its own line among them.
    const std::string monster =
        R"({"name": "Monster", "tag": "Enemy", "components": [{"type": "Enemy"}]})";
    // `name` labels the row in a failure, `objects` is the content of the scene's list, and `says`
    // is the expected finding or the telling part of it. In the two rows about covered panels, the
    // order of the siblings is what matters: the panel is listed before the screen that is drawn
    // over it.
    struct Case {
        const char* name;
        std::string objects;
        std::string says;
    } cases[] = {
        {"two siblings with one name",
         R"({"name": "Room", "children": [{"name": "Lamp"}, {"name": "Lamp"}]})",
         "Broken.json: Room/Lamp: name: a sibling already has this name"},
        {"a tag in the wrong letter case", R"({"name": "Hero", "tag": "player"})",
         R"(Broken.json: Hero: tag: "player" is not "Player")"},
        {"two level controllers",
         R"({"name": "A", "components": [{"type": "GameControll"}]},
            {"name": "B", "components": [{"type": "GameControll"}]})",
         "Broken.json: B: components: a second level controller (the first is A)"},
        {"two players",
         R"({"name": "P1", "components": [{"type": "PlayerController"}]},
            {"name": "P2", "components": [{"type": "PlayerController"}]})",
         "Broken.json: P2: components: a second player"},
        {"more pictures needed than papers",
         R"({"name": "Level", "components": [
                {"type": "GameControll", "m_needPicturesCount": 2}]},
            {"name": "Paper", "components": [{"type": "PicturePaper"}]})",
         "Broken.json: Level: m_needPicturesCount: the exit needs 2 pictures but the level "
         "holds 1 papers"},
        {"a door key the database lacks",
         R"({"name": "Level", "components": [{"type": "ItemsDatabase",
                "Items": [{"name": "Key", "id": 5}]}]},
            {"name": "Gate", "components": [
                {"type": "AutomaticDoor", "m_locked": true, "m_keyId": 7}]})",
         "Broken.json: Gate: m_keyId: the key 7 is not in the item database"},
        {"an item-locked object whose item the database lacks",
         R"({"name": "Lever", "components": [
                {"type": "InteractObject", "m_itemToInteractId": 9}]})",
         "Broken.json: Lever: m_itemToInteractId: the item 9 is not in the item database"},
        {"a monster without a head camera", monster,
         "Broken.json: Monster: m_enemyHeadCamera: the monster has no head camera"},
        {"a surveillance view without a camera",
         R"({"name": "Cam", "components": [{"type": "Videcam"}]})",
         "Broken.json: Cam: m_camera: the surveillance view has no camera"},
        {"a misspelled zone of the level script",
         R"({"name": "CrouchTriger", "components": [
                {"type": "BoxCollider", "isTrigger": true}]})",
         R"(Broken.json: CrouchTriger: name: no zone of the level script is called )"
         R"("CrouchTriger"; did you mean "CrouchTrigger"?)"},
        {"an event whose target has no such operation",
         R"({"name": "Lamp"}, {"name": "Switch", "components": [{"type": "InteractObject",
                "m_itemToInteractId": -1,
                "Interact_Event": [{"target": "Lamp", "operation": "Glow"}]}]})",
         R"("Lamp" has no operation "Glow")"},
        {"a level with a monster and no continue panel",
         R"({"name": "Level", "components": [{"type": "GameControll"}]}, )" + monster,
         "Broken.json: Level: DoYouWannaContinue: no continue panel"},
        {"a level with a monster and no death panel",
         R"({"name": "Level", "components": [{"type": "GameControll"}]}, )" + monster,
         "Broken.json: Level: DeathPanel: no death panel"},
        {"a death panel that the fade screen covers",
         R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Death", "active": false, "components": [{"type": "UiRect"}]},
                {"name": "Fade", "components": [{"type": "UiRect"}, {"type": "Animation"}]}]},
            {"name": "Level", "components": [{"type": "GameControll",
                "fadeScreen": "Canvas/Fade", "DeathPanel": "Canvas/Death"}]})",
         "Broken.json: Level: DeathPanel: Canvas/Death is drawn under the fade screen Canvas/Fade"},
        {"a pause panel that the level start's white screen covers",
         R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Pause", "active": false, "components": [{"type": "UiRect"}]},
                {"name": "White", "active": false, "components": [{"type": "UiRect"}]}]},
            {"name": "Level", "components": [{"type": "GameControll", "pausePanel": "Canvas/Pause"}]},
            {"name": "Player", "components": [{"type": "PlayerController",
                "ScreenToWhite": "Canvas/White"}]})",
         "Broken.json: Level: pausePanel: Canvas/Pause is drawn under the white screen "
         "Canvas/White"},
        {"a level with a monster and no run-over notice",
         R"({"name": "Level", "components": [{"type": "GameControll"}]}, )" + monster,
         "Broken.json: Level: YouSpawnNoSave: no run-over notice"},
        {"a level without an exit",
         R"({"name": "Level", "components": [{"type": "GameControll"}]})",
         "Broken.json: Level: components: the level has no exit"},
        {"a paper in a sealed room, by its wall",
         hall(R"(, {"name": "Paper", "position": [1.5, 0.05, 0],
                    "components": [{"type": "PicturePaper"}]})"),
         "Broken.json: Paper: position: the picture cannot be reached"},
        {"a key on top of a cupboard", hall(R"(, {"name": "Cupboard", "position": [-6, 1.5, 6],
                    "components": [{"type": "BoxCollider", "size": [1, 3, 1]}]},
                 {"name": "Key", "position": [-6, 3.1, 6], "components": [{"type": "Item",
                    "itemID": 4}]}, {"name": "Box", "components": [{"type": "InteractObject",
                    "m_itemToInteractId": 4}]})"),
         "Broken.json: Key: position: the key cannot be reached"},
        {"a start on a pillar", hall(R"(, {"name": "Pillar", "position": [-6, 1, -6],
                    "components": [{"type": "BoxCollider", "size": [3, 2, 3]}]},
                 {"name": "Player", "position": [-6, 2.95, -6],
                  "components": [{"type": "PlayerController"}]})"),
         "Broken.json: Player: position: the player starts on ground that the navigation mesh "
         "does not connect to an exit"},
        {"a start in the air", hall(R"(, {"name": "Player", "position": [-6, 6, -6],
                    "components": [{"type": "PlayerController"}]})"),
         "Broken.json: Player: position: the player starts away from any walkable ground"},
        {"a key behind the door it opens",
         hall(R"(, {"name": "Player", "position": [-8, 0.95, -8],
                    "components": [{"type": "PlayerController"}]})" +
              shed(R"({"name": "Key", "position": [-6, 0.05, 1],
                       "components": [{"type": "Item", "itemID": 5}]})")),
         "Broken.json: Shed/Door: m_keyId: locked, and its key 5 (Shed/Key) lies only beyond "
         "doors that stay shut while this one is shut; this door never opens"},
        {"a player's body without height", hall(R"(, {"name": "Player", "components": [
                {"type": "CharacterController", "height": 0}, {"type": "PlayerController"}]})"),
         "Broken.json: Player: height: the player's body needs a height above 0"},
        {"an exit above the floor",
         R"({"name": "Floor", "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
            {"name": "Exit", "position": [0, 6, 0], "components": [
                {"type": "BoxCollider", "isTrigger": true}, {"type": "GameEndTrigger"}]})",
         "Broken.json: Exit: position: no ground of the navigation mesh lies inside this exit "
         "zone"},
        {"an exit with nothing to walk on",
         R"({"name": "Exit", "components": [
                {"type": "BoxCollider", "isTrigger": true}, {"type": "GameEndTrigger"}]})",
         "Broken.json: Exit: navigation: nothing to walk on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same file is replaced for each row, so no row sees the objects of another, and the
        // messages can count on the name "Broken.json".
        writeScene("Broken", c.objects);
        EXPECT_EQ(check(), 1) << err_.str();
        // The finding is searched for because a small fixture may break other rules too. The
        // positions in the table are chosen to isolate one reason. The sealed paper at x 1.5 is
        // just 0.6 from the outer face of the wall at 2.1, so nearness alone must not make it
        // reachable. The pillar's top is at 2 and the player stands 0.95 above it, as on the floor
        // elsewhere, so that start has ground under it but no way down.
        EXPECT_NE(out_.str().find(c.says), std::string::npos) << out_.str();
    }
}

// Walking from the start, a door that starts shut opens once the walk reaches what opens
// it; a door that never opens is told with what it keeps out.
TEST_F(SceneCheckTest, AShutDoorKeepsOutWhatLiesBeyondItUntilTheWalkReachesWhatOpensIt) {
    // The coordinates are the room's own. With the room's middle at x -8, the paper at x -1 lies
    // at -9, behind the door. The leading comma is the form kit::recordList is given throughout.
    const std::string paper = R"(, {"name": "Paper", "position": [-1, 0.05, 0],
                                    "components": [{"type": "PicturePaper"}]})";
    // A component for the door itself: using item 3 on it calls its own Unlock. The door can thus
    // be forced, provided the walk gets the item first.
    const std::string forcedWithTheCrowbar = R"(, {"type": "InteractObject",
        "m_itemToInteractId": 3, "Interact_Event": [{"target": "Store/Door", "operation": "Unlock"}]})";
    // Placed inside the room, the crowbar makes a circle: the door needs it, and it lies behind
    // the door.
    const std::string crowbar = R"(, {"name": "Crowbar", "position": [-1, 0.05, 1],
                                      "components": [{"type": "Item", "itemID": 3}]})";
    // The breaker's box spans x -1.9 to -1.7, flush with the inner face of the west wall. It can
    // be used only from inside, so the power for the door depends on passing that door.
    const std::string breaker = R"(, {"name": "Breaker", "position": [-1.8, 1.4, 1], "components": [
        {"type": "BoxCollider", "size": [0.2, 0.6, 0.4]}, {"type": "InteractObject",
         "Interact_Event": [{"target": "Store/Door", "operation": "SetPower"}]}]})";
    // The kit is taken by value, so a fresh ward() and a chain of add() calls can both be passed,
    // and the last piece is added to a copy before the text is made.
    const auto scene = [](kit::SceneKit kit, const kit::Json& more) {
        return kit.add(more).text();
    };
    // `says` is a list because one blocked door may cost several findings, its own and one for
    // each thing it keeps out. With two rooms holding each other's keys, neither door can be
    // first: Cellar needs item 3 from Store, and Store needs key 5 from Cellar. That gives two
    // findings for the doors and two for the keys.
    const struct {
        const char* name;
        std::string scene;
        std::vector<std::string> says;
    } cases[] = {
        {"a crowbar in the room whose door it forces",
         scene(ward(), storeRoom("Store", 0, R"(, "m_jamned": true)", forcedWithTheCrowbar,
                                 crowbar + paper)),
         {"Store/Door: m_jamned: jammed, and the item 3 (Store/Crowbar) used on Store/Door lies "
          "only beyond doors that stay shut while this one is shut; this door never opens",
          "Store/Paper: position: the picture lies beyond the door Store/Door, which stays shut "
          "(jammed; what forces it is not reached first)"}},
        {"a jammed door that nothing forces",
         scene(ward(), storeRoom("Store", 0, R"(, "m_jamned": true)", "", paper)),
         {"Store/Paper: position: the picture lies beyond the door Store/Door, which stays shut "
          "(jammed; nothing in the level forces it)"}},
        {"a breaker in the room whose door it powers",
         scene(ward(), storeRoom("Store", 0, R"(, "m_needPower": true)", "", breaker + paper)),
         {"Store/Door: m_needPower: without power, and the switch Store/Breaker lies only beyond "
          "doors"}},
        // The breaker is no pick-up, so only its door tells that it is out of reach.
        {"a breaker out of reach",
         scene(ward().add(storeRoom("Store", 0, R"(, "m_needPower": true)", "", paper)),
               kit::json(R"({"name": "Breaker", "position": [-5.8, 6, 1.5], "components": [
                    {"type": "BoxCollider", "size": [0.2, 0.6, 0.4]}, {"type": "InteractObject",
                     "Interact_Event": [{"target": "Store/Door", "operation": "SetPower"}]}]})")),
         {"Store/Door: m_needPower: without power, and the switch Breaker cannot be reached even "
          "with every door open; this door never opens"}},
        // Power shows a locked door's zones, but they do not open it.
        {"a breaker that powers a locked door",
         scene(ward(),
               storeRoom("Store", 0, R"(, "m_locked": true, "m_keyId": 5)", "",
                         R"(, {"name": "Breaker", "position": [2.2, 1.4, 1.6], "components": [
                {"type": "BoxCollider", "size": [0.2, 0.6, 0.4]}, {"type": "InteractObject",
                 "Interact_Event": [{"target": "Store/Door", "operation": "SetPower"}]}]})" +
                             paper)),
         {"Store/Paper: position: the picture lies beyond the door Store/Door, which stays shut "
          "(locked; nothing in the level unlocks it)"}},
        {"an exit behind a door without power",
         scene(ward(), storeRoom("Store", 0, R"(, "m_needPower": true)", "",
                                 R"(, {"name": "Exit", "position": [0, 1, 0], "components": [
                {"type": "BoxCollider", "isTrigger": true}, {"type": "GameEndTrigger"}]})")),
         {"Store/Exit: position: the exit lies beyond the door Store/Door, which stays shut "
          "(without power; nothing in the level powers it)"}},
        {"a paper beyond two jammed doors in a row",
         scene(ward().add(storeRoom("Store", 0, R"(, "m_jamned": true)", "", paper)),
               kit::json(R"({"name": "Porch", "children": [
                {"name": "North", "position": [-5, 1.5, 1],
                 "components": [{"type": "BoxCollider", "size": [2.2, 3, 0.2]}]},
                {"name": "South", "position": [-5, 1.5, -1],
                 "components": [{"type": "BoxCollider", "size": [2.2, 3, 0.2]}]},
                {"name": "Door", "position": [-4, 1.5, 0], "components": [
                    {"type": "BoxCollider", "size": [0.2, 3, 2.2]},
                    {"type": "AutomaticDoor", "m_jamned": true}]}]})")),
         {"Store/Paper: position: the picture lies beyond doors that stay shut: Store/Door "
          "(jammed; nothing in the level forces it), Porch/Door (jammed; nothing in the level "
          "forces it)"}},
        {"each key in the room that the other key opens",
         scene(ward().add(storeRoom("Cellar", -6, R"(, "m_locked": true, "m_keyId": 3)", "",
                                    R"(, {"name": "Key", "position": [-1, 0.05, 0],
                                          "components": [{"type": "Item", "itemID": 5}]})")),
               storeRoom("Store", 0, R"(, "m_locked": true, "m_keyId": 5)", "",
                         R"(, {"name": "Key", "position": [-1, 0.05, 0],
                               "components": [{"type": "Item", "itemID": 3}]})")),
         {"Cellar/Door: m_keyId: locked, and its key 3 (Store/Key) lies only beyond doors",
          "Store/Door: m_keyId: locked, and its key 5 (Cellar/Key) lies only beyond doors",
          "Cellar/Key: position: the key lies beyond the door Cellar/Door, which stays shut "
          "(locked; what unlocks it is not reached first)",
          "Store/Key: position: the key lies beyond the door Store/Door, which stays shut"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is already a whole document, so it is written directly; writeScene would wrap
        // it in a second list of objects.
        std::ofstream(dir_ / "scenes" / "Broken.json") << c.scene;
        EXPECT_EQ(check(), 1) << out_.str() << err_.str();
        // Joining the file name to the line pins down where the finding begins, so the named
        // object must be the one reported and not merely mentioned. The end is left open, and some
        // lines stop early on purpose.
        for (const std::string& line : c.says)
            EXPECT_NE(out_.str().find("Broken.json: " + line), std::string::npos) << out_.str();
    }
}

// Pills go down at random on any of the level's pill places, so the player must be able
// to take one from each.
TEST_F(SceneCheckTest, EachPillPlaceThatGivesNoPillToTakeIsAFinding) {
    // Used by the sealed-room row, where the middle of the hall is closed off. The corner puts the
    // player outside the walls, so the pill place is the thing cut off and not the start.
    kit::Json player = kit::piece("player");
    player["position"] = kit::vec({-8, 1, -8});
    // hall() brings no level of its own, so that row adds one here. It asks for one pill, as the
    // other rows do through the fields given to ward().
    const std::string level = R"(, {"name": "Level", "components": [
        {"type": "GameControll", "m_needPicturesCount": 0, "m_maxPillsCount": 1}]})";
    // The rows separate reasons that are easily confused. At y 8 a place is farther from the floor
    // than the tap reach of 3.5, so no ground is near it. At (1.5, 0.2, 0) in the sealed room
    // there is floor right under it, but that floor leads to no exit. The hidden place is switched
    // off through its parent Shelf, not by itself.
    const struct {
        const char* name;
        std::string scene;
        const char* says;
    } cases[] = {
        {"a place inside a crate",
         ward(R"(, "m_maxPillsCount": 1)")
             .add(kit::json(R"({"name": "Crate", "position": [4, 0.5, 4],
                                "components": [{"type": "BoxCollider"}]})"))
             .add(kit::recordList(pillPlace("Place", {4, 0.2f, 4})))
             .text(),
         "Place: position: the pill place lies inside the collider of Crate; a pill put there "
         "is stuck in it"},
        // The spawner puts its pills under the place they lie on.
        {"a listed place that is hidden",
         ward(R"(, "m_maxPillsCount": 1, "m_eyePillsSpawnPoints": ["Shelf/Place"])")
             .add(kit::json(R"({"name": "Shelf", "active": false, "children": [
                    {"name": "Place", "position": [4, 0.2, 4],
                     "components": [{"type": "ItemSpawnPlace", "m_eyePillsSpawnPoint": true}]}]})"))
             .text(),
         "Shelf/Place: position: the pill place is hidden as the level starts"},
        {"a place high above the floor",
         ward(R"(, "m_maxPillsCount": 1)")
             .add(kit::recordList(pillPlace("Place", {4, 8, 4})))
             .text(),
         "Place: position: the pill place is off the navigation mesh: no walkable ground lies "
         "within tap reach (3.5) of it"},
        {"a place in a sealed room",
         R"({"objects": [)" +
             hall(level + ", " + player.dump() + pillPlace("Place", {1.5f, 0.2f, 0})) + "]}",
         "Place: position: a pill put on this place cannot be reached: no ground that the "
         "navigation mesh connects to an exit"},
        {"a place behind a jammed door",
         ward(R"(, "m_maxPillsCount": 1)")
             .add(storeRoom("Store", 0, R"(, "m_jamned": true)", "",
                            pillPlace("Place", {-1, 0.2f, 0})))
             .text(),
         "Store/Place: position: a pill put on this place lies beyond the door Store/Door"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row holds a whole document. The sealed-room row therefore writes the outer braces
        // itself, since hall() gives only the contents of the list.
        std::ofstream(dir_ / "scenes" / "Broken.json") << c.scene;
        EXPECT_EQ(check(), 1) << out_.str() << err_.str();
        EXPECT_NE(out_.str().find(std::string("Broken.json: ") + c.says), std::string::npos)
            << out_.str();
    }
}

TEST_F(SceneCheckTest, ACleanFolderPassesAndABrokenTemplateIsAFinding) {
    // These are the correct forms of two broken fixtures above, the tag "Player" and the zone
    // "CrouchTrigger". The scene has no GameControll, and it must pass although it has no exit.
    writeScene("Fine", R"({"name": "Lamp"}, {"name": "Hero", "tag": "Player"},
        {"name": "CrouchTrigger", "components": [{"type": "BoxCollider", "isTrigger": true}]})");
    EXPECT_EQ(check(), 0) << out_.str() << err_.str();
    // The exit code alone would not show a stray remark, so the output has to be empty as well.
    EXPECT_EQ(out_.str(), "");

    // Things are tapped from the floor beside their table, and a locked door opens for
    // its key.
    writeScene("Hall", hall(R"(,
        {"name": "Level", "components": [{"type": "GameControll", "m_needPicturesCount": 2},
            {"type": "ItemsDatabase", "Items": [{"name": "Key", "id": 5}]}]},
        {"name": "Player", "position": [-8, 0.95, -8], "components": [{"type": "PlayerController"}]},
        {"name": "Table", "position": [6, 0.4, -6],
         "components": [{"type": "BoxCollider", "size": [1.6, 0.8, 1]}]},
        {"name": "OnTable", "position": [6, 0.83, -6], "components": [{"type": "PicturePaper"}]},
        {"name": "Key", "position": [-8, 0.05, 8], "components": [{"type": "Item", "itemID": 5}]})" +
                            shed(R"({"name": "Inside", "position": [-6, 0.05, 1],
                     "components": [{"type": "PicturePaper"}]})")));
    // The level needs two pictures. One lies at y 0.83 on a table whose top is at 0.8. The other
    // is in the shed behind the door locked for key 5, and that key lies in the open at (-8, 0.05,
    // 8), so the walk can fetch it and then enter.
    EXPECT_EQ(check(), 0) << out_.str() << err_.str();
    EXPECT_EQ(out_.str(), "");
    // The folder is checked as a whole each time, so a finished scene is removed to keep the next
    // result about the next scene. Fine.json stays and must go on passing.
    fs::remove(dir_ / "scenes" / "Hall.json");

    // A jammed door forced with the crowbar found before it, a door powered by a breaker
    // on its wall through a relay, one powered by walking into a zone; pill places on the
    // floor, on a table and beyond the forced door.
    std::ofstream(dir_ / "scenes" / "Ward.json")
        << ward(R"(, "m_maxPillsCount": 2)")
               .add(storeRoom("Store", -6, R"(, "m_jamned": true)",
                              R"(, {"type": "InteractObject", "m_itemToInteractId": 3,
                    "Interact_Event": [{"target": "Store/Door", "operation": "Unlock"}]})",
                              R"(, {"name": "Paper", "position": [-1, 0.05, 0],
                                    "components": [{"type": "PicturePaper"}]})" +
                                  pillPlace("Pills", {-1, 0.2f, 1})))
               .add(kit::json(R"({"name": "Crowbar", "position": [-3, 0.05, -3],
                                  "components": [{"type": "Item", "itemID": 3}]})"))
               .add(storeRoom("Cellar", 0, R"(, "m_needPower": true)", "",
                              R"(, {"name": "Relay", "components": [{"type": "InteractCallEvent",
                    "interactEvent": [{"target": "Cellar/Door", "operation": "SetPower"}]}]},
                  {"name": "Paper", "position": [-1, 0.05, 0],
                   "components": [{"type": "PicturePaper"}]})"))
               .add(kit::json(R"({"name": "Breaker", "position": [-5.8, 1.4, 1.5], "components": [
                    {"type": "BoxCollider", "size": [0.2, 0.6, 0.4]}, {"type": "InteractObject",
                     "Interact_Event": [{"target": "Cellar/Relay", "operation": "InteractCall"}]}]})"))
               .add(storeRoom("Vault", 6, R"(, "m_needPower": true)", "",
                              R"(, {"name": "Paper", "position": [-1, 0.05, 0],
                                    "components": [{"type": "PicturePaper"}]})"))
               .add(kit::json(R"({"name": "PowerZone", "position": [-3, 1, 6], "components": [
                    {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
                    {"type": "TriggerEvents",
                     "interactEvent": [{"target": "Vault/Door", "operation": "SetPower"}]}]})"))
               .add(kit::json(R"({"name": "Table", "position": [4, 0.4, -4],
                                  "components": [{"type": "BoxCollider", "size": [1.6, 0.8, 1]}]})"))
               .add(kit::recordList(pillPlace("OnTable", {4, 0.95f, -4}) +
                                    pillPlace("OnFloor", {4, 0.2f, 4})))
               .text();
    // The crowbar at (-3, 0.05, -3) is in the open and forces Store. The breaker sits on Cellar's
    // outer wall and calls Relay, which powers the door; Relay itself lies inside the shut room,
    // and that must not count against it, as only the breaker is touched. PowerZone spans x -4 to
    // -2, on the near side of Vault's door at -6.
    EXPECT_EQ(check(), 0) << out_.str() << err_.str();
    EXPECT_EQ(out_.str(), "");
    fs::remove(dir_ / "scenes" / "Ward.json");

    // A template holds a single "object" where a scene holds a list. The type "Ghost" is unknown,
    // and both scene files still in reach are in order, so the finding can come only from here.
    std::ofstream(dir_ / "scenes" / "templates" / "Pill.json")
        << R"({"object": {"name": "Pill", "components": [{"type": "Ghost"}]}})";
    EXPECT_EQ(check(), 1);
    EXPECT_NE(out_.str().find("Pill.json: Pill: components[0].type"), std::string::npos)
        << out_.str();
}

// Materials and meshes are read only when a level first uses them, so the check reads
// each file the data folder has.
TEST_F(SceneCheckTest, EachBrokenMaterialOrMeshFileIsAFinding) {
    // A scene without faults keeps the folder checkable and adds no lines of its own.
    writeScene("Fine", R"({"name": "Lamp"})");
    fs::create_directories(dir_ / "materials");
    fs::create_directories(dir_ / "meshes" / "props");
    fs::create_directories(dir_ / "textures");
    fs::create_directories(dir_ / "settings");
    std::ofstream(dir_ / "textures" / "wood.png") << "";
    // The material names its texture without folder or ending; "wood" is looked for as
    // textures/wood.png, so that file has to exist before the check.
    std::ofstream(dir_ / "materials" / "Good.json")
        << R"({"shader": "Standard", "texture": "wood"})";
    // Faces count positions from 1, so three positions make 1 2 3 valid. The Stool row below has
    // one position and asks for 2 on its second line, which gives "Stool.obj:2:". The props
    // subfolder shows that meshes are found below the top folder too.
    std::ofstream(dir_ / "meshes" / "props" / "Good.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    // A pass with the good files in place proves that each finding below comes from the file its
    // row adds.
    EXPECT_EQ(check(), 0) << out_.str();
    const struct {
        const char* file;
        const char* text;
        const char* says;
    } cases[] = {
        {"materials/Oak.json", R"({"texture": "oak"})",
         "Oak.json: texture: no texture \"oak\" (looked for textures/oak.png)"},
        {"materials/Glow.json", R"({"shader": "Glowing"})",
         "Glow.json: shader: no shader \"Glowing\""},
        {"materials/Odd.json", R"({"colour": [1, 0, 0]})", "Odd.json: colour: unknown key"},
        {"materials/Cut.json", R"({"color": [1, 0)", "Cut.json:1:"},
        {"meshes/props/Stool.obj", "v 0 0 0\nf 1 1 2\n",
         "Stool.obj:2: position 2 does not exist (1 read so far)"},
        {"settings/text.json", R"({"font": "Serif"})",
         "text.json: font: no font \"Serif\" (looked for fonts/Serif.ttf)"},
    };
    for (const auto& c : cases) {
        std::ofstream(dir_ / c.file) << c.text;
        EXPECT_EQ(check(), 1) << c.file;
        EXPECT_NE(out_.str().find(c.says), std::string::npos) << out_.str();
        // Without the removal, the next row would still get code 1 from this file, even if its own
        // fault went unnoticed.
        fs::remove(dir_ / c.file);
    }
}

// The walk is the player's, not the monsters': a crouching player passes under a lintel
// that stops a monster; one who cannot crouch does not.
TEST_F(SceneCheckTest, ThePlayerCrawlsUnderWhatStopsAMonster) {
    // The two walls leave a gap of 1.4 at x 0, from z -0.7 to 0.7, and the lintel fills it from y
    // 1.2 up to 3. A player 0.7 wide fits through sideways but at height 1.8 not upright. Start
    // and exit lie on opposite sides, so the gap is the one way across. The height is passed as
    // text because it is pasted into the JSON.
    const auto level = [](const char* crouchHeight) {
        return std::string(R"({"name": "Floor", "position": [0, -0.5, 0],
                "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
            {"name": "North", "position": [0, 1.5, 5.35],
             "components": [{"type": "BoxCollider", "size": [0.2, 3, 9.3]}]},
            {"name": "South", "position": [0, 1.5, -5.35],
             "components": [{"type": "BoxCollider", "size": [0.2, 3, 9.3]}]},
            {"name": "Lintel", "position": [0, 2.1, 0],
             "components": [{"type": "BoxCollider", "size": [0.2, 1.8, 1.4]}]},
            {"name": "Exit", "position": [6, 1, 0], "components": [
                {"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
                {"type": "GameEndTrigger"}]},
            {"name": "Player", "position": [-6, 0.95, 0], "components": [
                {"type": "CharacterController", "height": 1.8, "radius": 0.35},
                {"type": "PlayerController", "crouchHeight": )") +
               crouchHeight + "}]}";
    };
    // Crouched at 1.0 the player fits under the lintel's edge at 1.2, so start and exit are
    // connected.
    writeScene("Crawl", level("1.0"));
    EXPECT_EQ(check(), 0) << out_.str() << err_.str();
    // A crouch height of 0 stands for a player who cannot crouch. The standing height of 1.8 does
    // not fit under 1.2, so the same level now cuts the start off from the exit.
    writeScene("Crawl", level("0"));
    EXPECT_EQ(check(), 1);
    EXPECT_NE(out_.str().find("Crawl.json: Player: position: the player starts on ground"),
              std::string::npos)
        << out_.str();
}

// A designer checks the level being worked on without the rest of the folder's lines;
// templates and asset files are the folder's, so they are left to a whole check.
TEST_F(SceneCheckTest, NamedScenesAreCheckedAloneAndAnUnknownNameIsRefused) {
    writeScene("Fine", R"({"name": "Lamp"})");
    writeScene("Broken", R"({"name": "Hero", "tag": "player"})");
    // The template is broken so that it would show if it were read: checking Fine by name must
    // still give code 0 and print nothing.
    std::ofstream(dir_ / "scenes" / "templates" / "Pill.json")
        << R"({"object": {"name": "Pill", "components": [{"type": "Ghost"}]}})";
    // One bad name refuses the whole call, so Fine together with Nowhere gives code 2 and no
    // findings. The path "../scenes/Fine" leads to a file that exists and is refused all the same,
    // because a scene is given by its plain name. Naming Fine twice is allowed.
    const struct {
        std::vector<std::string> args;
        int code;
        const char* out;
        const char* err;
    } cases[] = {
        {{"--scene", "Fine"}, 0, "", ""},
        {{"--scene", "Broken"}, 1, "Broken.json: Hero: tag:", ""},
        {{"--scene", "Fine", "--scene", "Broken", "--scene", "Fine"},
         1,
         "Broken.json: Hero: tag:",
         ""},
        {{"--scene", "Fine", "--scene", "Nowhere"},
         2,
         "",
         "Scene \"Nowhere\" does not exist (known scenes: Broken, Fine)"},
        {{"--scene", "../scenes/Fine"}, 2, "", "a scene name is a plain name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(check(c.args), c.code) << out_.str() << err_.str();
        // A row with text in `out` needs that finding; a row without it demands silence, so a line
        // from the template or from a scene that was not named fails the test.
        if (*c.out)
            EXPECT_NE(out_.str().find(c.out), std::string::npos) << out_.str();
        else
            EXPECT_EQ(out_.str(), "");
        EXPECT_NE(err_.str().find(c.err), std::string::npos) << err_.str();
    }
}

TEST_F(SceneCheckTest, AFolderWithoutScenesCannotBeChecked) {
    // Removing the folder takes away the templates as well. With nothing to look at, the answer is
    // code 2 on the error stream and not a pass with zero findings.
    fs::remove_all(dir_ / "scenes");
    EXPECT_EQ(check(), 2);
    EXPECT_NE(err_.str().find("no scenes folder"), std::string::npos);
}

// Content lands through the tests, so the shipped levels are held to the checker here
// as well as in CI.
TEST(ShippedScenes, PassTheChecker) {
    // No temporary folder is needed, so the test does without the fixture and brings its own
    // streams. When it fails, both are printed, and the findings can be read straight from the
    // test's output.
    std::ostringstream out, err;
    EXPECT_EQ(app::run({"--check-scenes", "--data", STILLFRAME_DATA_DIR}, out, err), 0)
        << out.str() << err.str();
}

}  // namespace
}  // namespace sf::test
