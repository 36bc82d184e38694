// Surfaces for a dark forest, an old house and a hospital (textures/), the drawings
// on the picture papers, and the HUD's sprites (sprites/). Small tiles: the renderer
// repeats them.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "assets.h"
#include "image.h"
#include "noise.h"

namespace assetgen {
namespace {

// Float copy of pi, so the cosine in houseWall() and the finger angles in drawHand() stay in
// single precision.
constexpr float kPi = std::numbers::pi_v<float>;

// The name may carry its own subfolder: "pictures/picture1" becomes
// textures/pictures/picture1.png. Passing false asks for a picture without alpha.
Asset opaque(const std::string& name, const Image& image) {
    return {"textures/" + name + ".png", image.png(false)};
}
// UI pictures (HUD sprites, picture icons) live apart from the surfaces of the world.
Asset sprite(const std::string& name, const Image& image, bool alpha = true) {
    // Alpha stays on by default because the HUD shapes rely on transparent pixels around them.
    // Pictures that cover their whole rectangle, such as the fade and the drawings, pass false.
    return {"sprites/" + name + ".png", image.png(alpha)};
}

Image forestGround() {
    Image img(64, 64);
    img.paint([](float u, float v) {
        const float n = fractalNoise(u, v, 4, 4, 11);
        const float moss = fractalNoise(u, v, 2, 3, 12);
        // Multiplying by the tile size and truncating picks one lattice cell per pixel, so the
        // grit is unsmoothed speckle. Keep the 64 in step with the image size.
        const float grit = latticeValue(static_cast<int>(u * 64), static_cast<int>(v * 64), 13);
        Colour soil{0.16f, 0.12f, 0.08f}, green{0.10f, 0.16f, 0.07f};
        // The stretch leaves bare soil where moss is below 0.25 and full green above 0.875; a
        // middling 0.5 gives a mix of 0.4. Without the clamp the mix weight would leave 0 to 1.
        Colour c = mix(soil, green, std::clamp(moss * 1.6f - 0.4f, 0.0f, 1.0f));
        return scaled(c, 0.6f + 0.6f * n + 0.15f * (grit - 0.5f));
    });
    return img;
}

Image bark() {
    Image img(64, 64);
    img.paint([](float u, float v) {
        // Stretched noise gives the long furrows of old bark.
        const float furrow =
            valueNoise(u * 16, v * 2, 16, 21) * 0.7f + valueNoise(u * 32, v * 4, 32, 22) * 0.3f;
        // The power darkens the low and middle values more than the high ones, which deepens the
        // furrows: 0.25 falls to 0.125 and gives a brightness of about 0.46, while 1 still reaches
        // 1.25.
        const float k = 0.35f + 0.9f * std::pow(furrow, 1.5f);
        return scaled(Colour{0.22f, 0.16f, 0.11f}, k);
    });
    return img;
}

Image leaves() {
    Image img(64, 64);
    img.paint([](float u, float v) {
        const float n = fractalNoise(u, v, 8, 3, 31);
        // A hard step rather than a blend, so clumps of leaves stand out from the gaps. Just under
        // the threshold, n = 0.44 gives a brightness of about 0.43; at 0.45 it jumps to 0.96.
        const float dark = n < 0.45f ? 0.45f : 1.0f;
        return scaled(Colour{0.07f, 0.14f, 0.07f}, dark * (0.6f + 0.8f * n));
    });
    return img;
}

// Walls are drawn one repeat per storey (3 m), top row at the ceiling: faded striped
// paper above a dado rail, dark panelling below it.
Image houseWall() {
    // The bands are chosen by v from the floor upwards, each returning early, so a later test
    // relies on the earlier ones having failed. At 3 m per repeat the rail, from 0.65 to 0.68,
    // lies roughly 1 m above the floor.
    Image img(128, 128);
    img.paint([](float u, float v) {
        const float stain = fractalNoise(u, v, 4, 4, 41);
        if (v > 0.68f) {
            // Panels half a metre wide with bevelled edges, darker towards the floor.
            const float pu = std::fmod(u * 6, 1.0f);
            const float grain = valueNoise(u * 48, v * 4, 48, 42);
            // The first two tests darken the sides of each panel. The last two darken its foot and
            // its top edge, which starts where this branch does, at 0.68; move that limit and 0.70
            // has to move with it.
            const bool bevel = pu < 0.06f || pu > 0.94f || v > 0.96f || v < 0.70f;
            Colour wood = mix(Colour{0.18f, 0.10f, 0.06f}, Colour{0.28f, 0.16f, 0.09f}, grain);
            return scaled(wood, (bevel ? 0.55f : 1.0f) * (0.85f + 0.3f * stain));
        }
        // Only v above 0.65 and up to 0.68 gets this far, since the panelling has already
        // returned.
        if (v > 0.65f)
            return scaled(Colour{0.32f, 0.19f, 0.10f}, 0.9f + 0.2f * stain);
        // Twelve whole cosine periods fit across the tile, so the stripes meet where it repeats. A
        // fractional count would show a seam.
        const float stripe = 0.5f + 0.5f * std::cos(u * 12 * 2 * kPi);
        // Splits the paper into 12 by 10 cells and measures from the centre of each. The stripes
        // are darkest at the cell borders, so the motif sits midway between two of them.
        const float mu = std::fmod(u * 12, 1.0f) - 0.5f, mv = std::fmod(v * 10, 1.0f) - 0.5f;
        // The sum of the two distances, held under a limit, gives a diamond; a sum of squares
        // would give an oval.
        const bool motif = std::fabs(mu) + std::fabs(mv) < 0.18f;
        Colour paper{0.50f, 0.44f, 0.32f}, ink{0.34f, 0.22f, 0.20f};
        Colour c = mix(paper, ink, 0.22f * stripe + (motif ? 0.3f : 0.0f));
        // Damp spreads down from the ceiling.
        const float damp = std::clamp((0.35f - v) * 2.5f, 0.0f, 1.0f) * stain;
        // Damp is weighted by the same stain that brightens the paper, so near the ceiling the two
        // partly cancel. With stain 0.5 the brightness is 0.90 below v = 0.35, but about 0.75 at v
        // = 0.
        return scaled(c, 0.65f + 0.5f * stain - 0.35f * damp);
    });
    return img;
}

// Painted plaster above, a glossy green band below a rail, a dark skirting board.
Image hospitalWall() {
    Image img(128, 128);
    img.paint([](float u, float v) {
        const float grime = fractalNoise(u, v, 4, 4, 65);
        const float scuff = valueNoise(u * 24, v * 6, 24, 66);
        if (v > 0.95f)
            return scaled(Colour{0.12f, 0.14f, 0.13f}, 0.8f + 0.3f * grime);
        if (v > 0.60f && v < 0.625f)
            return scaled(Colour{0.55f, 0.58f, 0.55f}, 0.85f + 0.2f * grime);
        // The skirting has returned already, so this band runs from 0.625 to 0.95. The rail test
        // excludes 0.625 and this one includes it, which leaves no gap between them.
        if (v >= 0.625f) {
            Colour paint{0.20f, 0.38f, 0.33f};
            // Scuffs are a threshold on the noise, so they appear as separate patches that lose a
            // flat 0.2 of brightness.
            return scaled(paint, 0.75f + 0.35f * grime - (scuff > 0.85f ? 0.2f : 0.0f));
        }
        Colour plaster{0.62f, 0.66f, 0.60f};
        // Only noise above 0.7 survives, which keeps the streaks sparse. With 32 cells across and
        // 2 down they come out narrow and tall, like runs of dirt.
        const float streak = std::clamp(valueNoise(u * 32, v * 2, 32, 67) - 0.7f, 0.0f, 1.0f);
        return scaled(plaster, 0.7f + 0.35f * grime - 0.6f * streak);
    });
    return img;
}

// Suspended ceiling panels, pitted, some stained yellow by old leaks.
Image ceilingTile() {
    Image img(64, 64);
    img.paint([](float u, float v) {
        const float tu = std::fmod(u * 2, 1.0f), tv = std::fmod(v * 2, 1.0f);
        // Each panel draws the gap on its left and top only; the neighbouring panel, or the next
        // repeat of the tile, supplies the other two sides.
        if (tu < 0.04f || tv < 0.04f)
            return Colour{0.30f, 0.30f, 0.28f};
        const float pit = latticeValue(static_cast<int>(u * 64), static_cast<int>(v * 64), 131);
        // Low-frequency noise, so a leak spreads over a broad area. The mix below stays at the
        // clean colour until this passes 0.55 and reaches at most 0.9.
        const float leak = fractalNoise(u, v, 2, 3, 132);
        Colour panel = mix(Colour{0.70f, 0.70f, 0.66f}, Colour{0.55f, 0.48f, 0.30f},
                           std::clamp(leak * 2 - 1.1f, 0.0f, 1.0f));
        return scaled(panel, pit > 0.9f ? 0.7f : 0.95f);
    });
    return img;
}

// Block courses of a cellar wall, damp rising from the floor (the bottom rows).
Image basementWall() {
    Image img(128, 128);
    img.paint([](float u, float v) {
        const int course = static_cast<int>(v * 8);
        // Odd courses move by half a block, so upright joints do not line up from one course to
        // the next.
        const float shift = (course % 2) ? 0.5f : 0.0f;
        const float bu = std::fmod(u * 4 + shift, 1.0f), bv = std::fmod(v * 8, 1.0f);
        const float n = fractalNoise(u, v, 8, 4, 141);
        // The same shift enters the block index as enters the joints. Without it the shade of an
        // odd course would change in the middle of a block rather than at the mortar.
        const float block = latticeValue(static_cast<int>(u * 4 + shift), course, 142);
        const bool mortar = bu < 0.03f || bv < 0.06f;
        Colour grey{0.36f, 0.35f, 0.33f};
        Colour c = mortar ? scaled(grey, 0.55f) : scaled(grey, 0.75f + 0.25f * block);
        const float damp = std::clamp((v - 0.55f) * 2.2f, 0.0f, 1.0f) * (0.5f + n);
        // The cap of 0.85 lets the blocks and joints show through the wettest part. At the floor
        // with n = 0.5 the damp is close to 0.99 and is cut to 0.85.
        c = mix(c, Colour{0.10f, 0.12f, 0.09f}, std::clamp(damp, 0.0f, 0.85f));
        return scaled(c, 0.75f + 0.4f * n);
    });
    return img;
}

Image woodFloor() {
    Image img(64, 64);
    img.paint([](float u, float v) {
        const int plank = static_cast<int>(v * 8);
        // One random value per plank row serves three ends: it moves the grain, places the end
        // joints and, further down, sets the row's brightness.
        const float shift = latticeValue(plank, 0, 51);
        const float grain = valueNoise((u + shift) * 4, v * 64, 4, 52);
        const float seamV = std::fmod(v * 8, 1.0f);
        // The remainder by 0.5 puts two boards in each row of the tile, and doubling brings the
        // position along a board back to 0 to 1.
        const float seamU = std::fmod(u + shift, 0.5f) * 2;
        const bool seam = seamV < 0.08f || seamU < 0.02f;
        Colour wood = mix(Colour{0.28f, 0.17f, 0.09f}, Colour{0.40f, 0.26f, 0.14f}, grain);
        return seam ? scaled(wood, 0.35f) : scaled(wood, 0.8f + 0.3f * shift);
    });
    return img;
}

Image hospitalTile() {
    Image img(64, 64);
    img.paint([](float u, float v) {
        const float tu = std::fmod(u * 4, 1.0f), tv = std::fmod(v * 4, 1.0f);
        // A quarter of the tile is 16 pixels, so 0.06 is just under one pixel. Lines go on the
        // left and top of each square, and the neighbour closes the other sides.
        const bool grout = tu < 0.06f || tv < 0.06f;
        const float grime = fractalNoise(u, v, 4, 4, 61);
        const float tile = latticeValue(static_cast<int>(u * 4), static_cast<int>(v * 4), 62);
        Colour base{0.62f, 0.68f, 0.64f};
        if (grout)
            return scaled(base, 0.3f + 0.2f * grime);
        // Subtracting 0.5 lets grime lighten as well as darken, by up to 0.15 either way, while
        // the per-tile value adds up to 0.12.
        return scaled(base, 0.7f + 0.12f * tile + 0.3f * (grime - 0.5f));
    });
    return img;
}

Image concrete() {
    Image img(64, 64);
    img.paint([](float u, float v) {
        const float n = fractalNoise(u, v, 4, 5, 71);
        const float pit = latticeValue(static_cast<int>(u * 64), static_cast<int>(v * 64), 72);
        // The high threshold keeps pits rare, and each is a single pixel because the lattice is
        // sampled once per pixel.
        return scaled(Colour{0.38f, 0.38f, 0.37f}, 0.6f + 0.6f * n - (pit > 0.97f ? 0.3f : 0));
    });
    return img;
}

Image woodDoor() {
    Image img(64, 64);
    img.paint([](float u, float v) {
        const int board = static_cast<int>(u * 4);
        // Adding the board number to the seed gives each of the four boards its own grain. That
        // uses seeds 81 to 84, so keep those free of other noise if patterns must stay unrelated.
        const float grain = valueNoise(u * 64, v * 3, 64, 81 + board);
        const bool gap = std::fmod(u * 4, 1.0f) < 0.05f;
        const bool brace = std::fabs(v - 0.2f) < 0.04f || std::fabs(v - 0.8f) < 0.04f;
        Colour c = mix(Colour{0.20f, 0.12f, 0.07f}, Colour{0.32f, 0.20f, 0.11f}, grain);
        // Gaps are tested before braces, so the dark line between boards also runs across the two
        // braces.
        if (gap)
            return scaled(c, 0.3f);
        return brace ? scaled(c, 0.7f) : c;
    });
    return img;
}

Image metalDoor() {
    Image img(64, 64);
    img.paint([](float u, float v) {
        // Few cells across and 64 down draw the noise out sideways, which reads as horizontal
        // brushing.
        const float brushed = valueNoise(u * 4, v * 64, 4, 91);
        const float rust = fractalNoise(u, v, 4, 3, 92);
        const float ru = std::fmod(u * 4, 1.0f) - 0.5f, rv = std::fmod(v * 4, 1.0f) - 0.5f;
        // Compares squared distance, so no root is needed. The radius is about 0.14 of a cell, a
        // little over two pixels, with one rivet in each of 16 cells.
        const bool rivet = ru * ru + rv * rv < 0.02f;
        Colour steel{0.45f, 0.48f, 0.50f}, orange{0.35f, 0.20f, 0.10f};
        Colour c = mix(steel, orange, std::clamp(rust * 2 - 1.1f, 0.0f, 1.0f));
        return scaled(c, (rivet ? 1.25f : 0.8f) + 0.2f * brushed);
    });
    return img;
}

Image monsterSkin() {
    Image img(64, 64);
    img.paint([](float u, float v) {
        // The distance from the noise's middle value is near zero along its 0.5 contour. Keeping
        // only values under 0.03 turns smooth noise into thin winding lines.
        const float vein = std::fabs(valueNoise(u * 8, v * 8, 8, 101) - 0.5f);
        const float blotch = fractalNoise(u, v, 4, 3, 102);
        Colour pale{0.55f, 0.56f, 0.58f}, bruise{0.30f, 0.22f, 0.30f};
        Colour c = mix(pale, bruise, blotch * 0.8f);
        return vein < 0.03f ? scaled(c, 0.5f) : c;
    });
    return img;
}

Image ufoHull() {
    Image img(64, 64);
    img.paint([](float u, float v) {
        const float panel =
            (std::fmod(u * 8, 1.0f) < 0.05f || std::fmod(v * 4, 1.0f) < 0.05f) ? 0.4f : 1.0f;
        const bool lamp = std::fabs(v - 0.5f) < 0.06f && std::fmod(u * 8, 1.0f) > 0.4f &&
                          std::fmod(u * 8, 1.0f) < 0.6f;
        // Lamps come first and skip the shading, so they keep their full colour and cover the
        // horizontal panel seam that starts at v = 0.5.
        if (lamp)
            return Colour{0.6f, 1.0f, 0.6f};
        return scaled(Colour{0.50f, 0.55f, 0.58f},
                      panel * (0.7f + 0.3f * fractalNoise(u, v, 4, 2, 111)));
    });
    return img;
}

Image monitor() {
    Image img(64, 64);
    img.paint([](float u, float v) {
        // Darkens every second pixel row, which depends on the 64 matching the image height.
        const float scan = (static_cast<int>(v * 64) % 2) ? 0.6f : 1.0f;
        const float snow = latticeValue(static_cast<int>(u * 64), static_cast<int>(v * 64), 121);
        const float frame = (u < 0.06f || u > 0.94f || v < 0.08f || v > 0.92f) ? 0.15f : 1.0f;
        return scaled(Colour{0.15f, 0.45f, 0.22f}, frame * scan * (0.5f + 0.5f * snow));
    });
    return img;
}

// A sheet of old paper with a child's drawing in pencil.
Image paperSheet(std::uint32_t seed) {
    Image img(64, 64);
    img.paint([seed](float u, float v) {
        const float n = fractalNoise(u, v, 4, 3, seed);
        // Distance to the nearest of the four sides, so one comparison darkens a border all the
        // way round.
        const float edge = std::min({u, v, 1 - u, 1 - v});
        Colour c = scaled(Colour{0.82f, 0.76f, 0.60f}, 0.8f + 0.25f * n);
        return edge < 0.05f ? scaled(c, 0.7f) : c;
    });
    return img;
}

const Colour kPencil{0.12f, 0.10f, 0.10f};
const Colour kBlood{0.45f, 0.05f, 0.04f};

// x places the figure, but heights are scaled from the top of the sheet. At scale 1 the feet are
// at y = 54; at 0.7 they are near 38, so a smaller figure also stands higher. Arm and leg
// thickness stays at 2 whatever the scale.
void drawFigure(Image& img, float x, float scale, Colour c) {
    img.ellipse(x, 20 * scale, 4 * scale, 4 * scale, c);
    img.line(x, 24 * scale, x, 42 * scale, 3 * scale, c);
    img.line(x, 28 * scale, x - 7 * scale, 36 * scale, 2, c);
    img.line(x, 28 * scale, x + 7 * scale, 36 * scale, 2, c);
    img.line(x, 42 * scale, x - 5 * scale, 54 * scale, 2, c);
    img.line(x, 42 * scale, x + 5 * scale, 54 * scale, 2, c);
}

// Coordinates are pixels on the 64 by 64 sheet from paperSheet(). The roof lines start 4 pixels
// outside the walls to form eaves and meet at (32, 14).
void drawHouse(Image& img) {
    img.line(14, 50, 50, 50, 2, kPencil);
    img.line(14, 50, 14, 30, 2, kPencil);
    img.line(50, 50, 50, 30, 2, kPencil);
    img.line(10, 32, 32, 14, 2, kPencil);
    img.line(54, 32, 32, 14, 2, kPencil);
    img.ellipse(26, 38, 3, 3, kBlood);
    img.line(38, 50, 38, 40, 5, kPencil);
}

void drawTrees(Image& img, Rng& rng) {
    for (int i = 0; i < 5; ++i) {
        // Trunks stand 12 pixels apart and shift by at most 2, so they keep their order and never
        // cross. Random values are drawn per tree, position before height; changing that order
        // changes the pictures.
        const float x = 8 + i * 12 + rng.range(-2, 2);
        img.line(x, 56, x, 14 + rng.range(0, 10), 2, kPencil);
        // Branches leave the trunk at y = 26 and 30. The lowest trunk top is about 24, so both
        // stay attached whatever height is drawn.
        img.line(x, 26, x - 6, 18, 1.5f, kPencil);
        img.line(x, 30, x + 6, 22, 1.5f, kPencil);
    }
}

void drawEyes(Image& img, Rng& rng) {
    for (int i = 0; i < 4; ++i) {
        // The ranges leave room for the 4-pixel offset and 3-pixel radius: x = 12 reaches left to
        // 5 and x = 52 right to 59, both on the sheet.
        const float x = rng.range(12, 52), y = rng.range(14, 50);
        img.ellipse(x - 4, y, 3, 2, kPencil);
        img.ellipse(x + 4, y, 3, 2, kPencil);
        // The red pupils come after both dark ovals, which would otherwise cover them.
        img.ellipse(x - 4, y, 1, 1, kBlood);
        img.ellipse(x + 4, y, 1, 1, kBlood);
    }
}

void drawHand(Image& img) {
    img.ellipse(32, 40, 10, 12, kBlood);
    for (int f = 0; f < 5; ++f) {
        // Angles fan from 27 to about 149 degrees. Adding pi to the cosine flips its sign, so
        // finger 0 is on the left, with its tip near (16, 27), and the middle one ends near (31,
        // 18). All start at y = 34, inside the palm.
        const float a = kPi * (0.15f + 0.17f * f);
        img.line(32 + 8 * std::cos(a + kPi), 34, 32 + 18 * std::cos(a + kPi), 34 - 16 * std::sin(a),
                 4, kBlood);
    }
}

void drawSpiral(Image& img) {
    float px = 32, py = 32;
    for (int i = 1; i < 120; ++i) {
        const float a = i * 0.18f, r = i * 0.22f;
        const float x = 32 + r * std::cos(a), y = 32 + r * std::sin(a);
        img.line(px, py, x, y, 1.5f, kPencil);
        px = x;
        py = y;
    }
}

void drawWard(Image& img) {
    // Beds in a row, one of them taken.
    for (int i = 0; i < 3; ++i) {
        const float x = 10 + i * 17;
        img.line(x, 44, x + 12, 44, 3, kPencil);
        img.line(x, 44, x, 50, 1.5f, kPencil);
        img.line(x + 12, 44, x + 12, 50, 1.5f, kPencil);
    }
    // The head rests at the left end of the third bed, whose x is 10 + 2 * 17 = 44; keep it in
    // step with the spacing above.
    img.ellipse(44, 40, 3, 3, kPencil);
    img.line(20, 14, 20, 30, 1.5f, kPencil);
    img.ellipse(20, 32, 3, 2, kBlood);
}

// Paper and drawing take separate seeds from the number, so a given picture can be reproduced.
// Numbers six apart share a subject: 1 and 7 are the same house on differently stained sheets,
// from seeds 301 and 307.
Image picture(int number) {
    Rng rng(200 + number);
    Image img = paperSheet(300 + number);
    switch (number % 6) {
        case 0:
            drawFigure(img, 32, 1.0f, kPencil);
            drawFigure(img, 50, 0.7f, kBlood);
            break;
        case 1:
            drawHouse(img);
            break;
        case 2:
            // Trees go down first so that the figure stands in front of them.
            drawTrees(img, rng);
            drawFigure(img, 32, 0.8f, kPencil);
            break;
        case 3:
            drawEyes(img, rng);
            break;
        case 4:
            drawHand(img);
            break;
        default:
            number % 2 ? drawWard(img) : drawSpiral(img);
    }
    return img;
}

// HUD sprites: white shapes tinted by the UI.
Image ring(int size, float thickness) {
    Image img(size, size);
    const float r = size * 0.5f;
    img.paint([&](float u, float v) {
        // The half moves the sample to the centre of the pixel, which keeps the circle symmetric
        // in an even-sized image.
        const float d = std::hypot(u * size + 0.5f - r, v * size + 0.5f - r);
        // The smaller distance to the outer and inner rim is positive inside the band, and adding
        // 0.5 softens each rim over one pixel. For ring(64, 5) the band spans 27 to 32: d = 27
        // gives 0.5, and d = 29.5 gives 1 before the 0.8 factor.
        const float a = std::clamp(std::min(r - d, d - (r - thickness)) + 0.5f, 0.0f, 1.0f);
        return Colour{1, 1, 1, a * 0.8f};
    });
    return img;
}

Image disc(int size) {
    Image img(size, size);
    const float r = size * 0.5f;
    img.paint([&](float u, float v) {
        const float d = std::hypot(u * size + 0.5f - r, v * size + 0.5f - r);
        // The first factor fades the last pixel before the rim and is zero beyond it. The second
        // dims the disc outwards: at size 64, d = 31 gives an alpha of about 0.71.
        return Colour{1, 1, 1, std::clamp(r - d, 0.0f, 1.0f) * (1 - 0.3f * d / r)};
    });
    return img;
}

Image frame(int size, int border, float fill) {
    Image img(size, size);
    img.paint([&](float u, float v) {
        const int x = static_cast<int>(u * size), y = static_cast<int>(v * size);
        // Counts whole pixels to the nearest side. With size 32 and border 2, columns 0, 1, 30 and
        // 31 belong to the edge, and so do the same rows.
        const bool edge = std::min({x, y, size - 1 - x, size - 1 - y}) < border;
        return Colour{1, 1, 1, edge ? 0.9f : fill};
    });
    return img;
}

Image keyIcon() {
    Image img(32, 32);
    // Starts from fully transparent pixels, so only the shapes drawn afterwards show.
    img.paint([](float, float) { return Colour{0, 0, 0, 0}; });
    const Colour brass{0.85f, 0.70f, 0.30f};
    img.ellipse(10, 16, 7, 7, brass);
    img.ellipse(10, 16, 3, 3, Colour{0, 0, 0, 0});
    // Clears the hole by testing pixel centres: (10, 16) is about 0.7 from the middle and is
    // cleared, (13, 16) is about 3.5 away and stays brass. The shaft is drawn later and begins at
    // x = 16, clear of the hole.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (std::hypot(x + 0.5f - 10, y + 0.5f - 16) < 3)
                img.set(x, y, Colour{0, 0, 0, 0});
    img.line(16, 16, 29, 16, 3, brass);
    img.line(25, 16, 25, 21, 2.5f, brass);
    img.line(28, 16, 28, 20, 2.5f, brass);
    return img;
}

Image pillIcon() {
    Image img(32, 32);
    img.paint([](float, float) { return Colour{0, 0, 0, 0}; });
    img.line(9, 23, 23, 9, 10, Colour{0.85f, 0.85f, 0.9f});
    // Starts at the midpoint of the pale line and repeats its upper half at the same width, so it
    // must come second to colour one end.
    img.line(16, 16, 23, 9, 10, Colour{0.7f, 0.1f, 0.1f});
    return img;
}

// A single flat colour needs no detail, so a 4 by 4 image is enough to stretch.
Image black() {
    Image img(4, 4);
    img.paint([](float, float) { return Colour{0, 0, 0, 1}; });
    return img;
}

}  // namespace

// Builds every image in memory and returns the encoded files with their relative paths; nothing is
// written here. The names form those paths, so renaming an entry changes the file that users of
// the asset must ask for.
std::vector<Asset> textures() {
    std::vector<Asset> out = {
        opaque("forest_ground", forestGround()),
        opaque("bark", bark()),
        opaque("leaves", leaves()),
        opaque("house_wall", houseWall()),
        opaque("hospital_wall", hospitalWall()),
        opaque("ceiling_tile", ceilingTile()),
        opaque("basement_wall", basementWall()),
        opaque("wood_floor", woodFloor()),
        opaque("hospital_tile", hospitalTile()),
        opaque("concrete", concrete()),
        opaque("wood_door", woodDoor()),
        opaque("metal_door", metalDoor()),
        opaque("monster_skin", monsterSkin()),
        opaque("ufo_hull", ufoHull()),
        opaque("monitor", monitor()),
        sprite("fade", black(), false),
        sprite("ui/stick_ring", ring(64, 5)),
        sprite("ui/stick_knob", disc(32)),
        sprite("ui/button", disc(64)),
        sprite("ui/slot", frame(32, 2, 0.25f)),
        sprite("ui/panel", frame(16, 1, 0.75f)),
        sprite("ui/key", keyIcon()),
        sprite("ui/pill", pillIcon()),
    };
    // Each drawing is a paper's surface in the world and its icon on the HUD.
    for (int i = 1; i <= 12; ++i) {
        const std::string name = "pictures/picture" + std::to_string(i);
        // Drawn once and encoded twice, so paper and icon match. The shared name does not clash
        // because opaque() and sprite() put it under different folders.
        const Image drawing = picture(i);
        out.push_back(opaque(name, drawing));
        out.push_back(sprite(name, drawing, false));
    }
    return out;
}

}  // namespace assetgen
