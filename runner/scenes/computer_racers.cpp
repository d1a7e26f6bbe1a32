// The computer opponents' content: their shirts (more than can be taken at once: the player's and
// every opponent's), their normal and see-through materials, and the decision points of the
// timed obstacles.
#include "engine/physics3d/physics3d.h"
#include "runner/actors/character_base.h"
#include "runner/ai/ai_controller.h"
#include "runner/ai/ai_decision_point.h"
#include "runner/scenes/content.h"

namespace runner::content {

using engine::Color32;
using engine::GameObject;
using Texture = std::shared_ptr<engine::Texture>;

namespace {

Texture Shirt(Color32 a, Color32 b) {
    // 4 x 4: plain when both colours match, else stripes.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Color32 c = y % 2 == 0 ? a : b;
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return engine::Texture2D::FromRGBA(4, 4, std::move(rgba));
}

// Built once: the shirts outlive the scene, so the ones in use stay the same objects across visits.
const std::vector<Texture>& PlainShirts() {
    static const std::vector<Texture> shirts = {
        Shirt({235, 102, 51, 255}, {235, 102, 51, 255}),   Shirt({242, 204, 51, 255}, {242, 204, 51, 255}),
        Shirt({76, 191, 89, 255}, {76, 191, 89, 255}),     Shirt({153, 89, 217, 255}, {153, 89, 217, 255}),
        Shirt({230, 77, 153, 255}, {230, 77, 153, 255}),   Shirt({64, 199, 204, 255}, {64, 199, 204, 255}),
        Shirt({140, 140, 140, 255}, {140, 140, 140, 255}),
    };
    return shirts;
}

const std::vector<Texture>& SpecialShirts() {
    static const std::vector<Texture> shirts = {
        Shirt({20, 20, 20, 255}, {250, 210, 40, 255}),
        Shirt({255, 255, 255, 255}, {220, 30, 40, 255}),
        Shirt({30, 60, 200, 255}, {255, 255, 255, 255}),
        Shirt({40, 160, 70, 255}, {250, 240, 200, 255}),
    };
    return shirts;
}

}  // namespace

ActorControllerBase* BuildComputerRacer(const std::string& name, const std::vector<int>& characterIds) {
    auto* racer = BuildRacer<AI::AIController>(name, characterIds, engine::Color(1, 1, 1));
    racer->colors = PlainShirts();
    racer->skins = SpecialShirts();
    racer->defaultMaterial = engine::Material::Create();
    racer->transparentMaterial = engine::Material::Create("Transparent");
    racer->transparentMaterial->SetColor(engine::Color(1, 1, 1, 0.5f));
    for (auto& model : racer->characters)
        if (model && model->meshRenderer) model->meshRenderer->SetSharedMaterial(racer->defaultMaterial);
    return racer;
}

void AddDecisionPoint(GameObject& stageRoot, engine::Vec3 at, float length, std::vector<engine::Vec2> windows,
                      bool canWait, bool canCombo) {
    GameObject* go = Child(&stageRoot, "AiDecisionPoint", at);
    go->SetTag(AI::AiDecisionPoint::kTag);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({1.8f, 2.0f, length});
    box->SetCenter({0, 1.0f, 0});
    auto* point = go->AddComponent<AI::AiDecisionPoint>();
    point->properTimeIntervalToMove = std::move(windows);
    point->actorCanWaitHere = canWait;
    point->actorCanMakeComboHere = canCombo;
}

}  // namespace runner::content
