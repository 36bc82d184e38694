/*
 * Builds scene files as JSON text and drives the menus in them through real button clicks.
 * MenuScenes supplies the text pieces, and the two fixtures mix it into an engine or level
 * fixture, write their scenes and offer short accessors for what a test checks. Object names tie
 * it all together: buttons target "Overlay", the OnClick fields hold paths into the canvas, and
 * the tests look objects up by the same paths. A rename therefore has to be made in each of these
 * places.
 */
#pragma once
// Small scenes for the menus: "Menu" with the main menu's panels, buttons and store,
// "LoadingScene" with its loader, a setup scene with the setup menu's entries, and
// the levels with the in-level overlay of powers and the continue offer. Every button
// calls the dispatcher with its name, as the shipped scenes do.

#include <filesystem>
#include <fstream>
#include <string>

#include "host/ui/ui_service.h"
#include "levelcontrol/level_fixture.h"
#include "menu/main_menu.h"
#include "menu/menu_components.h"
#include "menu/on_click.h"
#include "menu/saved_state.h"
#include "platform/scene.h"

namespace sf::test {

// A button in row `row` of its panel that calls LevelAc(`name`) on the overlay.
inline std::string menuButton(const std::string& object, const std::string& name, int row,
                              bool active = true) {
    // `object` is the name a test clicks, `name` the argument sent to LevelAc, and they may
    // differ, as with "CreditsButton" and "Credits". Rows are 50 apart and buttons 40 high, so row
    // 3 starts at y = 150 and neighbours in a panel never overlap. Both strings go into the JSON
    // unescaped, so they must not contain quotes or backslashes.
    return R"({"name": ")" + object + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "sizeDelta": [200, 40], "anchoredPosition": [0, )" +
           std::to_string(row * 50) + R"(]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Overlay", "operation": "LevelAc",
                                        "argument": ")" +
           name + R"("}]}]})";
}

// The Text starts without content of its own, so what a test reads from it later was put there by
// a component.
inline std::string labelObject(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Text"}]})";
}

// Starts inactive and has no components: such an object serves only as a flag that the overlay can
// switch on and a test can read.
inline std::string hiddenObject(const std::string& name) {
    return R"({"name": ")" + name + R"(", "active": false})";
}

