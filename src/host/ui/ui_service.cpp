/*
 * Walks the active scene's canvases into one drawing order, which serves both to build the draw
 * list and, read backwards, to find what lies under a point. Pointer changes enter through
 * pointerChanged, which keeps each press by pointer id so that drags and the release reach the
 * object that was pressed. render lays out again only when the state saved in laidOut_ no longer
 * matches, then runs the GUI pass. Unloading a scene drops the presses, the list and the saved
 * state, as they refer to its objects.
 */
#include "host/ui/ui_service.h"

#include <algorithm>

#include "host/core/life_cycle.h"
#include "platform/scene.h"

namespace sf::host {

namespace {
bool live(const Component* c) {
    return c && c->isActiveAndEnabled();
}

// Components that act on pointer events; presses on their children's pictures reach
// them.
bool handlesPointer(const Component& c) {
    return live(&c) &&
           (dynamic_cast<const Button*>(&c) || dynamic_cast<const Slider*>(&c) ||
            dynamic_cast<const PointerTrigger*>(&c) || dynamic_cast<const PointerReceiver*>(&c));
}

// One enabled component of a fitting kind is enough; disabled ones let the press through to
// whatever lies below.
bool takesPresses(const GameObject& o) {
    for (auto& c : o.components()) {
        if (handlesPointer(*c))
            return true;
        if (auto* image = dynamic_cast<const Image*>(c.get());
            live(image) && image->raycastTarget())
            return true;
        if (auto* text = dynamic_cast<const Text*>(c.get()); live(text) && text->raycastTarget())
            return true;
    }
    return false;
}

// The object that gets the events of a press on `hit`: the nearest one from it up to
// its canvas that handles pointer events, or `hit` itself.
GameObject* handlerFor(GameObject* hit) {
    // A press on a label inside a button yields the button's object. The canvas itself is examined
    // before the walk stops there, and a null `hit` skips the loop and comes back as null, which
    // handlerAt relies on.
    for (GameObject* o = hit; o; o = o->parent()) {
        for (auto& c : o->components())
            if (handlesPointer(*c))
                return o;
        if (o->getComponent<Canvas>())
            break;
    }
    return hit;
}

// Parents go before their children, so children are drawn over them. An inactive or dying object
// leaves out its whole subtree.
void collectShown(GameObject& o, std::vector<GameObject*>& out) {
    if (!o.activeSelf() || o.destroyPending())
        return;
    out.push_back(&o);
    for (auto& ch : o.children())
        collectShown(*ch, out);
}
}  // namespace

UiService::UiService(ActiveScene scene, InputService& input)
    : scene_(std::move(scene)), input_(input), gui_([this] { return screenSize_; }) {
    input_.setPointerListener([this](const PointerChange& change) { pointerChanged(change); });
}

UiService::~UiService() {
    // The listener captures `this`, and input_ is only a reference to a service that may live on,
    // so the listener has to be removed here.
    input_.setPointerListener({});
}

std::vector<GameObject*> UiService::objectsInDrawOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : scene_().findObjectsOfType<Canvas>()) {
        GameObject* parent = c->gameObject().parent();
        // A canvas inside another is reached by the walk from the outer one; taking it as a root
        // too would list its objects twice. Its own sortOrder therefore plays no part.
        if (live(c) && !(parent && parent->getComponentInParent<Canvas>()))
            roots.push_back(c);
    }
    // Stable, so canvases with equal sortOrder keep the order in which the scene returned them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    std::vector<GameObject*> out;
    for (Canvas* c : roots)
        collectShown(c->gameObject(), out);
    return out;
}

// For an object with a UiRect this runs its layout, so even a hit test may move transforms. An
// object with neither a UiRect nor a Canvas gets an empty rectangle.
Rect UiService::rectOf(GameObject& o) const {
    if (auto* r = o.getComponent<UiRect>())
        return r->screenRect();
    if (o.getComponent<Canvas>())
        return {0, 0, screenSize_.x, screenSize_.y};
    return {};
}

