// The race controller's bonus path: the crowd takes the racers' place on the bonus track, and its
// result is paid in gold per racer that reached the last formation.
#include <algorithm>

#include "runner/actors/character_base.h"
#include "runner/anims/anim_controller.h"
#include "runner/bonus/bonus_characters.h"
#include "runner/data/remote_config_defaults.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_manager.h"
#include "runner/match/game_play_manager.h"
#include "runner/match/season_manager.h"

namespace runner {

// The season is recorded when the bonus level is requested, not when it is finished, and before
// the listeners run.
void GamePlayManager::LoadBonusLevel() {
    SeasonManager::SetLastPlayedBonusLevelSeason(SeasonManager::CurrentSeason());
    onLoadBonusLevelCalled.InvokeGuarded();
}

// Hides the normal racers even if there is no bonus crowd to replace them.
void GamePlayManager::PrepareActorsForBonusLevel() {
    for (auto& a : actors)
        if (a) a->gameObject()->SetActive(false);
    if (!bonusLevelCharactersController) return;
    auto* waits = WaitRoutineRunner::Instance();
    for (auto& a : bonusLevelCharactersController->allActors) {
        if (!a) continue;
        a->IsLevelCompleted = false;
        // The callbacks below hold this reference rather than the raw racer, so they can tell if
        // it was destroyed before they run.
        engine::Ref<ActorControllerBase> ref = a;
        if (waits)
            waits->WaitForEndOfFrame([ref] {
                if (!ref) return;
                if (AnimController* anims = ref->Anims()) anims->ResetAnim();
                ref->SetActive(true);
            });
        // Assigned, not added, so preparing again replaces the old callback. The search keeps a
        // racer that reports twice from being listed twice.
        a->onActorCompletedLevel = [this, ref] {
            if (ref && std::none_of(_finishedActors.begin(), _finishedActors.end(),
                                    [&ref](const engine::Ref<ActorControllerBase>& f) { return f == ref; }))
                _finishedActors.push_back(ref);
        };
    }
}

// Pays after 1.5 seconds, or at once when there is no wait runner. If this manager is destroyed
// during the wait, nothing is paid.
void GamePlayManager::BonusLevelCompleted(int completedActorCount) {
    engine::Ref<GamePlayManager> self(this);
    auto pay = [self, completedActorCount] {
        if (!self) return;
        if (auto* gm = GameManager::Instance())
            gm->SetGoldCount(gm->GoldCount() +
                             completedActorCount * RemoteConfigDefaults::BonusLevelGoldPerActor);
        // Raised after the gold is added, so listeners that read the total get the new one.
        self->onBonusLevelCompleted.InvokeGuarded(completedActorCount);
    };
    if (auto* waits = WaitRoutineRunner::Instance())
        waits->WaitForSeconds(1.5f, pay);
    else
        pay();
}

}  // namespace runner
