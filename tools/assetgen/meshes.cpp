// Furniture as OBJ files (meshes/), built from blocks. Each piece fills the unit cube
// around its pivot, so a level places it with the position and scale its box had and
// the same BoxCollider still fits it.

#include <array>
#include <cstdio>
#include <string>

#include "assets.h"

namespace assetgen {
namespace {

struct Block {
    std::array<float, 3> min, max;
};

// OBJ text of blocks in named parts (one "usemtl" each, in order), every face flat
// with its own normal, wound counter-clockwise seen from outside.
class ObjWriter {
  public:
    void part(const std::string& name) { text_ += "usemtl " + name + "\n"; }

    void block(const Block& b) {
        // Each face: its axis, its side, and the two axes spanning it so that the
        // first crossed with the second points out of the block.
        static const int faces[6][4] = {{0, 1, 1, 2}, {0, 0, 2, 1}, {1, 1, 2, 0},
                                        {1, 0, 0, 2}, {2, 1, 0, 1}, {2, 0, 1, 0}};
        for (const auto& f : faces) {
            const int axis = f[0], u = f[2], v = f[3];
            const bool high = f[1] == 1;
            float normal[3] = {0, 0, 0};
            normal[axis] = high ? 1.0f : -1.0f;
            line("vn", normal);
            const int corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& c : corner) {
                float p[3];
                p[axis] = high ? b.max[axis] : b.min[axis];
                p[u] = c[0] ? b.max[u] : b.min[u];
                p[v] = c[1] ? b.max[v] : b.min[v];
                line("v", p);
                const float uv[2] = {static_cast<float>(c[0]), static_cast<float>(c[1])};
                line("vt", uv, 2);
            }
            text_ += "f -4/-4/-1 -3/-3/-1 -2/-2/-1 -1/-1/-1\n";
        }
    }

    Asset done(const std::string& name, const std::string& about) const {
        const std::string all = "# " + about + "\n# Written by stillframe_assets.\n" + text_;
        return {"meshes/" + name + ".obj", std::vector<std::uint8_t>(all.begin(), all.end())};
    }

  private:
    void line(const char* keyword, const float* n, int count = 3) {
        text_ += keyword;
        for (int i = 0; i < count; ++i) {
            char number[32];
            std::snprintf(number, sizeof number, " %.3f", n[i] == 0 ? 0.0f : n[i]);
            text_ += number;
        }
        text_ += "\n";
    }

    std::string text_;
};

// Head at +z: a headboard as tall as the piece and a low footboard, both standing on
// the floor, a rail between them, and the bedding on top. Parts: "Bedding", then
// "Frame", so a bed given only a fabric is all fabric.
Asset bed() {
    ObjWriter obj;
    obj.part("Bedding");
    obj.block({{-0.46f, 0.0f, -0.45f}, {0.46f, 0.22f, 0.44f}});
    obj.block({{-0.48f, 0.22f, -0.47f}, {0.48f, 0.27f, 0.16f}});
    obj.block({{-0.36f, 0.22f, 0.24f}, {0.36f, 0.38f, 0.42f}});
    obj.part("Frame");
    obj.block({{-0.5f, -0.5f, 0.44f}, {0.5f, 0.5f, 0.5f}});
    obj.block({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.12f, -0.45f}});
    obj.block({{-0.48f, -0.22f, -0.45f}, {0.48f, 0.0f, 0.44f}});
    return obj.done("furniture/Bed", "A bed: bedding and a frame, in the unit cube.");
}

}  // namespace

std::vector<Asset> meshes() {
    return {bed()};
}

}  // namespace assetgen
