/*
 * Compares the pairs touching after this step with those kept from the last one, queues a call for
 * each difference that matters, orders the queue, and only then runs component hooks. Both lists
 * are sorted by id so that a single walk tells new, ended and continuing pairs apart. Queued calls
 * hold handles, looked up again at delivery, because an earlier hook can destroy a collider.
 */
#include "host/physics/contact_tracker.h"

#include <algorithm>
#include <functional>

#include "host/core/event_log.h"
#include "host/physics/scene_order.h"

namespace sf::host {

namespace {
enum class Call { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

struct PendingCall {
    Call call;
    Handle<Collider> first;
    Handle<Collider> second;
    float relativeSpeed;
    Vec3 point;
    SceneOrder firstOrder;
    SceneOrder secondOrder;
};

// Ids are compared in the order given: (3, 7) and (7, 3) are different pairs, so a pair must
// arrive the same way round each step to be recognised.
bool byIds(const Touch& a, const Touch& b) {
    return a.firstId != b.firstId ? a.firstId < b.firstId : a.secondId < b.secondId;
}

bool sameIds(const Touch& a, const Touch& b) {
    return a.firstId == b.firstId && a.secondId == b.secondId;
}

// Sorting puts repeats side by side, as std::unique needs. A pair left in twice would match its
// old entry once and then be taken for a new pair as well.
void sortByIds(std::vector<Touch>& touches) {
    std::sort(touches.begin(), touches.end(), byIds);
    touches.erase(std::unique(touches.begin(), touches.end(), sameIds), touches.end());
}

// Walks two id-sorted lists together: `both` for pairs in each, `onlyOld` and
// `onlyNew` for the rest.
void diff(const std::vector<Touch>& before, const std::vector<Touch>& now,
          const std::function<void(const Touch&)>& onlyOld,
          const std::function<void(const Touch&)>& onlyNew,
          const std::function<void(const Touch&)>& both) {
    // With (1,2), (3,4) before and (3,4), (5,6) now, the walk reports (1,2) as old only, (3,4) as
    // both and (5,6) as new only. The size checks come first so that neither list is read past its
    // end.
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && byIds(before[i], now[j]))) {
            onlyOld(before[i++]);
        } else if (i == before.size() || byIds(now[j], before[i])) {
            onlyNew(now[j++]);
        } else {
            both(now[j]);
            ++i;
            ++j;
        }
    }
}

PendingCall pending(Call call, Collider& first, Collider& second, const Touch& touch) {
    return {call,
            &first,
            &second,
            touch.relativeSpeed,
            touch.point,
            sceneOrder(first),
            sceneOrder(second)};
}

// Every component on the object, as it stands now; a hook may add or hide things.
void deliver(GameObject& object, const std::function<void(Component&)>& call) {
    // Handles are gathered before the first hook runs, so a hook that changes the component list
    // cannot disturb the loop, and a component it adds waits for the next event.
    std::vector<Handle<Component>> targets;
    for (auto& c : object.components())
        targets.emplace_back(c.get());
    for (auto& h : targets)
        if (Component* c = h.get(); c && c->isActiveAndEnabled())
            call(*c);
}

void triggerCall(Call call, Collider& zone, Collider& other) {
    auto hook = [call](Collider& with) {
        return [call, &with](Component& c) {
            if (call == Call::TriggerEnter)
                c.onTriggerEnter(with);
            else if (call == Call::TriggerStay)
                c.onTriggerStay(with);
            else
                c.onTriggerExit(with);
        };
    };
    deliver(zone.gameObject(), hook(other));
    deliver(other.gameObject(), hook(zone));
}

void contactCall(Collider& a, Collider& b, float speed, Vec3 point) {
    const Contact toA{&b.gameObject(), &b, speed, point};
    const Contact toB{&a.gameObject(), &a, speed, point};
    deliver(a.gameObject(), [&](Component& c) { c.onCollisionEnter(toA); });
    deliver(b.gameObject(), [&](Component& c) { c.onCollisionEnter(toB); });
}

