// The result panel (its one action button per result, Exit, the rows and the gold), the season
// bar's geometry and fill, and the in-race pieces around it: countdown sprites, cross-promotion
// slots, search slots and progress sliders.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/builders.h"
#include "runner/scenes/panel_content.h"
#include "runner/ui/race_panels.h"
#include "runner/ui/race_widgets.h"
#include "shell/my_ads.h"
#include "tests/runner/runner_fixture.h"

namespace runner_test {
namespace {

using engine::GameObject;
using runner::GameFinishState;
using runner::RemoteConfigDefaults;
using runner::SeasonManager;
using runner::UserActionOnFinish;
using runner::GameUI::LevelCompletedUi;
using runner::GameUI::ProgressBarScript;
using runner::GameUI::UiManager;

// Creates the object with a RectTransform from the start, since the layout and size checks in
// these tests need one. The parent is set without keeping the world position, so the child keeps
// its local values.
GameObject* Ui(const std::string& name, GameObject* parent = nullptr, engine::Vec2 size = {100, 100}) {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->GetComponent<engine::RectTransform>()->SetSizeDelta(size);
    return go;
}

engine::Text* TextOn(const std::string& name, GameObject* parent) {
    return Ui(name, parent)->AddComponent<engine::Text>();
}

engine::Image* ImageOn(const std::string& name, GameObject* parent, engine::Vec2 size = {100, 100}) {
    return Ui(name, parent, size)->AddComponent<engine::Image>();
}

// Builds the result panel and the season bar by hand and feeds them prepared race lists, so no
// race has to be run. The playerData names differ from the object names, which shows that the rows
// take the former.
class ResultTest : public RunnerTest {
  protected:
    void SetUp() override {
        RunnerTest::SetUp();
        // Starts each test without a shell, so that one set by an earlier test cannot answer here.
        // The tests about skipped slots depend on it.
        shell::MyAds::instance.Reset();
        player = Racer("Player");
        // Racer is the helper used for opponents too, so the player has to be marked by hand.
        player->IsPlayer = true;
        player->playerData.name = "Me";
        c1 = Racer("C1");
        c1->playerData.name = "Ann";
        c2 = Racer("C2");
        c2->playerData.name = "Bo";
        gpm->actors = {player, c1, c2};
        gm->allLevels = {{101, {1}}};
        gpm->startStage = StageTemplate(0, {{0, 0, 0}, {0, 0, 2}});
        gpm->finishStage = StageTemplate(99, {{0, 0, 0}, {0, 0, 3}});
        gpm->stages.emplace_back(StageTemplate(1, {{0, 0, 0}, {0, 0, 4}}));
        gpm->InitializeLevel(0, gm->allLevels[0]);
    }
    // Overwrites gpm's lists directly, without any finish event, so neither gold nor season
    // changes. The order of the second list is the ranking, and whoever is only in the first list
    // counts as unfinished.
    void Race(std::vector<runner::ActorControllerBase*> active,
              std::vector<runner::ActorControllerBase*> finished) {
        gpm->_activeActors.assign(active.begin(), active.end());
        gpm->_finishedActors.assign(finished.begin(), finished.end());
    }

    // A bar of total width 760 with both segment holders laid out in a row.
    ProgressBarScript* Bar(GameObject* parent = nullptr) {
        GameObject* root = Ui("Bar", parent, {760, 60});
        // Kept inactive while the background, holders, sprite and curve are assigned, because the
        // bar reads its width when it starts.
        root->SetActive(false);
        auto* bar = root->AddComponent<ProgressBarScript>();
        bar->progressBarBg = ImageOn("Bg", root, {760, 60});
        for (auto* holder : {&bar->emptyBarParent, &bar->filledBarParent}) {
            GameObject* go = Ui("Holder", root, {760, 60});
            go->AddComponent<engine::HorizontalLayoutGroup>();
            *holder = go->GetComponent<engine::RectTransform>();
        }
        bar->progressBarPartSprite =
            engine::Sprite::CreateShape("Part", engine::SpriteShape::Rectangle, {64, 24});
        // With a straight curve the fill equals the elapsed share of the animation, so half the
        // time must show as 0.5.
        bar->fillBarAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        root->SetActive(true);
        Frames(1);  // its start takes the width and the events
        return bar;
    }
    // Leaves out inactive children, so a segment that is switched off but still parented to the
    // holder is not counted.
    static std::vector<GameObject*> LiveChildren(const engine::RectTransform* parent) {
        std::vector<GameObject*> out;
        for (int i = 0; i < parent->transform()->childCount(); ++i) {
            GameObject* go = parent->transform()->GetChild(i)->gameObject();
            if (go->activeSelf()) out.push_back(go);
        }
        return out;
    }

