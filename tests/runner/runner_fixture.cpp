/*
 * Puts the runner's static state back to a known start around each test and builds the miniature
 * scene that the tests drive. SetUp clears what an earlier test may have left before it creates
 * the managers, and TearDown clears settings, season manager and subscriptions again on the way
 * out. StageTemplate and RacerOf then assemble stages and racers in code, so a test can choose its
 * own path points and character ids. Racer and PlayerRacer differ only in the controller type they
 * pass to RacerOf.
 */
#include "tests/runner/runner_fixture.h"

#include "runner/actors/character_base.h"
#include "runner/data/fake_nicknames.h"

namespace runner_test {

using engine::GameObject;
using engine::Vec3;

void RunnerTest::SetUp() {
    EngineTest::SetUp();
    runner::RemoteConfigDefaults::ResetToDefaults();
    runner::GamePlayManager::GlobalSpeedMultiplier = 1.0f;
    runner::GamePlayManager::StartStageFrom = -1;
    // Must come before the components below are created: assigning a fresh event drops every
    // handler, including any that the new objects had added.
    runner::GameManager::OnGameInitialized = engine::Event<>();
    runner::SeasonManager::_instance.reset();
    runner::DataScripts::FakeNicknames::_nameIndexes.clear();
    gm = GameObject::Create("GameManager")->AddComponent<runner::GameManager>();
    gm->levelData.reset();  // tests give their own level lists
    gpm = GameObject::Create("GamePlayManager")->AddComponent<runner::GamePlayManager>();
    GameObject::Create("WaitRoutineRunner")->AddComponent<runner::WaitRoutineRunner>();
    lm = GameObject::Create("LevelManager")->AddComponent<runner::LevelManager>();
}

void RunnerTest::TearDown() {
    runner::RemoteConfigDefaults::ResetToDefaults();
    runner::SeasonManager::_instance.reset();
    runner::GameManager::OnGameInitialized = engine::Event<>();
    EngineTest::TearDown();
}

runner::StageScript* RunnerTest::StageTemplate(int id, std::vector<Vec3> points,
                                               runner::StageScript::StageDirection direction) {
    GameObject& root = *engine::Engine::Get().CreateTemplateRoot("Stage" + std::to_string(id));
    auto* spline = root.AddComponent<engine::Spline>();
    // Linear mode runs the path straight from point to point, so a test can work out positions
    // along it by hand.
    spline->SetMode(engine::SplineMode::Linear);
    spline->SetPoints(std::move(points));
    auto* stage = root.AddComponent<runner::StageScript>();
    stage->stageId = id;
    stage->splinePath = spline;
    stage->stageDirection = direction;
    return stage;
}

runner::ActorControllerBase* RunnerTest::Racer(const std::string& name, int characterId) {
    return RacerOf<runner::ActorControllerBase>(name, characterId);
}

runner::PlayerController* RunnerTest::PlayerRacer(const std::string& name, int characterId) {
    return RacerOf<runner::PlayerController>(name, characterId);
}

// Defined here and not in the header, so only the two controller types used above are
// instantiated; a test file calling it with another type would compile but not link.
template <class T>
T* RunnerTest::RacerOf(const std::string& name, int characterId) {
    GameObject* go = GameObject::Create(name);
    // Stays inactive until the body, the model and the characters list are in place, so the racer
    // is switched on as a whole.
    go->SetActive(false);
    go->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
    GameObject* model = GameObject::Create(name + "Model");
    model->transform()->SetParent(go->transform(), false);
    GameObject* inner = GameObject::Create(name + "Inner");
    inner->transform()->SetParent(model->transform(), false);
    inner->AddComponent<engine::RigidBody>()->SetIsKinematic(true);
    inner->AddComponent<engine::CapsuleCollider>();
    auto* character = model->AddComponent<runner::CharacterBase>();
    character->characterId = characterId;
    auto* racer = go->AddComponent<T>();
    racer->characters.emplace_back(character);
    go->SetActive(true);
    return racer;
}

}  // namespace runner_test
