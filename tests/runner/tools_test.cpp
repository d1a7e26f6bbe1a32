// The tool kit around the clock: the template pool and the explosion on it, the single-touch
// tracker, the extension methods; the box-cast probe and the authoring of a theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/input.h"
#include "engine/core/render/primitives.h"
#include "engine/ui/builders.h"
#include "engine/ui/canvas.h"
#include "runner/anims/rope_and_roads.h"
#include "runner/tools/extensions.h"
#include "runner/tools/pool_manager.h"
#include "runner/tools/touch_manager.h"
#include "runner/track/test_jump.h"
#include "runner/track/theme_manager.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using runner::ToolScripts::PoolManager;
using runner::ToolScripts::PoolObjectFlag;
using runner::ToolScripts::TouchInput;
using runner::ToolScripts::TouchManager;

using ToolsTest = RunnerTest;

// The name given here is what a test later reads back, because a pooled copy carries its
// template's plain name with no suffix.
GameObject* Template(const std::string& name) {
    GameObject& root = *engine::Engine::Get().CreateTemplateRoot(name);
    return &root;
}

TEST_F(ToolsTest, ThePoolReusesAnIdleCopyOfTheSameTemplateBeforeMakingOne) {
    PoolManager pool;
    GameObject* a = Template("Spark");
    GameObject* b = Template("Smoke");
    pool.SetUnits({a, b});
    // Units are picked by their position in the list given to SetUnits, so 0 is Spark. With
    // nothing idle yet, the pool has to make a copy, which it hands out active and with a flag
    // that points back to its template.
    GameObject* first = pool.GetObjectFromPool(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Spark");
    EXPECT_EQ(first->GetComponent<PoolObjectFlag>()->Spawner.Get(), a);
    EXPECT_TRUE(first->activeSelf());
    // Giving an object back only switches it off. It is neither destroyed nor forgotten, which is
    // what lets the later request for unit 0 return this very pointer.
    pool.AddObjectToPool(first);
    EXPECT_FALSE(first->activeSelf());
    // An idle copy of another template is skipped.
    GameObject* smoke = pool.GetObjectFromPool(1);
    EXPECT_NE(smoke, first);
    EXPECT_EQ(smoke->name(), "Smoke");
    EXPECT_EQ(pool.GetObjectFromPool(0), first);
    EXPECT_TRUE(first->activeSelf());
    pool.AddObjectToPool(first);
    pool.AddObjectToPool(smoke);
    // The Ref turns false once its object is destroyed, which a raw pointer could not tell. It has
    // to be taken while the copy still exists.
    const engine::Ref<GameObject> idle(first);
    EXPECT_EQ(pool.GetObjectCount(), 2);  // templates, not idle copies
    // Index 2 is one past the two templates, and the pool answers with null instead of failing.
    EXPECT_EQ(pool.GetObjectFromPool(2), nullptr);
    pool.ClearPool();
    EXPECT_TRUE(pool._objectsInPool.empty());
    // The idle list is empty as soon as ClearPool returns, but the copies are checked only after a
    // frame, which gives their destruction time to take effect.
    Frames(1);
    EXPECT_FALSE(idle);
}

TEST_F(ToolsTest, AnExplosionBurstsTwentyParticlesThatFadeTogetherAndGoBackToThePool) {
    GameObject* particle = Template("Particle");
    engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Shape")
        ->transform()
        ->SetParent(particle->transform(), false);
    particle->AddComponent<engine::MeshRenderer>();
    // With gravity off, the physics steps do not pull the vertical speed out of the range checked
    // below.
    particle->AddComponent<engine::RigidBody>()->SetUseGravity(false);
    GameObject* host = GameObject::Create("Explosions");
    // The object is inactive while the component is added, so the prefab is already set when the
    // manager wakes. The second manager is set up the same way, and Instance still returns the
    // first.
    host->SetActive(false);
    auto* manager = host->AddComponent<runner::ToolScripts::Explosion3D::ExplosionManager>();
    manager->explosionPrefab = particle;
    host->SetActive(true);
    GameObject* other = GameObject::Create("Other");
    other->SetActive(false);
    other->AddComponent<runner::ToolScripts::Explosion3D::ExplosionManager>()->explosionPrefab = particle;
    other->SetActive(true);
    EXPECT_EQ(runner::ToolScripts::Explosion3D::ExplosionManager::Instance(), manager);

    manager->CreateExplosion({1, 2, 3}, 2.0f, 10.0f, engine::Color32(255, 0, 0, 255));
    const auto& children = host->transform()->children();
    ASSERT_EQ(children.size(), 20u);
    const float lift = 0.6f * 9.81f;
    Frames(2);  // a step applies the bursts
    for (engine::Transform* t : children) {
        EXPECT_GE(t->localScale().x, 0.2f - 1e-5f);
        EXPECT_LE(t->localScale().x, 1.0f + 1e-5f);
        const Vec3 v = t->GetComponent<engine::RigidBody>()->velocity();
        // With lift at 5.886 the vertical speed must lie between 9.772 and 13.772, give or take
        // 0.001.
        EXPECT_GE(v.y, (lift - 1.0f) * 2.0f - 1e-3f);
        EXPECT_LE(v.y, (lift + 1.0f) * 2.0f + 1e-3f);
    }
    Seconds(0.25);
    // Equal values collapse in a set, so a size of one proves that all twenty particles have the
    // same alpha on the 0 to 255 scale.
    std::set<int> alphas;
    for (engine::Transform* t : children)
        alphas.insert(engine::Color32(t->GetComponent<engine::Renderer>()->material()->color()).a);
    ASSERT_EQ(alphas.size(), 1u);
    // Alpha falls by 510 a second, so a full fade takes half a second. The time so far is 0.25 s
    // plus two frames, about 0.283 s, which gives 255 - 144.5 = 110.5. Another 0.5 s is then more
    // than enough for the particles to fade out and return to the pool.
    EXPECT_NEAR(*alphas.begin(), 255 - 510 * (0.25 + 2.0 / 60), 10);  // since the burst
    Seconds(0.5);
    EXPECT_EQ(manager->_particlePool._objectsInPool.size(), 20u);
    for (engine::Transform* t : children) EXPECT_FALSE(t->gameObject()->activeSelf());
    manager->CreateExplosion({}, 1.0f, 1.0f, engine::Color32(0, 0, 255, 255));
    EXPECT_EQ(children.size(), 20u);  // all twenty came back from the pool
}

// Each tracker event is stored as a letter and its own copy of the touch, so a test can check the
// order of events and read an early one after the tracker has moved on.
class TouchTest : public ToolsTest {
  protected:
    void SetUp() override {
        ToolsTest::SetUp();
        camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->orthographic = true;
        tracker = GameObject::Create("Touches")->AddComponent<TouchManager>();
        tracker->touchEventCamera = camera;
        tracker->onTouchBegan.Add([this](const TouchInput& t) { seen.emplace_back('b', t); });
        tracker->onTouchMoved.Add([this](const TouchInput& t) { seen.emplace_back('m', t); });
        tracker->onTouchEnded.Add([this](const TouchInput& t) { seen.emplace_back('e', t); });
    }
    // Gives the world point expected for a screen point, taken on the camera's near plane with
    // depth dropped. The camera is orthographic, so depth does not scale x and y.
    Vec2 World(Vec2 screen) const {
        const Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, camera->nearClipPlane});
        return {w.x, w.y};
    }
    engine::Camera* camera = nullptr;
    TouchManager* tracker = nullptr;
    std::vector<std::pair<char, TouchInput>> seen;
};

