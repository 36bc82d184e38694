// The scene checker over a small data folder: each broken fixture gives its one line
// naming the file, the object and the field, and a clean folder passes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner.h"

namespace sf::test {
namespace {

namespace fs = std::filesystem;

class SceneCheckTest : public ::testing::Test {
  protected:
    SceneCheckTest() {
        char pattern[] = "/tmp/stillframe-check-XXXXXX";
        dir_ = mkdtemp(pattern);
        fs::create_directories(dir_ / "scenes" / "templates");
        std::ofstream(dir_ / "layers.json") << R"(["Default", "IgnoreCasts", "Player"])";
    }
    ~SceneCheckTest() override { fs::remove_all(dir_); }

    void writeScene(const std::string& name, const std::string& objects) {
        std::ofstream(dir_ / "scenes" / (name + ".json")) << R"({"objects": [)" + objects + "]}";
    }
    int check() {
        out_.str("");
        err_.str("");
        return app::run({"--check-scenes", "--data", dir_.string()}, out_, err_);
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(SceneCheckTest, EachBrokenFixtureGivesItsFinding) {
    const std::string monster =
        R"({"name": "Monster", "tag": "Enemy", "components": [{"type": "Enemy"}]})";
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeScene("Broken", c.objects);
        EXPECT_EQ(check(), 1) << err_.str();
        EXPECT_NE(out_.str().find(c.says), std::string::npos) << out_.str();
    }
}

TEST_F(SceneCheckTest, ACleanFolderPassesAndABrokenTemplateIsAFinding) {
    writeScene("Fine", R"({"name": "Lamp"}, {"name": "Hero", "tag": "Player"},
        {"name": "CrouchTrigger", "components": [{"type": "BoxCollider", "isTrigger": true}]})");
    EXPECT_EQ(check(), 0) << out_.str() << err_.str();
    EXPECT_EQ(out_.str(), "");

    std::ofstream(dir_ / "scenes" / "templates" / "Pill.json")
        << R"({"object": {"name": "Pill", "components": [{"type": "Ghost"}]}})";
    EXPECT_EQ(check(), 1);
    EXPECT_NE(out_.str().find("Pill.json: Pill: components[0].type"), std::string::npos)
        << out_.str();
}

TEST_F(SceneCheckTest, AFolderWithoutScenesCannotBeChecked) {
    fs::remove_all(dir_ / "scenes");
    EXPECT_EQ(check(), 2);
    EXPECT_NE(err_.str().find("no scenes folder"), std::string::npos);
}

}  // namespace
}  // namespace sf::test
