// Meshes read from OBJ text: what a drawn mesh is made of, and the files refused with
// the place of the fault.

#include <gtest/gtest.h>

#include "host/data/obj_mesh.h"

namespace sf::test {
namespace {

using host::parseObj;

TEST(ObjMeshTest, FacesBecomeTrianglesSharingTheirCornersInPartsByMaterial) {
    // A unit square made of one quad given by negative indices, a flap with its own
    // normal and texture coordinates, and a last triangle back in the square's part.
    std::string error;
    const auto mesh = parseObj(R"(# a square and a flap
o Square
v 0 0 0
v 1 0 0
v 1 0 -1
v 0 0 -1
usemtl Wood
f -4 -3 -2 -1
vt 0.25 0.75
vn 1 0 1
v 0 2 0
usemtl  Cloth
f 1/1/1 2/1/1 5/1/1
usemtl Wood
f 1 2 5
)",
                               "meshes/Square.obj", error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_EQ(mesh->indices.size(), 12u);
    ASSERT_EQ(mesh->parts.size(), 2u);
    EXPECT_EQ(mesh->parts[0].material, "Wood");
    EXPECT_EQ(mesh->parts[0].first, 0u);
    EXPECT_EQ(mesh->parts[0].count, 9u);
    EXPECT_EQ(mesh->parts[1].material, "Cloth");
    EXPECT_EQ(mesh->parts[1].first, 9u);
    EXPECT_EQ(mesh->parts[1].count, 3u);
    // The quad's four corners are shared by its two triangles; the other triangles'
    // corners carry other normals, so they are vertices of their own.
    EXPECT_EQ(mesh->vertices.size(), 10u);
    const std::vector<std::uint32_t> fan = {0, 1, 2, 0, 2, 3};
    EXPECT_EQ(std::vector(mesh->indices.begin(), mesh->indices.begin() + 6), fan);
    // Counter-clockwise seen from above: a face without normals faces up. The file's
    // x is mirrored into the game's frame, normals too.
    EXPECT_EQ(mesh->vertices[0].normal, Vec3(0, 1, 0));
    EXPECT_EQ(mesh->vertices[1].position, Vec3(-1, 0, 0));
    EXPECT_EQ(mesh->vertices[4].normal, Vec3(-1, 0, 1));
    EXPECT_FLOAT_EQ(mesh->vertices[4].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(mesh->vertices[4].uv.y, 0.75f);
    EXPECT_EQ(mesh->min, Vec3(-1, 0, -1));
    EXPECT_EQ(mesh->max, Vec3(0, 2, 0));
}

TEST(ObjMeshTest, BadFilesAreRefusedNamingTheLine) {
    const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\n";
    std::string manyCorners = square + "f";
    for (int i = 0; i < 65; ++i)
        manyCorners += " 1";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"v 0 0\n", "Bad.obj:1: expected at least 3 numbers, found 2"},
        {"v 0 0 nan\n", "Bad.obj:1: \"nan\" is not a finite number"},
        {"v 0 0 1e99\n", "Bad.obj:1: \"1e99\" is not a finite number"},
        {"v 1 2 3 4 5\n", "Bad.obj:1: more than 4 numbers"},
        {square + "f 1 2\n", "Bad.obj:4: a face needs at least 3 corners, found 2"},
        {square + "f 1 2 4\n", "Bad.obj:4: position 4 does not exist (3 read so far)"},
        {square + "f 1 2 -4\n", "Bad.obj:4: position -4 does not exist (3 read so far)"},
        {square + "f 0 1 2\n", "Bad.obj:4: \"0\" is not a position index"},
        {square + "f 1/1 2 3\n", "Bad.obj:4: texture coordinate 1 does not exist (0 read so far)"},
        {square + "f 1//x 2 3\n", "Bad.obj:4: \"x\" is not a normal index"},
        {manyCorners, "Bad.obj:4: a face of more than 64 corners"},
        {"# nothing\n" + square + "\n", "Bad.obj: no faces"},
        // Bytes from the file are quoted, never printed raw.
        {"v 0 0 \x1b[2J\n", "Bad.obj:1: \"\\x1b[2J\" is not a finite number"},
        {square + "curv 0 1 1 2\n",
         "Bad.obj:4: unknown statement \"curv\" (expected v, vt, vn, f, o, g, s, mtllib or "
         "usemtl)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parseObj(c.text, "Bad.obj", error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ObjMeshTest, TextPastTheSizeLimitIsRefusedBeforeItIsRead) {
    const std::string huge(host::kMaxObjBytes + 1, '\n');
    std::string error;
    EXPECT_FALSE(parseObj(huge, "Huge.obj", error));
    EXPECT_EQ(error, "Huge.obj: larger than 16 MB");
}

}  // namespace
}  // namespace sf::test
