/*
 * Runs the level's scripted moments as coroutines: each changes some scene objects, suspends for a
 * number of seconds and goes on from there. Waits add up, so a step's time is the sum of the waits
 * before it. The sequences share no flags or counters, only the object handles and the player,
 * which gives the finale its teleport point and its scene loader.
 */
#include "levelscript/set_pieces.h"

#include "menu/saved_state.h"
#include "platform/engine.h"
#include "player/player_controller.h"

namespace sf {

const FieldTable<SetPieces>& SetPieces::fieldTable() {
    using S = SetPieces;
    static const auto table =
        FieldTable<S>()
            .field("ScreenToWhite", &S::ScreenToWhite, "the full-screen white overlay")
            .field("UfoBuyuk", &S::UfoBuyuk, "the large saucer, shown for the 11 s pass")
            .field("UfoLight", &S::UfoLight, "the saucer's light, shown from 4 s to 7.5 s")
            .field("UfoMini", &S::UfoMini, "the small saucer shown from 7.5 s on, which stays")
            .field("Yazici", &S::Yazici, "hidden 0.1 s after every level start")
            .field("MonsterKanibal", &S::MonsterKanibal,
                   "monster shown 0.1 s after the start of Level2 and Level3")
            .field("FinishAnindaAc", &S::FinishAnindaAc,
                   "finale object shown in the intro and when the finish begins")
            .field("FinishAnindaKapa", &S::FinishAnindaKapa,
                   "finale object removed in the intro and when the finish begins")
            .field("FinishPlayer", &S::FinishPlayer,
                   "the player figure of the finale, shown at its start, removed at shot 2")
            .field("FinishHeli", &S::FinishHeli, "the finale's helicopter")
            .field("cam1", &S::cam1, "finale shot 1, from the finish's start to 3 s")
            .field("cam2", &S::cam2, "finale shot 2, from 3 s to 7 s")
            .field("cam3", &S::cam3, "finale shot 3, from 7 s until the menu loads")
            .field("MobileControl", &S::MobileControl, "on-screen controls, removed for the finale")
            .field("FinishHealth", &S::FinishHealth, "health display, removed for the finale")
            .field("TargetImage", &S::TargetImage, "aiming image, removed for the finale");
    return table;
}

Routine SetPieces::FinishScene() {
    show(FinishAnindaAc);
    destroy(FinishAnindaKapa);
    destroy(MobileControl);
    destroy(FinishHealth);
    destroy(TargetImage);
    // With no teleport point set the player stays put and the finale still runs.
    if (const GameObject* point = player_.levelScript.Teleport1.get())
        player_.transform().setPosition(point->transform().position());
    show(FinishHeli);
    show(cam1);
    co_await wait(3);
    // The next camera is shown before the last one goes, so shot 1 hands over without a gap.
    show(cam2);
    destroy(cam1);
    destroy(FinishPlayer);
    co_await wait(4);
    destroy(cam2);
    show(cam3);
    co_await wait(9);
    // The waits 3 + 4 + 9 put the load 16 s after the start.
    player_.engine().scenes().loadScene(sceneNames::Menu);
}

Routine SetPieces::Ufo() {
    show(UfoBuyuk);
    co_await wait(4);
    show(UfoLight);
    // Light on at 4 s, off at 4 + 3.5 = 7.5 s, when the small saucer appears; the large one goes
    // at 7.5 + 3.5 = 11 s.
    co_await wait(3.5f);
    hide(UfoLight);
    show(UfoMini);
    co_await wait(3.5f);
    destroy(UfoBuyuk);
}

Routine SetPieces::ForestToWhite() {
    co_await wait(40);
    show(ScreenToWhite);
    // The overlay goes at 40 + 4 = 44 s.
    co_await wait(4);
    hide(ScreenToWhite);
}

Routine SetPieces::ScreenCoroutine() {
    show(ScreenToWhite);
    co_await wait(3);
    hide(ScreenToWhite);
}

Routine SetPieces::kanibal() {
    co_await wait(0.1f);
    show(MonsterKanibal);
}

Routine SetPieces::AcilmasinOyazici() {
    co_await wait(0.1f);
    hide(Yazici);
}

}  // namespace sf
