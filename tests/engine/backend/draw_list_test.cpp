// The frame's draw list, built headless: order, shapes, projection and the UI on top.
#include "engine/backend/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/ad_overlay.h"
#include "engine/core/render/render.h"
#include "engine/platform/ads.h"
#include "engine/ui/ui.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using engine::backend::DrawCommand;
using testing_support::EngineTest;

namespace {

// At this height an orthographic size of 5 shows 10 units, hence 960 / 10 = 96 pixels per unit in
// the expected numbers below.
constexpr int kW = 540, kH = 960;

// Sets up small scenes, builds their draw list into `out` without a window and finds commands by
// the component that made them. Every Build refills `out`, so pointers from Of and indices from
// IndexOf must be fetched again after it.
class DrawListTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(kW, kH);
    }

    // Looks down +z from z = -10; an orthographic size of 5 makes 96 pixels per unit.
    Camera* MakeCamera(bool ortho = true, const char* name = "Main Camera") {
        GameObject* go = GameObject::Create(name);
        go->SetTag("MainCamera");
        go->transform()->SetPosition(Vec3(0, 0, -10));
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = ortho;
        cam->clearFlags = CameraClearFlags::SolidColor;
        // Alpha 0 on purpose of the clear test: the command must still come out opaque.
        cam->backgroundColor = Color(0.2f, 0.4f, 0.6f, 0.0f);
        return cam;
    }

    SpriteRenderer* MakeSprite(const char* name, SpriteShape shape, Vec3 pos, Color color = Color::White()) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        // A 100 by 100 shape is one world unit wide, so 96 pixels on screen.
        sr->sprite = Sprite::CreateShape(name, shape, Vec2(100, 100));
        sr->color = color;
        return sr;
    }

    const std::vector<DrawCommand>& Build() {
        // The frame runs first, so that the builder sees the scene after an engine update with the
        // test's latest changes.
        Frames(1);
        builder.Build(kW, kH, out);
        return out;
    }

    // The commands made by this component.
    std::vector<const DrawCommand*> Of(const Component* c) const {
        std::vector<const DrawCommand*> r;
        for (const auto& cmd : out) {
            if (cmd.source == c) r.push_back(&cmd);
        }
        return r;
    }
    // Index of the first command made by the component, -1 when none.
    int IndexOf(const Component* c) const {
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i].source == c) return static_cast<int>(i);
        }
        // Check for -1 before casting the result to size_t; the cast would turn it into a huge
        // index.
        return -1;
    }

    static Rect Bounds(const DrawCommand& cmd) {
        // The limits start inside out, so the first vertex sets all four. A command without
        // vertices would leave them that way.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& v : cmd.vertices) {
            x0 = std::min(x0, v.position.x);
            y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x);
            y1 = std::max(y1, v.position.y);
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }

    static void ExpectRect(const Rect& r, float x, float y, float w, float h) {
        EXPECT_NEAR(r.x, x, 0.05f);
        EXPECT_NEAR(r.y, y, 0.05f);
        EXPECT_NEAR(r.width, w, 0.05f);
        EXPECT_NEAR(r.height, h, 0.05f);
    }

    // Triangle areas in pixels.
    static float Area(const DrawCommand& cmd) {
        // Half the cross product per triangle, made positive so that winding doesn't matter.
        // Overlapping triangles are counted each time.
        float a = 0;
        for (size_t i = 0; i + 2 < cmd.indices.size(); i += 3) {
            Vec2 p = cmd.vertices[static_cast<size_t>(cmd.indices[i])].position;
            Vec2 q = cmd.vertices[static_cast<size_t>(cmd.indices[i + 1])].position;
            Vec2 r = cmd.vertices[static_cast<size_t>(cmd.indices[i + 2])].position;
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
        }
        return a;
    }

    backend::DrawListBuilder builder;
    std::vector<DrawCommand> out;
};

