// UI templates with a RectTransform root: their stretched children size to the parent they are
// instantiated under.
#include <gtest/gtest.h>

#include "engine/ui/builders.h"
#include "engine/ui/ui.h"
#include "tests/support/engine_fixture.h"

namespace {

// Builds on the plain engine fixture, so the test makes its own canvas and panel.
class TemplateRootTest : public testing_support::EngineTest {};

TEST_F(TemplateRootTest, AStretchedChildOfARectRootFillsTheParentAPlainRootsDoesNot) {
    auto build = [](engine::GameObject& root) {
        // One builder serves both templates. The cast succeeds only for the root registered with a
        // RectTransform and gives null for the plain one, which skips the stretching.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(root.transform())) {
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({1, 1});
            // With anchors from 0 to 1, a zero size delta means exactly the parent's size, here
            // 400 x 300.
            rect->SetSizeDelta({0, 0});
        }
        engine::ui::Fill(&root, "View");
    };
    engine::Prefabs::RegisterWith<engine::RectTransform>("Test/RectRoot", build);
    engine::Prefabs::Register("Test/PlainRoot", build);
    engine::GameObject* canvas = engine::ui::CanvasRoot("Canvas", 0);
    engine::GameObject* panel =
        engine::ui::Box(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    // The plain root has no rect for its child to stretch over, so the expected size is 0 x 0.
    for (auto [path, size] : std::vector<std::pair<const char*, engine::Vec2>>{{"Test/RectRoot", {400, 300}},
                                                                               {"Test/PlainRoot", {0, 0}}}) {
        engine::GameObject* copy =
            engine::Instantiate(engine::Prefabs::Load(path), panel->transform(), false);
        auto* view = dynamic_cast<engine::RectTransform*>(copy->transform()->children()[0]);
        ASSERT_TRUE(view) << path;
        EXPECT_EQ(view->rect().width, size.x) << path;
        EXPECT_EQ(view->rect().height, size.y) << path;
        // Dropping the five characters of "Test/" leaves the template's name, such as "RectRoot".
        EXPECT_EQ(engine::Prefabs::Load(path)->name(), std::string(path).substr(5));
    }
}

}  // namespace
