// Rect transforms, canvas scaling, layout groups and scroll views.
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;
using ui_test::UITest;

namespace {
RectTransform* RT(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}
}  // namespace

TEST_F(UITest, RectTransformPlacesByAnchorsPivotAndSize) {
    GameObject* parent = Panel("Parent", Rect(100, 200, 400, 300));
    auto* child = GameObject::CreateWith<RectTransform>("Child");
    child->transform()->SetParent(parent->transform(), false);
    RectTransform* c = RT(child);
    // Stretched over the parent with 10 px margins.
    c->SetAnchors({0, 0}, {1, 1});
    c->SetOffsetMin({10, 10});
    c->SetOffsetMax({-10, -10});
    EXPECT_EQ(c->size(), Vec2(380, 280));
    std::array<Vec3, 4> corners;
    c->GetWorldCorners(corners);
    EXPECT_TRUE(Vec3::Approx(corners[0], Vec3(110, 210, 0), 1e-3f));
    EXPECT_TRUE(Vec3::Approx(corners[2], Vec3(490, 490, 0), 1e-3f));

    // The parent grows: the stretched child follows, a point-anchored one keeps its offset.
    auto* fixedGo = GameObject::CreateWith<RectTransform>("Fixed");
    fixedGo->transform()->SetParent(parent->transform(), false);
    RectTransform* f = RT(fixedGo);
    f->SetAnchors({1, 1}, {1, 1});
    f->SetPivot({1, 1});
    f->SetSizeDelta({50, 50});
    f->SetAnchoredPosition({-5, -5});
    RT(parent)->SetSizeDelta({600, 300});
    EXPECT_EQ(c->size(), Vec2(580, 280));
    f->GetWorldCorners(corners);
    EXPECT_TRUE(Vec3::Approx(corners[2], Vec3(695, 495, 0), 1e-3f));

    // Moving the object directly moves its anchored position.
    f->SetLocalPosition(f->localPosition() + Vec3(-20, 0, 0));
    EXPECT_EQ(f->anchoredPosition(), Vec2(-25, -5));
    // Screens hide far away and come back by the same values.
    RT(parent)->SetLocalPosition({10000, 10000, 0});
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(f, {680, 480}));

    // Inset from an edge.
    c->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 100);
    EXPECT_EQ(c->anchorMin().y, 1.0f);
    EXPECT_FLOAT_EQ(c->rect().height, 100.0f);
}

TEST_F(UITest, ReparentingKeepsAnchoredValuesOrTheWorldPose) {
    GameObject* a = Panel("A", Rect(0, 0, 200, 200));
    GameObject* b = Panel("B", Rect(500, 500, 400, 400));
    GameObject* item = Panel("Item", Rect(10, 20, 50, 50), a->transform());
    item->transform()->SetParent(b->transform(), false);
    EXPECT_EQ(RT(item)->anchoredPosition(), Vec2(10, 20));
    EXPECT_TRUE(Vec3::Approx(item->transform()->position(), Vec3(510, 520, 0), 1e-3f));
    item->transform()->SetParent(a->transform(), true);
    EXPECT_TRUE(Vec3::Approx(item->transform()->position(), Vec3(510, 520, 0), 1e-3f));
    EXPECT_EQ(RT(item)->anchoredPosition(), Vec2(510, 520));

    // A copy placed under another parent keeps its anchored values.
    RT(item)->SetAnchoredPosition({30, 40});
    GameObject* copy = Instantiate(item, b->transform());
    EXPECT_EQ(RT(copy)->anchoredPosition(), Vec2(30, 40));
    EXPECT_EQ(RT(copy)->sizeDelta(), Vec2(50, 50));
    EXPECT_TRUE(Vec3::Approx(copy->transform()->position(), Vec3(530, 540, 0), 1e-3f));

    // A new rect placed under a parent whose anchor point is off its origin sits at the anchor.
    auto* fresh = GameObject::CreateWith<RectTransform>("Fresh");
    fresh->transform()->SetParent(b->transform(), false);  // b: pivot at its lower-left, 400 x 400
    EXPECT_EQ(RT(fresh)->anchoredPosition(), Vec2(0, 0));
    EXPECT_TRUE(Vec3::Approx(fresh->transform()->localPosition(), Vec3(200, 200, 0), 1e-4f));

    // A plain object that takes a rect transform keeps its place.
    auto* plain = GameObject::Create("Plain");
    plain->transform()->SetParent(b->transform(), false);
    plain->transform()->SetLocalPosition({7, 8, 0});
    auto* rt = plain->AddComponent<RectTransform>();
    EXPECT_TRUE(Vec3::Approx(rt->localPosition(), Vec3(7, 8, 0), 1e-4f));
}

