// The three timed powers a level can spend: instinct vision outlines the monsters,
// enemy stop halts them, invisibility blinds them and silences the player's steps.
// Each lasts ten seconds of scaled time; the countdown labels only show it.

#include <cmath>

#include "enemy/enemy.h"
#include "menu/on_click.h"
#include "platform/engine.h"
#include "platform/outline.h"
#include "player/player_controller.h"

namespace sf {

namespace {
constexpr std::string_view kRemaining = "remaining:";
}  // namespace

template <class Action>
void OnClick::forEachMonster(Action action) {
    // An empty reference, or an object without an Enemy component, is skipped, so a level with one
    // monster or none works too.
    for (const Handle<GameObject>* ref : {&Enemy1, &Enemy2})
        if (GameObject* object = ref->get())
            if (Enemy* monster = object->getComponent<Enemy>())
                action(*monster);
}

void OnClick::openStore() {
    show(Store);
    CountUpdate();
}

bool OnClick::spendCharge(const LastingCount& count, int& control) {
    // The count is tested before the running power: with 0 charges the store opens even while this
    // power is active. With charges left and control at 1, the press is ignored and costs nothing.
    if (count.get(engine()) <= 0) {
        openStore();
        return false;
    }
    if (control == 1)
        return false;
    count.add(engine(), -1);
    return true;
}

void OnClick::showCountdown(const Handle<GameObject>& panel, float& timer, int& control) {
    // From here control blocks a second use in spendCharge and lets tickCountdown run the label,
    // until the matching routine sets it back to 0.
    control = 1;
    show(panel);
    timer = kPowerTime;
}

void OnClick::closePowerPanel() {
    hide(Powers);
    SpecialPower = 0;
    // The charge has already been taken by spendCharge, so the refresh sees the lowered count.
    CountUpdate();
}

// In "Level1" the second monster reference is left out of instinct vision.
void OnClick::switchOutlines(bool on) {
    if (GameObject* first = Enemy1.get())
        Outline::set(*first, on);
    if (engine().scenes().activeSceneName() == sceneNames::Level1)
        return;
    if (GameObject* second = Enemy2.get())
        Outline::set(*second, on);
}

void OnClick::useInstinct() {
    if (!spendCharge(InstinctVisionMode, InstinctControl))
        return;
    switchOutlines(true);
    show(InstinctColor);
    // This routine ends the power; Timer1 only feeds the label. Its first step is the wait, so it
    // does not clear InstinctControl before showCountdown has set it.
    startRoutine(InstinctTime());
    showCountdown(Time1, Timer1, InstinctControl);
    closePowerPanel();
    // The tints replace each other: the one shown last stays.
    if (InvisibilityControl == 1)
        hide(InvisibilityColor);
}

void OnClick::useEnemyStop() {
    if (!spendCharge(EnemyStop, EnemyStopControl))
        return;
    // ReachEnemyStop2 is the counterpart, called by EnemyStopTime when the ten seconds are over.
    forEachMonster([](Enemy& monster) { monster.ReachEnemyStop0(); });
    startRoutine(EnemyStopTime());
    showCountdown(Time2, Timer2, EnemyStopControl);
    closePowerPanel();
}

void OnClick::useInvisibility() {
    if (!spendCharge(InvisibilityAndSilence, InvisibilityControl))
        return;
    show(InvisibilityColor);
    forEachMonster([](Enemy& monster) { monster.ReachInvisibility(); });
    if (GameObject* player = Player.get())
        if (PlayerController* controller = player->getComponent<PlayerController>())
            controller->motor.AudioCheck1();
    startRoutine(InvisibilityTime());
    showCountdown(Time3, Timer3, InvisibilityControl);
    closePowerPanel();
    // Only the tint goes. If instinct was used 4 seconds earlier, its outlines and countdown run
    // on for the remaining 6.
    if (InstinctControl == 1)
        hide(InstinctColor);
}

Routine OnClick::InstinctTime() {
    // The wait follows the time scale: at 0.1, as after a declined continue, ten scaled seconds
    // would take a hundred real ones.
    co_await wait(kPowerTime);
    switchOutlines(false);
    hide(InstinctColor);
    InstinctControl = 0;
    hide(Time1);
}

Routine OnClick::EnemyStopTime() {
    co_await wait(kPowerTime);
    EnemyStopControl = 0;
    hide(Time2);
    forEachMonster([](Enemy& monster) { monster.ReachEnemyStop2(); });
}

Routine OnClick::InvisibilityTime() {
    co_await wait(kPowerTime);
    // Undoes what useInvisibility switched on, in monsters and player alike, before the flag is
    // cleared and a new use becomes possible.
    forEachMonster([](Enemy& monster) { monster.InvisibilityFinished(); });
    if (GameObject* player = Player.get())
        if (PlayerController* controller = player->getComponent<PlayerController>())
            controller->motor.AudioCheck2();
    hide(InvisibilityColor);
    InvisibilityControl = 0;
    hide(Time3);
}

void OnClick::tickCountdown(int control, float& timer, const Handle<Text>& label) {
    if (control != 1)
        return;
    timer -= engine().time().deltaTime();
    // Truncation drops the fraction: 9.98 shows "remaining:9" and 0.4 shows "remaining:0". A last
    // frame that takes the timer to -0.01 still shows 0, where rounding down would give -1.
    if (Text* text = label.get())
        text->setText(std::string(kRemaining) +
                      std::to_string(static_cast<int>(std::trunc(timer))));
}

void OnClick::onUpdate() {
    tickCountdown(InstinctControl, Timer1, TimerObject1);
    tickCountdown(EnemyStopControl, Timer2, TimerObject2);
    tickCountdown(InvisibilityControl, Timer3, TimerObject3);
    // Polled each frame, whether or not a power is running, since the failure callbacks leave the
    // retry to this place.
    if (reloads_.takeDue(engine().time()))
        RewardedReklamiYukle();
}

}  // namespace sf
