// The scene's backgrounds and the game-ended popup's new-skins button, in the loaded scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/backend/draw_list.h"
#include "engine/core/render/camera.h"
#include "engine/core/render/mesh_renderer.h"
#include "engine/core/render/sprite_renderer.h"
#include "engine/ui/automation.h"
#include "main_game/camera/camera_followers.h"
#include "main_game/ui/canvas_controller.h"
#include "main_game/ui/skins_panel.h"
#include "main_game/ui/ui_end_popups.h"
#include "tests/main_game/play/play_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using lumora_testing::BoxJson;
using lumora_testing::LevelJson;

class SceneBackgroundsTest : public lumora_testing::PlayTest {
  protected:
    // The index of the first draw command made by `source`, or -1.
    static int FirstDrawOf(const std::vector<engine::backend::DrawCommand>& list,
                           const engine::Component* source) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.source == source; });
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    }
};

TEST_F(SceneBackgroundsTest, TheBackgroundFillsTheViewAtTheCameraAndDrawsBehindTheLevel) {
    LoadGame();
    UseLevelTexts({LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 30, 20, 2, 1)})});
    Start(0);
    Seconds(1);  // the camera focus frames the wide level
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    GameObject* bg = GameObject::Find("Background");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->transform()->parent(), cam->transform());
    auto* scaler = bg->GetComponent<Lumora::BGScaler>();
    ASSERT_NE(scaler, nullptr);
    ASSERT_TRUE(scaler->mirrorBG);

    // Sized to this frame's view, wherever the camera focus moved and zoomed it.
    const float h = 2 * cam->orthographicSize;
    const float w =
        h * static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    ASSERT_GT(cam->orthographicSize, 13);  // zoomed out past the scene's start view
    EXPECT_NEAR(scaler->sr->size().x, w, 1e-3);
    EXPECT_NEAR(scaler->sr->size().y, h, 1e-3);
    const Vec3 at = bg->transform()->position(), camAt = cam->transform()->position();
    EXPECT_NEAR(at.x, camAt.x, 1e-4);
    EXPECT_NEAR(at.y, camAt.y, 1e-4);
    auto* mirror = scaler->mirrorBG->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(mirror->size(), scaler->sr->size());
    EXPECT_NEAR(scaler->mirrorBG->transform()->position().x, camAt.x, 1e-4);
    EXPECT_EQ(scaler->mirrorBG->transform()->position().z, -5);
    auto* back = GameObject::Find("BackgroundCamera")->GetComponent<engine::Camera>();
    EXPECT_EQ(back->orthographicSize, cam->orthographicSize);

    // Behind the level: both backgrounds come before the block's fill, which is an opaque mesh.
    std::vector<engine::backend::DrawCommand> list;
    engine::backend::DrawListBuilder builder;
    builder.Build(engine::Screen::width(), engine::Screen::height(), list);
    auto* fill = Block("Floor")->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(fill, nullptr);
    const int fillAt = FirstDrawOf(list, fill);
    ASSERT_GE(fillAt, 0);
    const int bgAt = FirstDrawOf(list, scaler->sr.Get()), mirrorAt = FirstDrawOf(list, mirror);
    ASSERT_GE(bgAt, 0);
    ASSERT_GE(mirrorAt, 0);
    EXPECT_LT(bgAt, fillAt);
    EXPECT_LT(mirrorAt, fillAt);
}

TEST_F(SceneBackgroundsTest, TheGameEndedPopupHidesItsNewSkinsButtonAndItsPressOpensTheSkins) {
    LoadGame();
    UseLevelTexts({LevelJson(0, 3, {BoxJson("Floor", 0, 0, 4, 1), BoxJson("Far", 6, 9, 2, 1)})});
    Start(0);
    auto* ended = Lumora::CanvasController::GetPopup<Lumora::UI::UI_GameEnded>();
    ASSERT_NE(ended, nullptr);
    ASSERT_TRUE(ended->newSkinsButton);
    GameObject* button = ended->newSkinsButton->gameObject();
    EXPECT_TRUE(ended->newSkinsButton->icon);
    // Shown on top of the offer's place when it shows: no skin is earned by play, so it stays hidden.
    button->SetActive(true);
    Record().wonLastGame = true;
    Manager()->OpenGameEnded(true);
    Frames(1);
    ASSERT_TRUE(PopupOpen("GameEnded"));
    EXPECT_FALSE(button->activeSelf());

    button->SetActive(true);  // as if a skin had qualified
    Seconds(0.5);
    ASSERT_TRUE(engine::ClickButtonByPath("LumoraCanvas/GameEnded/Window/NewSkins"));
    Seconds(0.5);
    EXPECT_FALSE(PopupOpen("GameEnded"));
    EXPECT_TRUE(PopupOpen("Skins"));
    EXPECT_FALSE(Level());  // the level was cleaned up
}

}  // namespace
