// Asset names in level data: each kind is looked up in its own folder of the data
// folder, and a name that points nowhere is a load error naming the file, the object
// path and the field.

#include <gtest/gtest.h>

#include <fstream>

#include "host/data/asset_catalogue.h"
#include "host/scene/scene_library.h"
#include "platform/assets.h"
#include "platform/registry.h"
#include "support/engine_fixture.h"

namespace sf::test {
namespace {

// Has one reference of each of six asset kinds, so a single component sends names through six
// folder lookups. The tests read its fields back after a load, or read the error the load gave.
class Poster : public Component {
  public:
    SpriteRef sprite;
    TextureRef texture;
    AudioClipRef sound;
    MaterialRef material;
    ShaderRef shader;
    MeshRef mesh;
    // The names given here are the keys in level data and the ones that load errors quote, as in
    // "Poster.sprite".
    static const FieldTable<Poster>& fieldTable() {
        static const auto table = FieldTable<Poster>()
                                      .field("sprite", &Poster::sprite)
                                      .field("texture", &Poster::texture)
                                      .field("sound", &Poster::sound)
                                      .field("material", &Poster::material)
                                      .field("shader", &Poster::shader)
                                      .field("mesh", &Poster::mesh);
        return table;
    }
};

class AssetRefsTest : public EngineFixture {
  protected:
    // The base constructor has already made dataDir_, so files can be written here. The
    // registration is merely queued: it runs when a test first calls engine(), directly or through
    // load() or library().
    AssetRefsTest() {
        registrations_.push_back([](ComponentRegistry& r) { r.add<Poster>("Poster"); });
        // The name ui/frame exists as a sprite and as a texture but not as a sound, which lets the
        // tests tell the folders apart.
        for (const char* file : {"sprites/ui/frame.png", "textures/ui/frame.png", "audio/bell.ogg",
                                 "materials/Brick.json", "shaders/Glow.glsl", "meshes/Chair.obj"}) {
            // An ofstream does not make missing folders, so the parent comes first.
            std::filesystem::create_directories((dataDir_ / file).parent_path());
            std::ofstream(dataDir_ / file) << "";
        }
    }
    // The fields are spliced in right after the component's type, so the text has to begin with a
    // comma: , "mesh": "Table" gives {"type": "Poster", "mesh": "Table"}. The component sits two
    // objects deep so that the reported path, Wall/Poster, includes a parent. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    std::string posterError(const std::string& fields) {
        writeScene("Hall", R"({"objects": [{"name": "Wall", "children": [{"name": "Poster",
            "components": [{"type": "Poster")" +
                               fields + "}]}]}]}");
        std::string error;
        EXPECT_EQ(library().load("Hall", error), nullptr) << fields;
        return error;
    }
};

TEST_F(AssetRefsTest, NamesOfEveryKindAreFoundInTheirFolders) {
    writeScene("Hall", R"({"objects": [{"name": "Poster", "components": [{"type": "Poster",
        "sprite": "ui/frame", "texture": "ui/frame", "sound": "bell", "material": "Brick",
        "shader": "Glow", "mesh": "Chair"}, {"type": "MeshRenderer", "shape": "mesh",
        "mesh": "Chair", "materials": ["Brick"]}]}]})");
    load("Hall");
    const Poster& poster = *object("Poster")->getComponent<Poster>();
    EXPECT_EQ(poster.sprite.name, "ui/frame");
    EXPECT_EQ(poster.sound.name, "bell");
    EXPECT_EQ(poster.mesh.name, "Chair");
}

TEST_F(AssetRefsTest, ANameThatPointsNowhereIsALoadErrorNamingFileObjectAndField) {
    struct Case {
        const char* fields;
        const char* where;
        const char* says;
    };
    const Case cases[] = {
        {R"(, "sprite": "ui/fram")", "Wall/Poster: Poster.sprite",
         "no sprite \"ui/fram\" (looked for sprites/ui/fram.png)"},
        // The kind's own folder only: a texture is not a sound.
        {R"(, "sound": "ui/frame")", "Wall/Poster: Poster.sound", "no audio clip \"ui/frame\""},
        {R"(, "texture": "frame")", "Wall/Poster: Poster.texture", "no texture \"frame\""},
        {R"(, "material": "brick")", "Wall/Poster: Poster.material", "no material \"brick\""},
        {R"(, "shader": "Glow.glsl")", "Wall/Poster: Poster.shader", "no shader \"Glow.glsl\""},
        {R"(, "mesh": "Table")", "Wall/Poster: Poster.mesh",
         "no mesh \"Table\" (looked for meshes/Table.obj)"},
        // A name goes to the console with its control characters escaped.
        {R"(, "sound": "bell\u001b[2J")", "Wall/Poster: Poster.sound",
         "no audio clip \"bell\\x1b[2J\" (looked for audio/bell\\x1b[2J.wav or .ogg)"},
    };
    // Hall.json is overwritten on each pass and loaded through the same engine, so a load has to
    // read the file afresh.
    for (const Case& c : cases) {
        const std::string error = posterError(c.fields);
        EXPECT_NE(error.find("Hall.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(AssetRefsTest, TheHostsOwnComponentsCheckTheirAssetsToo) {
    // Brick exists and Marble does not, so the error has to give the list index, [1], after the
    // field name.
    writeScene("Hall", R"({"objects": [{"name": "Chair", "components": [{"type": "MeshRenderer",
        "shape": "mesh", "mesh": "Chair", "materials": ["Brick", "Marble"]}]}]})");
    std::string error;
    EXPECT_EQ(library().load("Hall", error), nullptr);
    EXPECT_NE(error.find("Chair: MeshRenderer.materials: [1]: no material \"Marble\""),
              std::string::npos)
        << error;
}

TEST_F(AssetRefsTest, NullAndEmptyNamesLeaveTheReferenceUnset) {
    // Null and the empty string mean "no asset", not a missing one, so neither is an error.
    // Standard loads although the folder holds no file for it.
    writeScene("Hall", R"({"objects": [{"name": "Poster", "components": [{"type": "Poster",
        "sprite": null, "sound": "", "shader": "Standard"}]}]})");
    load("Hall");
    const Poster& poster = *object("Poster")->getComponent<Poster>();
    EXPECT_TRUE(poster.sprite.empty());
    EXPECT_FALSE(poster.sound);
    EXPECT_EQ(poster.shader.name, "Standard");
}

TEST_F(AssetRefsTest, DevicesAreGivenOnlyFilesTheListingFound) {
    // bell.wav joins the constructor's bell.ogg to make one name with two types. secret.png sits
    // beside the sprites folder, so joining ../secret to that folder would reach a file that
    // exists; the lookup must refuse it all the same.
    for (const char* file : {"audio/bell.wav", "secret.png"})
        std::ofstream(dataDir_ / file) << "";
    const host::AssetCatalogue assets(dataDir_);
    // A name in both types is the first type's file, whatever order the folder lists.
    EXPECT_EQ(assets.file(AssetKind::Sound, "bell"), dataDir_ / "audio/bell.wav");
    EXPECT_EQ(assets.file(AssetKind::Sprite, "ui/frame"), dataDir_ / "sprites/ui/frame.png");
    for (const char* outside : {"../secret", "ui/../../secret", "/etc/passwd", "frame"})
        EXPECT_FALSE(assets.file(AssetKind::Sprite, outside)) << outside;
    // The built-in shader is known to level data but has no file to open.
    EXPECT_TRUE(assets.contains(AssetKind::Shader, "Standard"));
    EXPECT_FALSE(assets.file(AssetKind::Shader, "Standard"));
}

}  // namespace
}  // namespace sf::test
