#pragma once
// A room in front of the level's camera for the interaction probe: two rows of
// tappable things five units ahead (papers and pick-ups at eye height; doors, a locked
// switch and the security computer above and below), the examine and screen points
// near the camera, an inventory that takes the keys, one security camera and a UI
// picture in the lower-left corner of the screen that a test can move over a thing. Taps and drops
// go through the host's input at the screen points of those things.

#include <cmath>
#include <fstream>
#include <string>

#include "host/input/input_service.h"
#include "interaction/interact.h"
#include "interaction/interaction_components.h"
#include "interaction/inventory.h"
#include "interaction/slot.h"
#include "interaction_fixture.h"
#include "levelcontrol/level_fixture.h"

namespace sf::test {

class ProbeFixture : public LevelFixture {
  protected:
    static constexpr Vec3 kEye{0, 1.8f, 0};
    static constexpr Vec2 kNothing{640, 700};

    ProbeFixture() {
        std::ofstream(dataDir_ / "layers.json") << R"(["Default", "Walls", "Things"])";
        registrations_.push_back([](ComponentRegistry& r) {
            registerInteractionComponents(r);
            r.add<CallCounter>("CallCounter");
        });
    }

    void loadProbe(bool touchInput = false) {
        writeTemplate("Slot", kit::piece("slot").dump());
        controllerFields =
            std::string(R"(, "m_mobileTouchInput": )") + (touchInput ? "true" : "false") + R"(,
            "videcamControllPanel": "CameraView")";
        kit::Json level = {{"components", kit::piece("inventory")}};
        kit::setFields(level, "Inventory", {{"m_slotsContent", "Bag/Slots"}});
        levelComponents = kit::recordText(level["components"]);
        extraObjects =
            R"(,
            {"name": "Eye", "tag": "MainCamera", "position": [0, 1.8, 0],
             "components": [{"type": "Camera", "fieldOfView": 60}], "children": [
                {"name": "Examine", "position": [0.8, -0.4, 1]},
                {"name": "PaperScreen", "position": [-1, 0.6, 1], "rotation": [0, 40, 0]},
                {"name": "ItemScreen", "position": [1, 0.6, 1], "rotation": [0, -40, 0]}]},
            {"name": "Probe", "components": [{"type": "Interact", "rayDistance": 20,
                "interactLayers": ["Things"], "interactTag": "Interact",
                "m_examineTransform": "Eye/Examine", "m_paperScreenTransform": "Eye/PaperScreen",
                "m_itemScreenTransform": "Eye/ItemScreen", "m_moveSpeed": 4,
                "m_paperShowTime": 2, "m_itemShowTime": 1}]},
            {"name": "Room", "children": [
                )" +
            thing("PaperA", -2, 1.8f, R"({"type": "PicturePaper",
                    "m_pictureEffectType": "AddEyePills", "m_pickupSound": "paper_pickup",
                    "m_pictureIconUI": "icon_a"})") +
            "," + thing("PaperB", -4, 1.8f, R"({"type": "PicturePaper"})") + "," +
            thing("Key", 2, 1.8f,
                  R"({"type": "Item", "itemID": 7, "itemCount": 1,
                                 "pickupSound": "key_pickup"})") +
            "," + thing("Pill", 4, 1.8f, R"({"type": "Item", "itemID": 0, "itemCount": 3})") + "," +
            thing("Door", 0, 3.3f, R"({"type": "Door"})") + "," +
            thing("LockedDoor", -2, 3.3f,
                  R"({"type": "AutomaticDoor", "m_locked": true, "m_keyId": 7})") +
            "," +
            thing("JammedDoor", 2, 3.3f,
                  R"({"type": "AutomaticDoor", "m_locked": true, "m_jamned": true,
                                 "m_keyId": 7})") +
            "," + thing("PowerDoor", 4, 3.3f, R"({"type": "AutomaticDoor", "m_needPower": true})") +
            "," +
            thing("Switch", -4, 3.3f,
                  R"({"type": "InteractObject", "m_itemToInteractId": 9,
                                 "m_useOneTime": true, "m_removeItemAfterUse": true,
                                 "Interact_Event": [{"target": "Room/Switch",
                                                     "operation": "Count"}]},
                                {"type": "CallCounter"})") +
            "," + thing("Computer", 0, 0.3f, R"({"type": "SecurityComputer"})") + "," +
            thing("Untagged", 2, 0.3f, R"({"type": "Door"})", "Untagged") + R"(]},
            )" +
            kit::piece("security_camera", "Cam0").dump() + ", " + kit::piece("camera_view").dump() +
            R"(,
            {"name": "Bag", "components": [{"type": "Canvas"}], "children": [
                {"name": "Slots", "components": [{"type": "UiRect", "anchoredPosition": [0, -250]}]},
                {"name": "Corner", "components": [
                    {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0],
                     "pivot": [0, 0], "sizeDelta": [100, 100]},
                    {"type": "Image"}]}]})";
        loadLevel("Level1");
        step();
    }

    // Where a world point shows on the 1280 x 720 screen of the unrotated camera.
    static Vec2 screenPointOf(Vec3 world) {
        const float tanHalf = std::tan(30.0f * mathf::kDegToRad);
        const float depth = world.z - kEye.z;
        const float aspect = 1280.0f / 720.0f;
        return {((world.x - kEye.x) / depth / (tanHalf * aspect) + 1) * 640,
                ((world.y - kEye.y) / depth / tanHalf + 1) * 360};
    }
    Vec2 screenPointOf(const std::string& path) {
        return screenPointOf(object(path)->transform().position());
    }

    host::InputService& hostInput() { return static_cast<host::InputService&>(engine().input()); }
    // A left-button press at the point, seen by the next frame, and its release.
    void click(Vec2 at) {
        hostInput().pointerMoved(at);
        hostInput().pointerPressed(PointerButton::Left);
        step();
        hostInput().pointerReleased(PointerButton::Left);
    }
    void click(const std::string& path) { click(screenPointOf(path)); }
    void tap(int finger, Vec2 at) { hostInput().fingerChanged(finger, TouchPhase::Began, at); }
    void lift(int finger, Vec2 at) { hostInput().fingerChanged(finger, TouchPhase::Ended, at); }

    Interact& probe() { return *object("Probe")->getComponent<Interact>(); }
    Inventory& inventory() { return *object("Level")->getComponent<Inventory>(); }
    std::string tip() { return text("Canvas/HUD/Tip"); }
    int counted(const std::string& path) {
        return object(path)->getComponent<CallCounter>()->count;
    }
    int held(int id) {
        const int slot = inventory().GetSlotWithSameItem(id);
        return slot < 0 ? 0 : inventory().m_slots[static_cast<std::size_t>(slot)]->m_itemCount;
    }
    // One-shot sounds of that clip heard at the probe, which sits at the origin.
    int heardAtProbe(const std::string& clip) {
        int count = 0;
        for (auto& line : eventsOf("sound_played"))
            count += line.find("\"clip\":\"" + clip + "\"") != std::string::npos &&
                     line.find("\"position\":\"0,0,0\"") != std::string::npos;
        return count;
    }
    // Moves the UI picture in the corner over the thing's screen point.
    void coverWithUi(const std::string& path) {
        object("Bag/Corner")
            ->getComponent<UiRect>()
            ->setAnchoredPosition(screenPointOf(path) - Vec2{50, 50});
    }
    void stepUntilPaperStage(int stage, int limit = 200) {
        for (int i = 0; i < limit && probe().readState() != stage; ++i)
            step();
    }

  private:
    static std::string thing(const std::string& name, float x, float y,
                             const std::string& components, const std::string& tag = "Interact") {
        return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "layer": "Things",
                   "position": [)" +
               std::to_string(x) + ", " + std::to_string(y) + R"(, 5],
                   "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}, )" +
               components + "]}";
    }
};

}  // namespace sf::test