// The first clear blacks out the target and the second belongs to the camera. The camera's colour
// has alpha 0 and is expected with alpha 1.
TEST_F(DrawListTest, ClearsBlackThenTheCameraBackgroundOpaque) {
    Camera* cam = MakeCamera();
    Build();
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0].kind, DrawCommand::Kind::Clear);
    EXPECT_EQ(out[0].color, Color::Black());
    EXPECT_EQ(out[1].kind, DrawCommand::Kind::Clear);
    EXPECT_EQ(out[1].source, cam);
    EXPECT_EQ(out[1].color, Color(0.2f, 0.4f, 0.6f, 1.0f));
    ExpectRect(out[1].area, 0, 0, kW, kH);

    // "Don't clear" cameras keep what is below.
    cam->clearFlags = CameraClearFlags::Depth;
    Build();
    EXPECT_EQ(IndexOf(cam), -1);
}

TEST_F(DrawListTest, ShapesWithoutArtFillTheirOutlineInTheirColour) {
    MakeCamera();
    auto* box = MakeSprite("Box", SpriteShape::Rectangle, Vec3(0, 0, 0), Color(1, 0, 0, 1));
    auto* disc = MakeSprite("Disc", SpriteShape::Circle, Vec3(2, 1, 0));
    auto* tri = MakeSprite("Tri", SpriteShape::Polygon, Vec3(-2, -1, 0));
    // Outline points are fractions of the sprite's square: base 1 and height 1 give half of 96 *
    // 96 pixels.
    tri->sprite->polygon = {{0, 0}, {1, 0}, {0.5f, 1}};
    Build();

    auto b = Of(box);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->mask, backend::ShapeMask::None);
    EXPECT_FALSE(b[0]->texture);
    // One unit square at the centre: 96 pixels, y down from the top.
    ExpectRect(Bounds(*b[0]), 270 - 48, 480 - 48, 96, 96);
    EXPECT_EQ(b[0]->vertices[0].color, Color32(255, 0, 0, 255));

    auto d = Of(disc);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]->mask, backend::ShapeMask::Circle);
    // Two units right is +192 and one unit up is -96, as pixels count downwards. The geometry is
    // still the full square; only the mask makes it round.
    ExpectRect(Bounds(*d[0]), 270 + 192 - 48, 480 - 96 - 48, 96, 96);

    auto t = Of(tri);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]->indices.size(), 3u);
    EXPECT_NEAR(Area(*t[0]), 96.0f * 96.0f / 2, 1.0f);
}

// The keys count in turn: sorting layer, then sorting order, then distance with the farthest
// first. Front has the lowest order and yet comes last because of its layer. NearA and NearB tie
// on all three and are expected in the order they were made.
TEST_F(DrawListTest, TransparentRenderersSortByLayerOrderThenDistance) {
    MakeCamera();
    auto* nearA = MakeSprite("NearA", SpriteShape::Rectangle, Vec3(0, 0, 0));
    auto* front = MakeSprite("Front", SpriteShape::Rectangle, Vec3(0, 0, 5));
    front->SetSortingLayerName("Front");  // a later layer draws later, whatever its order
    front->sortingOrder = -10;
    auto* ordered = MakeSprite("Ordered", SpriteShape::Rectangle, Vec3(0, 0, 3));
    ordered->sortingOrder = 1;
    auto* far = MakeSprite("Far", SpriteShape::Rectangle, Vec3(0, 0, 5));
    auto* nearB = MakeSprite("NearB", SpriteShape::Rectangle, Vec3(0, 0, 0));
    Build();
    std::vector<int> order{IndexOf(far), IndexOf(nearA), IndexOf(nearB), IndexOf(ordered), IndexOf(front)};
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()))
        << order[0] << order[1] << order[2] << order[3] << order[4];
    // The indices rise from here, so this also proves that no renderer is missing, as a missing
    // one has index -1.
    EXPECT_GT(order[0], 1);  // after both clears
}

