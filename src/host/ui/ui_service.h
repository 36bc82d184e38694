#pragma once
// The UI service behind engine().ui(): hit-testing, pointer events from the input
// package, the drawing list a renderer reads, and the immediate-mode GUI pass.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/core/host_service.h"
#include "host/input/input_service.h"
#include "host/ui/gui_recorder.h"
#include "platform/ui.h"

namespace sf::host {

// One picture or label to draw, in drawing order.
struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Handle<GameObject> object;
    Rect rect;
    Color color;
    // Pictures.
    SpriteRef sprite;
    float fillAmount = 1;
    // A picture on a slider's own object: the slider's value from 0 (minimum) to 1
    // (maximum), for a renderer to mark; -1 for every other picture.
    float sliderPosition = -1;
    // Labels.
    std::string text;
    int fontSize = 0;
    TextAlignment alignment = TextAlignment::TopLeft;
    // How the nearest button or slider the item belongs to is: a renderer shades a
    // held control darker and a non-interactable one dimmed.
    enum class Look { Normal, Pressed, Disabled };
    Look look = Look::Normal;
};

class UiService final : public Ui, public HostService {
  public:
    // Pointer changes come from `input`; hit tests look at the active scene.
    UiService(ActiveScene scene, InputService& input);
    ~UiService() override;
    UiService(const UiService&) = delete;
    UiService& operator=(const UiService&) = delete;

    // Ui
    Vec2 screenSize() const override { return screenSize_; }
    GameObject* elementAt(Vec2 screenPoint) override;
    bool pointerOverUi() override;
    bool fingerOverUi(int fingerId) override;

    void setScreenSize(Vec2 size);

    // Turns the input package's pointer and finger changes into pointer events: a
    // press goes to the element under it, its drags and its release go to the same
    // element wherever the pointer is by then.
    void pointerChanged(const PointerChange& change);
    // A press and release at the centre of the button's rectangle, as a tap there
    // would make. An error when the object has no Button, is not shown, or the tap
    // lands on some other element.
    std::string click(GameObject& buttonObject);

    // Every shown picture and label, laid out now, in drawing order.
    std::vector<UiDrawItem> layout();
    // As laid out for the last frame's drawing (again only when something that shows
    // changed since), and that frame's GUI draws.
    const std::vector<UiDrawItem>& drawList() const { return drawList_; }
    const std::vector<GuiDraw>& guiDraws() const { return gui_.draws(); }

    // HostService
    void render(Scene& scene) override;
    // UI transforms are placed at once, so that code moving UI objects through their
    // transforms starts from where they are drawn.
    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;

  private:
    struct Press {
        Handle<GameObject> target;
        Vec2 pressPosition;
        Vec2 last;
    };

    std::vector<GameObject*> objectsInDrawOrder() const;
    std::vector<UiDrawItem> layout(const std::vector<GameObject*>& objects);
    // What the drawing list was laid out from: the tree, the looks, the screen, the
    // presses and the transforms of the objects drawn, as they were after the layout.
    struct LaidOut {
        bool valid = false;
        std::uint64_t structure = 0;
        std::uint64_t looks = 0;
        Vec2 screen;
        std::uint64_t presses = 0;
        std::vector<std::pair<const Transform*, std::uint32_t>> transforms;
    };
    bool stillLaidOut(const Scene& scene) const;
    UiDrawItem::Look lookOf(GameObject& o) const;
    Rect rectOf(GameObject& o) const;
    GameObject* handlerAt(Vec2 screenPoint);
    void deliver(const Handle<GameObject>& target, void (Component::*hook)(const PointerEvent&),
                 const PointerEvent& event);

    ActiveScene scene_;
    InputService& input_;
    Vec2 screenSize_{1280, 720};
    std::map<int, Press> presses_;
    // Counts presses begun and ended: a held control is drawn shaded.
    std::uint64_t pressesVersion_ = 0;
    LaidOut laidOut_;
    std::vector<UiDrawItem> drawList_;
    GuiRecorder gui_;
};

}  // namespace sf::host
