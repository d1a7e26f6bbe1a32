/*
 * Checks the background that scales itself to the camera view, its mirror, the focus trigger that
 * changes collider, and three followers that track a target in different ways. Components that
 * read their references on waking are assembled on inactive objects and switched on once
 * everything is linked. The background tests therefore need no frame, while the followers and the
 * trigger's rotation are checked after frames have run.
 */
#include "main_game/camera/camera_followers.h"

#include "tests/support/engine_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::EngineTest;

// Works on the bare engine without a level, so each test makes its own camera and objects.
class CameraFollowersTest : public EngineTest {
  protected:
    engine::Camera* MakeCamera(float ortho) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographic = true;
        cam->orthographicSize = ortho;
        return cam;
    }

    // A background with its four edge colliders and a mirror, built inactive so the wake sees them.
    struct Background {
        engine::GameObject* go;
        engine::SpriteRenderer* sr;
        engine::BoxCollider2D *l, *r, *t, *b;
        Lumora::MirrorBG* mirror;
    };
    Background MakeBackground() {
        Background bg{};
        bg.go = engine::GameObject::Create("BG");
        // Kept inactive for the whole assembly; the caller switches it on after choosing screen,
        // camera and position, because the size is worked out at that moment.
        bg.go->SetActive(false);
        bg.sr = bg.go->AddComponent<engine::SpriteRenderer>();
        bg.sr->drawMode = engine::SpriteDrawMode::Tiled;
        auto box = [&](const char* name) {
            auto* g = engine::GameObject::Create(name);
            // As children, the colliders move with the background, and their offsets count from
            // its centre.
            g->transform()->SetParent(bg.go->transform(), false);
            return g->AddComponent<engine::BoxCollider2D>();
        };
        bg.l = box("l");
        bg.r = box("r");
        bg.t = box("t");
        bg.b = box("b");
        // The mirror is an object of its own, not a child of the background, so destroying the
        // background does not remove it.
        auto* m = engine::GameObject::Create("Mirror");
        m->AddComponent<engine::SpriteRenderer>()->drawMode = engine::SpriteDrawMode::Tiled;
        bg.mirror = m->AddComponent<Lumora::MirrorBG>();
        bg.mirror->target = bg.sr;
        auto* s = bg.go->AddComponent<Lumora::BGScaler>();
        s->lCollider = bg.l;
        s->rCollider = bg.r;
        s->tCollider = bg.t;
        s->bCollider = bg.b;
        s->mirrorBG = bg.mirror;
        return bg;
    }
};

TEST_F(CameraFollowersTest, BackgroundFillsTheViewAndIsRingedByItsColliders) {
    engine::Screen::SetSize(1080, 1920);
    MakeCamera(10);
    auto bg = MakeBackground();
    bg.go->transform()->SetPosition(Vec3(3, 4, 0));
    bg.go->SetActive(true);

    // Size 10 is half the height, so the view is 20 high and 20 * 1080 / 1920 = 11.25 wide.
    EXPECT_NEAR(bg.sr->size().x, 11.25f, 1e-4);
    EXPECT_NEAR(bg.sr->size().y, 20, 1e-4);
    // The collider named left sits on the right side, and the other way round.
    EXPECT_NEAR(bg.l->offset().x, 6.125f, 1e-4);
    EXPECT_NEAR(bg.r->offset().x, -6.125f, 1e-4);
    // Half the height plus half the collider's thickness of 1: 10 + 0.5. In the same way the sides
    // stand at 5.625 + 0.5 = 6.125, so the inner faces touch the edge of the view.
    EXPECT_NEAR(bg.t->offset().y, 10.5f, 1e-4);
    EXPECT_NEAR(bg.b->offset().y, -10.5f, 1e-4);
    EXPECT_EQ(bg.l->size(), Vec2(1, 20));
    EXPECT_EQ(bg.t->size(), Vec2(11.25f, 1));
    auto* mirrorSr = bg.mirror->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(mirrorSr->size(), bg.sr->size());
    // The mirror takes the background's x and y and sits 5 lower in z.
    EXPECT_EQ(bg.mirror->transform()->position(), Vec3(3, 4, -5));
}

// Each case spoils one input of the view size: the camera, its size or the screen width. NaN has
// its own case because every ordered comparison with it is false, so a test for "zero or less"
// would let it through.
TEST_F(CameraFollowersTest, BackgroundWithoutAUsableViewIsTenByTenAndLeavesTheColliders) {
    struct Case {
        const char* name;
        bool camera;
        float ortho;
        int w, h;
    };
    for (const Case& c :
         {Case{"no camera", false, 5, 1080, 1920}, Case{"zero size", true, 0, 1080, 1920},
          Case{"NaN size", true, std::nanf(""), 1080, 1920}, Case{"no screen", true, 5, 0, 1920}}) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.w, c.h);
        engine::Camera* cam = c.camera ? MakeCamera(c.ortho) : nullptr;
        auto bg = MakeBackground();
        bg.go->SetActive(true);
        EXPECT_EQ(bg.sr->size(), Vec2(10, 10));
        // Offset zero and size 1 by 1 are what the new colliders started with, so the fallback has
        // not placed them.
        EXPECT_EQ(bg.l->offset(), Vec2(0, 0));
        EXPECT_EQ(bg.l->size(), Vec2(1, 1));
        // Everything goes before the next case, so that no earlier camera or background is still
        // around when the next one wakes.
        engine::DestroyImmediate(bg.go);
        engine::DestroyImmediate(bg.mirror->gameObject());
        if (cam) engine::DestroyImmediate(cam->gameObject());
    }
}