// Top is made first but has the higher depth, so Base draws before it. Base fills the screen and
// its commands carry no clip; those of Top are clipped to its half, from x = 270.
TEST_F(DrawListTest, CamerasDrawByDepthInsideTheirViewports) {
    Camera* top = MakeCamera(true, "Top");
    top->depth = 1;
    top->rect = Rect(0.5f, 0, 0.5f, 1);  // the right half
    Camera* base = MakeCamera(true, "Base");
    auto* s = MakeSprite("S", SpriteShape::Rectangle, Vec3(0, 0, 0));
    Build();
    ASSERT_LT(IndexOf(base), IndexOf(top));
    ExpectRect(out[static_cast<size_t>(IndexOf(top))].area, 270, 0, 270, kH);
    auto cmds = Of(s);
    ASSERT_EQ(cmds.size(), 2u);  // once per camera
    EXPECT_FALSE(cmds[0]->clipped);
    ASSERT_TRUE(cmds[1]->clipped);
    ExpectRect(cmds[1]->clip, 270, 0, 270, kH);

    // A camera's culling mask leaves other layers out.
    s->gameObject()->SetLayer(5);
    // Clears bit 5 only, so Top skips the sprite's new layer and just the command from Base
    // remains.
    top->cullingMask = ~(1u << 5);
    Build();
    EXPECT_EQ(Of(s).size(), 1u);
}

// The depth is put into the vertices and not into the transform. The quads' objects stay where
// they were created, so their draw order has to come from the geometry.
std::shared_ptr<Mesh> Quad(float z, float half) {
    auto m = Mesh::Create("Quad");
    m->SetVertices({{-half, -half, z}, {-half, half, z}, {half, half, z}, {half, -half, z}});
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    return m;
}

// The filter holds the mesh and the renderer draws it, so both go on the same object. Keeping the
// shared mesh lets a test change it and build again.
MeshRenderer* MakeMesh(const char* name, std::shared_ptr<Mesh> mesh) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(Material::Create("Lit"));
    return r;
}

// With this field of view the visible height is twice the depth: 20 units at depth 10, so the quad
// of height 2 covers 96 of 960 pixels, and at depth 40 it covers 24. Near is made first, so
// creation order alone would fail the order check.
TEST_F(DrawListTest, OpaqueMeshesDrawFarToNearThroughThePerspective) {
    Camera* cam = MakeCamera(false);
    cam->fieldOfView = 90;                          // tan(45) = 1: half the screen height per unit of depth
    auto* nearQuad = MakeMesh("Near", Quad(0, 1));  // 10 in front of the camera
    auto* farQuad = MakeMesh("Far", Quad(30, 1));   // 40 in front
    Build();
    ASSERT_GE(IndexOf(nearQuad), 0);
    ASSERT_GE(IndexOf(farQuad), 0);
    EXPECT_LT(IndexOf(farQuad), IndexOf(nearQuad));
    // A unit of half-size at depth 10 spans 2/20 of the view height.
    Rect r = Bounds(*Of(nearQuad)[0]);
    EXPECT_NEAR(r.height, kH * 2.0f / 20.0f, 0.1f);
    EXPECT_NEAR(r.center().x, kW / 2.0f, 0.1f);
    // Four times farther: a quarter of the size.
    EXPECT_NEAR(Bounds(*Of(farQuad)[0]).height, r.height / 4, 0.1f);
}

// Projection divides by depth, which would throw a corner behind the camera to the wrong side of
// the screen or to infinity. Cutting off that one corner leaves two corners in front and two new
// ones on the near plane, four in all. The triangle lies at y = -1, below the camera, so each
// projected point must fall in the lower half.
TEST_F(DrawListTest, TrianglesThroughTheNearPlaneAreCut) {
    Camera* cam = MakeCamera(false);
    cam->fieldOfView = 90;
    auto m = Mesh::Create("Through");
    // One corner behind the camera (z = -20 world is 10 behind it).
    m->SetVertices({{-1, -1, 0}, {1, -1, 0}, {0, -1, -20}});
    m->SetTriangles({0, 1, 2});
    auto* r = MakeMesh("Through", m);
    Build();
    auto cmds = Of(r);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]->vertices.size(), 4u);  // the triangle became a quad in front of the near plane
    for (const auto& v : cmds[0]->vertices) {
        EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        EXPECT_GT(v.position.y, kH / 2.0f);  // below the horizon
    }

    // Wholly behind: nothing.
    m->SetVertices({{-1, -1, -20}, {1, -1, -20}, {0, 1, -20}});
    Build();
    EXPECT_TRUE(Of(r).empty());
}

