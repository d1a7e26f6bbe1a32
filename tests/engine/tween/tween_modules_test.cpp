/*
 * Checks that tweens started from code, and those authored as TweenAnimation components, reach the
 * right values on interface elements, materials, bodies, audio and transforms. Each test starts
 * its tweens, steps the engine by whole frames and then reads the target back; thirty frames make
 * half a second. Code-started tweens return a handle that is inactive when the target does not
 * exist. Authored ones take their settings from fields, which have to be filled in before the
 * first frame because that is when they start.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "tests/support/engine_fixture.h"

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::TweenAnimation;
using engine::TweenAnimationType;
using engine::Vec2;
using engine::Vec3;
namespace tween = engine::tween;
using testing_support::EngineTest;

namespace {

// Counts how often a tween reports completion. Done is registered in the method table because the
// persistent call below looks it up by name.
class CompleteCounter : public engine::Component {
    ENGINE_COMPONENT(CompleteCounter, "Tests.TweenCompleteCounter")
  public:
    int count = 0;
    void Done() { ++count; }
    static void RegisterMethods(engine::MethodTable& m) { m.Add("Done", &CompleteCounter::Done); }
};

}  // namespace

TEST_F(EngineTest, UiShortcutsMoveRectsAndFadeGraphicsAndGroups) {
    auto* go = GameObject::CreateWith<engine::RectTransform>("panel");
    // The object was created with a RectTransform in place of the plain transform, so the cast
    // succeeds. The assertion stops the test before a null pointer could be used.
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    ASSERT_NE(rt, nullptr);
    auto* image = go->AddComponent<engine::Image>();
    auto* group = go->AddComponent<engine::CanvasGroup>();
    // The starting height of 50 matters later: the width tween must leave it alone.
    rt->SetSizeDelta({45, 50});
    tween::AnchorPos(rt, {100, -20}, 0.5f).SetEase(Ease::Linear);
    tween::Width(rt, 282, 0.5f).SetEase(Ease::InOutBack);
    tween::ColorTo(image, Color::Red(), 0.5f);
    tween::FillAmount(image, 0.25f, 0.5f);
    tween::Fade(group, 0, 0.5f);
    Frames(15);
    // Fifteen of thirty frames with a linear ease is exactly halfway, so x has gone from 0 to 50.
    EXPECT_NEAR(rt->anchoredPosition().x, 50, 1e-3f);
    Frames(15);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(100, -20));
    // InOutBack overshoots along the way but still has to finish exactly on 282.
    EXPECT_FLOAT_EQ(rt->width(), 282);
    EXPECT_FLOAT_EQ(rt->height(), 50);
    EXPECT_EQ(image->color, Color::Red());
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(EngineTest, MaterialTweensUseTheRenderersOwnCopyOfASlot) {
    auto* go = GameObject::Create("stove");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    auto body = engine::Material::Create();
    auto burner = engine::Material::Create();
    burner->SetColor(Color::Black());
    r->SetSharedMaterials({body, burner});
    auto sprite = GameObject::Create("sprite")->AddComponent<engine::SpriteRenderer>();
    // The second argument is the slot, so this colours the burner and not the body.
    auto h = tween::ColorTo(r, 1, Color(1, 0.5f, 0, 1), 1.5f);
    tween::Fade(sprite, 0.0f, 1.0f);
    auto shared = engine::Material::Create();
    // A tween given a material directly changes that very material, unlike the renderer tween
    // above, which works on the renderer's own copy.
    tween::FloatProperty(shared, "_Glow", 2.0f, 1.0f);
    EXPECT_TRUE(h.isActive());
    // Ninety frames are 1.5 s, the longest of the three durations.
    Frames(90);
    EXPECT_EQ(r->sharedMaterials()[1]->color(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(burner->color(), Color::Black());  // the shared material is untouched
    EXPECT_EQ(sprite->color.a, 0.0f);
    EXPECT_EQ(shared->GetFloat("_Glow"), 2.0f);
    // The renderer has two slots, so slot 5 gives an inactive handle and a log message instead of
    // a crash.
    EXPECT_FALSE(tween::ColorTo(r, 5, Color::Red(), 1).isActive());
    EXPECT_TRUE(log.Contains("No material slot 5 to tween"));
}

TEST_F(EngineTest, BodyTweensMoveThroughTheSimulation) {
    auto* go = GameObject::Create("platform");
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    // Gravity and forces do not move a kinematic body, so the tweens alone decide where it ends
    // up.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    tween::MoveX(body, 3.0f, 1.0f).SetEase(Ease::Linear);
    tween::Rotate(body, 720.0f, 1.0f).SetEase(Ease::Linear);
    // The tweens last sixty frames. The ten extra give the simulation time to carry out the last
    // move.
    Frames(70);
    EXPECT_NEAR(body->position().x, 3.0f, 1e-3f);
    // The angle is not wrapped: two full turns read as 720, not as 0.
    EXPECT_NEAR(body->rotation(), 720.0f, 1e-2f);
    // The object's transform has to follow the body, not just the body's own position.
    EXPECT_NEAR(go->transform()->position().x, 3.0f, 1e-3f);
}

TEST_F(EngineTest, AudioShortcutsFadeSourcesAndMixerParameters) {
    auto* src = GameObject::Create("music")->AddComponent<engine::AudioSource>();
    auto mixer = engine::AudioMixer::GetOrCreate("Main");
    // A mixer parameter can be tweened only under a name it has been exposed by. "Missing" below
    // has no such name and gives an inactive handle.
    mixer->ExposeVolume("SoundVolume", mixer->AddGroup("Sound"));
    tween::Fade(src, 0.0f, 0.5f);
    tween::MixerFloat(mixer, "SoundVolume", -80.0f, 0.5f);
    Frames(30);
    EXPECT_EQ(src->volume, 0.0f);
    // Starts at 0, so the -80 checked below can only have come from the mixer.
    float v = 0;
    mixer->GetFloat("SoundVolume", v);
    EXPECT_EQ(v, -80.0f);
    EXPECT_FALSE(tween::MixerFloat(mixer, "Missing", 0, 1).isActive());
}

TEST_F(EngineTest, AuthoredTweenPlaysRewindsAndRestarts) {
    auto* go = GameObject::Create("title");
    auto* counter = go->AddComponent<CompleteCounter>();
    auto* a = go->AddComponent<TweenAnimation>();
    a->animationType = TweenAnimationType::LocalMove;
    a->endValueV3 = Vec3(0, 3, 0);
    a->duration = 0.5f;
    a->easeType = Ease::Linear;
    a->onComplete.AddPersistentCall(counter, "Done");
    Frames(31);  // starts on the first frame, then half a second
    EXPECT_EQ(go->transform()->localPosition(), Vec3(0, 3, 0));
    EXPECT_EQ(counter->count, 1);
    a->Rewind();  // still there after finishing: back at the start
    EXPECT_EQ(go->transform()->localPosition(), Vec3(0, 0, 0));
    Frames(10);
    EXPECT_EQ(go->transform()->localPosition(), Vec3(0, 0, 0));  // rewound means paused
    a->Restart();
    Frames(15);
    // Restart plays again from the beginning: halfway through a linear move to 3 is 1.5.
    EXPECT_NEAR(go->transform()->localPosition().y, 1.5f, 1e-3f);
    Frames(15);
    // One completion for each full play. The rewind in between does not add to the count.
    EXPECT_EQ(counter->count, 2);
}

TEST_F(EngineTest, AuthoredTweensAreCollectedPerObjectAndWaitForPlay) {
    auto* go = GameObject::CreateWith<engine::RectTransform>("label");
    auto* fade = go->AddComponent<TweenAnimation>();
    fade->animationType = TweenAnimationType::Fade;
    fade->endValueFloat = 0.0f;
    fade->autoPlay = false;
    fade->id = "out";
    // The image is added after the fade that needs it, so the fade has to look for its target
    // later than its own creation.
    auto* image = go->AddComponent<engine::Image>();
    auto* slide = go->AddComponent<TweenAnimation>();
    slide->animationType = TweenAnimationType::AnchorPos;
    slide->endValueV2 = {0, 100};
    slide->autoPlay = false;
    slide->isFrom = true;  // comes in from 100 to where it is
    auto all = TweenAnimation::GetAll(go);
    ASSERT_EQ(all.size(), 2u);
    Frames(60);
    // A minute's worth of a second, sixty frames, passes without any fade because autoPlay is off.
    EXPECT_EQ(image->color.a, 1.0f);
    auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
    EXPECT_EQ(rt->anchoredPosition(), Vec2(0, 100));  // a from-tween shows its start at once
    slide->PlayById("out");                           // only the fade has that id
    Frames(61);
    // The call was made on the slide component but reached the fade on the same object by its id.
    // The slide has a different id and stays where it was.
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_EQ(rt->anchoredPosition(), Vec2(0, 100));
    for (auto* t : all) t->Restart();
    Frames(61);
    // Restarting runs the slide from 100 back to 0, the position the label had before the tween
    // put it at its start.
    EXPECT_EQ(rt->anchoredPosition(), Vec2(0, 0));
}

TEST_F(EngineTest, AuthoredTweenWithoutATargetForItsKindSaysSo) {
    auto* a = GameObject::Create("plain")->AddComponent<TweenAnimation>();
    a->animationType = TweenAnimationType::Color;
    // The target is looked up when the tween starts, so one frame has to pass before the message
    // appears. A plain object has nothing to colour.
    Frames(1);
    EXPECT_TRUE(log.Contains("TweenAnimation has no target for its kind"));
    a->Play();  // harmless
}