GameObject* UiService::elementAt(Vec2 screenPoint) {
    auto objects = objectsInDrawOrder();
    // The last object drawn is on top, so the first match from the back is the one the user sees
    // at that point.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (takesPresses(**it) && rectOf(**it).contains(screenPoint))
            return *it;
    return nullptr;
}

GameObject* UiService::handlerAt(Vec2 screenPoint) {
    return handlerFor(elementAt(screenPoint));
}

bool UiService::pointerOverUi() {
    return elementAt(input_.pointerPosition()) != nullptr;
}

bool UiService::fingerOverUi(int fingerId) {
    for (int i = 0; i < input_.touchCount(); ++i)
        if (Touch t = input_.touch(i); t.fingerId == fingerId)
            return elementAt(t.position) != nullptr;
    return false;
}

void UiService::deliver(const Handle<GameObject>& target,
                        void (Component::*hook)(const PointerEvent&), const PointerEvent& event) {
    GameObject* o = target.get();
    if (!o)
        return;
    // A hook may add or destroy components of this object, so the loop runs over handles taken
    // beforehand and checks each one again just before its call.
    std::vector<Handle<Component>> components;
    for (auto& c : o->components())
        components.emplace_back(c.get());
    for (auto& h : components)
        if (Component* c = h.get(); live(c))
            (c->*hook)(event);
}

void UiService::pointerChanged(const PointerChange& change) {
    const int id = change.pointerId;
    const Vec2 at = change.position;
    switch (change.kind) {
        case PointerChange::Kind::Down: {
            Handle<GameObject> target(handlerAt(at));
            // A press over nothing is recorded too, with an empty target; its later events then
            // end in deliver without a call. A second Down with the same id replaces the first.
            presses_[id] = {target, at, at};
            ++pressesVersion_;
            deliver(target, &Component::onPointerDown, {id, at, {}, at, target, target});
            return;
        }
        case PointerChange::Kind::Move: {
            auto it = presses_.find(id);
            // Moves without a press, such as a hovering mouse, and moves to the same point send no
            // event.
            if (it == presses_.end() || it->second.last == at)
                return;
            // Copied because a hook may change presses_, for example by unloading the scene, which
            // would invalidate `it`. The copy also holds the previous point: moves from x 100 to
            // 110 and then 125 give deltas of 10 and 15.
            const Press press = it->second;
            it->second.last = at;
            deliver(press.target, &Component::onDrag,
                    {id, at, at - press.last, press.pressPosition, press.target,
                     Handle<GameObject>(handlerAt(at))});
            return;
        }
        case PointerChange::Kind::Up: {
            auto it = presses_.find(id);
            if (it == presses_.end())
                return;
            const Press press = it->second;
            // Removed before the hooks run, so they see the press as over and a new press begun in
            // a hook under the same id is not erased.
            presses_.erase(it);
            ++pressesVersion_;
            deliver(press.target, &Component::onPointerUp,
                    {id, at, at - press.last, press.pressPosition, press.target,
                     Handle<GameObject>(handlerAt(at))});
            return;
        }
    }
}

std::string UiService::click(GameObject& buttonObject) {
    if (!buttonObject.getComponent<Button>())
        return buttonObject.path() + " has no Button";
    if (!buttonObject.activeInHierarchy())
        return buttonObject.path() + " is not shown";
    const Vec2 centre = rectOf(buttonObject).center();
    // Found before the events are sent, because their hooks may change what lies at the point. The
    // press and release go out even when another element covers the button; the error is reported
    // afterwards.
    GameObject* target = handlerAt(centre);
    pointerChanged({kScriptClickPointerId, PointerChange::Kind::Down, centre});
    pointerChanged({kScriptClickPointerId, PointerChange::Kind::Up, centre});
    if (target != &buttonObject)
        return buttonObject.path() + " is covered by " + (target ? target->path() : "nothing");
    return {};
}

