/*
 * Builds small menu screens by hand under a bare canvas and checks how the level list, the
 * settings popup and the banner area behave. MakeLevels wires a UI_Levels panel around one
 * template element and leaves it inactive; a test then sets the player record, activates the panel
 * and runs a frame, because the list takes its opening position from the record. The settings test
 * wires its popup and controller in the same inactive-first order. Static state such as the banner
 * flag outlives the widgets, so the test that changes it has to put it back.
 */
#include "engine/ui/builders.h"
#include "main_game/ui/canvas_controller.h"
#include "main_game/ui/ui_levels.h"
#include "main_game/ui/ui_screens.h"
#include "tests/main_game/lumora_fixture.h"

namespace {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using Lumora::CanvasController;
using Lumora::UI::UI_LevelElement;
using Lumora::UI::UI_Levels;

class MenuScreensTest : public lumora_testing::LumoraTest {
  protected:
    void SetUp() override {
        LumoraTest::SetUp();
        canvas = ui::CanvasRoot("Canvas", 0);
    }

    // A level list of `count` levels with elements 400 x 200, spacing and borders 20.
    UI_Levels* MakeLevels(int count) {
        UseLevels(count);
        GameObject* panel = ui::Fill(canvas, "Levels");
        // Kept inactive while the fields below are filled in, so the list first opens with its
        // content and template in place and after the test has set the record.
        panel->SetActive(false);
        auto* levels = panel->AddComponent<UI_Levels>();
        GameObject* content = ui::Box(panel, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 100});
        levels->content = dynamic_cast<engine::RectTransform*>(content->transform());
        // This size gives the distances the tests expect: a row step of 200 + 20 = 220, and column
        // centres 200 + 20 either side of the middle.
        GameObject* element = ui::Box(content, "Element", {0, 1}, {0, 1}, {0, 0}, {400, 200});
        auto* e = element->AddComponent<UI_LevelElement>();
        GameObject* button = ui::Box(element, "Button", {0, 0}, {1, 1});
        ui::AddImage(button, engine::Color::White());
        e->button = button->AddComponent<engine::Button>();
        e->text = ui::AddText(button, "", 40);
        e->lockObject = ui::Box(element, "Lock", {0, 0}, {1, 1});
        e->starFilled = engine::Sprite::CreateShape("filled", engine::SpriteShape::Circle, {8, 8});
        e->starEmpty = engine::Sprite::CreateShape("empty", engine::SpriteShape::Rectangle, {8, 8});
        for (int i = 0; i < 3; ++i)
            e->stars.emplace_back(ui::AddImage(ui::Box(button, "Star", {0, 0}, {0, 0}), {}));
        levels->levelElementTemplate = e;
        return levels;
    }
    static float ContentY(UI_Levels* l) { return l->content->localPosition().y; }

    GameObject* canvas = nullptr;
};

TEST_F(MenuScreensTest, LevelListIsSizedForItsLevelsAndHidesSpareElements) {
    UI_Levels* levels = MakeLevels(7);
    levels->gameObject()->SetActive(true);
    Frames(1);
    // 7 levels: four rows.
    EXPECT_FLOAT_EQ(levels->content->sizeDelta().y, 200 * 4 + 20 * 3 + 20 + 20);
    // The list holds 20 elements although there are only 7 levels; the surplus ones are switched
    // off, not left out.
    ASSERT_EQ(levels->elements.size(), 20u);
    EXPECT_FALSE(levels->levelElementTemplate->gameObject()->activeSelf());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(levels->elements[i]->gameObject()->activeSelf(), i < 7) << i;
    EXPECT_EQ(levels->elements[2]->gameObject()->name(), "LevelButton_3");
    // Two columns either side of the middle; rows downwards.
    auto pos = [&](int i) {
        return dynamic_cast<engine::RectTransform*>(levels->elements[i]->transform())->anchoredPosition();
    };
    const float w = levels->content->rect().width;
    EXPECT_FLOAT_EQ(pos(0).x, w / 2 - 200 - 20);
    EXPECT_FLOAT_EQ(pos(1).x, w / 2 + 200 + 20);
    // Index 3 is in the second row: border 20, first row 200, gap 20 and half its own height 100
    // put its centre at -340.
    EXPECT_FLOAT_EQ(pos(3).y, -20 - 200 - 100 - 20);
}

TEST_F(MenuScreensTest, LevelListOpensAtTheUnlockedLevelAndFollowsTheScroll) {
    UI_Levels* levels = MakeLevels(30);
    struct Case {
        int unlocked;
        float y;
    };
    // Two levels share a row, so indices 0 and 1 leave the content at 0, while index 5 is in row
    // 2: two steps of 220, less the gap 20, plus the border 20, which is 440.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{5, (200 + 20) * 2 - 20 + 20}}) {
        SCOPED_TRACE(c.unlocked);
        Record().SetUnlockedLevelIdx(c.unlocked);
        levels->gameObject()->SetActive(true);
        Frames(1);
        EXPECT_FLOAT_EQ(ContentY(levels), c.y);
        // Closing the list lets the next pass open it afresh, which is when the position is taken
        // from the record.
        levels->gameObject()->SetActive(false);
    }
    // Scrolled up by one row and its gap: the window moves on by two levels.
    Record().SetUnlockedLevelIdx(0);
    levels->gameObject()->SetActive(true);
    Frames(1);
    engine::Vec3 at = levels->content->localPosition();
    // 240 is the border plus one row step, so row 1 leads and the start index is 1 x 2 = 2. The
    // first element is reused for that level, whose label counts from one.
    at.y = 20 + 220;
    levels->content->SetLocalPosition(at);
    Frames(1);
    EXPECT_EQ(levels->lastStartIdx, 2);
    EXPECT_EQ(levels->elements[0]->text->text, "3");
}

