#include "host/navigation/agent_motion.h"
#include "platform/navigation.h"

namespace sf {

NavMeshAgent::NavMeshAgent() : motion_(std::make_unique<host::AgentMotion>()) {}

NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::setDestination(Vec3 target) {
    if (!isActiveAndEnabled())
        return false;
    return motion_->setDestination(transform().position(), target);
}

Vec3 NavMeshAgent::destination() const {
    return motion_->destination();
}

bool NavMeshAgent::hasPath() const {
    return motion_->hasPath();
}

float NavMeshAgent::remainingDistance() const {
    return motion_->remainingDistance();
}

Vec3 NavMeshAgent::velocity() const {
    return motion_->velocity();
}

bool NavMeshAgent::isStopped() const {
    return motion_->stopped();
}

void NavMeshAgent::setStopped(bool stopped) {
    motion_->setStopped(stopped);
}

void NavMeshAgent::resetPath() {
    motion_->resetPath();
}

bool NavMeshAgent::warp(Vec3 position) {
    return motion_->warp(transform(), position);
}

const Navigation* NavMeshAgent::navigation() const {
    return motion_->world();
}

void NavMeshAgent::onDisable() {
    motion_->halt();
}

const FieldTable<NavMeshAgent>& NavMeshAgent::fieldTable() {
    static const auto table = FieldTable<NavMeshAgent>()
                                  .field("speed", &NavMeshAgent::speed)
                                  .field("angularSpeed", &NavMeshAgent::angularSpeed)
                                  .field("acceleration", &NavMeshAgent::acceleration)
                                  .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
                                  .operation("SetStopped", &NavMeshAgent::setStopped)
                                  .operation("ResetPath", &NavMeshAgent::resetPath);
    return table;
}

}  // namespace sf
