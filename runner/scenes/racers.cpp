/*
 * Builds the racers that run the track and the animator controller they share. BuildRacer
 * assembles each character model with its figure, ragdoll, move animations and AnimController,
 * then registers it with the actor. Controller and models are tied together by layer numbers: a
 * row's place in kLayers must equal the layer index given to the matching AddAnim call.
 * RacerController is built on first use and reused after that, also by the display racers.
 */
#include "engine/core/render/primitives.h"
#include "engine/physics3d/physics3d.h"
#include "runner/actors/actor_controller_base.h"
#include "runner/actors/character_base.h"
#include "runner/anims/anim_controller.h"
#include "runner/anims/jump_anims.h"
#include "runner/anims/obstacle_anims.h"
#include "runner/scenes/content.h"
#include "runner/scenes/swing_stages.h"

namespace runner::content {

using engine::AnimatorController;
using engine::AnimatorControllerParameterType;
using engine::GameObject;
using engine::Vec3;

namespace {

// Describes one animator layer. Rows with a bool name get a wait, motion and exit cycle; the
// others get a single looping state.
struct LayerEntry {
    const char* layer;
    const char* state;
    const char* boolName;  // null: the state plays whenever the layer has weight
    // A zero vector means that the state gets no root motion at all.
    Vec3 rootVelocity;
};

// One layer per move type, in MoveType order.
constexpr LayerEntry kLayers[] = {
    {"Run", "Run", nullptr, {}},
    {"UnbalancedRun", "UnbalancedRun", nullptr, {}},
    {"ClimbForward", "ClimbForward", "IsForwardClimb", {0, 0.6f, 1.2f}},
    {"ClimbUp", "ClimbUp", "IsUpClimb", {0, 1.0f, 0}},
    {"Dance", "Dance", nullptr, {}},
    {"Rope", "Rope", "OnRope", {0, 0, 1.0f}},
    {"Swing", "Swing Loop", "OnSwing", {}},
    {"Ramp", "Ramp", "OnRamp", {0, 0, 0.5f}},
    {"Zipline", "Zipline", "OnZipline", {0, 0, 0.5f}},
    {"Ladder", "Ladder", "OnLadder", {0, 1.0f, 0}},
    {"SlideRun", "SlideRun", nullptr, {}},
    {"Trampoline", "Trampoline", "OnTrampoline", {}},
    {"Spare", "Spare", nullptr, {}},
};

// Adds a move component and sets its common fields. The layer must be the row of that move in
// kLayers; a wrong number would drive another move's layer.
template <class T>
T* AddAnim(GameObject* model, MoveType type, int layer, float start, float end) {
    auto* a = model->AddComponent<T>();
    a->moveType = type;
    a->layerIndex = layer;
    a->startDuration = start;
    a->endDuration = end;
    return a;
}

constexpr float kRacerMass = 0.2f;

// The swing throws the racer at the bar: its hands catch it, its feet land beyond.
AnimationBase* AddSwing(GameObject* model) {
    // The feet: a collider of the racer's own body, so a thrown racer lands and stands.
    auto* feet = model->AddComponent<engine::SphereCollider>();
    feet->SetCenter({0, 0.13f, 0});
    feet->SetRadius(0.15f);
    // The hands, raised, on a kinematic body of their own: they meet the bar without pushing
    // the thrown racer off it.
    GameObject* hands = Child(model, "Hands", {0, 1.75f, 0.05f});
    auto* handBody = hands->AddComponent<engine::RigidBody>();
    handBody->SetIsKinematic(true);
    handBody->SetUseGravity(false);
    hands->AddComponent<engine::SphereCollider>()->SetRadius(0.15f);
    // Layer 6 is the Swing row of kLayers.
    auto* swing = AddAnim<Anims::SwingAnim>(model, MoveType::swing, 6, 0.2f, 0.1f);
    swing->actorPositionOffset = {0, kHangBelowBar, kHangBehindBar};
    return swing;
}

AnimationBase* AddTrampoline(GameObject* model) {
    auto* trampoline = AddAnim<TrampolineAnim>(model, MoveType::trampoline, 11, 0.2f, 0.2f);
    // The field is a bit mask, so the layer number is shifted into a single bit.
    trampoline->trampolineLayer = 1u << kJumpSurfaceLayer;
    return trampoline;
}

}  // namespace

// Builds the controller once and returns the same object afterwards, so every animator shares its
// parameters' names, layers and states.
std::shared_ptr<AnimatorController> RacerController() {
    static std::shared_ptr<AnimatorController> built;
    if (built) return built;
    auto c = AnimatorController::Create("Runner/RacerController");
    for (const char* f : {"Forward", "Turn", "DanceId"})
        c->AddParameter(f, AnimatorControllerParameterType::Float);
    for (const char* b : {"IsForwardClimb", "IsUpClimb", "OnRope", "StartSwing", "OnSwing", "IsFalling",
                          "OnZipline", "OnRamp", "OnLadder", "JumpTrampoline", "OnTrampoline"})
        c->AddParameter(b, AnimatorControllerParameterType::Bool);
    c->AddParameter("Finish", AnimatorControllerParameterType::Trigger);
    // The table is indexed by this counter, so it needs at least LAYERCOUNT rows.
    for (int i = 0; i < AnimController::LAYERCOUNT; ++i) {
        const LayerEntry& entry = kLayers[i];
        // Layer 0 already exists and is not added. The others start at weight 0, so they stay out
        // of the pose until their weight is raised.
        const int layer = i == 0 ? 0 : c->AddLayer(entry.layer, 0.0f);
        if (i == 0) {
            // Run is the default state. Idle leads to Run on the "Finish" trigger, and no
            // transition defined here leads back to Idle.
            c->AddState("Run", 0.8f, 0).Loop().Default();
            c->AddState("Idle", 1.0f, 0).Loop();
            c->AddTransition("Idle", "Run", 0).If("Finish");
            continue;
        }
        if (!entry.boolName) {
            c->AddState(entry.state, 1.0f, layer).Loop().Default();
            continue;
        }
        // Gated layers cycle through three states. For Rope, setting OnRope leaves Wait for Rope;
        // clearing it plays "Rope End", and when that has finished the layer is back in Wait,
        // ready for the next obstacle.
        c->AddState("Wait", 1.0f, layer).Loop().Default();
        auto state = c->AddState(entry.state, 1.0f, layer).Loop().Tag("Motion");
        if (entry.rootVelocity.SqrMagnitude() > 0.0f) state.RootMotion(entry.rootVelocity);
        // The dismount carries the racer a step forward, past the end of the obstacle's area.
        const std::string exit = std::string(entry.state) + " End";
        // Moving at 1.5 for a length of 0.4 carries the racer about 0.6 forward.
        c->AddState(exit, 0.4f, layer).Tag("Motion").RootMotion({0, 0, 1.5f});
        c->AddTransition("Wait", entry.state, layer).If(entry.boolName);
        c->AddTransition(entry.state, exit, layer).IfNot(entry.boolName);
        c->AddTransition(exit, "Wait", layer).ExitTime(1.0f);
    }
    AnimatorController::Register(c);
    built = c;
    return c;
}

// Adds a box body and a ball head under the given object and returns the body's renderer only, so
// callers tint the body and not the head.
engine::MeshRenderer* BuildFigure(GameObject* inner, int characterId) {
    GameObject* body = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Body");
    body->transform()->SetParent(inner->transform(), false);
    body->transform()->SetLocalPosition({0, 0.75f, 0});
    // Height depends on the id: ids 0, 1 and 2 give 1.0, 1.1 and 1.2, and id 3 starts again at
    // 1.0.
    body->transform()->SetLocalScale({0.45f, 1.0f + 0.1f * static_cast<float>(characterId % 3), 0.3f});
    GameObject* head = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Head");
    head->transform()->SetParent(inner->transform(), false);
    head->transform()->SetLocalPosition({0, 1.45f, 0});
    head->transform()->SetLocalScale({0.35f, 0.35f, 0.35f});
    return body->GetComponent<engine::MeshRenderer>();
}

ActorControllerBase* BuildRacer(const std::string& name, const std::vector<int>& characterIds,
                                engine::Color color) {
    return BuildRacer(name, characterIds, color,
                      [](GameObject& go) { return go.AddComponent<ActorControllerBase>(); });
}

// The callback must add a controller to the racer it is given and return it, since the result is
// used without a check. It runs while the racer is inactive and before any model exists.
ActorControllerBase* BuildRacer(const std::string& name, const std::vector<int>& characterIds,
                                engine::Color color,
                                const std::function<ActorControllerBase*(GameObject&)>& addController) {
    GameObject* racer = GameObject::Create(name);
    // Stays inactive until all references are set, so nothing that runs on activation sees missing
    // parts.
    racer->SetActive(false);
    racer->SetTag("Player");
    auto* body = racer->AddComponent<engine::RigidBody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    // Light and upright: the swing and trampoline jumps throw it with their forces.
    body->SetMass(kRacerMass);
    body->SetConstraints(engine::kFreezeRotation);
    ActorControllerBase* actor = addController(*racer);
    for (int id : characterIds) {
        GameObject* model = Child(racer, "Model" + std::to_string(id));
        // Child 0: the inner object with its body and capsule, shifted into the lane.
        GameObject* inner = Child(model, "Inner");
        // A body of its own ties the capsule to the inner object instead of the racer's body;
        // kinematic and frozen, it moves only with its transform.
        auto* innerBody = inner->AddComponent<engine::RigidBody>();
        innerBody->SetUseGravity(false);
        innerBody->SetConstraints(engine::kFreezeAll);
        innerBody->SetIsKinematic(true);
        auto* capsule = inner->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.25f);
        capsule->SetHeight(1.1f);
        capsule->SetCenter({0, 0.85f, 0});
        engine::MeshRenderer* renderer = BuildFigure(inner, id);
        renderer->material()->SetColor(color);
        // The ragdoll: pelvis and chest, joined.
        GameObject* pelvis = GameObject::Create("Pelvis");
        pelvis->transform()->SetParent(model->transform(), false);
        pelvis->transform()->SetLocalPosition({0, 0.6f, 0});
        auto* pelvisBody = pelvis->AddComponent<engine::RigidBody>();
        pelvisBody->SetMass(3.0f);
        pelvis->AddComponent<engine::SphereCollider>()->SetRadius(0.18f);
        GameObject* chest = GameObject::Create("Chest");
        // The chest hangs under the pelvis, so its 0.45 is added to the pelvis height of 0.6 and
        // puts it at 1.05 in the model.
        chest->transform()->SetParent(pelvis->transform(), false);
        chest->transform()->SetLocalPosition({0, 0.45f, 0});
        chest->AddComponent<engine::RigidBody>()->SetMass(2.0f);
        chest->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        auto* joint = chest->AddComponent<engine::ConeTwistJoint>();
        joint->SetConnectedBody(pelvisBody);
        joint->SetSwingLimit1(40);
        joint->SetSwingLimit2(40);
        joint->SetTwistLimit(30);

        auto* animator = model->AddComponent<engine::Animator>();
        animator->SetController(RacerController());
        // The numbers after the move type are the layer, the start duration and the end duration.
        // List position is not the layer: swing and trampoline come last, so ramp is entry 6 but
        // plays on layer 7.
        AnimationBase* run = AddAnim<RunAnim>(model, MoveType::run, 0, 0.1f, 0.05f);
        std::vector<engine::Ref<AnimationBase>> anims{run};
        anims.emplace_back(AddAnim<UnbalancedRunAnim>(model, MoveType::unbalancedRun, 1, 0.1f, 0.05f));
        anims.emplace_back(AddAnim<ClimbForwardAnim>(model, MoveType::climbForward, 2, 0.5f, 0.2f));
        anims.emplace_back(AddAnim<ClimbUpAnim>(model, MoveType::climbUp, 3, 0.3f, 0.2f));
        anims.emplace_back(AddAnim<DanceAnim>(model, MoveType::dance, 4, 0.0f, 0.0f));
        anims.emplace_back(AddAnim<RopeAnim>(model, MoveType::rope, 5, 0.3f, 0.2f));
        anims.emplace_back(AddAnim<RampAnim>(model, MoveType::ramp, 7, 0.1f, 0.2f));
        anims.emplace_back(AddAnim<ZiplineAnim>(model, MoveType::zipline, 8, 0.2f, 0.2f));
        anims.emplace_back(AddAnim<LadderAnim>(model, MoveType::ladder, 9, 0.3f, 0.2f));
        auto* slide = AddAnim<SlideRunAnim>(model, MoveType::slideRun, 10, 0.1f, 0.05f);
        slide->sliderRoadLayer = 1u << kSlideRoadLayer;
        anims.emplace_back(slide);
        anims.emplace_back(AddSwing(model));
        anims.emplace_back(AddTrampoline(model));
        auto* ragdoll = model->AddComponent<engine::Ragdoll>();
        // The ragdoll starts at the pelvis, which has the chest as its child.
        ragdoll->skeletonRoot = pelvis->transform();
        auto* controller = model->AddComponent<AnimController>();
        controller->anims = anims;
        controller->pelvis = pelvisBody;
        controller->innerRigid = innerBody;
        controller->innerCapsule = capsule;
        auto* character = model->AddComponent<CharacterBase>();
        character->characterId = id;
        character->meshRenderer = renderer;
        character->animController = controller;
        actor->characters.emplace_back(character);
    }
    // Activation comes last, with the character list complete. Unlike BuildDisplayRacer, no
    // character type is chosen here.
    racer->SetActive(true);
    return actor;
}

}  // namespace runner::content
