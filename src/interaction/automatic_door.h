#pragma once
// A sliding door with a zone on each side: it opens for the player or a monster that
// steps into either zone and closes once both zones are empty. A locked, jammed or
// powerless door keeps its zones hidden, so nobody can open it by walking up to it.

#include <string>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"

namespace sf {

class DoorTrigger;

class AutomaticDoor : public Component {
  public:
    static const FieldTable<AutomaticDoor>& fieldTable();

    static constexpr int kSideA = 0;
    static constexpr int kSideB = 1;

    enum State { kClosed = 0, kOpenFromA = 1, kOpenFromB = 2 };

    Handle<Animation> m_doorAnimation;
    Handle<DoorTrigger> m_triggerA;
    Handle<DoorTrigger> m_triggerB;
    Handle<GameObject> m_triggersParent;
    std::string m_open_A_Name;
    std::string m_open_B_Name;
    std::string m_close_A_Name;
    std::string m_close_B_Name;
    bool m_locked = false;
    bool m_jamned = false;
    bool m_needPower = false;
    int m_keyId = 0;
    AudioClipRef m_openSound;
    AudioClipRef m_closeSound;
    AudioClipRef m_unlockSound;

    // Clears the lock and the jam one second after the key is used.
    void Unlock();
    void SetPower();
    void ActorEnterOnTrigger(int triggerID);
    void ActorExitTrigger(int triggerID);

    int state() const { return m_state; }

    void onCreate() override;

  private:
    Routine WaitForUnlock();
    bool actorOnEitherSide() const;
    void playAtDoor(const AudioClipRef& clip);
    void playClip(const std::string& name);

    int m_state = kClosed;
};

}  // namespace sf
