/*
 * Loads the scenes of a data folder through a host engine and writes one line for each thing that
 * fails to load or could not work in a level, then turns the number of lines into an exit code.
 * checkScenes settles which scenes to read, sets up the engine and its component registry, and
 * hands each loaded scene to a SceneChecker. The checker looks at the live objects and sends its
 * results through one counting method, so its total matches what it printed. Templates and asset
 * files follow after the scenes when no scene was named. A bad folder or name ends the work before
 * a scene is loaded.
 */
#include "app/scene_check.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/asset_check.h"
#include "app/exit_codes.h"
#include "app/game_components.h"
#include "app/host_setup.h"
#include "app/walk_check.h"
#include "enemy/enemy.h"
#include "host/core/host_engine.h"
#include "host/physics/scene_order.h"
#include "host/scene/scene_library.h"
#include "interaction/automatic_door.h"
#include "interaction/interact.h"
#include "interaction/interact_object.h"
#include "interaction/item.h"
#include "interaction/items_database.h"
#include "interaction/picture_paper.h"
#include "levelcontrol/game_controll.h"
#include "levelcontrol/videcam.h"
#include "platform/physics.h"
#include "platform/scene.h"
#include "platform/ui_components.h"
#include "player/player_controller.h"

namespace sf::app {

namespace fs = std::filesystem;

namespace {
// The tags the game looks for by name.
const std::array<std::string_view, 3> kGameTags = {"Player", "Enemy", "Interact"};
// The trigger zones the player's level script knows by their object's name.
const std::array<std::string_view, 11> kScriptZones = {
    "CrouchTrigger",      "FindKeyTrigger", "CameraTrigger",       "SpePowerTrigger",
    "LevelPassedTrigger", "Waypoint1",      "Waypoint2",           "Waypoint3",
    "AraWaypoint",        "UfoTrigger",     "FootStepSoundTrigger"};

// The unsigned char parameter keeps tolower defined for bytes above 127, which a signed char would
// pass on as negative numbers.
std::string lower(std::string_view s) {
    std::string out(s);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Edits (insert, delete, replace) from a to b, letter case ignored.
std::size_t editDistance(std::string_view a, std::string_view b) {
    const std::string x = lower(a), y = lower(b);
    // One row of the distance table is enough: row[j] holds the edits from the part of x read so
    // far to the first j letters of y. From an empty x that takes j insertions, hence the starting
    // values.
    std::vector<std::size_t> row(y.size() + 1);
    for (std::size_t j = 0; j <= y.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t up = row[j];
            // For "ab" to "b" the row starts as 0,1. After 'a' it is 1,1, as replacing 'a' by 'b'
            // costs 1. At 'b' the letters match, so diagonal (1) plus 0 wins over 2 and 3, and the
            // result is 1. The old row[j] has to be saved in up first, because it is the diagonal
            // of the next column.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] != y[j - 1])});
            diagonal = up;
        }
    }
    return row[y.size()];
}

// Matches with dynamic_cast, so components of a class derived from T are found too. The pointers
// still belong to the scene and hold as long as its objects do. The list follows the order of the
// scene walk and is empty when nothing matches.
template <class T>
std::vector<T*> everyComponent(const Scene& scene) {
    std::vector<T*> found;
    scene.forEachObject([&](GameObject& o) {
        for (auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get()))
                found.push_back(t);
    });
    return found;
}

// Meant for one run per object: findings_ is not reset, so a second run() would add to the first
// total. The scene and the stream are kept by reference and must outlive the checker.
class SceneChecker {
  public:
    SceneChecker(const Scene& scene, std::string file, std::ostream& out)
        : scene_(scene), file_(std::move(file)), out_(out) {}

    std::size_t run() {
        tags();
        oneOf<GameControll>("a level controller");
        oneOf<PlayerController>("a player");
        pictures();
        items();
        monstersAndCameras();
        zones();
        panels();
        panelsOverTheFade();
        // These arrive with object, field and text made up; passing them through finding() gives
        // them the same line format and adds them to the total.
        for (const WalkFinding& f : walkFindings(scene_))
            finding(*f.object, f.field, f.message);
        return findings_;
    }

  private:
    // A check that wrote to out_ without going through here would print a line and still leave the
    // exit code as if nothing had been found.
    void finding(const GameObject& o, std::string_view field, const std::string& message) {
        out_ << file_ << ": " << o.path() << ": " << field << ": " << message << '\n';
        ++findings_;
    }