    LevelCompletedUi* Result() {
        GameObject* go = Ui("Result");
        go->SetActive(false);
        auto* r = go->AddComponent<LevelCompletedUi>();
        for (auto* b : {&r->tryAgainButton, &r->tryAgainWithVideoButton, &r->nextLevelButton, &r->exitButton,
                        &r->completeSeasonButton})
            *b = Ui("Button", go)->AddComponent<engine::Button>();
        r->triangle = Ui("Triangle", go)->GetComponent<engine::RectTransform>();
        r->earnedGoldPanel = Ui("Gold", go);
        r->earnedGoldText = TextOn("GoldText", r->earnedGoldPanel.Get());
        GameObject* board = Ui("Board", go, {700, 10});
        auto* layout = board->AddComponent<engine::VerticalLayoutGroup>();
        layout->padding = {10, 10, 20, 10};
        layout->spacing = 12;
        // The layout must not control or stretch the rows' height, so each row keeps the 100 it
        // was created with. The board heights expected below are built on that.
        layout->childControlHeight = layout->childForceExpandHeight = false;
        r->leaderboardPanel.leaderBoard = board->GetComponent<engine::RectTransform>();
        r->leaderboardPanel.leaderBoardLayout = layout;
        // Three rows are enough for the largest field. A duel uses two of them.
        for (int i = 0; i < 3; ++i) {
            GameObject* row = Ui("Row", board, {700, 100});
            row->AddComponent<engine::Image>();
            auto* item = row->AddComponent<runner::GameUI::LeaderboardItem>();
            item->rankText = TextOn("Rank", row);
            item->playerNameText = TextOn("Name", row);
            item->crownImage = ImageOn("Crown", row);
            item->skullImage = ImageOn("Skull", row);
            item->strikeThrough = ImageOn("Strike", row);
            r->leaderboardPanel.leaderBoardItems.emplace_back(item);
        }
        go->SetActive(true);
        // The bar is made after the panel becomes active, since Bar runs a frame for its start,
        // and that needs an active parent. Init comes last, when the panel has its bar.
        r->progressBarScript = Bar(go);
        r->Init();
        return r;
    }
    // Which action button shows.
    static std::string Action(const LevelCompletedUi& r) {
        // Joins the names of all visible action buttons. Two at once give a text such as
        // "TryAgainNextLevel", which matches no expected value, so the check also proves that only
        // one shows. Exit is left out because it is not one of the alternatives.
        std::string out;
        const std::pair<const char*, engine::Button*> buttons[] = {
            {"TryAgain", r.tryAgainButton.Get()},
            {"TryAgainWithVideo", r.tryAgainWithVideoButton.Get()},
            {"NextLevel", r.nextLevelButton.Get()},
            {"CompleteSeason", r.completeSeasonButton.Get()}};
        for (const auto& [name, b] : buttons)
            if (b->gameObject()->activeSelf()) out += name;
        return out.empty() ? "none" : out;
    }

