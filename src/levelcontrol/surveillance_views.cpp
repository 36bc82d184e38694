/*
 * Switches the screen between normal play and two full-screen views by turning scene objects on
 * and off. Both views go in and out through enterView, which handles the HUD, the freeze and the
 * player's camera object; each then deals with its own panel and cameras. The camera view depends
 * on findCameras having filled m_videcams, and m_currentVidecam is the index into that list. The
 * eyes view spends from the level's m_eyesCount, and countWatchTime ends it by calling the same
 * toggle that opened it. A flag for each view records whether it is open and picks the opening or
 * closing path.
 */
#include "levelcontrol/surveillance_views.h"

#include <string>

#include "enemy/enemy.h"
#include "levelcontrol/game_controll.h"
#include "levelcontrol/level_texts.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "player/player_controller.h"

namespace sf {

namespace {
// Farther than any monster of a level can be.
constexpr float kNoMonsterNearer = 90000.0f;
}  // namespace

const FieldTable<SurveillanceViews>& SurveillanceViews::fieldTable() {
    using V = SurveillanceViews;
    // Built on the first call and shared by later ones, so the members are registered once.
    static const auto table =
        FieldTable<V>()
            .field("m_maxWatchTime", &V::m_maxWatchTime,
                   "seconds of game time one eye pill keeps the monster's-eyes view open")
            .field("m_videcamChangeSound", &V::m_videcamChangeSound,
                   "played at the camera shown on every camera change")
            .field("m_videcamOnSound", &V::m_videcamOnSound,
                   "played at the first camera when the camera view opens")
            .field("m_videcamOffSound", &V::m_videcamOffSound,
                   "played at the player when the camera view closes")
            .field("videcamControllPanel", &V::videcamControllPanel,
                   "the camera view's panel, shown instead of the HUD while it is open")
            .field("m_videcamRoomNameText", &V::m_videcamRoomNameText,
                   "label showing \"Camera \" and the watched room's name")
            .field("enemyEyesControllPanel", &V::enemyEyesControllPanel,
                   "the monster's-eyes view's panel; hidden at the level start")
            .operation("SetSecurityCameras", &V::SetSecurityCameras,
                       "opens the camera view on camera 0, or closes it")
            .operation("SetSecurityCamerasChange", &V::SetSecurityCamerasChange,
                       "1 or more shows the next camera, 0 or less the previous one")
            .operation("SetEnemyEyes", &V::SetEnemyEyes,
                       "opens the nearest monster's view for one eye pill, or closes it");
    return table;
}

void SurveillanceViews::findCameras(const Scene& scene) {
    // The list is appended to, not cleared, so a second call would enter every camera twice. The
    // order found here is the order in which the controls cycle.
    for (Videcam* camera : scene.findObjectsOfType<Videcam>())
        m_videcams.emplace_back(camera);
}

void SurveillanceViews::SetSecurityCameras() {
    // The open flag has to be tested before the player's lock: opening the view sets that lock, so
    // with the tests swapped the view could not be closed from here.
    if (m_isOnSecurityCamerasView) {
        closeSecurityCamerasView();
        return;
    }
    const PlayerController* p = level_.player.get();
    if (m_videcams.empty() || (p && p->locked))
        return;
    enterView(true);
    show(videcamControllPanel);
    m_currentVidecam = 0;
    m_isOnSecurityCamerasView = true;
    showVidecam(0);
    playAtVidecam(m_videcamOnSound, 0);
}

void SurveillanceViews::SetSecurityCamerasChange(int id) {
    const int count = static_cast<int>(m_videcams.size());
    if (count >= 2) {
        // The old camera object is hidden before the index moves, because the index is the only
        // record of which one is on.
        if (Videcam* shown = videcam(m_currentVidecam))
            hide(shown->m_camera);
        // With three cameras, an id of 1 at index 2 wraps to 0, and an id of 0 at index 0 wraps to
        // 2.
        if (id >= 1)
            m_currentVidecam = m_currentVidecam + 1 < count ? m_currentVidecam + 1 : 0;
        else
            m_currentVidecam = m_currentVidecam > 0 ? m_currentVidecam - 1 : count - 1;
        // If the new camera is gone, nothing is shown and the label keeps its old text, but the
        // index has moved, so the next press goes on from there.
        showVidecam(m_currentVidecam);
    }
    playAtVidecam(m_videcamChangeSound, m_currentVidecam);
}

void SurveillanceViews::SetEnemyEyes() {
    const PlayerController* p = level_.player.get();
    if (m_isOnEnemyEyesView || (p && p->locked)) {
        closeEnemyEyesView();
        return;
    }
    if (level_.m_eyesCount < 1)
        return;
    // The pill is paid before a monster is looked for, so it is spent even when the list is empty.
    level_.m_eyesCount -= 1;
    enterView(true);
    show(enemyEyesControllPanel);
    m_currentWatchTime = 0;
    m_isOnEnemyEyesView = true;
    const std::size_t nearest = static_cast<std::size_t>(GetNearestEnemy());
    // GetNearestEnemy also answers 0 for an empty list, so the index must be checked before it is
    // used.
    if (nearest < level_.enemy.size())
        if (Enemy* monster = level_.enemy[nearest].get())
            show(monster->m_enemyHeadCamera);
}

int SurveillanceViews::GetNearestEnemy() const {
    const PlayerController* p = level_.player.get();
    if (!p)
        return 0;
    const Vec3 at = p->transform().position();
    float best = kNoMonsterNearer;
    int result = 0;
    for (std::size_t i = 0; i < level_.enemy.size(); ++i) {
        const Enemy* monster = level_.enemy[i].get();
        // A missing monster is skipped but still takes up its place, so the result stays a valid
        // index into level_.enemy.
        if (!monster)
            continue;
        const float d = distance(monster->transform().position(), at);
        // Distances of 12, 7 and 7 give index 1, since an equal distance does not replace the best
        // one.
        if (d < best) {
            result = static_cast<int>(i);
            best = d;
        }
    }
    return result;
}

void SurveillanceViews::countWatchTime(float deltaTime) {
    if (!m_isOnEnemyEyesView)
        return;
    // The test comes before the addition: with a limit of 10 and frames of 0.5 s, the twentieth
    // frame brings the count to 10 and the twenty-first closes the view. The view's flag is set
    // here, so the toggle takes its closing branch.
    if (m_currentWatchTime >= m_maxWatchTime)
        SetEnemyEyes();
    else
        m_currentWatchTime += deltaTime;
}

void SurveillanceViews::closeOpenViews() {
    if (m_isOnEnemyEyesView)
        closeEnemyEyesView();
    if (m_isOnSecurityCamerasView)
        closeSecurityCamerasView();
}

void SurveillanceViews::closeEnemyEyesView() {
    enterView(false);
    hide(enemyEyesControllPanel);
    m_currentWatchTime = 0;
    m_isOnEnemyEyesView = false;
    // Which monster's camera was switched on is not stored, so all of them are switched off.
    for (const Handle<Enemy>& monster : level_.enemy)
        if (Enemy* e = monster.get())
            hide(e->m_enemyHeadCamera);
}

void SurveillanceViews::closeSecurityCamerasView() {
    if (const PlayerController* p = level_.player.get())
        level_.engine().audio().playClipAtPoint(m_videcamOffSound, p->transform().position());
    enterView(false);
    hide(videcamControllPanel);
    m_isOnSecurityCamerasView = false;
    // The index is left as it is; the next opening sets it back to 0.
    if (Videcam* shown = videcam(m_currentVidecam))
        hide(shown->m_camera);
}

void SurveillanceViews::showVidecam(int index) {
    Videcam* camera = videcam(index);
    if (!camera)
        return;
    show(camera->m_camera);
    setText(m_videcamRoomNameText, "Camera " + camera->m_cameraRoonName);
}

// A camera destroyed by the level data is simply not there to show.
Videcam* SurveillanceViews::videcam(int index) const {
    // This also covers a level without cameras, where index 0 is already past the end.
    if (index < 0 || index >= static_cast<int>(m_videcams.size()))
        return nullptr;
    return m_videcams[static_cast<std::size_t>(index)].get();
}

void SurveillanceViews::playAtVidecam(const AudioClipRef& clip, int index) const {
    if (const Videcam* camera = videcam(index))
        level_.engine().audio().playClipAtPoint(clip, camera->transform().position());
}

void SurveillanceViews::enterView(bool entering) {
    setActive(level_.gameControllPanel, !entering);
    if (PlayerController* p = level_.player.get()) {
        // The lock is a plain flag, not a count, so a single call with false frees the player.
        p->locked = entering;
        setActive(p->motor.cameraTransform, !entering);
    }
}

}  // namespace sf