    void tags() {
        // Tags that the scene's own probes look for count as known beside the fixed ones, so a
        // level with its own interactTag is judged by that as well.
        std::set<std::string> known(kGameTags.begin(), kGameTags.end());
        for (const Interact* probe : everyComponent<Interact>(scene_))
            if (!probe->interactTag.empty())
                known.insert(probe->interactTag);
        scene_.forEachObject([&](GameObject& o) {
            if (known.contains(o.tag()))
                return;
            // Exact matches have left above, so what is found here differs in letter case alone:
            // "player" is a finding beside "Player". A tag unlike all the known ones passes, as it
            // may serve something else.
            for (const std::string& tag : known)
                if (lower(tag) == lower(o.tag()))
                    finding(o, "tag",
                            "\"" + o.tag() + "\" is not \"" + tag + "\": tags are case-sensitive");
        });
    }

    // The text must start with "a ", because substr(2) cuts those two characters: "a player"
    // becomes "a second player". A scene with none passes; one with three gives two findings, both
    // pointing back to the first.
    template <class T>
    void oneOf(const std::string& what) {
        const std::vector<T*> all = everyComponent<T>(scene_);
        for (std::size_t i = 1; i < all.size(); ++i)
            finding(all[i]->gameObject(), "components",
                    "a second " + what.substr(2) + " (the first is " + all[0]->gameObject().path() +
                        "); a scene has one " + what.substr(2));
    }

    void pictures() {
        // Counted once and compared below as an int, so that a negative need stays negative
        // instead of turning into a huge unsigned number. Needing 8 with 7 papers is a finding, 8
        // with 8 is not.
        const std::size_t papers = everyComponent<PicturePaper>(scene_).size();
        for (const GameControll* level : everyComponent<GameControll>(scene_))
            if (level->m_needPicturesCount > static_cast<int>(papers))
                finding(level->gameObject(), "m_needPicturesCount",
                        "the exit needs " + std::to_string(level->m_needPicturesCount) +
                            " pictures but the level holds " + std::to_string(papers) +
                            " papers; it can never be won");
    }

    void items() {
        // The ids of all databases in the scene are pooled before the first lookup. With no
        // database the set stays empty and each ordinary id counts as unknown.
        std::set<int> ids;
        for (const ItemsDatabase* db : everyComponent<ItemsDatabase>(scene_))
            for (const Database& item : db->Items)
                ids.insert(item.id);
        // None and EyePill pass whether or not a database lists them, so an object left at None is
        // not reported.
        const auto unknown = [&](int id) {
            return id != itemIds::None && id != itemIds::EyePill && !ids.contains(id);
        };
        // The key is looked at for locked doors; a door that is not locked may hold an unlisted id
        // without a finding.
        for (const AutomaticDoor* door : everyComponent<AutomaticDoor>(scene_))
            if (door->m_locked && unknown(door->m_keyId))
                finding(door->gameObject(), "m_keyId",
                        "the key " + std::to_string(door->m_keyId) +
                            " is not in the item database; the door never opens");
        for (const InteractObject* object : everyComponent<InteractObject>(scene_))
            if (unknown(object->m_itemToInteractId))
                finding(object->gameObject(), "m_itemToInteractId",
                        "the item " + std::to_string(object->m_itemToInteractId) +
                            " is not in the item database; nothing can use it");
    }

    void monstersAndCameras() {
        // This tests whether the reference is set, here and for the surveillance views below, not
        // whether the camera it leads to shows anything.
        for (const Enemy* monster : everyComponent<Enemy>(scene_))
            if (!monster->m_enemyHeadCamera.get())
                finding(monster->gameObject(), "m_enemyHeadCamera",
                        "the monster has no head camera; its eye pill view shows nothing");
        for (const Videcam* cam : everyComponent<Videcam>(scene_))
            if (!cam->m_camera.get())
                finding(cam->gameObject(), "m_camera", "the surveillance view has no camera");
    }