// TriggerStay gets no entry, since it recurs on each update while the pair touches.
void logCall(EventLog& log, Call call, const Collider& a, const Collider& b, float speed) {
    if (call == Call::TriggerEnter)
        log.emit("trigger_enter",
                 {{"zone", a.gameObject().path()}, {"other", b.gameObject().path()}});
    else if (call == Call::TriggerExit)
        log.emit("trigger_exit",
                 {{"zone", a.gameObject().path()}, {"other", b.gameObject().path()}});
    else if (call == Call::CollisionEnter)
        log.emit("collision_enter", {{"object", a.gameObject().path()},
                                     {"other", b.gameObject().path()},
                                     {"speed", speed}});
}
}  // namespace

void ContactTracker::update(std::vector<Touch> triggers, std::vector<Touch> contacts,
                            EventLog& log) {
    sortByIds(triggers);
    sortByIds(contacts);
    std::vector<PendingCall> calls;

    auto ended = [&](const Touch& t) {
        // A zone that left the world reports nothing; a collider that was destroyed
        // cannot be handed to anyone.
        Collider* zone = t.first.get();
        // Only the zone has to be in the world still: a collider that was taken out but exists is
        // reported as having left.
        Collider* other = t.second.get();
        if (zone && other && zone->inWorld())
            calls.push_back(pending(Call::TriggerExit, *zone, *other, t));
    };
    auto started = [&](const Touch& t) {
        if (Collider* zone = t.first.get(); zone && t.second.get())
            calls.push_back(pending(Call::TriggerEnter, *zone, *t.second.get(), t));
    };
    auto goesOn = [&](const Touch& t) {
        if (Collider* zone = t.first.get(); zone && t.second.get())
            calls.push_back(pending(Call::TriggerStay, *zone, *t.second.get(), t));
    };
    diff(triggers_, triggers, ended, started, goesOn);
    // Marks where trigger calls end and contact calls begin, so that each part is sorted on its
    // own and triggers stay in front.
    const std::size_t triggerCalls = calls.size();

    auto touched = [&](const Touch& t) {
        Collider* a = t.first.get();
        Collider* b = t.second.get();
        if (!a || !b)
            return;
        PendingCall p = pending(Call::CollisionEnter, *a, *b, t);
        // A contact has no zone to put first, so the collider earlier in the scene takes that
        // place, whichever way round the ids were.
        if (p.secondOrder < p.firstOrder) {
            std::swap(p.first, p.second);
            std::swap(p.firstOrder, p.secondOrder);
        }
        calls.push_back(std::move(p));
    };
    diff(
        contacts_, contacts, [](const Touch&) {}, touched, [](const Touch&) {});

    auto inSceneOrder = [](const PendingCall& a, const PendingCall& b) {
        return a.firstOrder != b.firstOrder ? a.firstOrder < b.firstOrder
                                            : a.secondOrder < b.secondOrder;
    };
    // The kind of call is not compared, so enters, stays and exits mix by scene place; ties keep
    // the id order that diff produced.
    std::stable_sort(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(triggerCalls),
                     inSceneOrder);
    std::stable_sort(calls.begin() + static_cast<std::ptrdiff_t>(triggerCalls), calls.end(),
                     inSceneOrder);

    // Stored before the hooks run, so that a clear() called from a hook is not overwritten
    // afterwards.
    triggers_ = std::move(triggers);
    contacts_ = std::move(contacts);

    // Hooks may hide or destroy anything, so each call checks its colliders again.
    for (const PendingCall& p : calls) {
        Collider* first = p.first.get();
        Collider* second = p.second.get();
        if (!first || !second)
            continue;
        logCall(log, p.call, *first, *second, p.relativeSpeed);
        if (p.call == Call::CollisionEnter)
            contactCall(*first, *second, p.relativeSpeed, p.point);
        else
            triggerCall(p.call, *first, *second);
    }
}

// Makes no exit calls; a pair still touching at the next update counts as new.
void ContactTracker::clear() {
    triggers_.clear();
    contacts_.clear();
}

}  // namespace sf::host