    runner::ActorControllerBase *player = nullptr, *c1 = nullptr, *c2 = nullptr;
};

TEST_F(ResultTest, OneActionButtonPerResultAfterTheBarHasFilled) {
    struct Case {
        const char* name;
        GameFinishState state;
        int stage;
        bool rewarded, filling;
        const char* action;
        UserActionOnFinish exitSends;
    } cases[] = {
        {"stage won", GameFinishState::LevelCompleted, 1, true, true, "NextLevel", UserActionOnFinish::Exit},
        {"season won", GameFinishState::SeasonCompleted, 0, true, true, "CompleteSeason",
         UserActionOnFinish::CompleteSeason},
        {"lost at stage 0", GameFinishState::Failed, 0, true, false, "TryAgain", UserActionOnFinish::Exit},
        {"lost later", GameFinishState::Failed, 1, true, false, "TryAgainWithVideo",
         UserActionOnFinish::Exit},
        {"lost later, no rewarded seasons", GameFinishState::Failed, 1, false, false, "TryAgain",
         UserActionOnFinish::Exit},
    };
    for (const Case& c : cases) {
        LevelCompletedUi* r = Result();
        Race({player, c1}, {player, c1});
        SeasonManager::SetCurrentSeason(3);
        // The bar takes the number of completed stages from the current stage. For the won season
        // that must be 2, the race count of season 3, although the season has already gone back to
        // stage 0 when the panel is updated. The other cases use their own stage.
        SeasonManager::SetCurrentStage(c.stage == 0 && c.filling ? 2 : c.stage);
        RemoteConfigDefaults::SeasonRewardedStatus = c.rewarded;
        SeasonManager::Instance().gameFinishState = c.state;
        // Started before the panel is updated, so that the panel finds the bar still filling and
        // holds its button back.
        if (c.filling) r->progressBarScript->IncreaseCompletedStageCount();
        // Now the stage the panel should see. It separates "TryAgain" at stage 0 from
        // "TryAgainWithVideo" later on.
        SeasonManager::SetCurrentStage(c.stage);
        r->UpdateFinishUi(gm->allLevels[0], 1);
        EXPECT_EQ(Action(*r), "none") << c.name;
        EXPECT_FALSE(r->triangle->gameObject()->activeSelf()) << c.name;
        // Until the button shows, Exit sends Exit.
        r->exitButton->Press();
        EXPECT_EQ(gm->userActionOnFinish, UserActionOnFinish::Exit) << c.name;
        Frames(1);
        EXPECT_EQ(Action(*r), c.filling ? "none" : c.action)
            << c.name << ": a lost race shows it on the next frame";
        // With the frame above this makes 63 frames, just over the one second the fill takes at 60
        // frames a second.
        Frames(62);
        EXPECT_EQ(Action(*r), c.action) << c.name;
        EXPECT_TRUE(r->triangle->gameObject()->activeSelf()) << c.name;
        EXPECT_NEAR(r->triangle->transform()->position().x, r->progressBarScript->GetCurrentBarPosition().x,
                    1e-4)
            << c.name;
        // Clears the early Exit, so the second press is what the next check reads. After a won
        // season the same button now sends CompleteSeason.
        gm->userActionOnFinish = UserActionOnFinish::Nothing;
        r->exitButton->Press();
        EXPECT_EQ(gm->userActionOnFinish, c.exitSends) << c.name;
        // The panel and its bar must be gone before the next case builds new ones, and the
        // destruction needs the frame that follows.
        engine::Destroy(r->gameObject());
        Frames(1);
    }
}

TEST_F(ResultTest, RowsCrownTheWinnerAndStrikeTheLast) {
    struct Row {
        std::string rank, name;
        bool crown, skull, rankShown;
        engine::Color bg;
    };
    LevelCompletedUi* r = Result();
    // The expected colours are read from a row, so changing the default colours does not break
    // this test. The player's own colour is used in both first and second place.
    const auto& item = *r->leaderboardPanel.leaderBoardItems[0];
    const engine::Color me = item.playerBgColor, other = item.defaultBgColor, last = item.lastPlayerBgColor;
    struct Case {
        const char* name;
        std::vector<runner::ActorControllerBase*> active, finished;
        std::vector<Row> rows;
        // Each row adds its own 100 and each gap between rows 12, so two rows make 292 in all and
        // three make 404.
        float height;
    } cases[] = {
        {"duel won",
         {player, c1},
         {player, c1},
         {{"1.", "Me", true, false, false, me}, {"2.", "Ann", false, true, false, last}},
         20 + 60 + 12 + 200},
        {"three, player second, one unfinished",
         {player, c1, c2},
         {c1, player},
         {{"1.", "Ann", true, false, false, other},
          {"2.", "Me", false, false, true, me},
          {"3.", "?", false, true, false, last}},
         20 + 60 + 24 + 300},
    };
    for (const Case& c : cases) {
        Race(c.active, c.finished);
        r->leaderboardPanel.LevelFinished();
        ASSERT_EQ(r->leaderboardPanel.GetActiveLeaderBoardsCount(), static_cast<int>(c.rows.size()))
            << c.name;
        EXPECT_EQ(r->leaderboardPanel.leaderBoard->sizeDelta().y, c.height) << c.name;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const auto& row = *r->leaderboardPanel.leaderBoardItems[i];
            const Row& want = c.rows[i];
            // The rank text is filled in on every row, also where the crown or the skull takes its
            // place and the text object is hidden.
            EXPECT_EQ(row.rankText->text, want.rank) << c.name << " " << i;
            EXPECT_EQ(row.playerNameText->text, want.name) << c.name << " " << i;
            EXPECT_EQ(row.crownImage->gameObject()->activeSelf(), want.crown) << c.name << " " << i;
            EXPECT_EQ(row.skullImage->gameObject()->activeSelf(), want.skull) << c.name << " " << i;
            EXPECT_EQ(row.rankText->gameObject()->activeSelf(), want.rankShown) << c.name << " " << i;
            EXPECT_EQ(row._bgImage->color, want.bg) << c.name << " " << i;
        }
        const auto& lastRow = *r->leaderboardPanel.leaderBoardItems[c.rows.size() - 1];
        EXPECT_EQ(lastRow.strikeThrough->fillAmount(), 0.0f);
        // The strike takes half a second: 15 frames are a quarter of a second and show about half
        // the line, and 20 more take it past the end.
        Frames(15);
        EXPECT_NEAR(lastRow.strikeThrough->fillAmount(), 0.5f, 0.05f) << c.name;
        Frames(20);
        EXPECT_EQ(lastRow.strikeThrough->fillAmount(), 1.0f) << c.name;
        EXPECT_EQ(r->leaderboardPanel.leaderBoardItems[0]->strikeThrough->fillAmount(), 0.0f) << c.name;
    }
}

TEST_F(ResultTest, EarnedGoldShowsOnlyWhenEarnedOutsideTheBonusSchedule) {
    // The amount follows the number of racers left behind: two give 50, one gives 30, none gives
    // 0. That is why second of three and first of two both show 30. With bonus levels on the text
    // is still written, but the panel stays hidden.
    struct Case {
        int active, rank;
        bool bonusOn;
        const char* text;
        bool shown;
    } cases[] = {{3, 1, false, "50", true}, {3, 2, false, "30", true}, {3, 3, false, "0", false},
                 {2, 1, false, "30", true}, {1, 1, false, "0", false}, {3, 1, true, "50", false}};
    LevelCompletedUi* r = Result();
    SeasonManager::Instance().gameFinishState = GameFinishState::LevelCompleted;
    for (const Case& c : cases) {
        std::vector<runner::ActorControllerBase*> all{player, c1, c2};
        // Cutting the list from the end keeps the player in every field, down to a field of one.
        all.resize(static_cast<size_t>(c.active));
        Race(all, all);
        RemoteConfigDefaults::BonusLevelOn = c.bonusOn;
        // The gold follows the rank passed in, not the prepared list, which has the player first
        // in every case.
        r->UpdateFinishUi(gm->allLevels[0], c.rank);
        EXPECT_EQ(r->earnedGoldText->text, c.text) << c.active << "/" << c.rank;
        EXPECT_EQ(r->earnedGoldPanel->activeSelf(), c.shown) << c.active << "/" << c.rank << "/" << c.bonusOn;
    }
}

TEST_F(ResultTest, SegmentsAreSizedAndCentredForTheSeasonsStageCount) {
    // The total width is 760 and the gap is 114 divided by the stage count. The left padding
    // centres the row, cut to a whole number: for three stages 3 x 209 + 2 x 38 = 703 leaves 57,
    // half of which is 28.5, so 28.
    struct Case {
        int stages;
        float barWidth, gap;
        int left;
    } cases[] = {{1, 589, 114, 85}, {3, 209, 38, 28}, {5, 133, 22.8f, 1}};
    ProgressBarScript* bar = Bar();
    for (const Case& c : cases) {
        bar->SetStageCountInSeason(c.stages);
        EXPECT_NEAR(bar->_barWidth, c.barWidth, 1e-3) << c.stages;
        EXPECT_NEAR(bar->_gapBetweenBars, c.gap, 1e-3) << c.stages;
        // Both holders must get the same spacing and padding, or the filled segments would not lie
        // over the empty ones.
        for (auto* layout : {bar->_emptyProgressBarLayout.Get(), bar->_filledProgressBarLayout.Get()}) {
            EXPECT_EQ(layout->padding.left, c.left) << c.stages;
            EXPECT_EQ(layout->padding.right + layout->padding.top + layout->padding.bottom, 0);
            EXPECT_NEAR(layout->spacing, c.gap, 1e-3);
        }
        EXPECT_EQ(LiveChildren(bar->emptyBarParent.Get()).size(), static_cast<size_t>(c.stages));
    }
    bar->SetCompletedLevelCount(2);
    const std::vector<GameObject*> filled = LiveChildren(bar->filledBarParent.Get());
    ASSERT_EQ(filled.size(), 2u);
    EXPECT_EQ(filled[1]->name(), "ProgressBarPart1");
    auto* image = filled[1]->GetComponent<engine::Image>();
    // Compared as Color32, so rounding in the float channels does not matter.
    EXPECT_EQ(engine::Color32(image->color), ProgressBarScript::kFilledColor);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(image->fillMethod, engine::Image::FillMethod::Horizontal);
    // With the pivot on the right edge, a filled segment's position is the place where its fill
    // ends. The marker position in the fill test further down is measured from there.
    EXPECT_EQ(filled[1]->GetComponent<engine::RectTransform>()->pivot(), engine::Vec2(1, 0.5f));
    EXPECT_EQ(filled[1]->GetComponent<engine::RectTransform>()->sizeDelta().x, 133.0f);
    EXPECT_EQ(
        engine::Color32(LiveChildren(bar->emptyBarParent.Get())[0]->GetComponent<engine::Image>()->color),
        ProgressBarScript::kEmptyColor);
    // The stored count changes nothing; another keeps the filled segments.
    bar->SetStageCountInSeason(5);
    // Compares the objects themselves, not just their number: an unchanged count must not rebuild
    // the segments.
    EXPECT_EQ(LiveChildren(bar->filledBarParent.Get()), filled);
    bar->SetStageCountInSeason(4);
    EXPECT_EQ(LiveChildren(bar->filledBarParent.Get()).size(), 2u);
    // The empty segments are made anew for the new count, while the two completed ones stay.
    EXPECT_EQ(LiveChildren(bar->emptyBarParent.Get()).size(), 4u);
    // A season without stages has nothing to size (and would divide by zero).
    bar->SetStageCountInSeason(0);
    EXPECT_EQ(bar->_stageCountInSeason, 4);
    EXPECT_EQ(LiveChildren(bar->emptyBarParent.Get()).size(), 4u);
}

TEST_F(ResultTest, TheLoadingCoverFillsItsBarStartsTheGameAtThreeSecondsAndFades) {
    GameObject* go = Ui("Cover");
    go->SetActive(false);
    auto* cover = go->AddComponent<runner::GameUI::LoadingPanel>();
    cover->loadingBarImage = ImageOn("Bar", go);
    go->SetActive(true);
    // A Ref turns empty when its object is destroyed, so it can still be tested at the end, when
    // the plain pointer no longer may be used.
    engine::Ref<runner::GameUI::LoadingPanel> alive = cover;
    // About 1.5 s, half of the three seconds. The game must not be initialized yet at this point.
    Frames(91);
    EXPECT_NEAR(cover->loadingBarImage->fillAmount(), 0.5f, 0.01f);
    EXPECT_FALSE(gm->isInitialized());
    // Takes the total to 183 frames, just past 3 s at 60 frames a second.
    Frames(92);
    EXPECT_TRUE(runner::GameUI::LoadingPanel::IsLoadingFinished);
    EXPECT_TRUE(gm->isInitialized());
    EXPECT_EQ(cover->loadingBarImage->fillAmount(), 1.0f);
    Frames(8);
    // The test adds no CanvasGroup, so the cover has to provide the one it fades with. Once faded
    // out, the cover destroys itself.
    EXPECT_NEAR(go->GetComponent<engine::CanvasGroup>()->alpha, 0.5f, 0.1f);
    Frames(12);
    EXPECT_FALSE(alive);
}

TEST_F(ResultTest, ACompletedStageFillsTheNextSegmentAlongTheCurve) {
    ProgressBarScript* bar = Bar();
    bar->SetStageCountInSeason(3);
    int completed = 0;
    bar->onFillAnimCompleted = [&completed] { ++completed; };
    const engine::Vec3 own = bar->transform()->position();
    // With nothing completed the position is the left end of the first segment: padding 28 less
    // half the width of 760, at 100 pixels to a unit, so 3.52 units left of the bar's centre.
    EXPECT_NEAR(bar->GetCurrentBarPosition().x, own.x + (28.0f - 380.0f) / 100.0f, 1e-4);
    // Set before the event is sent, because the bar takes its count from the current stage. Stage
    // 2 means the first segment is already full and the second is the one to animate.
    SeasonManager::SetCurrentStage(2);
    SeasonManager::Instance().OnStageCompleted.Invoke(2);
    const std::vector<GameObject*> filled = LiveChildren(bar->filledBarParent.Get());
    ASSERT_EQ(filled.size(), 2u);
    auto* filling = filled[1]->GetComponent<engine::Image>();
    EXPECT_EQ(filled[0]->GetComponent<engine::Image>()->fillAmount(), 1.0f);
    EXPECT_EQ(filling->fillAmount(), 0.0f);
    EXPECT_TRUE(bar->FillAnimRunning());
    Frames(30);
    EXPECT_NEAR(filling->fillAmount(), 0.5f, 0.02f);
    // 62 frames in all, just over the second the fill lasts. The callback must have run once by
    // then, since the result panel waits for the fill before it shows its button.
    Frames(32);
    EXPECT_FALSE(bar->FillAnimRunning());
    EXPECT_EQ(filling->fillAmount(), 1.0f);
    EXPECT_EQ(completed, 1);
    // The segment's position is its right edge, and the marker stands half a gap further: 38 / 2 =
    // 19 pixels, or 0.19 units.
    EXPECT_NEAR(bar->GetCurrentBarPosition().x, filled[1]->transform()->position().x + 38.0f / 200.0f, 1e-4);

    // A failed season empties the bar only when it restarts the season.
    RemoteConfigDefaults::SeasonRewardedStatus = false;
    SeasonManager::Instance().OnSeasonFailed.Invoke(3);
    EXPECT_EQ(LiveChildren(bar->filledBarParent.Get()).size(), 2u);
    RemoteConfigDefaults::SeasonRewardedStatus = true;
    SeasonManager::Instance().OnSeasonFailed.Invoke(3);
    EXPECT_EQ(LiveChildren(bar->filledBarParent.Get()).size(), 0u);
    // Only the filled segments go. The empty ones still show the season's three stages.
    EXPECT_EQ(LiveChildren(bar->emptyBarParent.Get()).size(), 3u);
}

// Adds a UiManager with real main, search and in-race panels on top of the result fixture. No
// slots exist until a test calls Slots, so both situations, with and without the shell, can be
// tried.
class PanelSlotTest : public ResultTest {
  protected:
    void SetUp() override {
        ResultTest::SetUp();
        GameObject* go = Ui("UI");
        go->SetActive(false);
        ui = go->AddComponent<UiManager>();
        GameObject* mainGo = Ui("Main", go);
        main = mainGo->AddComponent<runner::GameUI::MainMenuUi>();
        GameObject* playGo = Ui("Play", go);
        play = playGo->AddComponent<runner::GameUI::GamePlayUi>();
        play->countDownImage = ImageOn("CountDown", playGo);
        play->countDownSprites = runner::content::CountDownSprites();
        // Counts instead of starting a race, so the tests can tell a countdown that ended once
        // from one that ended twice.
        play->onCountDownCompleted = [this] { ++countDowns; };
        ui->mainMenuUi = main;
        ui->searchingUi = Ui("Search", go)->AddComponent<runner::GameUI::SearchingUi>();
        ui->gamePlayUi = play;
        go->SetActive(true);
        ui->Initialize();
        Frames(1);  // the manager's start shows the main panel
    }
    // The shell's three icon slots.
    std::vector<GameObject*> Slots() {
        GameObject* go = GameObject::Create("MyAds");
        go->SetActive(false);  // no feed fetch
        auto* ads = go->AddComponent<shell::MyAds>();
        std::vector<GameObject*> slots;
        for (int i = 0; i < 3; ++i) {
            slots.push_back(GameObject::Create("Slot" + std::to_string(i)));
            ads->_WERE_APP_APPEAR.emplace_back(slots.back());
        }
        // Set by hand, because the component sits on an inactive object and does not start up by
        // itself.
        shell::MyAds::instance = ads;
        return slots;
    }
    // Gives the index of the single visible slot, -1 for none and 99 for more than one. Once at 99
    // it stays there, so a third visible slot cannot turn it back into a valid index.
    static int ShownSlot(const std::vector<GameObject*>& slots) {
        int shown = -1;
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : 99;
        return shown;
    }
    UiManager* ui = nullptr;
    runner::GameUI::MainMenuUi* main = nullptr;
    runner::GameUI::GamePlayUi* play = nullptr;
    int countDowns = 0;
};

TEST_F(PanelSlotTest, EverySwitchShowsSlotOneAndTheTapAndTheCountdownSlotZero) {
    std::vector<GameObject*> slots = Slots();
    log.Clear();
    ui->ShowPanel(UiManager::UiPanelType::GamePlay);
    EXPECT_EQ(ShownSlot(slots), 1);
    // Three countdown steps of 45 frames, 0.75 s each, and three frames to spare.
    Frames(3 * 45 + 3);
    EXPECT_EQ(countDowns, 1);
    EXPECT_EQ(ShownSlot(slots), 0);
    ui->ShowPanel(UiManager::UiPanelType::LevelCompleted);
    EXPECT_EQ(ShownSlot(slots), 1);
    ui->ShowPanel(UiManager::UiPanelType::MainPanel);
    // The tap itself switches to the search panel, which shows slot 1. Slot 0 at the end therefore
    // proves that the tap picks its slot after the switch and that slot 1 is hidden again.
    main->OnTap();
    EXPECT_EQ(ui->_currentPanelType, UiManager::UiPanelType::SearchPanel);
    EXPECT_EQ(ShownSlot(slots), 0);
    EXPECT_FALSE(log.Contains("No MyAds"));
}

TEST_F(PanelSlotTest, WithoutTheShellTheSlotsAreSkippedWithAWarningAndTheStepRuns) {
    log.Clear();
    ui->ShowPanel(UiManager::UiPanelType::GamePlay);
    EXPECT_TRUE(log.Contains("No MyAds: cross-promotion slot 1 skipped"));
    Frames(3 * 45 + 3);
    EXPECT_EQ(countDowns, 1);
    EXPECT_TRUE(log.Contains("No MyAds: cross-promotion slot 0 skipped"));
    ui->ShowPanel(UiManager::UiPanelType::MainPanel);
    // The countdown has already logged the slot 0 warning, so the log is emptied to make sure the
    // one found below comes from the tap.
    log.Clear();
    main->OnTap();
    EXPECT_TRUE(log.Contains("processing 1"));
    EXPECT_TRUE(log.Contains("No MyAds: cross-promotion slot 0 skipped"));
    EXPECT_EQ(ui->_currentPanelType, UiManager::UiPanelType::SearchPanel);
    EXPECT_GE(gpm->GetActivePlayerCount(), 2) << "the search started";
    // An absent shell is reported as a warning only, and the panel switch and the search carry on
    // as usual.
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(PanelSlotTest, TheCountdownShowsItsSpritesInOrderAndRestartsOnEachShowing) {
    ui->ShowPanel(UiManager::UiPanelType::GamePlay);
    engine::Image* image = play->countDownImage.Get();
    EXPECT_TRUE(image->gameObject()->activeSelf());
    EXPECT_EQ(image->sprite, play->countDownSprites[0]);
    Frames(24);  // about 0.4 s into the first step
    EXPECT_NEAR(image->transform()->localScale().x, 1.2f, 0.02f);
    // 54 frames in all, past the first step of 45 and into the second.
    Frames(30);
    EXPECT_EQ(image->sprite, play->countDownSprites[1]);
    ui->ShowPanel(UiManager::UiPanelType::GamePlay);  // shown again: back to the first sprite
    EXPECT_EQ(image->sprite, play->countDownSprites[0]);
    EXPECT_EQ(image->transform()->localScale().x, 1.0f);
    // 132 frames after the restart, three short of the end. The first showing's countdown would
    // have ended long before, 81 frames after the restart, so a count of 0 shows that it was
    // dropped.
    Frames(3 * 45 - 3);
    EXPECT_EQ(countDowns, 0);
    Frames(6);
    EXPECT_EQ(countDowns, 1);
    EXPECT_FALSE(image->gameObject()->activeSelf());
    Frames(60);
    EXPECT_EQ(countDowns, 1) << "the first showing's countdown was dropped";

    // A bonus track counts down in 0.4 s steps.
    runner::DataScripts::Level bonus{201, {1}};
    bonus.levelType = runner::DataScripts::LevelType::BonusLevel;
    // The level must be in place before the panel is shown, since the step length depends on its
    // type. 24 frames are 0.4 s, so the bonus countdown ends after 72 frames instead of 135.
    lm->CurrentLevel = bonus;
    ui->ShowPanel(UiManager::UiPanelType::GamePlay);
    Frames(3 * 24 + 3);
    EXPECT_EQ(countDowns, 2);
}

TEST_F(ResultTest, SearchSlotsAreCentredAndTheSlidersFollowTheRace) {
    GameObject* go = Ui("Search");
    go->SetActive(false);
    auto* search = go->AddComponent<runner::GameUI::SearchingUi>();
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = GameObject::Create("Slot");
        search->players.emplace_back(slot->AddComponent<runner::GameUI::SearchingPlayer>());
        search->playerPlatforms.emplace_back(GameObject::Create("Platform"));
    }
    go->SetActive(true);
    struct Case {
        size_t active;
        // Racers stand 0.8 apart around 0, so slot i of n is at (i - (n - 1) / 2) x 0.8: for two
        // racers -0.4 and 0.4. Values beyond the active count belong to slots without a racer.
        std::vector<float> xs;
    } cases[] = {{3, {-0.8f, 0, 0.8f}}, {2, {-0.4f, 0.4f, 0.4f}}, {1, {0, 0.4f, 0.4f}}};
    for (const Case& c : cases) {
        std::vector<runner::ActorControllerBase*> all{player, c1, c2};
        all.resize(c.active);
        Race(all, {});
        search->SetActivePlayerPositions();
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(search->players[i]->transform()->localPosition().x, c.xs[i], 1e-5)
                << c.active << " " << i;
            EXPECT_EQ(search->playerPlatforms[i]->transform()->position(),
                      search->players[i]->transform()->position());
        }
    }

