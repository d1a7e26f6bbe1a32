// The player's side of the boosters chosen for a level: the magic hat's aura, the metal boots'
// immunity to spikes, the spring shoes' third jump, and the outfit that shows them.
#include <algorithm>

#include "engine/core/render/sprite_renderer.h"
#include "main_game/blocks/block_controller.h"
#include "main_game/blocks/block_kinds.h"
#include "main_game/data/sprite_assets.h"
#include "main_game/effects/template_assets.h"
#include "main_game/player/glimva_aura.h"
#include "main_game/player/player_controller.h"
#include "main_game/sound/glimva_sound_manager.h"

namespace Lumora::Game {

using engine::Vec3;

// Applies the effects first and then picks one outfit for the combination: boots alone give style
// 1, shoes alone 2, both together 3. The hat has no outfit of its own, so hat and boots still give
// style 1. Awake clears the outfit lists, so this has to run after it.
void LumeqPlayerController::ActivateBoosters(const std::vector<BoosterType>& boosters) {
    currentActiveBoosters = boosters;
    auto has = [&](BoosterType t) {
        return std::find(boosters.begin(), boosters.end(), t) != boosters.end();
    };
    const bool boots = has(BoosterType::MetalBoots);
    if (has(BoosterType::MagicHat)) ActivateBoosterMagicHat();
    if (boots) ActivateBoosterMetalBoots();
    if (has(BoosterType::SpringShoes)) {
        ActivateBoosterSpringShoes();
        ActivateVisualStyle(boots ? 3 : 2);
    } else if (boots) {
        ActivateVisualStyle(1);
    }
}

void LumeqPlayerController::ActivateBoosterMagicHat() {
    magicHatActive = true;
    CreateGlimvaAura();
}

void LumeqPlayerController::ActivateBoosterMetalBoots() {
    // The flag stops CheckCollisionForSpikes from reporting a hit, while the call below also
    // removes the physical contact. Spikes created later are not covered by that call, but the
    // flag still keeps them from ending the run.
    isSpikeImmune = true;
    RemoveAllSpikesInteractions();
}

void LumeqPlayerController::ActivateBoosterSpringShoes() {
    // Both values are needed: the first is what SetParent refills from at a landing and what
    // PlayJumpSound chooses its sounds by, the second makes the third jump available before the
    // first landing.
    jumpsAmmount = 3;
    _jumpsRemaining = 3;
}

void LumeqPlayerController::RemoveAllSpikesInteractions() {
    // The collider is looked up in Awake; before that there is nothing to pair the spikes with.
    if (!_collider) return;
    auto ignore = [this](engine::Component* spike) {
        if (auto* c = spike->GetComponent<engine::Collider2D>())
            engine::Physics2D::IgnoreCollision(_collider.Get(), c);
    };
    for (SpikeController* s : engine::FindObjectsOfType<SpikeController>()) ignore(s);
    for (SpikeRoundController* s : engine::FindObjectsOfType<SpikeRoundController>()) ignore(s);
}

void LumeqPlayerController::ActivateVisualStyle(int index) {
    // An index outside 1 to 3 leaves the current list in place.
    if (index == 1) boosterVisualObjects = visualStyleObjects1;
    if (index == 2) boosterVisualObjects = visualStyleObjects2;
    if (index == 3) boosterVisualObjects = visualStyleObjects12;
    boosterVisualSprites.clear();
    for (const auto& go : boosterVisualObjects) {
        if (!go) continue;
        go->SetActive(true);
        // An object without a sprite renderer adds an empty entry, which BoostersVisualsApplyColor
        // skips.
        boosterVisualSprites.emplace_back(go->GetComponent<engine::SpriteRenderer>());
    }
}

void LumeqPlayerController::BoostersVisualsApplyColor(engine::Color c) {
    for (const auto& sr : boosterVisualSprites) {
        if (sr) sr->color = c;
    }
}

void LumeqPlayerController::SetBoosterVisualsToDefault() {
    BoostersVisualsApplyColor(engine::Color::White());
}

void LumeqPlayerController::CreateGlimvaAura() {
    // One aura per figure: a repeated activation keeps the existing one.
    if (_glimvaAura) return;
    engine::GameObject* go = engine::GameObject::Create("GlimvaAura");
    go->SetLayer(gameObject()->layer());
    auto* aura = go->AddComponent<GlimvaAura>();
    // Starts from the engine's default circle (radius 0.5), whatever the figure's radius: the
    // trigger is 4 units before the object's scale.
    auto* col = go->AddComponent<engine::CircleCollider2D>();
    go->transform()->SetLocalScale(Vec3(0.9f, 0.9f, 1));
    // The aura becomes a sibling of the figure, not a child. The figure is re-parented to whatever
    // it lands on, and the aura would otherwise inherit that object's rotation and scale; its own
    // Update copies the position instead.
    go->transform()->SetParent(transform()->parent(), false);
    go->transform()->SetLocalPosition(transform()->localPosition());
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->color = engine::Color(1, 1, 1, 0.25f);
    col->SetIsTrigger(true);
    // 0.5 times 8 gives 4, which the scale of 0.9 brings to 3.6 units under an unscaled parent.
    col->SetRadius(col->radius() * 8);
    aura->InjectController(this);
    engine::GameObject* particles = nullptr;
    if (Data::TemplateAssets* templates = Data::TemplateAssets::Instance()) {
        if (engine::GameObject* t = templates->auraParticles.Object()) {
            particles = engine::Instantiate(t, go->transform(), false);
            particles->transform()->SetLocalPosition(Vec3());
            // Stays off until ShowAura switches the particles on.
            particles->SetActive(false);
        }
    }
    Data::SpriteAssets* sprites = Data::SpriteAssets::Instance();
    aura->CreateAura(sprites ? sprites->auraOrb : nullptr, sprites ? sprites->aura : nullptr, particles);
    _glimvaAura = aura;
}

void LumeqPlayerController::OnAuraCollision(GlimvaAura* aura, engine::Collider2D* other) {
    (void)aura;
    if (!other) return;
    BlockController* block = other->GetComponent<BlockController>();
    // Bombs and kinematic, moving or effector blocks have to be touched by the figure itself.
    // Already lit blocks are left out too, so a renewed contact neither hits them again nor
    // repeats the sound.
    if (!block || block->IsBomb() || block->isKinematic || block->useMove || block->useEffector ||
        block->IsLit())
        return;
    block->PlayerHit();
    Sound::GlimvaSoundManager::PlaySound("MagicAura");
}

}  // namespace Lumora::Game
