/*
 * Records where the player and the monsters go and draws those tracks over the scene's geometry as
 * one SVG picture. The end of a frame appends points to a track per object path, and loading a
 * scene drops them all. svg() paints layer by layer into a Canvas, which gathers markup and bounds
 * together, so the document's header can only be written after the last shape. World metres serve
 * directly as SVG units, and z is negated on output because SVG's y grows down the page.
 */
#include "app/level_map.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "app/monster_watch.h"
#include "enemy/enemy.h"
#include "enemy/way_points.h"
#include "host/core/event_log.h"
#include "interaction/automatic_door.h"
#include "interaction/item.h"
#include "interaction/picture_paper.h"
#include "platform/navigation.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "player/player_controller.h"

namespace sf::app {

namespace {
// Points closer than this to the track's last one add nothing a reader could see.
constexpr float kTrackStep = 0.05f;
// Scales only the document's width and height; the shapes stay in metres through the viewBox. A
// scene 10 m wide is 14 units with its margins, so 336 pixels.
constexpr float kPixelsPerMetre = 24;
// Metres added on each side, which also gives a drawing of a single point a size of 4 by 4 instead
// of zero.
constexpr float kMargin = 2;
constexpr int kConeSteps = 8;

// The names must match those monsterState() returns: one that is not listed here falls through to
// patrol's green without any error.
const char* colourOf(const std::string& state) {
    if (state == "player")
        return "#1d4ed8";
    if (state == "chase")
        return "#d62828";
    if (state == "search")
        return "#f77f00";
    if (state == "interaction spot")
        return "#7b2cbf";
    if (state == "kill")
        return "#000000";
    return "#2a9d2a";
}

// Serves both element text and double-quoted attributes. It works byte by byte, so multi-byte
// UTF-8 passes through unchanged.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Seen from above with north up: the world's x to the right, its z up the page.
struct Canvas {
    std::ostringstream body;
    // The bounds start inverted, so the first point sets all four; a minimum still above its
    // maximum means that nothing was drawn.
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;