TEST_F(TouchTest, TheFirstFingerBeginsMovesEveryHeldFrameAndEndsWhereItLastWas) {
    Frames(2);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(tracker->_touch.Phase, TouchInput::TouchPhase::NotActive);
    // An injected touch is seen by the tracker in the next frame, so every injection is followed
    // by Frames(1) before the events are read.
    engine::Input::InjectTouchDown(0, {100, 200});
    Frames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 'b');
    EXPECT_EQ(seen[0].second.FirstScreenPosition, Vec2(100, 200));
    EXPECT_EQ(seen[0].second.FirstWorldPosition, World({100, 200}));
    // Moves are reported for each held frame, not only when the finger travels: one begin plus
    // three held frames makes four events, and the last three have zero deltas.
    Frames(3);  // held still
    ASSERT_EQ(seen.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(seen[i].first, 'm');
        EXPECT_EQ(seen[i].second.DeltaScreenPosition, Vec2(0, 0));
        EXPECT_EQ(seen[i].second.DeltaWorldPosition, Vec2(0, 0));
    }
    engine::Input::InjectTouchMove(0, {150, 200});
    Frames(1);
    // The delta is counted from the previous frame, 150 - 100 = 50 in x, and the world delta is
    // the difference between the two converted points.
    EXPECT_EQ(seen.back().second.DeltaScreenPosition, Vec2(50, 0));
    EXPECT_EQ(seen.back().second.WorldPosition, World({150, 200}));
    EXPECT_EQ(seen.back().second.DeltaWorldPosition, World({150, 200}) - World({100, 200}));
    // The finger lifts at (300, 300), but the end event keeps the last tracked position, (150,
    // 200). The release point is not taken as a move.
    engine::Input::InjectTouchUp(0, {300, 300});
    Frames(1);
    EXPECT_EQ(seen.back().first, 'e');
    EXPECT_EQ(seen.back().second.ScreenPosition, Vec2(150, 200));
    EXPECT_EQ(seen.back().second.FirstScreenPosition, Vec2(100, 200));
    const size_t count = seen.size();
    Frames(2);
    EXPECT_EQ(seen.size(), count);
    // A second tracker removes itself.
    const engine::Ref<GameObject> second(GameObject::Create("Touches2"));
    second->AddComponent<TouchManager>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(TouchManager::Instance(), tracker);
}