    void zones() {
        for (const Collider* zone : everyComponent<Collider>(scene_)) {
            if (!zone->isTrigger)
                continue;
            const std::string& name = zone->gameObject().name();
            // Letter case counts here but not in editDistance. "crouchtrigger" therefore fails
            // this test, then has distance 0 to "CrouchTrigger" and is reported.
            if (std::ranges::find(kScriptZones, name) != kScriptZones.end())
                continue;
            // Two edits catch a slip such as "CrouchTriger" (distance 1) and let unrelated names
            // pass. The loop does not stop at the first match: "Waypoint4" gives three findings,
            // one each for Waypoint1, Waypoint2 and Waypoint3.
            for (std::string_view known : kScriptZones)
                if (editDistance(name, known) <= 2)
                    finding(zone->gameObject(), "name",
                            "no zone of the level script is called \"" + name +
                                "\"; did you mean \"" + std::string(known) + "\"?");
        }
    }

    // Only a level with a monster can be lost.
    void panels() {
        // One monster anywhere in the scene is enough to ask for the panels of each level
        // controller.
        if (everyComponent<Enemy>(scene_).empty())
            return;
        for (const GameControll* level : everyComponent<GameControll>(scene_)) {
            const DeathFlow& death = level->deathFlow;
            if (!death.DoYouWannaContinue.get())
                finding(level->gameObject(), "DoYouWannaContinue",
                        "no continue panel: the offer after the last health counts as declined");
            if (!death.DeathPanel.get())
                finding(level->gameObject(), "DeathPanel",
                        "no death panel: a caught player sees nothing until the level reloads");
            if (!death.YouSpawnNoSave.get())
                finding(level->gameObject(), "YouSpawnNoSave",
                        "no run-over notice: a lost run goes back to the menu without a word");
        }
    }

    // The death flow fades the screen to black and then shows its panel; the win may
    // too. Each level start also turns the screen white for a while, and the player may
    // pause or be caught meanwhile. A panel that its canvas draws before either
    // full-screen overlay lies under it.
    void panelsOverTheFade() {
        for (const GameControll* level : everyComponent<GameControll>(scene_)) {
            const DeathFlow& death = level->deathFlow;
            // Each pair is the field name to print and the panel in that field. A null panel is
            // skipped below, since an unset field has no place in the drawing order.
            const std::pair<const char*, const GameObject*> panels[] = {
                {"DeathPanel", death.DeathPanel.get()},
                {"DoYouWannaContinue", death.DoYouWannaContinue.get()},
                {"YouSpawnNoSave", death.YouSpawnNoSave.get()},
                {"gameWinPanel", level->gameWinPanel.get()},
                {"pausePanel", level->pausePanel.get()}};
            // Tests the panels against one overlay. It runs for the fade screen and again for each
            // player's white screen, so a panel under both gives two findings that differ in
            // overlay and colour.
            const auto mustLieUnder = [&](const GameObject& overlay, const char* what,
                                          const char* shows) {
                for (const auto& [field, panel] : panels)
                    if (panel && drawnUnder(*panel, overlay))
                        finding(level->gameObject(), field,
                                panel->path() + " is drawn under the " + what + " " +
                                    overlay.path() + ", so it shows on a " + shows +
                                    " screen; put the " + what + " before it");
            };
            if (const Animation* fade = level->fadeScreen.get())
                mustLieUnder(fade->gameObject(), "fade screen", "black");
            for (const PlayerController* player : everyComponent<PlayerController>(scene_))
                if (const GameObject* white = player->setPieces.ScreenToWhite.get())
                    mustLieUnder(*white, "white screen", "white");
        }
    }

    // The walk starts at the object itself and stops at the nearest canvas going up, so with
    // nested canvases the inner one counts.
    static const GameObject* canvasOf(const GameObject& o) {
        for (const GameObject* p = &o; p; p = p->parent())
            if (p->getComponent<Canvas>())
                return p;
        return nullptr;
    }

    // Within one canvas, each object is drawn over those before it in the tree.
    static bool drawnUnder(const GameObject& below, const GameObject& above) {
        const GameObject* canvas = canvasOf(below);
        // Tree order decides what is on top within one canvas. For objects of different canvases,
        // or of none, it proves nothing, so no finding is made.
        if (!canvas || canvas != canvasOf(above))
            return false;
        const host::SceneOrder b = host::sceneOrder(below), a = host::sceneOrder(above);
        // True when one order is the start of the other, as 0,2 is of 0,2,1: one object holds the
        // other, or both are the same. Without this a parent, which sorts first, would be reported
        // as covered by its own child. For 0,1 against 0,3 it is false, and 1 < 3 puts the first
        // one under. Taking the shorter length keeps std::equal within both ranges.
        const bool inside =
            std::equal(b.begin(), b.begin() + std::min(a.size(), b.size()), a.begin());
        return !inside && b < a;
    }

