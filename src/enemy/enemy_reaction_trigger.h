#pragma once
// A zone that makes a group of animated objects react, with a sound, while a monster
// is inside it (rattling cages, startled birds), and settles them back to idle once it
// has left. Each change plays once: staying inside does not restart the reaction.

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/handle.h"

namespace sf {

class EnemyReactionTrigger : public Component {
  public:
    static const FieldTable<EnemyReactionTrigger>& fieldTable();

    static constexpr int kIdle = 0;
    static constexpr int kReacting = 1;

    std::vector<Handle<Animation>> m_reactor;
    std::string m_idleAnimationName;
    std::string m_reactionAnimationName;
    // Played on m_AS when the reaction starts; the source is paused when it ends.
    AudioClipRef m_reactionSound;
    Handle<AudioSource> m_AS;
    // Seconds of every cross-fade.
    float m_animationFade = 0;

    bool enemyHere() const { return m_enemyHere; }
    int reactionState() const { return state; }

    void onUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void crossFadeAll(const std::string& clip);

    // One flag, not a count: the first of two monsters to leave clears it, and the stay
    // calls of the other set it again.
    bool m_enemyHere = false;
    int state = kIdle;
};

}  // namespace sf