// The parent doubles everything, so the mirror needs a local scale of 0.5 to get 2 * 0.5 = 1 in
// the world. Its sprite size can then equal the target's without being doubled on screen.
TEST_F(CameraFollowersTest, MirrorUnderAScaledParentKeepsWorldScaleOne) {
    auto* parent = engine::GameObject::Create("parent");
    parent->transform()->SetLocalScale(Vec3(2, 2, 2));
    auto* target = engine::GameObject::Create("target")->AddComponent<engine::SpriteRenderer>();
    target->drawMode = engine::SpriteDrawMode::Sliced;
    target->SetSize(Vec2(4, 7));
    auto* m = engine::GameObject::Create("mirror");
    m->transform()->SetParent(parent->transform(), false);
    m->AddComponent<engine::SpriteRenderer>()->drawMode = engine::SpriteDrawMode::Sliced;
    auto* mirror = m->AddComponent<Lumora::MirrorBG>();
    mirror->target = target;
    mirror->UpdateBG();
    EXPECT_NEAR(m->transform()->localScale().x, 0.5f, 1e-5);
    EXPECT_NEAR(m->transform()->lossyScale().y, 1, 1e-5);
    EXPECT_EQ(m->GetComponent<engine::SpriteRenderer>()->size(), Vec2(4, 7));
}

TEST_F(CameraFollowersTest, TriggerSizerSwapsTheColliderKindOnceAndStaysUnrotated) {
    // The layer needs its name before SetCircle runs, as the sizer is expected to put the object
    // on it.
    engine::Layers::SetName(26, "CameraFocus");
    auto* go = engine::GameObject::Create("focus");
    go->AddComponent<engine::BoxCollider2D>();
    auto* sizer = go->AddComponent<Lumora::Game::CameraTriggerSizer>();
    sizer->SetCircle(2);
    auto* circle = go->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    // Checked without a frame in between: the box has to be gone as soon as the call returns.
    EXPECT_EQ(go->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_TRUE(circle->isTrigger());
    EXPECT_EQ(go->layer(), 26);
    sizer->SetCircle(3);
    // A second call changes the radius of the same collider; a new one would break pointers held
    // elsewhere and leave two on the object.
    EXPECT_EQ(go->GetComponent<engine::CircleCollider2D>(), circle);
    EXPECT_EQ(circle->radius(), 3);
    EXPECT_EQ(go->GetComponents<engine::Collider2D>().size(), 1u);

    go->transform()->SetEulerAngles(Vec3(0, 0, 40));
    // The turn of 40 degrees is undone within one frame.
    Frames(1);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 0, 1e-4);
}

TEST_F(CameraFollowersTest, FollowersTrackTheirTargets) {
    auto* target = engine::GameObject::Create("target");
    target->transform()->SetPosition(Vec3(10, 0, 7));

    auto* ease = engine::GameObject::Create("ease");
    // Inactive until its target and place are set, so that its first frame snaps to the right
    // object.
    ease->SetActive(false);
    auto* ft = ease->AddComponent<Lumora::Game::FollowTarget>();
    ft->target = target;
    ease->transform()->SetPosition(Vec3(0, 0, -3));
    ease->SetActive(true);

    auto* stick = engine::GameObject::Create("stick");
    auto* fo = stick->AddComponent<Lumora::Game::FollowObject>();
    fo->target = target;
    fo->offset = Vec3(1, 2, 3);

    auto* ui = engine::GameObject::Create("ui");
    auto* fu = ui->AddComponent<Lumora::FollowUIElement>();
    fu->target = target;
    fu->zOffset = -1;

    Frames(1);  // the first frame snaps the easing follower onto the target
    // x and y jump to the target, while z stays at the follower's -3 instead of taking the
    // target's 7.
    EXPECT_EQ(ease->transform()->position(), Vec3(10, 0, -3));
    target->transform()->SetPosition(Vec3(0, 0, 7));
    Frames(10);
    // 9 % of the gap per frame: after 10 frames 1 - 0.91^10 of it is covered.
    EXPECT_NEAR(ease->transform()->position().x, 10 * std::pow(0.91f, 10.0f), 1e-3);
    EXPECT_EQ(ease->transform()->position().z, -3);
    // This follower copies the target without easing and adds the offset on all three axes: z is 7
    // + 3.
    EXPECT_EQ(stick->transform()->position(), Vec3(1, 2, 10));
    // Here zOffset replaces the depth rather than adding to it: -1, not 7 - 1 = 6.
    EXPECT_EQ(ui->transform()->position(), Vec3(0, 0, -1));
}

}  // namespace