TEST_F(ToolsTest, ExtensionMethods) {
    using runner::ToolScripts::ConversionExtentions;
    using runner::ToolScripts::FloatExtensions;
    using runner::ToolScripts::ListExtentions;
    const std::vector<int> list{4, 5, 6};
    EXPECT_EQ(ListExtentions::LastItem(list), 6);
    std::set<int> drawn;
    // If the draw is even, the chance that 60 draws miss one of the three values is below one in a
    // billion.
    for (int i = 0; i < 60; ++i) drawn.insert(ListExtentions::RandomItem(list));
    EXPECT_EQ(drawn, (std::set<int>{4, 5, 6}));
    std::vector<int> shuffled{10, 11, 12, 13, 14};
    const std::vector<int> before = shuffled;
    // Shuffle reorders the list in place and returns, for each new slot, the old index of its
    // item: a 3 in slot 0 means that 13 now stands there. The permutation check is still needed,
    // since repeated indices would pass the loop.
    const std::vector<int> from = ListExtentions::Shuffle(shuffled);
    ASSERT_EQ(from.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(shuffled[i], before[static_cast<size_t>(from[i])]);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), before.begin()));

    auto near2 = [](Vec2 a, Vec2 b) { return (a - b).Magnitude() < 1e-5f; };
    auto near3 = [](Vec3 a, Vec3 b) { return (a - b).Magnitude() < 1e-5f; };
    // Positive angles turn anticlockwise in 2D. About the up axis in 3D, a positive quarter turn
    // takes forward to right.
    EXPECT_TRUE(near2(ConversionExtentions::Rotate(Vec2(1, 0), 90), Vec2(0, 1)));
    EXPECT_TRUE(near2(ConversionExtentions::Rotate(Vec2(1, 2), 180), Vec2(-1, -2)));
    EXPECT_TRUE(near3(ConversionExtentions::Rotate(Vec3(0, 0, 1), 90, Vec3::Up()), Vec3(1, 0, 0)));
    // The dot product 6 over the squared length 4 gives 1.5, and 1.5 times (2, 0, 0) is (3, 0, 0),
    // so the length of the target vector does not matter. A zero target gives zero, not a division
    // by zero.
    EXPECT_TRUE(near3(ConversionExtentions::ProjectedVector(Vec3(3, 4, 0), Vec3(2, 0, 0)), Vec3(3, 0, 0)));
    EXPECT_EQ(ConversionExtentions::ProjectedVector(Vec3(3, 4, 0), Vec3()), Vec3());

    // Equal values count as LessThan but not as GreaterThan, so in each row exactly one of the two
    // holds.
    struct Case {
        float a, b;
        bool equal, greater, less;
    } cases[] = {{1, 1, true, false, true}, {2, 1, false, true, false}, {1, 2, false, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(FloatExtensions::EqualTo(c.a, c.b), c.equal) << c.a << " " << c.b;
        EXPECT_EQ(FloatExtensions::GreaterThan(c.a, c.b), c.greater) << c.a << " " << c.b;
        EXPECT_EQ(FloatExtensions::LessThan(c.a, c.b), c.less) << c.a << " " << c.b;
    }

    engine::Screen::SetSize(1000, 2000);
    GameObject* overlay = engine::ui::CanvasRoot("Overlay", 0);
    // The point is a quarter of the way up a 2000 high screen, so a real conversion would give a
    // non-zero y. Zero here is the answer for a render mode that is not supported.
    EXPECT_EQ(ConversionExtentions::ScreenToCanvasPosition({500, 500}, *overlay), Vec2());
    EXPECT_TRUE(
        log.Contains("RenderMode should be ScreenSpaceCamera. Other render modes not supported yet!"));
    GameObject* drawn3d = engine::ui::CanvasRoot("CameraCanvas", 0);
    drawn3d->GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    Frames(1);
    const engine::Rect r = drawn3d->GetComponent<engine::RectTransform>()->rect();
    // Canvas positions are measured from the centre: 750 / 1000 - 0.5 = 0.25 of the width and 500
    // / 2000 - 0.5 = -0.25 of the height.
    const Vec2 p = ConversionExtentions::ScreenToCanvasPosition({750, 500}, *drawn3d);
    EXPECT_NEAR(p.x, 0.25f * r.width, 1e-3);
    EXPECT_NEAR(p.y, -0.25f * r.height, 1e-3);
}