TEST_F(UITest, CanvasScalerMatchesWidthOrHeight) {
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540, 960};
    struct Case {
        float match;
        int w, h;
        float factor;
    };
    for (Case k : {Case{0, 1080, 1920, 2.0f}, Case{1, 1080, 1920, 2.0f}, Case{0, 1080, 2400, 2.0f},
                   Case{1, 1080, 2400, 2.5f}, Case{0.5f, 1080, 2400, 2.2360680f}}) {
        Screen::SetSize(k.w, k.h);
        scaler->matchWidthOrHeight = k.match;
        Frames(1);
        EXPECT_NEAR(canvas->scaleFactor(), k.factor, 1e-4f) << k.match << " " << k.h;
        EXPECT_NEAR(canvasRect()->size().x * canvas->scaleFactor(), static_cast<float>(k.w), 1e-2f);
        EXPECT_NEAR(canvasRect()->size().y * canvas->scaleFactor(), static_cast<float>(k.h), 1e-2f);
    }
    // Canvas units map to screen pixels through the factor.
    Button* b = MakeButton("B", Rect(0, 0, 100, 100));
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    Tap({180, 180});  // inside 100 units * 2.236
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, LayoutGroupsPlaceChildrenWhereExpected) {
    GameObject* row = Panel("Row", Rect(0, 0, 500, 100));
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->padding = RectOffset{10, 10, 5, 5};
    h->spacing = 20;
    h->childControlWidth = h->childControlHeight = false;
    h->childForceExpandWidth = h->childForceExpandHeight = false;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) {
        GameObject* it = Panel("I" + std::to_string(i), Rect(0, 0, 60, 40), row->transform());
        RT(it)->SetPivot({0.5f, 0.5f});
        items.push_back(RT(it));
    }
    GameObject* hidden = Panel("Hidden", Rect(0, 0, 60, 40), row->transform());
    hidden->SetActive(false);  // inactive children take no place
    LayoutRebuilder::ForceRebuildLayoutImmediate(RT(row));
    // Anchored to the top-left: x = left + i * (60 + 20) + 30, y = -(top + 20).
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items[static_cast<size_t>(i)]->anchoredPosition(),
                  Vec2(40.0f + 80.0f * static_cast<float>(i), -25.0f))
            << i;
    }
    EXPECT_FLOAT_EQ(h->preferredWidth(), 10 + 60 * 3 + 20 * 2 + 10);

    // Centred alignment moves the block; control with force-expand shares the free width.
    h->childAlignment = TextAnchor::MiddleCenter;
    Frames(1);
    EXPECT_FLOAT_EQ(items[0]->anchoredPosition().x, 10.0f + 130.0f + 30.0f);  // left + (500 - 240) / 2 + half
    EXPECT_FLOAT_EQ(items[0]->anchoredPosition().y, -50.0f);
    h->childControlWidth = true;
    h->childForceExpandWidth = true;
    Frames(1);
    EXPECT_FLOAT_EQ(items[0]->sizeDelta().x, (500.0f - 20 - 40) / 3);

    // A vertical group with a layout element that asks for a height.
    GameObject* col = Panel("Col", Rect(600, 0, 200, 800));
    auto* v = col->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->childForceExpandHeight = false;
    v->childForceExpandWidth = true;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 2; ++i) {
        GameObject* r = Panel("R" + std::to_string(i), Rect(0, 0, 10, 10), col->transform());
        auto* le = r->AddComponent<LayoutElement>();
        le->preferredHeightValue = 50.0f + 50.0f * static_cast<float>(i);
        rows.push_back(RT(r));
    }
    Frames(1);
    EXPECT_EQ(rows[0]->sizeDelta(), Vec2(200, 50));
    EXPECT_EQ(rows[1]->sizeDelta(), Vec2(200, 100));
    // Pivots at the lower-left: y = -(offset from the top + height).
    EXPECT_FLOAT_EQ(rows[0]->anchoredPosition().y, -50.0f);
    EXPECT_FLOAT_EQ(rows[1]->anchoredPosition().y, -(50 + 10 + 100));
    EXPECT_FLOAT_EQ(rows[0]->anchoredPosition().x, 0.0f);

    // A fitter sizes the column to its content.
    auto* fit = col->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frames(1);
    EXPECT_FLOAT_EQ(RT(col)->size().y, 160.0f);
}

TEST_F(UITest, ScrollViewNormalisedPositionAndDrag) {
    GameObject* view = Panel("View", Rect(0, 0, 400, 400));
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Panel("Content", Rect(0, 0, 400, 1200), view->transform());
    RectTransform* c = RT(content);
    c->SetAnchors({0, 1}, {1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, 1200});
    c->SetAnchoredPosition({0, 0});
    scroll->content = c;
    scroll->horizontal = false;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);  // at the top
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(c->anchoredPosition().y, 800.0f, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(c->anchoredPosition().y, 400.0f, 1e-3f);

    // A drag moves the content with the finger; past the edge it springs back.
    scroll->SetVerticalNormalizedPosition(1.0f);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // The drag counts from where it began (past the 10 px threshold, at the first move).
    DragFinger({200, 100}, {200, 300}, 4);
    EXPECT_NEAR(c->anchoredPosition().y, 150.0f, 1.0f);
    Frames(2);
    scroll->StopMovement();
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->SetVerticalNormalizedPosition(1.0f);
    c->SetAnchoredPosition({0, -100});  // pulled below the top
    Frames(60);
    EXPECT_NEAR(c->anchoredPosition().y, 0.0f, 1.0f);
}