    // Formats a point and widens the bounds in one go. (3, 1, 5) is written as x 3, y -5, while
    // the bounds keep z as 5.
    std::string at(Vec3 p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
        return host::formatNumber(p.x) + "," + host::formatNumber(-p.z);
    }
    // `style` goes in unescaped straight after a closing quote, so it must be whole attributes
    // with a space in front.
    void shape(const char* element, const char* cls, const std::vector<Vec3>& points,
               const std::string& style = "") {
        body << "<" << element << " class=\"" << cls << "\" points=\"";
        for (std::size_t i = 0; i < points.size(); ++i)
            body << (i ? " " : "") << at(points[i]);
        body << "\"" << style << "/>\n";
    }
    void label(Vec3 p, const std::string& text, const char* cls) {
        // Called for the bounds alone. Only the anchor counts, not the length of the text.
        at(p);
        body << "<text class=\"" << cls << "\" x=\"" << host::formatNumber(p.x) << "\" y=\""
             << host::formatNumber(-p.z) << "\">" << escaped(text) << "</text>\n";
    }
    void mark(Vec3 p, float radius, const char* cls) {
        // Two opposite corners of the square around the circle are enough to bring the whole
        // circle inside the bounds.
        at(p + Vec3{radius, 0, radius});
        at(p - Vec3{radius, 0, radius});
        body << "<circle class=\"" << cls << "\" cx=\"" << host::formatNumber(p.x) << "\" cy=\""
             << host::formatNumber(-p.z) << "\" r=\"" << host::formatNumber(radius) << "\"/>\n";
    }
};

// The corners go round the rectangle in order; any crossed order would draw a bow tie. An
// unrotated box of 2 by 4 at the origin gives (-1,-2), (1,-2), (1,2), (-1,2). The corners lie at
// half height, so a tilted box shows its middle slice seen from above.
std::vector<Vec3> footprint(const ColliderView& v) {
    std::vector<Vec3> corners;
    for (auto [sx, sz] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        corners.push_back(v.position + v.rotation * Vec3{v.size.x * 0.5f * static_cast<float>(sx),
                                                         0,
                                                         v.size.z * 0.5f * static_cast<float>(sz)});
    return corners;
}

// The wedge is the eye followed by nine points on an arc. enemyFOV.y counts to each side of the
// facing, so 60 draws a wedge 120 degrees wide; the clamp at 179 keeps it from closing into a full
// circle.
void sightCone(Canvas& canvas, const Enemy& monster) {
    const GameObject* head = monster.head.get();
    if (!head || monster.seeDistance <= 0)
        return;
    const Vec3 eye = head->transform().position();
    const Vec3 forward = head->transform().forward();
    // Measured from +z towards +x, so a forward of (1, 0, 0) gives 90 degrees. That is why sine
    // yields x and cosine yields z below.
    const float facing = std::atan2(forward.x, forward.z);
    const float half = std::clamp(monster.enemyFOV.y, 0.0f, 179.0f) * mathf::kDegToRad;
    std::vector<Vec3> wedge{eye};
    for (int i = 0; i <= kConeSteps; ++i) {
        const float a = facing - half + 2 * half * static_cast<float>(i) / kConeSteps;
        wedge.push_back(eye + Vec3{std::sin(a), 0, std::cos(a)} * monster.seeDistance);
    }
    canvas.shape("polygon", "sight", wedge);
}

// `points` must not be empty, since the name is put at its last one. It is taken as auto because
// the point type is private to LevelMap.
void track(Canvas& canvas, const std::string& object, const auto& points) {
    // One line per stretch in one state, so the colour changes where the state did.
    std::size_t from = 0;
    while (from < points.size()) {
        std::size_t to = from;
        std::vector<Vec3> line{points[from].position};
        while (to + 1 < points.size() && points[to + 1].state == points[from].state)
            line.push_back(points[++to].position);
        // The next stretch's first point also ends this line, so the two meet without a gap. With
        // patrol, patrol, chase the green line has three points, and the chase stretch starts
        // again at the third.
        if (to + 1 < points.size())
            line.push_back(points[to + 1].position);
        canvas.body << "<!-- " << escaped(object) << ": " << points[from].state << " -->\n";
        canvas.shape("polyline", "track", line,
                     std::string(" stroke=\"") + colourOf(points[from].state) + "\"");
        from = to + 1;
    }
    canvas.label(points.back().position, object, "name");
}
}  // namespace

void LevelMap::sceneLoaded(Scene&) {
    tracks_.clear();
    // Makes a point due at once, so the new scene's tracks begin with its first frame.
    nextPoint_ = clock_.time();
}

// A change of state is kept even when the object stands still, or the colour could not change
// there. Distance is taken from the last stored point, not the last frame, so slow movement adds
// up: at 0.02 m a frame, every third frame stores a point.
void LevelMap::add(const std::string& object, Vec3 position, const std::string& state) {
    auto& points = tracks_[object];
    if (!points.empty() && points.back().state == state &&
        (points.back().position - position).length() < kTrackStep)
        return;
    points.push_back({position, state});
}

void LevelMap::endFrame(Scene& scene) {
    if (trackEvery_) {
        // The small tolerance keeps rounding in the summed game time from pushing a point that is
        // due into the next frame.
        if (clock_.time() + 1e-9 < nextPoint_)
            return;
        // Advancing by the interval, not from the present time, keeps the average rate. With 0.5 s
        // between points and frames of 0.2 s, points fall at 0.6, 1.0, 1.6 and 2.0 s.
        nextPoint_ += *trackEvery_;
    }
    for (const PlayerController* player : scene.findObjectsOfType<PlayerController>())
        add(player->gameObject().path(), player->transform().position(), "player");
    for (const Enemy* monster : scene.findObjectsOfType<Enemy>())
        add(monster->gameObject().path(), monster->transform().position(), monsterState(*monster));
}

std::string LevelMap::svg(host::HostEngine& engine, const Navigation* navigation) const {
    Canvas canvas;
    const Scene& scene = engine.scene();
    if (navigation)
        for (const auto& polygon : navigation->polygons())
            canvas.shape("polygon", "navmesh", polygon);
    // Held back until the shapes are drawn, since later elements would cover the names.
    std::vector<std::pair<Vec3, std::string>> zoneNames;
    for (const ColliderView& v : engine.physics().colliderViews()) {
        canvas.shape("polygon", v.isTrigger ? "trigger" : "collider", footprint(v));
        if (v.isTrigger && v.collider)
            zoneNames.emplace_back(v.position, v.collider->gameObject().name());
    }
    for (const WayPoints* route : scene.findObjectsOfType<WayPoints>()) {
        std::vector<Vec3> points;
        for (const WayPoints::Sphere& s : route->routeSpheres())
            points.push_back(s.position);
        if (points.empty())
            continue;
        canvas.shape("polyline", "route", points);
        for (Vec3 p : points)
            canvas.mark(p, 0.25f, "route-point");
    }
    for (const Enemy* monster : scene.findObjectsOfType<Enemy>())
        sightCone(canvas, *monster);
    for (const PicturePaper* picture : scene.findObjectsOfType<PicturePaper>()) {
        canvas.mark(picture->transform().position(), 0.3f, "picture");
        canvas.label(picture->transform().position(), picture->gameObject().name(), "name");
    }
    for (const Item* item : scene.findObjectsOfType<Item>()) {
        canvas.mark(item->transform().position(), 0.3f, "item");
        canvas.label(item->transform().position(),
                     item->itemName.empty() ? item->gameObject().name() : item->itemName, "name");
    }
    for (const AutomaticDoor* door : scene.findObjectsOfType<AutomaticDoor>()) {
        canvas.mark(door->transform().position(), 0.4f, "door");
        canvas.label(door->transform().position(),
                     door->gameObject().name() +
                         (door->m_locked ? " (key " + std::to_string(door->m_keyId) + ")" : ""),
                     "name");
    }
    for (const auto& [position, name] : zoneNames)
        canvas.label(position, name, "zone");
    // Tracks come last and so lie on top of everything else.
    for (const auto& [object, points] : tracks_)
        if (!points.empty())
            track(canvas, object, points);

    // Nothing was drawn, so the origin stands in and the page becomes an empty square of 4 by 4
    // around it.
    if (canvas.minX > canvas.maxX)
        canvas.at({});
    // The top edge is the northernmost z, negated. For z from 1 to 9, y is -11 and the height 12,
    // so the page ends at 1, the margin below z 1.
    const float x = canvas.minX - kMargin, y = -canvas.maxZ - kMargin;
    const float w = canvas.maxX - canvas.minX + 2 * kMargin;
    const float h = canvas.maxZ - canvas.minZ + 2 * kMargin;
    std::ostringstream out;
    // The style's lengths are in the viewBox's units too, so text is half a metre high at any
    // pixel size.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
        << host::formatNumber(w * kPixelsPerMetre) << "\" height=\""
        << host::formatNumber(h * kPixelsPerMetre) << "\" viewBox=\"" << host::formatNumber(x)
        << " " << host::formatNumber(y) << " " << host::formatNumber(w) << " "
        << host::formatNumber(h) << "\">\n"
        << "<title>" << escaped(scene.name()) << "</title>\n"
        << "<style>\n"
           ".navmesh{fill:#cfe8cf;stroke:#8fbf8f;stroke-width:0.03}\n"
           ".collider{fill:#9a9a9a;fill-opacity:0.35;stroke:#444;stroke-width:0.05}\n"
           ".trigger{fill:#ffd166;fill-opacity:0.25;stroke:#c9a227;stroke-width:0.05;"
           "stroke-dasharray:0.2 0.1}\n"
           ".route{fill:none;stroke:#3a86ff;stroke-width:0.08;stroke-dasharray:0.4 0.2}\n"
           ".route-point{fill:#3a86ff}\n"
           ".sight{fill:#e63946;fill-opacity:0.15;stroke:#e63946;stroke-width:0.03}\n"
           ".picture{fill:#ffffff;stroke:#6a4c93;stroke-width:0.08}\n"
           ".item{fill:#ffbe0b;stroke:#8a6d00;stroke-width:0.05}\n"
           ".door{fill:#8d5524;stroke:#3b2410;stroke-width:0.05}\n"
           ".track{fill:none;stroke-width:0.12;stroke-linejoin:round}\n"
           "text{font-family:sans-serif;font-size:0.5px}\n"
           ".zone{fill:#7a5c00}\n"
           "</style>\n"
        << "<rect x=\"" << host::formatNumber(x) << "\" y=\"" << host::formatNumber(y)
        << "\" width=\"" << host::formatNumber(w) << "\" height=\"" << host::formatNumber(h)
        << "\" fill=\"#ffffff\"/>\n"
        << canvas.body.str() << "</svg>\n";
    return out.str();
}

}  // namespace sf::app