TEST_F(ToolsTest, TheJumpProbePrintsWhatIsBelowIt) {
    GameObject* probeGo = GameObject::Create("Probe");
    // While the object is inactive the probe does not run by itself, so each result below comes
    // from a direct call.
    probeGo->SetActive(false);
    probeGo->transform()->SetPosition({0, 2, 0});
    auto* probe = probeGo->AddComponent<runner::TestJump>();
    probe->x = probe->y = probe->z = 0.1f;
    EXPECT_EQ(probe->Probe(), "null");
    GameObject* ground = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Ground");
    ground->AddComponent<engine::BoxCollider>();
    // The unit cube is centred at -0.5, which puts its top face at y = 0, the height looked for in
    // the printed hit point.
    ground->transform()->SetPosition({0, -0.5f, 0});
    const std::string ground0 = probe->Probe();
    EXPECT_EQ(ground0.rfind("hit ground Ground , (", 0), 0u) << ground0;
    EXPECT_NE(ground0.find(", 0.0, "), std::string::npos) << ground0;  // on the top face
    ground->AddComponent<runner::SlideRoad>();
    EXPECT_EQ(probe->Probe(), "hit road");
    // The mask now holds bit 8 alone, so the cast passes by the ground although it is still there.
    probe->sliderRoadLayer = 1u << 8;  // the ground is on layer 0
    EXPECT_EQ(probe->Probe(), "null");
    probeGo->SetActive(true);
    Frames(1);
    EXPECT_TRUE(log.Contains("null"));
}

TEST_F(ToolsTest, UpdateColorsAppendsTheThemeOfTheTestMaterials) {
    GameObject* go = GameObject::Create("Themes");
    go->SetActive(false);
    auto* themes = go->AddComponent<runner::ThemeManager>();
    themes->skyBoxMaterial = engine::Material::Create("Sky");
    themes->waterMaterial = engine::Material::Create("Water");
    themes->testSkyMaterial = engine::Material::Create("TestSky");
    themes->testWaterMaterial = engine::Material::Create("TestWater");
    // The six colours all differ, so a colour copied into the wrong field would be noticed.
    const engine::Color top(0.1f, 0.2f, 0.3f), mid(0.4f, 0.5f, 0.6f), bottom(0.7f, 0.8f, 0.9f),
        cloud(0.2f, 0.2f, 0.2f), far(0.3f, 0.3f, 0.3f), deep(0.05f, 0.1f, 0.15f);
    themes->testSkyMaterial->SetColor("_SkyColor", top);
    themes->testSkyMaterial->SetColor("_EquatorColor", mid);
    themes->testSkyMaterial->SetColor("_GroundColor", bottom);
    themes->testSkyMaterial->SetColor("_CloudsLightColor", cloud);
    themes->testWaterMaterial->SetColor("_Color", far);
    themes->testWaterMaterial->SetColor("_DeepColor", deep);
    themes->UpdateColors();
    ASSERT_EQ(themes->themes.size(), 1u);
    const runner::ThemeColorSet& c = themes->themes[0].themeColorSet;
    EXPECT_EQ(c.skyBoxTop, top);
    EXPECT_EQ(c.skyBoxMid, mid);
    EXPECT_EQ(c.skyBoxBottom, bottom);
    EXPECT_EQ(c.CloudTop, cloud);
    EXPECT_EQ(c.waterFar, far);
    EXPECT_EQ(c.waterMain, deep);
    // The new theme applies like any other.
    themes->ChangeTheme();
    // With one theme in the list, that theme is the one applied. The cloud shadow has no colour of
    // its own here: it takes the top colour of the sky.
    EXPECT_EQ(themes->skyBoxMaterial->GetColor("_CloudsShadowColor"), top);
    EXPECT_EQ(themes->waterMaterial->GetColor("_DeepColor"), deep);
}

}  // namespace
}  // namespace runner_test
