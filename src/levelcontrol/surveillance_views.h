#pragma once
// The level controller's two full-screen views: the security cameras, opened from a
// security computer and cycled by the view's own controls, and the monster's-eyes
// view, bought with one eye pill and closed by itself once its watch time is used.
// Either view swaps the HUD for its own panel, freezes the player, switches the
// player's camera object off and one camera object of the level on. A part of
// GameControll: its fields and operations sit flat in the controller's level data.

#include <vector>

#include "levelcontrol/videcam.h"
#include "platform/audio.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/handle.h"
#include "platform/ui_components.h"

namespace sf {

class GameControll;
class Scene;

struct SurveillanceViews {
    explicit SurveillanceViews(GameControll& level) : level_(level) {}
    static const FieldTable<SurveillanceViews>& fieldTable();

    // Seconds of game time one eye pill buys.
    float m_maxWatchTime = 0;
    AudioClipRef m_videcamChangeSound;
    AudioClipRef m_videcamOnSound;
    AudioClipRef m_videcamOffSound;
    // Every camera of the scene, in scene order; found at creation.
    std::vector<Handle<Videcam>> m_videcams;
    Handle<GameObject> videcamControllPanel;
    Handle<Text> m_videcamRoomNameText;
    Handle<GameObject> enemyEyesControllPanel;

    // Opens the camera view on camera 0, or closes it when it is open. Refused with no
    // camera in the level or a frozen player.
    void SetSecurityCameras();
    // The next camera for an id of 1 or more, else the previous one, wrapping round;
    // the change sound plays at the camera shown either way.
    void SetSecurityCamerasChange(int id);
    // Opens the eyes view for one pill, or closes it when it is open. A frozen player
    // gets the closing steps, which unfreeze it, whatever froze it.
    void SetEnemyEyes();
    // Index in the monster list of the monster nearest the player; the earlier one on a
    // tie, and 0 when the list is empty or every monster is 90000 units away or more.
    int GetNearestEnemy() const;

    void findCameras(const Scene& scene);
    // Once a frame: closes the eyes view on the first frame at which its watch time is
    // used up, else counts the frame's scaled time.
    void countWatchTime(float deltaTime);
    // The capture: whichever view is open closes, the camera view with its off sound.
    void closeOpenViews();

    bool onSecurityCamerasView() const { return m_isOnSecurityCamerasView; }
    bool onEnemyEyesView() const { return m_isOnEnemyEyesView; }
    int currentVidecam() const { return m_currentVidecam; }
    float currentWatchTime() const { return m_currentWatchTime; }

  private:
    void closeEnemyEyesView();
    void closeSecurityCamerasView();
    void showVidecam(int index);
    Videcam* videcam(int index) const;
    void playAtVidecam(const AudioClipRef& clip, int index) const;
    // Hides the HUD, freezes the player and switches its camera object off, or undoes it.
    void enterView(bool entering);

    GameControll& level_;
    float m_currentWatchTime = 0;
    bool m_isOnEnemyEyesView = false;
    bool m_isOnSecurityCamerasView = false;
    int m_currentVidecam = 0;
};

}  // namespace sf
