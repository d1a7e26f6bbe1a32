// Every racer: its place on the track (a stage index and a distance along that stage), the fail
// with its push and the respawn at the start of the stage, stage and level completion with the
// finish or lose dance, its record and its selectable character models.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/core.h"
#include "engine/core/render/render.h"
#include "engine/core/single_instance.h"
#include "runner/track/stage_script.h"

namespace runner {

class CharacterBase;
class AnimController;
namespace ToolScripts::ColliderBridge {
class ColliderListener;
}

struct VelmorPlayerData {
    std::string name;
    std::shared_ptr<engine::Texture> skinTexture;
    int characterTypeId = 0;
    int finishAnimationId = 0;
    engine::Color skinColor{0, 0, 0, 0};
};

class ActorControllerBase : public engine::Component {
    ENGINE_COMPONENT(ActorControllerBase, "Runner.ActorControllerBase")

  public:
    static constexpr float kObstaclePushLimit = 15.0f;
    static constexpr int kFirstLoseDance = 15;
    static constexpr int kLoseDanceEnd = 20;
    // How long a racer takes to ease into its lane after a stage.
    static constexpr float kLaneEaseSeconds = 0.2f;
    // The shirt colour of the store item that carries a texture; the gold store installs it.
    static inline std::function<std::optional<engine::Color>(const engine::Texture*)> shirtColorOf;

    VelmorPlayerData playerData;
    std::vector<engine::Ref<CharacterBase>> characters;
    float actorSpeed = 2.0f;
    bool IsPlayer = false;
    bool _visible = false;
    std::function<void()> onActorCompletedLevel;
    engine::Event<StageScript*> onStageCompleted;
    engine::Event<StageScript*> onStageFailed;
    engine::Ref<engine::Animator> _anim;
    engine::Ref<ToolScripts::ColliderBridge::ColliderListener> ColliderListener;
    engine::Ref<CharacterBase> SelectedCharacter;
    bool IsLevelCompleted = false;
    float CurrentDistanceInStage = 0.0f;
    int CurrentStageIndex = 0;
    bool IsActive = true;
    // The dance last started (finish or lose) and the last ragdoll push.
    int lastDanceId = -1;
    engine::Vec3 lastRagdollForce;

    StageScript* CurrentStage() const;
    // The current stage moves the racer by swing at its distance.
    bool IsSwingHere() const;
    void Move(const MovementData& movement);
    void StopActor();
    void SetCurrentStage(int stageIndex);
    void StageCompleted();
    virtual void Fail(engine::Vec3 ragdollForce);
    virtual void Respawn();
    void ResetActor();
    void SetVisible(bool visible);
    void SetActive(bool active) { IsActive = active; }
    void SetCharacterType(int charId);
    void SetCharacterTexture(std::shared_ptr<engine::Texture> texture);
    void SetAnimation(int id) { playerData.finishAnimationId = id; }
    void PlayFinishAnimation();
    void PlayLoseAnimation();
    void AddRagdollForce(engine::Vec3 force);
    // Jump of the selected model's swing or trampoline animation.
    void JumpToSwing();
    void JumpTopTrampoline();
    float CompletedPathLength() const;
    float GetCompletedPathRatio() const;
    engine::Animator* GetAnim() const { return _anim.Get(); }
    // The run blend of the selected model's animation in charge (1 for a model without one).
    float GetAnimForward() const;
    // The stage's look-ahead point: the running model turns towards it.
    void TurnTowards(engine::Vec3 lookPosition);
    AnimController* Anims() const;
    // The obstacle push from a contact's relative velocity, along the level line from the contact.
    static engine::Vec3 ObstaclePush(engine::Vec3 racerPosition, engine::Vec3 contactPoint,
                                     engine::Vec3 relativeVelocity);

    void Reflect(engine::Reflector& r) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void PlaceAtStageStart();
    void EaseLane(StageScript* stage);
};

}  // namespace runner
