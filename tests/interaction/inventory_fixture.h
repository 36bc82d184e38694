/*
 * Builds and loads a small level for the inventory tests and gives them short ways to reach its
 * parts. loadLevel has to run before the accessors, since they look objects up in the loaded
 * scene. They search again at each call, so they keep working when a test loads the level anew for
 * its next case.
 */
#pragma once
// A level controller with its item database and inventory, a HUD on a canvas with the
// slot container at the middle of the screen, and a slot template whose icon can be
// dragged. Database ids: 7 the cellar key, 9 the gate key.

#include <string>

#include "host/input/input_service.h"
#include "interaction/interaction_components.h"
#include "interaction/inventory.h"
#include "levelcontrol/game_controll.h"
#include "platform/scene.h"
#include "support/engine_fixture.h"
#include "support/level_kit.h"

namespace sf::test {

class InventoryFixture : public EngineFixture {
  protected:
    // Eight frames make a second, so the tip time of 3 seconds set in loadLevel lasts 24 frames.
    static constexpr float kFrame = 0.125f;
    static constexpr Vec2 kScreenMiddle{640, 360};

    // The component types are registered in the constructor, ahead of the scene load that creates
    // them by name.
    InventoryFixture() {
        registrations_.push_back([](ComponentRegistry& r) {
            registerLevelControlComponents(r);
            registerInteractionComponents(r);
        });
    }

    void loadLevel(bool touchInput = false) {
        writeTemplate("Slot", kit::piece("slot").dump());
        kit::Json level = kit::json(R"({"name": "Level", "components": [
            {"type": "GameControll", "m_TipText": "Canvas/HUD/Tip", "m_TipShowTime": 3,
             "m_eyesPillsCountText": "Canvas/HUD/Pills", "gameControllPanel": "Canvas/HUD"}]})");
        kit::setFields(level, "GameControll", {{"m_mobileTouchInput", touchInput}});
        kit::append(level, "components", kit::piece("inventory"));
        // The database field names OtherBase on purpose: a test checks that the inventory uses the
        // database on its own object instead.
        kit::setFields(level, "Inventory",
                       {{"m_itemsDatabase", "OtherBase"}, {"m_emptySprite", "slot_empty"}});
        kit::SceneKit scene;
        scene.add(kit::json(R"([
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "HUD", "components": [{"type": "UiRect", "anchorMin": [0, 0],
                    "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
                    {"name": "Slots", "components": [{"type": "UiRect"}]},
                    {"name": "Tip", "components": [{"type": "Text"}]},
                    {"name": "Pills", "components": [{"type": "Text"}]}]}]},
            {"name": "OtherBase", "components": [{"type": "ItemsDatabase"}]}])"));
        writeScene("Level1", scene.add(level).text());
        load("Level1");
        step();
    }

    void step(int count = 1) { frames(count, kFrame); }
    // The cast reaches the host's calls for feeding in fingers and pointer moves. It is unchecked
    // and relies on the engine running with the host's input service.
    host::InputService& input() { return static_cast<host::InputService&>(engine().input()); }
    GameControll& level() { return *object("Level")->getComponent<GameControll>(); }
    Inventory& inventory() { return *object("Level")->getComponent<Inventory>(); }
    GameObject& slots() { return *object("Canvas/HUD/Slots"); }
    // Reads the text even while the tip object is inactive.
    std::string tip() { return object("Canvas/HUD/Tip")->getComponent<Text>()->text(); }
};

}  // namespace sf::test