// The nearest enabled button or slider, from the object up to its canvas, decides the look, so a
// label on a held button is shaded with it. A control that is not interactable shows as Disabled
// even while pressed.
UiDrawItem::Look UiService::lookOf(GameObject& o) const {
    for (GameObject* at = &o; at; at = at->parent()) {
        bool control = false, interactable = true;
        if (auto* b = at->getComponent<Button>(); live(b)) {
            control = true;
            interactable = b->interactable();
        } else if (auto* s = at->getComponent<Slider>(); live(s)) {
            control = true;
            interactable = s->interactable();
        }
        if (control) {
            if (!interactable)
                return UiDrawItem::Look::Disabled;
            for (const auto& [id, press] : presses_)
                if (press.target.get() == at)
                    return UiDrawItem::Look::Pressed;
            return UiDrawItem::Look::Normal;
        }
        if (at->getComponent<Canvas>())
            break;
    }
    return UiDrawItem::Look::Normal;
}

std::vector<UiDrawItem> UiService::layout() {
    return layout(objectsInDrawOrder());
}

// An object gives one item for each of its enabled pictures and labels, in component order, all
// sharing its rectangle and look. Other components give none.
std::vector<UiDrawItem> UiService::layout(const std::vector<GameObject*>& objects) {
    std::vector<UiDrawItem> items;
    for (GameObject* o : objects) {
        const Rect rect = rectOf(*o);
        const UiDrawItem::Look look = lookOf(*o);
        for (auto& c : o->components()) {
            UiDrawItem item;
            item.object = o;
            item.rect = rect;
            item.look = look;
            if (auto* image = dynamic_cast<Image*>(c.get()); live(image)) {
                item.kind = UiDrawItem::Kind::Image;
                item.color = image->color();
                item.sprite = image->sprite();
                item.fillAmount = image->fillAmount();
                if (auto* slider = o->getComponent<Slider>(); live(slider))
                    item.sliderPosition = slider->normalizedValue();
            } else if (auto* text = dynamic_cast<Text*>(c.get()); live(text)) {
                item.kind = UiDrawItem::Kind::Text;
                item.color = text->color();
                item.text = text->text();
                item.fontSize = text->fontSize();
                item.alignment = text->alignment();
            } else {
                continue;
            }
            items.push_back(std::move(item));
        }
    }
    return items;
}

bool UiService::stillLaidOut(const Scene& scene) const {
    // The tree is checked first: while it stands, every object laid out is still there.
    if (!laidOut_.valid || laidOut_.structure != scene.structureVersion() ||
        laidOut_.looks != scene.looksVersion() || laidOut_.screen != screenSize_ ||
        laidOut_.presses != pressesVersion_)
        return false;
    // A moved transform calls for a new layout because UiRect::layout turns the move into a new
    // anchored position.
    for (const auto& [transform, version] : laidOut_.transforms)
        if (transform->worldVersion() != version)
            return false;
    return true;
}

void UiService::render(Scene& scene) {
    if (!stillLaidOut(scene)) {
        // The same list feeds the layout and the saved transforms, so the versions watched belong
        // to exactly the objects that were laid out.
        const std::vector<GameObject*> objects = objectsInDrawOrder();
        drawList_ = layout(objects);
        // Read after the layout, which places the transforms of what it lays out.
        laidOut_ = {true,        scene.structureVersion(), scene.looksVersion(),
                    screenSize_, pressesVersion_,          {}};
        for (GameObject* o : objects)
            laidOut_.transforms.emplace_back(&o->transform(), o->transform().worldVersion());
    }
    // The GUI pass runs on every render, including those that reuse the draw list.
    gui_.beginPass();
    LifeCycle::gui(scene, gui_);
}

void UiService::setScreenSize(Vec2 size) {
    screenSize_ = size;
    // Called for its effect on the transforms; the items are dropped. drawList_ is renewed by the
    // next render, which sees that the screen size differs.
    layout();
}

void UiService::sceneLoaded(Scene&) {
    layout();
}

void UiService::sceneUnloading(Scene&) {
    presses_.clear();
    drawList_.clear();
    // This also clears `valid`, so the next render lays out afresh and does not follow the saved
    // raw Transform pointers.
    laidOut_ = {};
}

}  // namespace sf::host