// Two units of length are 192 pixels and the width of 0.5 is 48, centred on the line. Vertices run
// from start to end, so the first has the start colour and the last the end colour.
TEST_F(DrawListTest, LinesAreBandsOfTheirWidthOnScreen) {
    MakeCamera();
    GameObject* go = GameObject::Create("Line");
    auto* lr = go->AddComponent<LineRenderer>();
    lr->SetPositions({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
    lr->startWidth = lr->endWidth = 0.5f;
    lr->startColor = Color(1, 0, 0, 1);
    lr->endColor = Color(0, 0, 1, 1);
    Build();
    auto cmds = Of(lr);
    ASSERT_EQ(cmds.size(), 1u);
    ExpectRect(Bounds(*cmds[0]), 270 - 96, 480 - 24, 192, 48);
    EXPECT_EQ(cmds[0]->indices.size(), 12u);  // two segments, two triangles each
    EXPECT_EQ(cmds[0]->vertices.front().color, Color32(255, 0, 0, 255));
    EXPECT_EQ(cmds[0]->vertices.back().color, Color32(0, 0, 255, 255));
}

TEST_F(DrawListTest, ParticlesAreSmallRoundQuads) {
    MakeCamera();
    GameObject* go = GameObject::Create("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    // No speed, no emission over time and no play on awake: the particles are just the three from
    // Emit, at their starting size.
    ps->main.startSpeed = 0.0f;
    ps->main.startSize = 0.5f;
    ps->main.playOnAwake = false;
    ps->emission.rateOverTime = 0.0f;
    ps->Emit(3);
    Build();
    auto cmds = Of(go->GetComponent<ParticleSystemRenderer>());
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]->mask, backend::ShapeMask::Circle);
    EXPECT_EQ(cmds[0]->indices.size(), 3u * 6u);
    // Each particle is a square of 48 pixels. They may lie on top of each other, but Area adds up
    // every triangle, so the sum still counts three. One command holds them all.
    EXPECT_NEAR(Area(*cmds[0]), 3 * 48.0f * 48.0f, 1.0f);
}

// Adds a canvas and boxes with simple placement to the draw list fixture, so a test can work out a
// box's pixels from its position, size and the canvas scale.
class DrawListUITest : public DrawListTest {
  protected:
    GameObject* MakeCanvas(float scale) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Canvas");
        canvas = go->AddComponent<Canvas>();
        canvas->SetScaleFactor(scale);
        return go;
    }
    // A box anchored at the canvas's bottom-left corner.
    GameObject* Box(GameObject* parent, const char* name, Vec2 pos, Vec2 size) {
        GameObject* go = GameObject::CreateWith<RectTransform>(name);
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = static_cast<RectTransform*>(go->transform());
        // With anchors and pivot all at the bottom left, the anchored position is the distance
        // between the parent's and the box's bottom-left corners. This holds for nested boxes too.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return go;
    }
    Canvas* canvas = nullptr;
};

