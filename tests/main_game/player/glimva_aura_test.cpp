/*
 * Checks that activating a GlimvaAura sets its orb colours, sprite and particles, and that
 * deactivating it takes the sprite and particles away again. Each case builds a fresh aura, so no
 * colours carry over.
 */
#include "main_game/player/glimva_aura.h"

#include "tests/main_game/lumora_fixture.h"

namespace {

using engine::Color;
using Lumora::Game::GlimvaAura;

class GlimvaAuraTest : public lumora_testing::LumoraTest {};

TEST_F(GlimvaAuraTest, ActivationFillsTheOrbColoursFromAllButTheLast) {
    const Color a(1, 0, 0, 1), b(0, 1, 0, 1), c(0, 0, 1, 1), d(1, 1, 0, 1);
    struct Case {
        std::vector<Color> given;
        std::vector<Color> orbs;
    };
    // Lists shorter than three are filled up to three: none gives white, one repeats, and two give
    // a, b, a. Four colours stay four.
    for (const Case& k : {Case{{}, {Color::White(), Color::White(), Color::White()}}, Case{{a}, {a, a, a}},
                          Case{{a, b}, {a, b, a}}, Case{{a, b, c, d}, {a, b, c, d}}}) {
        SCOPED_TRACE(k.given.size());
        auto* go = engine::GameObject::Create("GlimvaAura");
        auto* aura = go->AddComponent<GlimvaAura>();
        go->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        auto sprite = engine::Sprite::CreateShape("TestAura", engine::SpriteShape::Circle, {100, 100});
        auto* particles = engine::GameObject::Create("Particles");
        // Starts inactive, so that ActivateAura has to be what switches it on.
        particles->SetActive(false);
        aura->CreateAura(nullptr, sprite, particles);
        aura->ActivateAura(k.given);
        EXPECT_EQ(aura->orbColors(), k.orbs);
        EXPECT_TRUE(aura->isActive());
        EXPECT_EQ(sr->sprite, sprite);
        EXPECT_TRUE(particles->activeSelf());
        aura->DeactivateAura();
        EXPECT_FALSE(aura->isActive());
        // Hiding clears the renderer's sprite.
        EXPECT_EQ(sr->sprite, nullptr);
        EXPECT_FALSE(particles->activeSelf());
    }
}

}  // namespace
