/*
 * Checks the components that show player and level data as a text, a sprite or a slider. Each test
 * prepares a displayer on an inactive object and then activates it, which makes it read its values
 * for the first time. After that a change to the player record raises an event and the displayer
 * reads again, taking level progress from a provider function that the fixture answers from its
 * own field. Animated changes are followed by stepping frames.
 */
#include "main_game/data/data_displayers.h"

#include "engine/tween/tween.h"
#include "tests/main_game/lumora_fixture.h"

using Lumora::Data::CurrentLevelInfo;
using Lumora::Data::ImageDataDisplayer;
using Lumora::Data::LevelProgress;
using Lumora::Data::TextDataDisplayer;
using lumora_testing::LumoraTest;

namespace {

class DisplayerTest : public LumoraTest {
  protected:
    void SetUp() override {
        LumoraTest::SetUp();
        auto loc = std::make_shared<Lumora::Data::Localization>();
        loc->textData = {{"Game_Progress", "{0}/{1}"}, {"Game_CurrenLevel", "Level {0}"}};
        Lumora::Data::Localization::SetInstance(loc);
        auto sprites = std::make_shared<Lumora::Data::SpriteAssets>();
        sprites->starFilled =
            engine::Sprite::CreateShape("StarFilled", engine::SpriteShape::Circle, {64, 64});
        sprites->starEmpty = engine::Sprite::CreateShape("StarEmpty", engine::SpriteShape::Circle, {64, 64});
        Lumora::Data::SpriteAssets::SetInstance(sprites);
        // The provider reads the field at the time of the call, so a test can change the level by
        // assigning to it. Assigning raises nothing; the displayer notices at the next record
        // event.
        CurrentLevelInfo::provider = [this]() { return level; };
    }
    void TearDown() override {
        // The lambda holds a pointer to this fixture and must not outlive it.
        CurrentLevelInfo::provider = nullptr;
        Lumora::Data::SpriteAssets::SetInstance(nullptr);
        LumoraTest::TearDown();
    }

    // A displayer of kind T on an inactive object, so its set-up is in place before it enables.
    template <class T>
    T* Make(engine::GameObject*& go) {
        // The object is handed back through the reference because the test still has to activate
        // it once the fields are set.
        go = engine::GameObject::Create("Displayer");
        go->SetActive(false);
        return go->AddComponent<T>();
    }

    // Empty means that no level is being played. In the braces used below, the first two numbers
    // are lit and total blocks, and the last two are the jump limits that the star slider works
    // with.
    std::optional<LevelProgress> level;
};

}  // namespace

TEST_F(DisplayerTest, TextShowsItsValuesThroughTheLocalisedFormat) {
    engine::GameObject* go = nullptr;
    auto* d = Make<TextDataDisplayer>(go);
    auto* text = go->AddComponent<engine::Text>();
    // Only the id is set here; enabling looks the text up and leaves it in formattingText.
    d->localizerId = "Game_Progress";
    d->values = {TextDataDisplayer::Values::Game_BlocksLitUp, TextDataDisplayer::Values::Game_BlocksTotal};
    go->SetActive(true);
    EXPECT_EQ(text->text, "0/0");  // no level
    EXPECT_EQ(d->formattingText, "{0}/{1}");

    level = LevelProgress{3, 12, 5, 3};
    Record().ValueWasUpdated();  // what a lit block raises
    EXPECT_EQ(text->text, "3/12");

    go->SetActive(false);
    level = LevelProgress{4, 12, 5, 3};
    Record().ValueWasUpdated();
    EXPECT_EQ(text->text, "3/12");  // unsubscribed while disabled
}

TEST_F(DisplayerTest, TextValueKinds) {
    // A selected index is clamped to the number of levels, so the list must be long enough to hold
    // index 4.
    UseLevels(10);
    Record().SetSelectedLevelIdx(4);
    bool s = false, st = false;
    Record().SetHighscore(0, 250, 1, s, st);
    Record().SetIngamePoints(45);
    engine::GameObject* go = nullptr;
    auto* d = Make<TextDataDisplayer>(go);
    auto* text = go->AddComponent<engine::Text>();
    d->formattingText = "{0}|{1}|{2}|{3}";
    d->values = {TextDataDisplayer::Values::Game_CurrentLevel,
                 TextDataDisplayer::Values::Game_HighestHighscore, TextDataDisplayer::Values::Ingame_Points,
                 TextDataDisplayer::Values::Application_VersionNumber};
    go->SetActive(true);
    // Index 4 is shown as level 5, since players count from one. The other values fill the
    // placeholders in the order of the list.
    EXPECT_EQ(text->text, "5|250|45|" + engine::Application::version());

    // Without a format the first value alone.
    d->formattingText.clear();
    // Clearing the format raises no event, so the refresh is asked for by hand.
    d->Refresh();
    EXPECT_EQ(text->text, "5");

    // A number without a value behind it gives an empty text and a log entry instead of failing.
    EXPECT_EQ(d->GetValue(static_cast<TextDataDisplayer::Values>(7)), "");
    EXPECT_TRUE(log.Contains("No value with type: 7"));
}