    const Scene& scene_;
    std::string file_;
    std::ostream& out_;
    std::size_t findings_ = 0;
};
}  // namespace

namespace {
// The names given, each once, in the order given; every scene of the folder when none is.
// Empty when a name is not a scene of the folder, each such name told on `err`.
std::vector<std::string> scenesToCheck(const host::SceneLibrary& library,
                                       const std::vector<std::string>& named, std::ostream& err) {
    if (named.empty())
        return library.sceneNames();
    std::vector<std::string> names;
    // A bad name is noted and the loop goes on, so the user hears of all of them in one call.
    bool unknown = false;
    for (const std::string& name : named) {
        if (!library.exists(name)) {
            err << "stillframe: " << library.refusal(name) << '\n';
            unknown = true;
        } else if (std::ranges::find(names, name) == names.end()) {
            names.push_back(name);
        }
    }
    // One bad name drops the good ones too. The caller tells this empty list from that of a folder
    // without scenes by whether names were given.
    return unknown ? std::vector<std::string>{} : names;
}

std::size_t checkTemplates(const fs::path& dataDir, host::SceneLibrary& library,
                           std::ostream& out) {
    std::size_t findings = 0;
    // With an error_code the iterator does not throw on a missing templates folder but starts at
    // its end, so such a data folder has no template findings.
    std::error_code ec;
    std::vector<std::string> templates;
    for (auto& e : fs::directory_iterator(dataDir / "scenes" / "templates", ec))
        if (e.path().extension() == ".json")
            templates.push_back(e.path().stem().string());
    // Directory order is unspecified; sorting keeps the output the same from run to run.
    std::ranges::sort(templates);
    for (const std::string& name : templates) {
        // Filled by the call and then dropped: the check needs just the returned message, which is
        // empty when the template is good.
        TemplateRef ref;
        if (auto e = library.findTemplate(name, ref); !e.empty()) {
            out << e << '\n';
            ++findings;
        }
    }
    return findings;
}
}  // namespace

int checkScenes(const fs::path& dataDir, const std::vector<std::string>& scenes, std::ostream& out,
                std::ostream& err) {
    if (!fs::is_directory(dataDir / "scenes")) {
        err << "stillframe: " << dataDir.string() << ": no scenes folder in the data folder\n";
        return kExitBadInput;
    }
    host::EngineOptions options;
    options.dataDir = dataDir;
    options.consoleToStderr = false;
    host::HostEngine engine(std::move(options));
    HostSetup setup(engine, HostOptions{});
    // Has to come before the first load, as scene files name component types that are looked up in
    // this registry.
    registerGameComponents(engine.registry());
    host::SceneLibrary& library = setup.library();

    const std::vector<std::string> names = scenesToCheck(library, scenes, err);
    // Names were asked for and refused, which err already tells. When none were asked for, an
    // empty list means a folder without scenes, and templates and assets are still checked.
    if (names.empty() && !scenes.empty()) {
        engine.quit();
        return kExitBadInput;
    }
    std::size_t findings = 0;
    for (const std::string& name : names) {
        std::string error;
        // A scene that will not load counts as one finding, and the scenes after it are still
        // checked.
        auto scene = library.load(name, error);
        if (!scene) {
            out << error << '\n';
            ++findings;
            continue;
        }
        const fs::path file = dataDir / "scenes" / (name + ".json");
        findings += SceneChecker(*scene, file.string(), out).run();
    }
    // Templates and asset files belong to the whole folder, not to the scenes named.
    if (scenes.empty()) {
        findings += checkTemplates(dataDir, library, out);
        for (const std::string& finding : checkAssetFiles(engine.data())) {
            out << finding << '\n';
            ++findings;
        }
    }
    // Scene, template and asset findings share one total, so a single bad mesh file is enough for
    // kExitFailedWhileRunning. The early returns above use kExitBadInput instead.
    engine.quit();
    return findings == 0 ? kExitFinished : kExitFailedWhileRunning;
}

}  // namespace sf::app
