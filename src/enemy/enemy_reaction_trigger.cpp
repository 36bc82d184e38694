/*
 * Turns the trigger callbacks into one flag and leaves the acting to the frame update, which
 * compares the flag with the current state and starts the cross-fades and the sound. The callbacks
 * start nothing themselves, so several of them between two updates lead to at most one change.
 * Colliders without the enemy tag leave the flag alone.
 */
#include "enemy/enemy_reaction_trigger.h"

#include "interaction/actor_tags.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace sf {

const FieldTable<EnemyReactionTrigger>& EnemyReactionTrigger::fieldTable() {
    using R = EnemyReactionTrigger;
    static const auto table =
        FieldTable<R>()
            .field("m_reactor", &R::m_reactor, "the clip players of the objects that react")
            .field("m_idleAnimationName", &R::m_idleAnimationName,
                   "clip cross-faded to when the monster leaves")
            .field("m_reactionAnimationName", &R::m_reactionAnimationName,
                   "clip cross-faded to while a monster is inside")
            .field("m_reactionSound", &R::m_reactionSound, "played when the reaction starts")
            .field("m_AS", &R::m_AS, "the sound source that plays m_reactionSound")
            .field("m_animationFade", &R::m_animationFade, "seconds of each cross-fade");
    return table;
}

void EnemyReactionTrigger::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag(kEnemyTag))
        m_enemyHere = true;
}

void EnemyReactionTrigger::onTriggerStay(Collider& other) {
    if (other.gameObject().compareTag(kEnemyTag))
        m_enemyHere = true;
}

void EnemyReactionTrigger::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag(kEnemyTag))
        m_enemyHere = false;
}

void EnemyReactionTrigger::onUpdate() {
    // The flag does not change between the two tests, so at most one of them acts in a frame. An
    // exit followed by an enter before the next update goes unnoticed: the flag is set again while
    // the state is still kReacting.
    if (!m_enemyHere && state == kReacting) {
        state = kIdle;
        crossFadeAll(m_idleAnimationName);
        if (AudioSource* source = m_AS.get())
            source->pause();
    }
    if (m_enemyHere && state == kIdle) {
        state = kReacting;
        crossFadeAll(m_reactionAnimationName);
        if (AudioSource* source = m_AS.get()) {
            source->clip = m_reactionSound;
            source->play();
        }
    }
}

void EnemyReactionTrigger::crossFadeAll(const std::string& clip) {
    // An object that has gone is skipped and the others still fade.
    for (const auto& reactor : m_reactor)
        if (Animation* animation = reactor.get())
            animation->crossFade(clip, m_animationFade);
}

}  // namespace sf