TEST_F(DisplayerTest, TextWithoutValuesKeepsTheSceneText) {
    engine::GameObject* go = nullptr;
    auto* d = Make<TextDataDisplayer>(go);
    auto* text = go->AddComponent<engine::Text>();
    text->text = "Scene text";
    d->localizerId = "Game_Progress";
    go->SetActive(true);
    Record().SetIngamePoints(3);
    // With an empty value list the localised format is not shown even though an id is set, so a
    // text typed into the scene stays.
    EXPECT_EQ(text->text, "Scene text");
    EXPECT_FALSE(d->updateOnPlayerDataChanges);
}

TEST_F(DisplayerTest, StarProgressSlider) {
    engine::GameObject* go = nullptr;
    auto* d = Make<ImageDataDisplayer>(go);
    go->AddComponent<engine::Image>();
    auto* slider = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
    d->_slide = slider;
    d->data = ImageDataDisplayer::ImageData::Ingame_StarProgress;
    level = LevelProgress{0, 10, 150, 100};
    go->SetActive(true);

    const struct {
        int jumps;
        float want;
    } cases[] = {{120, 0.4f}, {60, 0.6f}, {0, 0.0f}, {100, 0.0f}, {149, 0.98f}, {150, 0.98f}, {400, 0.98f}};
    // The slider runs once up to each jump limit. Below 100 it shows jumps / 100, so 60 gives 0.6.
    // From 100 on it starts again with (jumps - 100) / (150 - 100), so 100 gives 0 and 120 gives
    // 0.4. The order of the cases matters at the end: 150 and 400 expect the 0.98 that 149 left
    // behind.
    for (auto c : cases) {
        Record().SetJumpCount(c.jumps);
        EXPECT_NEAR(slider->value(), c.want, 1e-5) << c.jumps;  // from 150 jumps on: left unchanged
    }

    level.reset();
    // A value that the displayer would not produce by itself here, so that an unwanted write would
    // show.
    slider->SetValue(0.5f);
    Record().SetJumpCount(10);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);  // no level: nothing changes
}

TEST_F(DisplayerTest, CollectedStarSwapsAndPopsOnce) {
    engine::GameObject* go = nullptr;
    auto* d = Make<ImageDataDisplayer>(go);
    auto* img = go->AddComponent<engine::Image>();
    d->data = ImageDataDisplayer::ImageData::Ingame_Star2;
    auto* sprites = Lumora::Data::SpriteAssets::Instance();
    go->SetActive(true);
    EXPECT_EQ(img->sprite, sprites->starEmpty);
    Frames(30);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);  // set at enable: no pop

    // The star count is a plain field and raises nothing, so the event is raised separately. One
    // star is not enough for the second star's image.
    Record().starsCollectedInLevel = 1;
    Record().ValueWasUpdated();
    EXPECT_EQ(img->sprite, sprites->starEmpty);

    Record().starsCollectedInLevel = 2;
    Record().ValueWasUpdated();
    EXPECT_EQ(img->sprite, sprites->starFilled);
    Frames(9);  // 0.15 s: at the top of the pop
    EXPECT_GT(go->transform()->localScale().x, 1.25f);
    Frames(12);  // and back
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);

    Record().SetIngamePoints(30);  // sprite unchanged: no second pop
    // The same 9 frames that led to the top of the first pop, where a second one would be most
    // visible.
    Frames(9);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.0f);
}

TEST_F(DisplayerTest, BlockProgressFillsOverHalfASecond) {
    engine::GameObject* go = nullptr;
    auto* d = Make<ImageDataDisplayer>(go);
    auto* img = go->AddComponent<engine::Image>();
    // The fill starts from zero so that its way to 6 / 12 = 0.5 can be measured.
    img->SetFillAmount(0);
    auto* slider = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
    d->_slide = slider;
    d->data = ImageDataDisplayer::ImageData::Game_BlockProgress;
    level = LevelProgress{6, 12, 5, 3};
    go->SetActive(true);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);  // the slider at once
    EXPECT_TRUE(d->isFilling);
    Frames(15);
    // 15 frames are 0.25 s, half of the fill time, so about half of 0.5 is expected. The tolerance
    // leaves room for a frame or two.
    EXPECT_NEAR(img->fillAmount(), 0.25f, 0.05f);
    Frames(20);
    EXPECT_FALSE(d->isFilling);
    // After 35 frames the fill has ended. It may stop slightly short of 0.5 but must not pass it.
    EXPECT_GT(img->fillAmount(), 0.45f);
    EXPECT_LE(img->fillAmount(), 0.5f);

    level = LevelProgress{0, 0, 5, 3};  // a level without blocks
    Record().ValueWasUpdated();
    // With no blocks the share would be 0 / 0; the slider has to get 0 and not an undefined
    // number.
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}