// Only static text builders, so a fixture can inherit it beside its engine base without gaining
// state. Each builder returns a fragment, and the caller places the commas between fragments.
class MenuScenes {
  protected:
    // The overlay's panels, labels and markers shared by the menu and the levels.
    static std::string overlayCanvas(const std::string& menuButtons) {
        // `menuButtons` becomes the child list of "Menu" and is joined by commas with none at
        // either end. Rows 7 and 8 keep the two credits buttons off the rows that menuSceneJson
        // uses, 0 to 6 and 9. The three count labels appear under both "Store" and "Powers", so
        // only their full paths tell them apart.
        return R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Menu", "children": [)" +
               menuButtons + R"(]},
            {"name": "AreYouSure", "active": false, "children": [)" +
               menuButton("Yes", "AreYouSureYes", 0) + "," + menuButton("No", "AreYouSureNo", 1) +
               R"(]},
            {"name": "Options", "active": false, "children": [)" +
               hiddenObject("FingerMark") + "," + hiddenObject("JoystickMark") + "," +
               menuButton("Finger", "Finger", 0) + "," + menuButton("Joystick", "Joystick", 1) +
               R"(]},
            )" +
               hiddenObject("Credits") + "," + menuButton("CreditsBack", "CreditsBack", 7, false) +
               "," + hiddenObject("CreditsFinished") + "," +
               menuButton("CreditsFinishBack", "CreditsFinishBack", 8, false) + R"(,
            {"name": "Store", "active": false, "children": [)" +
               labelObject("InstinctCount") + "," + labelObject("EnemyStopCount") + "," +
               labelObject("InvisibilityCount") + "," + hiddenObject("Removed") + "," +
               hiddenObject("Remove1") + "," + hiddenObject("Remove2") + "," +
               menuButton("WatchInstinct", "WatchInstinct", 0) + "," +
               menuButton("WatchEnemyStop", "WatchEnemyStop", 1) + "," +
               menuButton("WatchInvisibility", "WatchInvisibility", 2) + "," +
               menuButton("WatchRemoveAds", "WatchRemoveAds", 3) + "," +
               menuButton("Close", "CloseButton", 4) + R"(]},
            )" +
               hiddenObject("RewardedFailed") +
               R"(,
            {"name": "Powers", "active": false, "children": [)" +
               labelObject("InstinctCount") + "," + labelObject("EnemyStopCount") + "," +
               labelObject("InvisibilityCount") + R"(]},
            {"name": "Time1", "active": false, "children": [)" +
               labelObject("Label") + R"(]},
            {"name": "Time2", "active": false, "children": [)" +
               labelObject("Label") + R"(]},
            {"name": "Time3", "active": false, "children": [)" +
               labelObject("Label") + R"(]},
            )" +
               hiddenObject("InstinctTint") + "," + hiddenObject("InvisibilityTint") + "," +
               hiddenObject("YouDied") + "," + hiddenObject("ContinueOffer") + "]}";
    }

    // The OnClick component; `extra` adds fields (starting with a comma).
    static std::string onClick(const std::string& extra = "") {
        // Each path has to match an object in overlayCanvas. "Canvas/Menu/Continue" and
        // "Canvas/Menu/ContinueOff" are the exception: they come from the buttons the caller
        // passes there, so every caller must supply both. `extra` lands just before the closing
        // brace, which is why it needs its leading comma.
        return R"({"type": "OnClick", "RewardedAdsFailed": "Canvas/RewardedFailed",
            "Time1": "Canvas/Time1", "Time2": "Canvas/Time2", "Time3": "Canvas/Time3",
            "TimerObject1": "Canvas/Time1/Label", "TimerObject2": "Canvas/Time2/Label",
            "TimerObject3": "Canvas/Time3/Label", "Powers": "Canvas/Powers",
            "Menu": "Canvas/Menu", "Store": "Canvas/Store", "Options": "Canvas/Options",
            "AreYouSure": "Canvas/AreYouSure", "Credits": "Canvas/Credits",
            "CreditsFinished": "Canvas/CreditsFinished", "CreditsBack": "Canvas/CreditsBack",
            "CreditsFinishBack": "Canvas/CreditsFinishBack",
            "InvisibilityColor": "Canvas/InvisibilityTint", "InstinctColor": "Canvas/InstinctTint",
            "InstinctVisionModeToStoreText": "Canvas/Store/InstinctCount",
            "EnemyStopToStoreText": "Canvas/Store/EnemyStopCount",
            "InvisibilityAndSilenceToStoreText": "Canvas/Store/InvisibilityCount",
            "InstinctVisionModeText": "Canvas/Powers/InstinctCount",
            "EnemyStopText": "Canvas/Powers/EnemyStopCount",
            "InvisibilityAndSilenceText": "Canvas/Powers/InvisibilityCount",
            "YouDied": "Canvas/YouDied", "DoYouWannaContinue": "Canvas/ContinueOffer",
            "RemovedAds": "Canvas/Store/Removed", "RemoveAds1": "Canvas/Store/Remove1",
            "RemoveAds2": "Canvas/Store/Remove2",
            "FingerEnabled": "Canvas/Options/FingerMark",
            "JoystickEnabled": "Canvas/Options/JoystickMark",
            "DevamKapali": "Canvas/Menu/ContinueOff", "DevamButton": "Canvas/Menu/Continue",
            "click": "Click")" +
               extra + "}";
    }

    // `mainMenu` adds components to the overlay's object, `objects` further objects
    // (each starting with a comma).
    static std::string menuSceneJson(const std::string& mainMenu, const std::string& objects = "") {
        // "Lowercase" sends "newgame", which differs from the argument of "NewGame" only in case,
        // so a test can tell whether the dispatcher distinguishes them.
        const std::string buttons =
            menuButton("NewGame", "NewGame", 0) + "," + menuButton("Continue", "Continue", 1) +
            "," + hiddenObject("ContinueOff") + "," + menuButton("OptionsButton", "Options", 2) +
            "," + menuButton("StoreButton", "StoreButton", 3) + "," +
            menuButton("CreditsButton", "Credits", 4) + "," +
            menuButton("MoreGames", "MoreGames", 5) + "," + menuButton("Exit", "Exit", 6) + "," +
            menuButton("Lowercase", "newgame", 9);
        // `mainMenu` is placed inside the component list right after OnClick, and `objects` after
        // the overlay's closing brace. Swapping them would put whole objects among the components.
        // playOnAwake is off so that loading the scene does not itself play the click.
        return R"({"objects": [)" + overlayCanvas(buttons) + R"(,
            {"name": "Click", "components": [{"type": "AudioSource", "clip": "click", "playOnAwake": false}]},
            {"name": "Overlay", "components": [)" +
               onClick() + mainMenu + "]}" + objects + "]}";
    }
};

// The main menu, the loading scene and stand-ins for the levels it leads to.
class MenuFixture : public EngineFixture, protected MenuScenes {
  protected:
    // The registration function is stored here, not called. The scenes are written in the
    // constructor, so they exist before the body of a test loads one.
    MenuFixture() {
        registrations_.push_back(registerMenuComponents);
        writeScene("Menu", menuSceneJson(""));
        writeScene("LoadingScene",
                   R"({"objects": [{"name": "Loader", "components": [{"type": "LoadManager"}]}]})");
        // Empty scenes are enough, because a test only needs to see by name which level it
        // reached.
        for (const char* level : {"ForestLevel", "Level1", "Level2", "Level3"})
            writeScene(level, R"({"objects": []})");
    }
    void writeAdSettings(const std::string& json) {
        // Creating a directory that already exists is not an error, so repeated calls work and
        // each one replaces the earlier contents. The temporary stream closes at the end of its
        // statement, so the file is complete on return. The text is written as given, which also
        // allows malformed settings.
        std::filesystem::create_directories(dataDir_ / "settings");
        std::ofstream(dataDir_ / "settings" / "ads.json") << json;
    }

    // The cast is unchecked and relies on the engine under test running with the host's UI
    // service.
    host::UiService& ui() { return static_cast<host::UiService&>(engine().ui()); }
    Preferences& prefs() { return engine().prefs(); }
    std::string sceneName() { return engine().scenes().activeSceneName(); }
    // Looked up on every call, so it follows a scene change; a reference kept across a load would
    // not. The loaded scene must have an "Overlay" object with an OnClick, since neither lookup is
    // checked.
    OnClick& overlay() { return *object("Overlay")->getComponent<OnClick>(); }
    // Reads the object's own flag, not that of its parents: a button inside the hidden "Store"
    // panel still counts as shown.
    bool shown(const std::string& path) { return object(path)->activeSelf(); }
    std::string text(const std::string& path) { return object(path)->getComponent<Text>()->text(); }
    // Clicks the real button, as a player's press and release over it; the click lands
    // in the next frame.
    void click(const std::string& path) {
        // An empty string means the click was accepted; anything else is printed together with the
        // path. The expectation does not stop the test, so the frame still runs after a refused
        // click.
        EXPECT_EQ(ui().click(*object(path)), "") << path;
        frames(1);
    }
    // The console lines so far that contain `containing`.
    std::vector<std::string> consoleLines(const std::string& containing = "") {
        std::vector<std::string> lines;
        for (const std::string& l : eventsOf("console")) {
            // The filter looks at the whole event record, not just the console text cut out below.
            // The default empty string is found in every record, so it keeps them all.
            if (l.find(containing) == std::string::npos)
                continue;
            // The marker is 8 characters long, so the text starts at `at` + 8 and runs to the last
            // quote of the record. This needs "line" to be the last string field. A record ending
            // in "line":"abc"} yields abc; escape sequences in the text stay as they are.
            const auto at = l.find(R"("line":")");
            lines.push_back(l.substr(at + 8, l.rfind('"') - at - 8));
        }
        return lines;
    }
};

// The levels with the in-level overlay: the powers' buttons and panels, the continue
// offer, and two monsters with navigation agents that the powers act on.
class OverlayFixture : public LevelFixture, protected MenuScenes {
  protected:
    // "Menu" is only a place to arrive at here, so it has no objects.
    OverlayFixture() {
        registrations_.push_back(registerMenuComponents);
        writeScene("Menu", R"({"objects": []})");
    }
    // Passing other `overlayFields` replaces the default links to the player and both monsters
    // rather than adding to them, so a test that still wants those must repeat them.
    void loadOverlayLevel(const std::string& name, const std::string& overlayFields =
                                                       R"(, "Player": "Player",
                                                          "Enemy1": "Beast1", "Enemy2": "Beast2")") {
        // "Continue" and "ContinueOff" are never clicked in a level, but the OnClick fields point
        // at them, so plain hidden objects take their place.
        const std::string buttons =
            menuButton("SpecialPower", "SpecialPower", 0) + "," +
            menuButton("Instinct", "Instinct", 1) + "," + menuButton("EnemyStop", "EnemyStop", 2) +
            "," + menuButton("Invisibility", "Invisibility", 3) + "," +
            menuButton("Yes", "DoYouWannaYes", 4) + "," + menuButton("No", "DoYouWannaNo", 5) +
            "," + hiddenObject("Continue") + "," + hiddenObject("ContinueOff");
        // Assigned before loadLevel so that the level is built with these objects, and overwritten
        // on each call. The canvas and the OnClick paths must both pass through renamed; if only
        // one did, the fields would point into the level's own "Canvas". The monsters stand
        // mirrored at x = 8 and x = -8.
        extraObjects = "," + renamed(overlayCanvas(buttons)) + R"(,
            {"name": "Click", "components": [{"type": "AudioSource", "clip": "click",
                                              "playOnAwake": false}]},
            {"name": "Overlay", "components": [)" +
                       renamed(onClick(overlayFields)) + "]}" + beast(1, {8, 1, -8}) +
                       beast(2, {-8, 1, -8});
        loadLevel(name);
        // Past the monsters' own speed setting, 0.2 s after their start.
        step(3);
    }
    void writeAdSettings(const std::string& json) {
        std::filesystem::create_directories(dataDir_ / "settings");
        std::ofstream(dataDir_ / "settings" / "ads.json") << json;
    }

    // As in MenuFixture, this needs a loaded level whose "Overlay" carries an OnClick.
    OnClick& overlay() { return *object("Overlay")->getComponent<OnClick>(); }
    host::UiService& ui() { return static_cast<host::UiService&>(engine().ui()); }
    void click(const std::string& path) {
        EXPECT_EQ(ui().click(*object(path)), "") << path;
        step();
    }
    // The kit's monster on a navigation agent, as record text starting with a comma.
    static std::string beast(int i, Vec3 at) {
        // The number forms the name "Beast1" or "Beast2", which the default overlay fields and the
        // accessors below use to find the monster.
        kit::Json beast = kit::piece("monster", "Beast" + std::to_string(i));
        beast["position"] = kit::vec(at);
        kit::Json& components = beast["components"];
        // `components` refers into `beast`, so the insertion changes the record itself. The agent
        // goes to the front and thus precedes the Enemy component in the list.
        components.insert(components.begin(), kit::json(R"({"type": "NavMeshAgent"})"));
        kit::setFields(beast, "Enemy", {{"seeDistance", 12}, {"closeDistance", 3}});
        return ", " + beast.dump();
    }
    // Fetches the live component in the loaded level, while the overload with a position only
    // writes the text of a monster.
    Enemy& beast(int i) { return *object("Beast" + std::to_string(i))->getComponent<Enemy>(); }
    // Reads the speed from the navigation agent itself, not from a field of Enemy.
    float agentSpeed(int i) {
        return object("Beast" + std::to_string(i))->getComponent<NavMeshAgent>()->speed;
    }
    // The overlay's own canvas, "OverlayUi", beside the level's.
    static std::string renamed(std::string json) {
        // Two spellings are replaced: paths that begin with "Canvas/ and the name of the canvas
        // object. The opening quote restricts the first to the start of a string, and the
        // component type "Canvas" matches neither. "Canvas/Store/Removed" becomes
        // "OverlayUi/Store/Removed". The second spelling needs exactly one space after the colon,
        // as overlayCanvas writes it.
        for (const std::string from : {R"("Canvas/)", R"("name": "Canvas")"}) {
            const std::string to =
                from == R"("Canvas/)" ? R"("OverlayUi/)" : R"("name": "OverlayUi")";
            // Neither replacement contains the text being searched for, so continuing one
            // character further on cannot match the same place again and the loop ends.
            for (auto at = json.find(from); at != std::string::npos; at = json.find(from, at + 1))
                json.replace(at, from.size(), to);
        }
        return json;
    }
};

}  // namespace sf::test
