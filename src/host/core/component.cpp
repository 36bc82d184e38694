/*
 * Gives a component its way to its object, the engine and the routine scheduler. transform(),
 * engine() and the routine calls need an owner; setEnabled() and isActiveAndEnabled() test for one
 * first.
 */
#include "platform/component.h"

#include "host/core/host_engine.h"
#include "host/core/life_cycle.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace sf {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

Engine& Component::engine() const {
    return owner_->engine();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Set before LifeCycle is told, so that it sees the new state.
    enabled_ = enabled;
    if (owner_)
        owner_->scene().looksChanged();
    LifeCycle::componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    auto& host = host::hostOf(engine());
    // The scheduler gets the current game time and frame as the routine's starting point.
    return host.routines().start(*this, std::move(routine), host.clock().time(),
                                 host.clock().frameCount());
}

void Component::stopRoutine(RoutineId id) {
    host::hostOf(engine()).routines().stop(id);
}

void Component::stopAllRoutines() {
    host::hostOf(engine()).routines().stopAll(*this);
}

}  // namespace sf