TEST_F(MenuScreensTest, LockedLevelsShowTheirLockAndNoStars) {
    UI_Levels* levels = MakeLevels(7);
    bool newScore = false, newStars = false;
    Record().SetHighscore(4, 10, 2, newScore, newStars);
    // Level index 6 gets three stars although it lies beyond the unlocked index 5, so its empty
    // stars below come from the lock and not from a missing score.
    Record().SetHighscore(6, 10, 3, newScore, newStars);
    Record().SetUnlockedLevelIdx(5);
    levels->gameObject()->SetActive(true);
    Frames(1);
    // Opened at the unlocked level's row: the window starts at level index 2.
    ASSERT_EQ(levels->lastStartIdx, 2);
    // An element's position is the level index less the window's start: level 4 is element 2 and
    // level 6 is element 4.
    UI_LevelElement* open = levels->elements[4 - 2].Get();
    UI_LevelElement* locked = levels->elements[6 - 2].Get();
    EXPECT_EQ(locked->gameObject()->name(), "LevelButton_7");
    EXPECT_TRUE(open->button->gameObject()->activeSelf());
    EXPECT_FALSE(open->lockObject->activeSelf());
    EXPECT_EQ(open->stars[1]->sprite, open->starFilled);
    EXPECT_EQ(open->stars[2]->sprite, open->starEmpty);
    EXPECT_FALSE(locked->button->gameObject()->activeSelf());
    EXPECT_FALSE(locked->button->interactable());
    EXPECT_TRUE(locked->lockObject->activeSelf());
    for (const auto& s : locked->stars) EXPECT_EQ(s->sprite, locked->starEmpty);
    // The click action is replaced, never added to.
    levels->PlaceElements(true);
    EXPECT_EQ(open->button->onClick.ListenerCount(), 1u);
}

TEST_F(MenuScreensTest, SettingsTogglesFadeTheirButtonsAndCloseWithoutTouchingTheCount) {
    auto* controllerGo = GameObject::Create("Controller");
    // Stays inactive until popups and interactionBlocker are set, so the controller does not
    // become active with neither in place.
    controllerGo->SetActive(false);
    auto* controller = controllerGo->AddComponent<CanvasController>();
    GameObject* popup = ui::Fill(canvas, "Settings");
    popup->SetActive(false);
    auto* s = popup->AddComponent<Lumora::UI::UI_Settings>();
    s->soundBtnImage = ui::AddImage(ui::Box(popup, "Sound", {0, 0}, {0, 0}), engine::Color::White());
    s->vibrateBtnImage = ui::AddImage(ui::Box(popup, "Vibrate", {0, 0}, {0, 0}), engine::Color::White());
    s->controlButton = ui::AddImage(ui::Box(popup, "Controls", {0, 0}, {0, 0}), engine::Color::White());
    auto* label = ui::AddText(ui::Box(s->controlButton->gameObject(), "Label", {0, 0}, {1, 1}), "", 20);
    GameObject* blocker = ui::Fill(canvas, "Blocker");
    blocker->SetActive(false);
    controller->popups = {popup};
    controller->interactionBlocker = blocker;
    controllerGo->SetActive(true);

    CanvasController::Open(CanvasController::Popups::Settings);
    EXPECT_TRUE(popup->activeSelf());
    // This popup opens without raising the animation count, so closing it must not lower the count
    // either, nor leave the blocker on.
    EXPECT_EQ(CanvasController::AnimationCount(), 0);

    // The old value is read first, so the check holds whichever default the record starts with.
    const bool sound = Record().soundEnabled();
    s->ToggleSound();
    EXPECT_EQ(Record().soundEnabled(), !sound);
    EXPECT_FLOAT_EQ(s->soundBtnImage->color.a, sound ? 0.5f : 1.0f);
    const bool controls = Record().showControlsTutorial();
    s->ToggleControlTutorial();
    EXPECT_FLOAT_EQ(label->color.a, controls ? 0.2f : 1.0f);
    EXPECT_FLOAT_EQ(s->controlButton->color.a, controls ? 0.5f : 1.0f);
    s->ToggleVibrate();
    s->ToggleVibrate();
    EXPECT_FLOAT_EQ(s->vibrateBtnImage->color.a, Record().vibrateEnabled() ? 1.0f : 0.5f);

    // Its close button, then the back key after opening again: closed, the count as it was.
    s->ClosePopup();
    EXPECT_FALSE(popup->activeSelf());
    CanvasController::Open(CanvasController::Popups::Settings);
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    Frames(2);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
    EXPECT_FALSE(blocker->activeSelf());
}

TEST_F(MenuScreensTest, BannerAreaLiftsTheLowerAnchorOnlyWithABanner) {
    // A fixed height makes the expected anchor a plain fraction: 174 / 1920 = 0.090625.
    engine::Screen::SetSize(1080, 1920);
    auto* rt = dynamic_cast<engine::RectTransform*>(ui::Fill(canvas, "Panel")->transform());
    Lumora::AdController::SetBannerAdArea(rt);
    EXPECT_FLOAT_EQ(rt->anchorMin().y, 0);
    Lumora::AdController::isBannerVisible = true;
    Lumora::AdController::SetBannerAdArea(rt);
    // The flag is static and would carry over into later tests. The anchor has already been
    // written by the call above, so clearing it here does not change the result.
    Lumora::AdController::isBannerVisible = false;
    EXPECT_FLOAT_EQ(rt->anchorMin().y, 174.0f / 1920.0f);
}

}  // namespace