    GameObject* barsGo = GameObject::Create("Bars");
    barsGo->SetActive(false);
    auto* bars = barsGo->AddComponent<runner::GameUI::LeaderBarManager>();
    for (auto* s : {&bars->playerSlider, &bars->aiSlider1, &bars->aiSlider2})
        *s = Ui("Slider")->AddComponent<engine::Slider>();
    for (auto* f : {&bars->playerFaceImage, &bars->aiFaceImage1, &bars->aiFaceImage2})
        *f = ImageOn("Face", nullptr);
    barsGo->SetActive(true);
    Frames(1);
    EXPECT_NEAR(bars->aiSlider1->value(), 0.45f, 1e-6) << "preview values until the first search";
    // Set before the search set-up, which passes the skin colour on to the racer's face. The
    // second opponent does not race, so its face is white and its slider hidden.
    c1->playerData.skinColor = engine::Color(1, 0, 0, 1);
    Race({player, c1}, {});
    // A static call that is given only the play manager: it has to find the live bars by itself.
    runner::GameUI::LeaderBarManager::SetUpForSearch(*gpm);
    EXPECT_FALSE(bars->aiSlider2->gameObject()->activeSelf());
    EXPECT_EQ(bars->aiFaceImage1->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(bars->aiFaceImage2->color, engine::Color::White());
    EXPECT_EQ(bars->aiSlider1->value(), 0.0f);
    // Progress outside 0 to 1 ends at the nearer bound, so 1.5 shows as 1 and -2 as 0. The hidden
    // third slider still takes its value.
    bars->UpdatePlayersProgres(1.5f, -2.0f, 0.25f);
    EXPECT_EQ(bars->playerSlider->value(), 1.0f);
    EXPECT_EQ(bars->aiSlider1->value(), 0.0f);
    EXPECT_EQ(bars->aiSlider2->value(), 0.25f);
}

// Follows the search through time for one, two and three racers. Each opponent is a step with two
// random durations, one for the bar's growth and one for the wait before the slot appears, and
// both start together.
TEST_F(ResultTest, TheSearchGrowsTheBarBesideEachWaitThenShowsTheNextSlot) {
    GameObject* go = Ui("Search");
    go->SetActive(false);
    auto* search = go->AddComponent<runner::GameUI::SearchingUi>();
    search->searchingText = TextOn("Text", go);
    search->loadingBar = Ui("Bar", go, {300, 20})->GetComponent<engine::RectTransform>();
    for (int i = 0; i < 3; ++i) {
        search->players.emplace_back(
            GameObject::Create("Slot")->AddComponent<runner::GameUI::SearchingPlayer>());
        search->playerPlatforms.emplace_back(GameObject::Create("Platform"));
    }
    go->SetActive(true);
    search->Init();
    int completed = 0;
    search->_searchCompletedAction = [&] { ++completed; };
    auto width = [&] { return search->loadingBar->sizeDelta().x; };
    auto dots = [&] {
        const std::string& text = search->searchingText->text;
        return static_cast<size_t>(std::count(text.begin(), text.end(), '.'));
    };
    auto shown = [&](size_t slot) { return search->players[slot]->gameObject()->activeSelf(); };
    constexpr double kFrame = 1.0 / 60.0;
    std::vector<runner::ActorControllerBase*> all{player, c1, c2};
    // The same panel is shown three times with a growing field, so slot 1, visible after the run
    // for two, has to be hidden again when the run for three begins.
    for (size_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        Race({all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n)}, {});
        // The draws the search makes, each step a growth time then its wait: a seed whose growths
        // end well before their waits, so each step's own end width shows (the waits end on a
        // frame, so each step may start a frame late).
        std::vector<double> grow, wait;
        int seed = 0;
        for (bool fits = false; !fits;) {
            engine::Random::InitState(++seed);
            grow.clear();
            wait.clear();
            fits = true;
            for (size_t i = 1; i < n; ++i) {
                grow.push_back(static_cast<double>(engine::Random::Range(0.5f, 0.8f)));
                wait.push_back(static_cast<double>(engine::Random::Range(0.5f, 0.8f)));
                // The margin of 10 frames leaves room for the check made 4 frames after the growth
                // ends, which must still fall before the slot appears. With one racer there are no
                // draws, and the first seed fits.
                fits = fits && grow.back() + 10 * kFrame < wait.back();
            }
        }
        // Seeded again so that the search draws the same numbers as the loop above. Nothing may
        // draw from Random between here and the search's own draws.
        engine::Random::InitState(seed);
        completed = 0;
        search->Show(true);
        EXPECT_EQ(width(), 0.0f);
        double now = 0.0, start = 0.0;
        // Moves on to a time counted from Show, not by an interval, so the targets must not go
        // backwards. Asking for the time already reached advances by nothing, as happens at the
        // start of the second step.
        auto at = [&](double t) {
            Seconds(t - now);
            now = t;
        };
        float from = 0.0f;
        for (size_t i = 1; i < n; ++i) {
            // The bar ends each step at the share of racers found so far: with three racers 200
            // and then 300, with two 300 at once.
            const float to = 300.0f * static_cast<float>(i + 1) / static_cast<float>(n);
            at(start + 4 * kFrame);
            EXPECT_GT(width(), from) << "step " << i << " grows from its start";
            EXPECT_LT(width(), to);
            EXPECT_FALSE(shown(i));
            at(start + grow[i - 1] + 4 * kFrame);
            EXPECT_NEAR(width(), to, 1e-3) << "step " << i;
            EXPECT_FALSE(shown(i)) << "the slot waits for its own draw";
            EXPECT_EQ(dots(), i - 1);
            // The next step begins when this wait ends, not when the bar stops growing.
            start += wait[i - 1];
            at(start + 4 * kFrame);
            EXPECT_TRUE(shown(i));
            EXPECT_EQ(dots(), i);
            from = to;
        }
        // The last wait of 0.8 s ends the search; a lone racer waits only that.
        at(start + 0.8 - 2 * kFrame);
        EXPECT_EQ(completed, 0);
        at(start + 0.8 + 4 * kFrame);
        EXPECT_EQ(completed, 1);
        // A lone racer has no step that would grow the bar, so it stays at 0.
        EXPECT_EQ(width(), n == 1 ? 0.0f : 300.0f);
        EXPECT_EQ(dots(), n - 1);
        for (size_t i = 1; i < 3; ++i) EXPECT_EQ(shown(i), i < n) << i;
    }
}

}  // namespace
}  // namespace runner_test
