/*
 * Runs the bonus level's crowd by keeping a state for each racer and moving one transform, the
 * formation, from spawn point to spawn point. A bonus level's start collects the spawn points and
 * places the racers at the first, then moves the formation on, so that its places become the
 * targets ahead. Outside calls change racer states, and Update acts on those states frame by frame
 * and advances the formation once every racer still in play has reached success. Two waits on
 * WaitRoutineRunner finish the handover: one sends arrived racers back to waiting, the other marks
 * the last formation as reached.
 */
#include "runner/bonus/position_finder.h"

#include <algorithm>

#include "runner/actors/actor_collision.h"
#include "runner/actors/character_base.h"
#include "runner/anims/anim_controller.h"
#include "runner/data/wait_routine_runner.h"
#include "runner/match/game_play_manager.h"
#include "runner/track/level_manager.h"
#include "runner/track/stage_script.h"

namespace runner {

using engine::Vec3;
using ActorState = BonucActor::ActorState;

// Looks the components up once; go is dereferenced here and must not be null, while a missing
// ActorCollision or controller is tolerated by the null checks where they are used.
BonucActor::BonucActor(engine::GameObject* go)
    : player(go),
      actorCollision(go->GetComponent<ActorCollision>()),
      actor(go->GetComponent<ActorControllerBase>()) {}

AnimController* BonucActor::Anims() const {
    return actor ? actor->Anims() : nullptr;
}

void PositionFinder::Awake() {
    // The first live finder keeps the slot; a later one leaves it alone and goes on running as an
    // ordinary component.
    if (!Instance()) instance = this;
}

void PositionFinder::Start() {
    if (auto* gpm = GamePlayManager::Instance())
        gpm->onLevelInitialized.Add(this, [this](const DataScripts::Level& level) { OnLevelStart(level); });
}

void PositionFinder::OnLevelStart(const DataScripts::Level& level) {
    if (level.levelType != DataScripts::LevelType::BonusLevel) return;
    // The list is rebuilt in stage order, because currentSpawnIndex counts through it as the
    // sequence of formations.
    spawnPoints.clear();
    if (auto* lm = LevelManager::Instance())
        for (auto& stage : lm->GetAllStages())
            if (stage)
                for (auto& p : stage->GetPositionFinders()) spawnPoints.push_back(p);
    SetStartPositions();
}

void PositionFinder::MoveTo(int spawnIndex) {
    // An index out of range or an empty entry leaves the formation where it stands, so callers may
    // step past the end.
    if (spawnIndex >= 0 && spawnIndex < static_cast<int>(spawnPoints.size()) && spawnPoints[spawnIndex])
        transform()->SetPosition(spawnPoints[spawnIndex]->position());
}

void PositionFinder::SetStartPositions() {
    currentSpawnIndex = 0;
    cameraIndex = 0;
    // Must be cleared before the GoNextSpawnPosition call below, which returns at once while the
    // flag is set.
    levelComplated = false;
    MoveTo(0);
    for (ActorPoint& p : points) p.state = ActorPoint::PointState::empty;
    for (BonucActor& b : players) {
        b.playerState = ActorState::waiting;
        if (AnimController* a = b.Anims()) a->ResetAnim();
    }
    // The shorter list sets the limit: with 10 racers and 8 places, the last two racers keep their
    // position. All places were just emptied, so racer i gets place i.
    for (size_t i = 0; i < points.size() && i < players.size(); ++i) {
        ActorPoint& place = GetEmptyPoint();
        if (engine::GameObject* go = players[i].player.Get()) {
            go->transform()->SetPosition(transform()->TransformPoint(place.position));
            go->transform()->SetRotation(engine::Quat::Identity());
        }
        place.state = ActorPoint::PointState::full;
    }
    // Comes after the placing, because TransformPoint uses the formation's current position: the
    // racers stand at spawn point 0, and from here on the same places mean targets at spawn point
    // 1.
    GoNextSpawnPosition();
}

// Returns a reference that the caller has to mark full; until then the next call hands out the
// same place again.
ActorPoint& PositionFinder::GetEmptyPoint() {
    for (ActorPoint& p : points)
        if (p.state == ActorPoint::PointState::empty) return p;
    engine::Log::Info("not empty pointt", this);
    // Made anew on each such call, since callers mark whatever they get as full.
    spare_ = ActorPoint(Vec3{});
    return spare_;
}

void PositionFinder::GoNextSpawnPosition() {
    if (levelComplated) return;
    // The places are reused for each formation; targets already given out are world positions in
    // targetPosition and do not change with the move.
    for (ActorPoint& p : points) p.state = ActorPoint::PointState::empty;
    ++currentSpawnIndex;
    ++cameraIndex;
    MoveTo(currentSpawnIndex);
    // With three spawn points the start leaves the index at 1, and the next advance makes it 2,
    // which is 3 - 1, so the final wait begins. With two, it begins during SetStartPositions.
    if (currentSpawnIndex != static_cast<int>(spawnPoints.size()) - 1) return;
    // The last formation: the level is complete once the racers on their way have arrived.
    auto* waits = WaitRoutineRunner::Instance();
    if (!waits) return;
    // The wait runs on another object and may outlast this one, so it holds a Ref: once the finder
    // is gone the condition turns false and the end action does nothing.
    engine::Ref<PositionFinder> self(this);
    // WaitUntil goes on while its condition is true, so this waits as long as a racer is still on
    // its way in success.
    waits->WaitUntil([self] { return self && self->CountIn({ActorState::success}) > 0; },
                     [self, waits] {
                         // Delayed to the end of the frame, so that code running earlier in that
                         // frame still sees the level as unfinished.
                         waits->WaitForEndOfFrame([self] {
                             if (self) self->levelComplated = true;
                         });
                     });
}

void PositionFinder::WaitForAllArrived() {
    // Set before the wait starts: the racers stay in success for many frames, and without the flag
    // Update would advance the formation again on each of them.
    waitingFinish = true;
    auto* waits = WaitRoutineRunner::Instance();
    if (!waits) return;
    engine::Ref<PositionFinder> self(this);
    waits->WaitUntil([self] { return self && self->CountIn({ActorState::success}) > 0; },
                     [self] {
                         if (!self) return;
                         // Back in waiting, the arrived racers answer held input again and no
                         // longer count as arrived for the next formation.
                         for (BonucActor& b : self->players)
                             if (b.playerState == ActorState::finished) b.playerState = ActorState::waiting;
                         self->waitingFinish = false;
                     });
}

void PositionFinder::OnTouchMoved() {
    isPressing = true;
    // The ramp grows per call and not per second: at 0.04 it takes 25 calls to go from 0 to 1.
    // Update lowers it by the same step while nothing is pressed.
    forward = engine::mathf::Clamp01(forward + runAnimSmoothness);
    // At a forward of 0.5 the racers walk 0.5 * 2 = 1 unit per second along the world's forward
    // axis.
    const Vec3 step = Vec3::Forward() * forward * kWalkSpeed * engine::Time::deltaTime();
    for (BonucActor& b : players)
        if (b.playerState == ActorState::waiting && b.player)
            b.player->transform()->SetPosition(b.player->transform()->position() + step);
}

void PositionFinder::Update() {
    const float dt = engine::Time::deltaTime();
    if (!isPressing) forward = engine::mathf::Clamp01(forward - runAnimSmoothness);
    for (BonucActor& b : players) {
        if (!b.player) continue;
        AnimController* anims = b.Anims();
        switch (b.playerState) {
            case ActorState::moving: {
                // A running racer keeps its own ramp in its animator's forward value, apart from
                // the shared one that held input drives.
                const float f =
                    engine::mathf::Clamp01((anims ? anims->GetForward() : 0.0f) + runAnimSmoothness);
                if (anims) anims->UpdateForward(f);
                engine::Transform* t = b.player->transform();
                t->SetPosition(t->position() + Vec3::Forward() * f * kWalkSpeed * dt);
                break;
            }
            case ActorState::success:
                if (b.actorCollision) b.actorCollision->MoveToTarget(b.targetPosition);
                // Measured after the move of this frame. On arrival a racer rests in finished, or
                // goes straight on to dancing once the last formation has been reached.
                if (Vec3::Distance(b.player->transform()->position(), b.targetPosition) <
                    ActorCollision::kArrivedDistance) {
                    b.playerState = ActorState::finished;
                    if (levelComplated) {
                        b.playerState = ActorState::dancing;
                        if (anims) anims->StartDance(engine::Random::Range(0, kDanceCount));
                    }
                }
                break;
            case ActorState::finished:
                if (anims)
                    anims->UpdateForward(engine::mathf::Clamp01(anims->GetForward() - runAnimSmoothness));
                break;
            default:
                break;
        }
    }
    const int all = static_cast<int>(players.size());
    const int down = CountIn({ActorState::died, ActorState::dancing});
    const int arrived = CountIn({ActorState::success, ActorState::finished});
    // The dead and the dancing are left out: with 10 racers and 2 dead, the formation advances
    // when 8 are in success or finished. Those in success may still be walking.
    if (all - down == arrived && !levelComplated && !waitingFinish) {
        // Called before the advance, so waitingFinish is already set when the formation moves.
        WaitForAllArrived();
        GoNextSpawnPosition();
    }
}

int PositionFinder::CountIn(std::initializer_list<ActorState> states) const {
    return static_cast<int>(std::count_if(players.begin(), players.end(), [&states](const BonucActor& b) {
        return std::find(states.begin(), states.end(), b.playerState) != states.end();
    }));
}

// The pointer leads into players and is good only until that vector is refilled.
BonucActor* PositionFinder::Find(const engine::GameObject* player) {
    for (BonucActor& b : players)
        if (b.player.Get() == player) return &b;
    return nullptr;
}

// Ignores objects outside the crowd, racers already running and dead ones, so a repeated trigger
// changes nothing.
void PositionFinder::SetMovingPlayer(engine::GameObject* player) {
    BonucActor* b = Find(player);
    if (b && b->playerState != ActorState::moving && b->playerState != ActorState::died)
        b->playerState = ActorState::moving;
}

void PositionFinder::SetSuccesPlayer(engine::GameObject* player) {
    BonucActor* b = Find(player);
    // A second trigger while the racer is in success must not take another place.
    if (!b || b->playerState == ActorState::success || b->playerState == ActorState::died) return;
    b->playerState = ActorState::success;
    ActorPoint& place = GetEmptyPoint();
    b->targetPosition = transform()->TransformPoint(place.position);
    place.state = ActorPoint::PointState::full;
    // The level ends when the last racer still waiting or moving gets here; if 1 of 5 has died,
    // that is the fourth to succeed.
    if (levelComplated && CountIn({ActorState::waiting, ActorState::moving}) == 0) BonusLevelComplated();
}

void PositionFinder::SetDiePlayer(AnimController* control) {
    // A null control matches no racer, even one without an animator, and ends in the warning
    // below.
    auto it = std::find_if(players.begin(), players.end(),
                           [control](const BonucActor& b) { return control && b.Anims() == control; });
    if (it == players.end()) {
        engine::Log::Warning("Set Die Player is Null!!!", this);
        return;
    }
    it->playerState = ActorState::died;
    // Tested first with a return, because a fully dead crowd would also meet the condition below
    // and the result would be reported twice.
    if (CountIn({ActorState::died}) == static_cast<int>(players.size())) {
        Fail();
        return;
    }
    if (CountIn({ActorState::waiting, ActorState::moving}) == 0 && levelComplated) BonusLevelComplated();
}

void PositionFinder::Fail() {
    if (auto* gpm = GamePlayManager::Instance()) gpm->BonusLevelCompleted(0);
}

void PositionFinder::BonusLevelComplated() {
    // Moves the index that GetCurrentStageIndex reports one step beyond the last formation.
    ++cameraIndex;
    const int result = CountIn({ActorState::success, ActorState::dancing});
    if (auto* gpm = GamePlayManager::Instance()) gpm->BonusLevelCompleted(result);
}

void PositionFinder::FillPoints() {
    points.clear();
    if (!bonusActors) return;
    // Uses the same children and filter as FillPlayers, so both lists have the same order.
    // Positions are stored relative to the formation, which lets TransformPoint place them at any
    // spawn point.
    for (engine::Transform* child : bonusActors->transform()->children())
        if (child->gameObject()->GetComponent<ActorCollision>())
            points.emplace_back(transform()->InverseTransformPoint(child->position()));
}

void PositionFinder::FillPlayers() {
    players.clear();
    if (!bonusActors) return;
    for (engine::Transform* child : bonusActors->transform()->children())
        if (child->gameObject()->GetComponent<ActorCollision>()) players.emplace_back(child->gameObject());
}

void PositionFinder::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("bonusActors", bonusActors);
    r("points", points);
    r("runAnimSmoothness", runAnimSmoothness);
    r("spawnPoints", spawnPoints);
}

}  // namespace runner
