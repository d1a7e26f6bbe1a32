/*
 * Keeps a trigger circle on the figure and passes its contacts to the player while the aura is
 * active. CreateAura supplies the sprite and particles that ShowAura later switches on, so it has
 * to come before ActivateAura for the aura to be visible. isActivated gates both the following and
 * the contacts.
 */
#include "main_game/player/glimva_aura.h"

#include <utility>

#include "engine/core/random.h"
#include "main_game/player/player_controller.h"

namespace Lumora::Game {

void GlimvaAura::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("isActivated", isActivated);
    r("player", player);
    r("orbSprite", orbSprite);
    r("auraSprite", auraSprite);
    r("numberOfOrbs", numberOfOrbs);
    r("colors", colors);
    r("auraParticles", auraParticles);
}

void GlimvaAura::InjectController(LumeqPlayerController* owner) {
    player = owner;
}

void GlimvaAura::CreateAura(std::shared_ptr<engine::Sprite> orb, std::shared_ptr<engine::Sprite> auraSprite_,
                            engine::GameObject* particles) {
    orbSprite = std::move(orb);
    auraSprite = std::move(auraSprite_);
    auraParticles = particles;
}

void GlimvaAura::ActivateAura(std::vector<engine::Color> colorsIn) {
    // An empty list becomes white. With three orbs, red and blue grow to red, blue, red; a list
    // longer than numberOfOrbs is kept whole.
    colors = colorsIn.empty() ? std::vector<engine::Color>{engine::Color::White()} : std::move(colorsIn);
    // Repeats are drawn from all but the last colour (the first while there is one).
    while (static_cast<int>(colors.size()) < numberOfOrbs)
        colors.push_back(
            colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size()) - 1))]);
    // Must be set before the collider is switched, because OnTriggerEnter2D drops contacts while
    // it is false.
    isActivated = true;
    if (auto* col = GetComponent<engine::Collider2D>()) {
        col->SetEnabled(false);
        col->SetEnabled(true);
    }
    ShowAura();
}

void GlimvaAura::DeactivateAura() {
    // The collider stays enabled; contacts that still arrive are dropped because of this flag.
    isActivated = false;
    HideAura();
}

void GlimvaAura::ShowAura() {
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sprite = auraSprite;
    if (auraParticles) auraParticles->SetActive(true);
}

void GlimvaAura::HideAura() {
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sprite = nullptr;
    if (auraParticles) auraParticles->SetActive(false);
}

void GlimvaAura::Update() {
    if (isActivated && player) transform()->SetPosition(player->transform()->position());
}

void GlimvaAura::OnTriggerEnter2D(engine::Collider2D& other) {
    if (isActivated && player) player->OnAuraCollision(this, &other);
}

}  // namespace Lumora::Game
