// Particle systems, lines, trails and text meshes.
#include "engine/core/render/render.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

TEST_F(EngineTest, ParticleSystemPlaysEmitsAndStopsAfterItsDuration) {
    auto* go = GameObject::Create("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();  // plays on wake, looping
    EXPECT_NE(go->GetComponent<ParticleSystemRenderer>(), nullptr);
    EXPECT_TRUE(ps->isPlaying());
    Seconds(1.0);
    EXPECT_NEAR(ps->particleCount(), 10, 1);  // 10 per second
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive()) << "particles outlive the stop";
    ps->Clear();
    EXPECT_FALSE(ps->IsAlive());

    // One-shot setup: emission ends after 0.5 s and the last particle 0.25 s later, so the system
    // is dead by about 0.75 s, well inside the second run below.
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 0.25f;
    ps->main.startColor = Color::Red();
    ps->main.startSize = MinMaxCurve(1.0f, 2.0f);
    ps->emission.bursts.push_back({0.0f, 5, 1, 0.01f});
    ps->Play();
    Frames(1);
    std::vector<Particle> parts;
    int n = ps->GetParticles(parts);
    // At least 5, not exactly: the steady rate may add to the burst. Stopping here on failure also
    // keeps the loop below from passing on no particles.
    ASSERT_GE(n, 5);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(parts[static_cast<size_t>(i)].startColor, Color::Red());
        EXPECT_GE(parts[static_cast<size_t>(i)].startSize, 1.0f);
        EXPECT_LE(parts[static_cast<size_t>(i)].startSize, 2.0f);
    }
    Seconds(1.0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->isStopped()) << "a one-shot system stops after its duration";

    // Emit works on a stopped system, and with no particles left the count is exactly 3.
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    std::vector<Vec4> custom = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 0, 0, 0}};
    ps->SetCustomParticleData(custom, ParticleSystemCustomData::Custom1);
    std::vector<Vec4> back;
    ps->GetCustomParticleData(back, ParticleSystemCustomData::Custom1);
    EXPECT_EQ(back, custom);
    ps->GetParticles(parts);
    parts[0].remainingLifetime = 0;  // written back dead: dropped
    ps->SetParticles(parts, 3);
    EXPECT_EQ(ps->particleCount(), 2);
}

TEST_F(EngineTest, ParticleSystemChildrenFollowTheParent) {
    auto* parent = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
    parent->main.playOnAwake = false;
    // The component already began to play when it was added, so clearing playOnAwake comes too
    // late and an explicit Stop is needed.
    parent->Stop();
    auto* childGo = GameObject::Create("Child");
    childGo->transform()->SetParent(parent->transform());
    auto* child = childGo->AddComponent<ParticleSystem>();
    child->Stop();
    // Play and Stop reach the child through the transform hierarchy, although it was stopped on
    // its own.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(child->isStopped());
    // Only the child gets particles, so the two IsAlive calls differ just by whether children
    // count.
    child->Emit(2);
    EXPECT_TRUE(parent->IsAlive(true));
    EXPECT_FALSE(parent->IsAlive(false));
}

TEST_F(EngineTest, LinesTrailsAndTextMeshes) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {4, 0, 0});
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    // Halfway between the end widths: 0.2 + (0.6 - 0.2) * 0.5.
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.4f);
    EXPECT_EQ(line->GetPosition(1), Vec3(4, 0, 0));
    testing_support::LogCapture capture;
    // An index past the 2 positions logs an error; the capture must exist before the call to count
    // it.
    line->SetPosition(5, {1, 1, 1});
    EXPECT_EQ(capture.Errors(), 1);

    auto* trailGo = GameObject::Create("Trail");
    auto* trail = trailGo->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    for (int i = 0; i < 10; ++i) {
        trailGo->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Frames(1);
    }
    // Ten frames last about 0.17 s, less than the 0.5 s a point lives, so none has faded.
    EXPECT_EQ(trail->positionCount(), 10);
    Seconds(1.0);
    EXPECT_EQ(trail->positionCount(), 1) << "old points fade; the resting object keeps one";
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);

    auto* text = GameObject::Create("Label")->AddComponent<TextMesh>();
    auto* mr = text->GetComponent<MeshRenderer>();
    ASSERT_NE(mr, nullptr);
    // The renderer comes with the text mesh and draws with the font's own material.
    EXPECT_EQ(mr->sharedMaterial(), text->font->material);
    text->text = "ab\ncd";
    EXPECT_GT(text->EstimatedSize().y, 0.0f);

    auto* light = GameObject::Create("Sun")->AddComponent<Light>();
    light->shadows = LightShadows::None;
    light->SetEnabled(false);
    EXPECT_FALSE(light->isActiveAndEnabled());
}