// The canvas scale of 0.5 applies to positions, sizes and the font alike: size 40 becomes 20
// pixels. Commands follow the world first and then the order of the children, so the label covers
// the panel.
TEST_F(DrawListUITest, OverlayCanvasesDrawOverTheWorldInScreenPixels) {
    MakeCamera();
    auto* sprite = MakeSprite("World", SpriteShape::Rectangle, Vec3(0, 0, 0));
    GameObject* c = MakeCanvas(0.5f);
    auto* img = Box(c, "Panel", {20, 40}, {200, 100})->AddComponent<Image>();
    img->color = Color(0, 1, 0, 1);
    auto* label = Box(c, "Label", {0, 0}, {400, 80})->AddComponent<Text>();
    label->text = "<b>Hi</b> there";
    label->fontSize = 40;
    label->alignment = TextAnchor::MiddleRight;
    Build();
    ASSERT_LT(IndexOf(sprite), IndexOf(img));
    ASSERT_LT(IndexOf(img), IndexOf(label));
    // Canvas units are half pixels; (20, 40) from the bottom-left is 10 px in, 20 px up.
    ExpectRect(Bounds(*Of(img)[0]), 10, kH - 20 - 50, 100, 50);
    EXPECT_EQ(Of(img)[0]->vertices[0].color, Color32(0, 255, 0, 255));

    const DrawCommand& t = *Of(label)[0];
    EXPECT_EQ(t.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(t.text.text, "Hi there");
    EXPECT_NEAR(t.text.pixelSize, 20.0f, 1e-3f);
    EXPECT_EQ(t.text.anchor, TextAnchor::MiddleRight);
    EXPECT_EQ(t.text.lineAlignment, TextAlignment::Right);
    EXPECT_TRUE(t.text.wrap);
    // The box is 400 by 80 units, so 200 by 40 pixels, and sits on the bottom edge with its top at
    // 920.
    ExpectRect(t.text.box, 0, kH - 40, 200, 40);
}

// The panel is both group and mask, so its child is faded and clipped at once. Hiding the mask's
// graphic removes its own command but not its clipping.
TEST_F(DrawListUITest, GroupsFadeAndMasksClip) {
    GameObject* c = MakeCanvas(1.0f);
    GameObject* panel = Box(c, "Panel", {100, 100}, {200, 200});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* mask = panel->AddComponent<Image>();
    panel->AddComponent<Mask>()->showMaskGraphic = false;
    auto* child = Box(panel, "Child", {-50, -50}, {400, 400})->AddComponent<Image>();
    Build();
    EXPECT_EQ(IndexOf(mask), -1);  // the mask's own graphic is hidden
    auto cmds = Of(child);
    ASSERT_EQ(cmds.size(), 1u);
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(cmds[0]->vertices[0].color.a, 128);
    ASSERT_TRUE(cmds[0]->clipped);
    // The child reaches 50 pixels out on the left and below and 150 on the other sides. The clip
    // is the panel's square, from 100 to 300 up from the bottom, so its top is at 960 - 300.
    ExpectRect(cmds[0]->clip, 100, kH - 300, 200, 200);

    // A fully transparent group draws nothing below it.
    panel->GetComponent<CanvasGroup>()->alpha = 0.0f;
    Build();
    EXPECT_EQ(IndexOf(child), -1);
}

// The fill amount shapes the triangles and the circle comes from the mask, so a half-filled round
// image needs only one command.
TEST_F(DrawListUITest, CircleImagesUseTheRoundMask) {
    GameObject* c = MakeCanvas(1.0f);
    auto* img = Box(c, "Dot", {0, 0}, {50, 50})->AddComponent<Image>();
    img->sprite = Sprite::CreateShape("Dot", SpriteShape::Circle, Vec2(64, 64));
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    img->SetFillAmount(0.5f);
    Build();
    auto cmds = Of(img);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]->mask, backend::ShapeMask::Circle);
    // About half the square (the fan's chords shave the corners a little); the mask rounds it.
    EXPECT_NEAR(Area(*cmds[0]), 50 * 50 / 2.0f, 25.0f);
}

// Only known tags are removed. Unknown ones, a tag without its closing bracket and plain
// comparison signs stay as text.
TEST(BackendRichText, TagsGoAndOtherAngleBracketsStay) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case{"<b>bold</b>", "bold"}, Case{"<color=#ff0000>red</color> x", "red x"},
                          Case{"<size=40>big</size>", "big"}, Case{"a < b > c", "a < b > c"},
                          Case{"<unknown>keep</unknown>", "<unknown>keep</unknown>"},
                          Case{"open <b", "open <b"}, Case{"<i><b>both</b></i>", "both"}}) {
        EXPECT_EQ(backend::StripRichText(c.in), c.out) << c.in;
    }
}

