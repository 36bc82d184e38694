/*
 * Gives the game's agent component its behaviour by forwarding to the AgentMotion it owns, handing
 * over the object's transform or position where the motion needs it. The walking itself happens in
 * AgentMotion::step(), which none of these calls runs.
 */
#include "host/navigation/agent_motion.h"
#include "platform/navigation.h"

namespace sf {

NavMeshAgent::NavMeshAgent() : motion_(std::make_unique<host::AgentMotion>()) {}

// Defined here, where AgentMotion is a complete type, as deleting it through the owning pointer
// requires.
NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::setDestination(Vec3 target) {
    // A disabled agent refuses the request and keeps the destination it had.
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

// The motion holds the world weakly, so this is null once the world is gone, and the pointer does
// not keep it alive.
const Navigation* NavMeshAgent::navigation() const {
    return motion_->world();
}

// Clears just the velocity; the path stays, so the agent can walk on when enabled again.
void NavMeshAgent::onDisable() {
    motion_->halt();
}

const FieldTable<NavMeshAgent>& NavMeshAgent::fieldTable() {
    static const auto table =
        FieldTable<NavMeshAgent>()
            .field("speed", &NavMeshAgent::speed,
                   "top walking speed in metres per second; 0 stands still")
            .field("angularSpeed", &NavMeshAgent::angularSpeed,
                   "degrees per second of turning toward the walking direction")
            .field("acceleration", &NavMeshAgent::acceleration,
                   "metres per second squared of speeding up and braking; 0 or less changes speed "
                   "at once")
            .field("stoppingDistance", &NavMeshAgent::stoppingDistance,
                   "metres short of the destination where the agent stops")
            .operation("SetStopped", &NavMeshAgent::setStopped,
                       "true brakes and stands the agent, keeping its destination; false walks on")
            .operation("ResetPath", &NavMeshAgent::resetPath, "drops the destination");
    return table;
}

}  // namespace sf
