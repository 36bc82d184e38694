// What the bot goes for next in a level, and which of those is the cheapest walk.

#include <optional>
#include <vector>

#include "app/bot/bot.h"
#include "app/bot/bot_geometry.h"
#include "enemy/enemy.h"
#include "interaction/automatic_door.h"
#include "interaction/interact_object.h"
#include "interaction/inventory.h"
#include "interaction/item.h"
#include "interaction/picture_paper.h"
#include "interaction/slot.h"
#include "levelcontrol/game_controll.h"
#include "platform/navigation.h"
#include "platform/scene.h"
#include "player/player_controller.h"

namespace sf::app {

using namespace bot;

namespace {

// Climbs the parent chain from o, so an object counts as under itself, and a null o gives false.
bool under(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

// The first slot holding itemId decides the answer and later slots are not added to it. A missing
// inventory, an empty slot handle or an id nobody holds all give 0.
int heldCount(GameControll& level, int itemId) {
    Inventory* inventory = level.inventory.get();
    if (!inventory)
        return 0;
    for (auto& handle : inventory->m_slots)
        if (Slot* slot = handle.get(); slot && slot->m_itemID == itemId)
            return slot->m_itemCount;
    return 0;
}

}  // namespace

// Prices every reachable candidate in metres of walking plus surcharges and returns the cheapest,
// or nothing when none can be reached. level() calls this again about once a second even while it
// has a target, so the result must not flip between near equals.
std::optional<Bot::Target> Bot::chooseTarget() {
    std::vector<Target> candidates;
    collectTargets(candidates);
    Scene& scene = s_.engine.scene();
    const Navigation* nav = s_.navigation();
    PlayerController* player = thePlayer(scene);
    if (!nav || !player)
        return std::nullopt;
    const Vec3 from = player->transform().position() - Vec3{0, 0.9f, 0};
    const double now = clock();
    const bool hidden = invisible();
    std::optional<Target> best;
    float bestCost = 1e9f;
    for (Target& c : candidates) {
        // Marks are not removed when their time passes; the comparison with now is what lets a
        // target back in.
        if (const double* until = blockedUntil_.find(c.object.get()); until && now < *until)
            continue;
        Vec3 onMesh;
        if (!nav->closestPoint(c.stand, onMesh))
            continue;
        // A path may end short of the goal. That is accepted within 1.4 m for something tapped or
        // dropped on, but only within 1 m for a zone, which has to be walked into.
        const auto path = nav->findPath(from, onMesh);
        if (path.empty() || flat(path.back(), c.stand) >
                                (c.kind == Target::Tap || c.kind == Target::Drop ? kReach : 1.0f))
            continue;
        // Stand where the walk ends: things on tables and beds are reached from the floor.
        c.stand = path.back();
        // With no exposure, a 20 m walk to the current target is priced 20 * 0.7 - 4 = 10, so a
        // rival must cost less than 10 to replace it.
        float cost = pathLength(path);
        // A walk that passes close to a monster, or through what it is looking at, is a
        // walk into its arms.
        cost += exposure(path, hidden);
        // What the bot is already after keeps its lead: two targets of nearly the same
        // cost would otherwise win by turns and the bot would walk to neither.
        if (target_ && target_->object == c.object && target_->kind == c.kind)
            cost = cost * 0.7f - 4;
        // Recognised by the reason text that collectTargets() gives an item with id 0; the two
        // strings must stay the same.
        if (c.why == "pill")
            cost += 8;
        // Added after the discount for the current target, so an exit already chosen still yields
        // to ordinary errands, yet wins when it is alone.
        if (c.kind == Target::Exit)
            cost += 1000;
        if (cost < bestCost) {
            bestCost = cost;
            best = c;
        }
    }
    return best;
}

// Appends whatever could be done now, without asking whether it can be reached. The item id is -1
// where nothing is dragged.
void Bot::collectTargets(std::vector<Target>& out) {
    Scene& scene = s_.engine.scene();
    GameControll* control = scene.findObjectOfType<GameControll>();
    PlayerController* player = thePlayer(scene);
    if (!control || !player)
        return;
    const GameObject* body = &player->gameObject();
    auto fresh = [&](GameObject& o) {
        return !under(&o, body) && !used_.contains(&o) && !o.destroyPending();
    };
    // Monsters are offered as visits, so the bot walks right up to them. visited_ is not
    // consulted, so one already reached is offered again.
    if (seeksCapture()) {
        for (Enemy* e : scene.findObjectsOfType<Enemy>())
            out.push_back({Target::Visit, &e->gameObject(), -1, e->transform().position(),
                           "walk_to_monster"});
        return;
    }
    for (PicturePaper* p : scene.findObjectsOfType<PicturePaper>())
        if (fresh(p->gameObject()))
            out.push_back(
                {Target::Tap, &p->gameObject(), -1, p->transform().position(), "picture"});
    for (Item* i : scene.findObjectsOfType<Item>())
        if (fresh(i->gameObject()))
            out.push_back({Target::Tap, &i->gameObject(), -1, i->transform().position(),
                           i->itemID == 0 ? "pill" : "item"});
    // Doors skip the fresh() test on purpose of order: a jammed door is forced first, and once no
    // longer jammed it can be offered again for its key.
    for (AutomaticDoor* d : scene.findObjectsOfType<AutomaticDoor>()) {
        InteractObject* forcer = d->gameObject().getComponent<InteractObject>();
        if (d->m_jamned && forcer && !forcer->m_used &&
            heldCount(*control, forcer->m_itemToInteractId) > 0)
            out.push_back({Target::Drop, &d->gameObject(), forcer->m_itemToInteractId,
                           d->transform().position(), "force_door"});
        else if (d->m_locked && !d->m_jamned && heldCount(*control, d->m_keyId) > 0)
            out.push_back({Target::Drop, &d->gameObject(), d->m_keyId, d->transform().position(),
                           "unlock_door"});
    }
    // Doors were dealt with above and are passed over here. A negative item id means a bare tap is
    // enough; otherwise the item must be in hand.
    for (InteractObject* io : scene.findObjectsOfType<InteractObject>()) {
        GameObject& o = io->gameObject();
        if (io->m_used || o.getComponent<AutomaticDoor>() || !fresh(o))
            continue;
        if (io->m_itemToInteractId < 0)
            out.push_back({Target::Tap, &o, -1, o.transform().position(), "switch"});
        else if (heldCount(*control, io->m_itemToInteractId) > 0)
            out.push_back(
                {Target::Drop, &o, io->m_itemToInteractId, o.transform().position(), "use_item"});
    }
    // visited_ holds scene paths, filled by level() on arrival, so each checkpoint is walked to
    // once.
    for (const char* name : {"Waypoint2", "Waypoint3"})
        if (GameObject* z = scene.find(name);
            z && z->activeInHierarchy() && !visited_.count(z->path()))
            out.push_back({Target::Visit, z, -1, z->transform().position(), "checkpoint"});
    // Exits are not even candidates until enough pictures are counted.
    if (control->m_currenPicturestCount >= control->m_needPicturesCount)
        for (GameEndTrigger* exit : scene.findObjectsOfType<GameEndTrigger>())
            if (!visited_.count(exit->gameObject().path()))
                out.push_back(
                    {Target::Exit, &exit->gameObject(), -1, exit->transform().position(), "exit"});
}

}  // namespace sf::app