// Adds up triangle areas regardless of winding. A gap makes the sum too small and an overlap too
// large, so comparing it with the known area checks the triangulation.
float PolygonArea(const std::vector<Vec2>& pts, const std::vector<int>& tris) {
    float a = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 p = pts[static_cast<size_t>(tris[i])], q = pts[static_cast<size_t>(tris[i + 1])],
             r = pts[static_cast<size_t>(tris[i + 2])];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    }
    return a;
}

// The L is a 2 by 1 bar with a unit square on top, area 3.
TEST(BackendTriangulate, ConcaveOutlinesInEitherWindingCoverTheirArea) {
    // An L of area 3, clockwise and counter-clockwise, with a repeated and a collinear point.
    std::vector<Vec2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_NEAR(PolygonArea(l, backend::TriangulatePolygon(l)), 3.0f, 1e-4f);
    std::vector<Vec2> rev(l.rbegin(), l.rend());
    EXPECT_NEAR(PolygonArea(rev, backend::TriangulatePolygon(rev)), 3.0f, 1e-4f);
    // (1, 0) lies on a straight edge, (2, 0) comes twice and the last point repeats the first; the
    // area must not change.
    std::vector<Vec2> messy{{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}};
    EXPECT_NEAR(PolygonArea(messy, backend::TriangulatePolygon(messy)), 3.0f, 1e-4f);
    // Fewer than three points give no triangles.
    EXPECT_TRUE(backend::TriangulatePolygon({{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(backend::TriangulatePolygon({{0, 0}, {1, 1}, {2, 2}}).empty());  // no area
}

TEST_F(DrawListTest, ShownAdsCoverTheScreenAndTheirCloseControlClosesThem) {
    ads::NetworkSettings s;
    s.loadDelay = 0.1;
    s.interstitialLength = 5;
    ads::SetSettings(ads::Network::Primary, s);
    auto ad = ads::primary::InterstitialAd::Create("unit-1");
    ad->LoadAd(ads::primary::AdRequest{});
    // Loading takes time on the engine clock, about 6 frames for 0.1 s. The bound of 60 frames
    // makes a load that never ends fail at the assertion below and not hang.
    for (int i = 0; i < 60 && !ad->isLoaded(); ++i) Frames(1);
    ASSERT_TRUE(ad->isLoaded());

    MakeCamera();
    auto* sprite = MakeSprite("World", SpriteShape::Rectangle, Vec3(0, 0, 0));
    // With no ad showing, a press is reported as None and is left to the game.
    EXPECT_EQ(backend::PressAds(Vec2(270, 480), kW, kH), backend::AdPress::None);
    ad->Show();
    ASSERT_TRUE(ads::Showing());
    Build();
    // The overlay is appended after the build, so this index marks its first command; everything
    // before it belongs to the game.
    size_t before = out.size();
    backend::AppendAdOverlay(kW, kH, out);
    ASSERT_GT(out.size(), before);
    // The first overlay command paints the whole screen over the game.
    ExpectRect(Bounds(out[before]), 0, 0, kW, kH);
    EXPECT_LT(static_cast<size_t>(IndexOf(sprite)), before);

    backend::AdLayout layout = backend::LayoutAds(kW, kH);
    // A press elsewhere on the ad is reported as Ad and does not close it. Only the rectangle from
    // LayoutAds closes, and the ad is checked to be gone two frames later.
    EXPECT_EQ(backend::PressAds(Vec2(100, 500), kW, kH), backend::AdPress::Ad);
    EXPECT_TRUE(ads::Showing());
    EXPECT_EQ(backend::PressAds(layout.close.center(), kW, kH), backend::AdPress::Close);
    Frames(2);
    EXPECT_FALSE(ads::Showing());
}

}  // namespace
