// Haptics, gems, points and combo, camera framing, the theme views and effects.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/audio/audio.h"
#include "engine/physics3d/physics3d.h"
#include "engine/platform/android_bridge.h"
#include "engine/platform/services.h"
#include "kit/device/device_helper.h"
#include "maze_painter/camera/framing_camera_controller.h"
#include "maze_painter/data/data_manager.h"
#include "maze_painter/data/game_config.h"
#include "maze_painter/data/player_account.h"
#include "maze_painter/effects/effects.h"
#include "maze_painter/grid/rivlo_grid.h"
#include "maze_painter/grid/tile.h"
#include "maze_painter/haptics/haptic_feedback_helper.h"
#include "maze_painter/play/player.h"
#include "maze_painter/play/player_controller.h"
#include "maze_painter/play/world_manager.h"
#include "maze_painter/points/points.h"
#include "maze_painter/themes/ball_views.h"
#include "maze_painter/themes/theme_materials.h"
#include "maze_painter/themes/tile_view.h"
#include "tests/maze_painter/maze_fixture.h"

namespace maze_tests {
namespace {

using kit::EDirection;
using namespace Rivulo;

// Counts the recorded platform calls, not the requests made to the helper, so a request stopped by
// a setting leaves no trace here.
int HapticCalls() {
    return engine::platform::CountCalls("android", "performHapticFeedback");
}

// Keeps the order of the calls, which lets a test match each strength to the argument it sent.
std::vector<std::string> HapticArgs() {
    std::vector<std::string> out;
    for (const auto& c : engine::platform::RecordedCalls("android"))
        if (c.call == "performHapticFeedback") out.push_back(c.args);
    return out;
}

class FeaturesTest : public MazeTest {};

// The setting is checked before the manager is created, so with vibration off the Android side is
// not touched at all. Once it is on, the manager is made a single time and serves the three
// requests that follow.
TEST_F(FeaturesTest, HapticsAreGatedByTheVibrationSetting) {
    Account()->IsVibroOn().SetValue(false);
    HapticFeedbackHelper::DoLight();
    HapticFeedbackHelper::DoHeavy();
    EXPECT_EQ(HapticCalls(), 0);
    EXPECT_FALSE(HapticFeedbackHelper::hasManager());  // not even the bridge is made
    Account()->IsVibroOn().SetValue(true);
    HapticFeedbackHelper::DoLight();
    HapticFeedbackHelper::DoMedium();
    HapticFeedbackHelper::DoHeavy();
    // Light sends the virtual-key constant; medium and heavy the same constant 0.
    EXPECT_EQ(HapticArgs(), (std::vector<std::string>{"1", "0", "0"}));
    EXPECT_EQ(log.Count(HapticFeedbackHelper::HapticFeedbackManager::kCreatedLog), 1);
    // In the editor nothing is asked of the device.
    engine::Application::SetFlags(true, false, true);
    HapticFeedbackHelper::DoLight();
    // Still the three calls from before: the request made in editor mode added none.
    EXPECT_EQ(HapticCalls(), 3);
}

// A failed creation is not remembered. The helper stays without a manager, logs the error and
// tries again on the next request, which succeeds once the bridge is back.
TEST_F(FeaturesTest, BridgeErrorsAreLoggedAndTheNextRequestTriesAgain) {
    engine::android::Bridge::SetAvailable(false);
    HapticFeedbackHelper::DoLight();
    EXPECT_FALSE(HapticFeedbackHelper::hasManager());
    EXPECT_GT(log.Errors(), 0);
    engine::android::Bridge::SetAvailable(true);
    HapticFeedbackHelper::DoLight();
    EXPECT_TRUE(HapticFeedbackHelper::hasManager());
    RivloHapticFeedback::DoHaptic(RivloHapticFeedback::HapticForce::Heavy);
    EXPECT_EQ(log.Count(RivloHapticFeedback::kUnsupported), 1);
}

TEST_F(FeaturesTest, GemsLieOnFlaggedCellsOnlyWhenEnabledAndRiseInPitch) {
    PlayArt({"#######", "#....##", "#.#####", "#######"});
    GameConfig* config = GameConfig::GetInstance();
    EXPECT_TRUE(config->GemEnabled);
    // The drawing has no gems; a generated level does. Place three by hand and collect them.
    auto* spawner = engine::FindFirstObjectOfType<GemSpawner>();
    // The cell's y counts from the bottom line of the drawing, so y = 2 is the second line from
    // the top, whose open cells include x = 2 to 4.
    for (int x : {2, 3, 4}) spawner->SpawnGem(TileAt(x, 2));
    Frames(1);
    auto gems = engine::FindObjectsOfType<Gem>();
    ASSERT_EQ(gems.size(), 3u);
    auto* collector = Ball()->GetComponent<GemCollector>();
    for (Gem* g : gems) {
        // The trigger is called directly, so neither movement nor physics decides the order. The
        // frame after it lets the taken gem disappear before the next one.
        collector->OnTriggerEnter(*g->GetComponent<engine::Collider>());
        Frames(1);
    }
    // The pickup sounds, still playing, in the order they started.
    std::vector<float> pitches;
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>())
        if (source->gameObject()->name() == "Audio: Gem") pitches.push_back(source->pitch);
    ASSERT_EQ(pitches.size(), 3u);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    // The pitch rises by 0.05 for each gem taken in the level: 1.0, 1.05, 1.1.
    EXPECT_FLOAT_EQ(pitches[1], 1.05f);
    EXPECT_FLOAT_EQ(pitches[2], 1.1f);
    EXPECT_EQ(collector->totalGemCollectedInLevels(), 3);
    EXPECT_EQ(HapticCalls(), 3);
    EXPECT_TRUE(engine::FindObjectsOfType<Gem>().empty());
    // Untagged objects are not gems.
    engine::GameObject* other = engine::GameObject::Create("NotAGem");
    // Has the Gem component but not the tag, which shows that the collector goes by the tag.
    other->AddComponent<Gem>();
    collector->OnTriggerEnter(*other->AddComponent<engine::SphereCollider>());
    EXPECT_EQ(collector->totalGemCollectedInLevels(), 3);
    // The next level's ball counts from zero again.
    Reload();
    EXPECT_EQ(Ball()->GetComponent<GemCollector>()->totalGemCollectedInLevels(), 0);
}

TEST_F(FeaturesTest, TheRollingBallTakesTheGemsItPasses) {
    PlayArt({"#######", "#.....#", "#######"});
    auto* spawner = engine::FindFirstObjectOfType<GemSpawner>();
    spawner->SpawnGem(TileAt(3, 1));
    // The last cell of the row, where the ball stops: a gem there must be taken as well as one it
    // rolls across.
    spawner->SpawnGem(TileAt(5, 1));
    Slide(EDirection::Right);
    EXPECT_EQ(Ball()->GetComponent<GemCollector>()->totalGemCollectedInLevels(), 2);
    EXPECT_TRUE(engine::FindObjectsOfType<Gem>().empty());
}

TEST_F(FeaturesTest, ALongFastSlideTakesEveryGemOnItsWayAndNoneBesideIt) {
    // Twenty cells: at the out-bounce's fastest the ball crosses more than two cells per physics step.
    PlayArt({"######################", "#....................#", "#....................#",
             "######################"});
    auto* spawner = engine::FindFirstObjectOfType<GemSpawner>();
    // The start cell is read from the ball instead of being assumed; the row, the direction and
    // the expected count follow from it.
    const int startX = Ball()->CurrentTile()->X(), row = Ball()->CurrentTile()->Y();
    int onTheWay = 0;
    for (int x = 1; x <= 20; ++x) {
        // The ball already stands on this cell, so a gem there would not test the slide.
        if (x == startX) continue;
        spawner->SpawnGem(TileAt(x, row));
        ++onTheWay;
    }
    // The drawing has two open rows, y = 1 and y = 2, and this picks the one the ball is not in.
    // It is the single gem that must be left at the end.
    spawner->SpawnGem(TileAt(10, row == 1 ? 2 : 1));  // the next row: out of reach
    Frames(1);
    Slide(startX == 1 ? EDirection::Right : EDirection::Left);
    EXPECT_EQ(Ball()->GetComponent<GemCollector>()->totalGemCollectedInLevels(), onTheWay);
    EXPECT_EQ(engine::FindObjectsOfType<Gem>().size(), 1u);
}

TEST_F(FeaturesTest, GeneratedLevelsPlaceGemsOnlyWhenEnabled) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        LoadGame(8, "default", 1);  // the shipped empty slot: generated
        // The config is reached after a first load, and the level is then built again, because
        // gems are placed while the field is being built.
        GameConfig::GetInstance()->GemEnabled = enabled;
        Reload();
        int flagged = 0;
        Grid()->Tiles().ForEach(
            [&](int, int, const engine::Ref<Tile>& t) { flagged += t->SpawnWithGem() ? 1 : 0; });
        // The generator flags cells whatever the setting is; only the placing of gems depends on
        // it. The first check would fail if the setting suppressed the flags too.
        EXPECT_GT(flagged, 0);
        EXPECT_EQ(engine::FindObjectsOfType<Gem>().size(), enabled ? static_cast<size_t>(flagged) : 0u);
        // The start cell must not be flagged in either case, since the ball is already on it.
        EXPECT_FALSE(Ball()->CurrentTile()->SpawnWithGem());
    }
}

TEST_F(FeaturesTest, PointsComboAndBanner) {
    LoadGame(2);
    auto* points = GamePointsManager::GetInstance();
    auto* combo = ComboManager::GetInstance();
    std::vector<std::pair<int, GamePointsManager::EGamePointsType>> events;
    points->OnGamePointsChangedEvent.AddListener(
        [&](int n, GamePointsManager::EGamePointsType t) { events.emplace_back(n, t); });
    using Type = GamePointsManager::EGamePointsType;
    // Level 3 (index 2): hits scale by 3.
    combo->OnGoodHit(false, false);
    combo->OnGoodHit(false, false);
    combo->OnGoodHit(false, false);
    combo->OnGoodHit(false, false);
    combo->OnGoodHit(true, false);
    combo->OnGoodHit(false, true);
    const std::vector<std::pair<int, Type>> expected = {{3, Type::Simple}, {3, Type::Simple},
                                                        {6, Type::Combo},  {9, Type::Combo},
                                                        {30, Type::Fever}, {60, Type::Fever}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(points->ActualGamePoints(), 111);
    EXPECT_EQ(points->BestGamePoints(), 111);
    EXPECT_EQ(engine::Prefs::GetInt("TotalScoreLevel"), 111);
    // Floating texts of the type's template; the label shows the total.
    auto* label = engine::FindFirstObjectOfType<UGamePoints>();
    EXPECT_EQ(label->targetText->text, "111");
    auto* banner = engine::FindFirstObjectOfType<UPerfect>();
    const struct {
        int n;
        const char* text;
    } messages[] = {{2, ""}, {3, "COOL!"}, {8, "FANTASTIC!"}, {9, "x10 OMG!"}};
    for (const auto& m : messages) EXPECT_EQ(banner->MessageFor(m.n), m.text);
    banner->OnPerfect(9);
    EXPECT_EQ(banner->messageText->text, "x10 OMG!");
    // A combo is announced only while it lasts and the level runs.
    int announced = -1;
    combo->arrowComboEvent.AddListener([&](int n) { announced = n; });
    // Second hit of the new combo, so it scores 1 x 3. That is the difference between the 111
    // above and the best score of 114 below.
    combo->OnGoodHit(false, false);
    combo->PerformCombo();
    EXPECT_EQ(announced, 2);  // the fever hit before counted as the first of this combo
    // Performing the combo also ends it, so the next hit starts a new count.
    EXPECT_EQ(combo->ComboArrows(), 0);
    // A lost level clears the total; a won one keeps it.
    World()->FailGame();
    EXPECT_EQ(points->ActualGamePoints(), 0);
    EXPECT_EQ(points->BestGamePoints(), 114);
    // Clearing the total is announced as well, with 0 points and the type None, so listeners can
    // tell it from a scored hit.
    EXPECT_EQ(events.back(), std::make_pair(0, Type::None));
    // Totals near the int limit saturate instead of wrapping to negative.
    Account()->ActualGamePoints().SetValue(INT32_MAX - 1);
    points->AddPoints(5, Type::Simple);
    EXPECT_EQ(points->ActualGamePoints(), INT32_MAX);
    EXPECT_EQ(points->BestGamePoints(), INT32_MAX);
}

// One slide paints the whole row and the next scene is loaded, yet the account's points stay at 0:
// sliding and finishing a level do not score by themselves.
TEST_F(FeaturesTest, NothingInPlayScores) {
    PlayArt({"#####", "#...#", "#####"});
    engine::Prefs::SetInt("TotalScoreLevel", 5);
    Slide(EDirection::Right);
    World()->LoadNextScene();
    Frames(2);
    EXPECT_EQ(Account()->ActualGamePoints().Value(), 0);
}

// The ratio scales the distance: the 20 x 15 field needs 70 at ratio 1 and 0.82 x 70 = 57.4 at
// 0.82. The 1 x 30 case shows that height alone can decide the distance, even for a field one cell
// wide.
TEST_F(FeaturesTest, FramingDistancesFitTheField) {
    auto* camera = engine::GameObject::Create("Framing")->AddComponent<FramingCameraController>();
    struct Case {
        int w, h;
        float ratio, distance;
    } cases[] = {{5, 7, 1.0f, 35.0f}, {20, 15, 1.0f, 70.0f}, {20, 15, 0.82f, 57.4f}, {1, 30, 1.0f, 90.0f}};
    for (const Case& c : cases) EXPECT_NEAR(camera->DistanceFor(c.w, c.h, c.ratio), c.distance, 1e-3);
    // In a level: the framing stage gets the distance of the rotated field on this screen.
    engine::Screen::SetSize(1125, 2436);
    // Reset after the screen size is changed and before the level loads, so nothing the helper
    // worked out for an earlier screen is used for the framing.
    kit::DeviceHelper::ResetForTests();
    LoadGame(7);  // a 20 x 15 field
    auto* vcam = engine::FindFirstObjectOfType<engine::VirtualCamera>();
    // The same 70 as in the table for 20 x 15 at ratio 1, now read from the virtual camera's own
    // framing stage.
    EXPECT_NEAR(vcam->GetStage<engine::FramingFollowStage>()->cameraDistance, 70.0f, 1e-3);
}

TEST_F(FeaturesTest, ThemesPaintTheirCellsTheirOwnWay) {
    struct Case {
        const char* theme;
        bool oneMaterial;
    } cases[] = {{"default", true}, {"disco", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        LoadGame(7, c.theme);
        // Winning paints the free cells, so each of them has a painted material to compare.
        World()->WinGame();
        auto* materials = ThemeMaterials::GetInstance();
        std::set<const engine::Material*> used;
        Grid()->Tiles().ForEach([&](int, int, const engine::Ref<Tile>& t) {
            if (!t->IsFree()) return;
            auto* view = t->GetComponent<TileView>();
            EXPECT_TRUE(view->wasPainted);
            // Shared materials are compared by address, so two cells count as one entry only if
            // they use the very same material object.
            used.insert(view->normalView->GetComponent<engine::Renderer>()->sharedMaterial().get());
        });
        EXPECT_EQ(used.size() == 1, c.oneMaterial);
        for (const engine::Material* m : used) {
            // Each material found must come from the theme's own painted list; a copy with equal
            // colours would not pass.
            bool known = false;
            for (const auto& p : materials->paintedTileMaterials) known = known || p.get() == m;
            EXPECT_TRUE(known);
        }
        // Every wall and the light block share one material.
        Grid()->Tiles().ForEach([&](int, int, const engine::Ref<Tile>& t) {
            if (t->IsFree()) return;
            EXPECT_EQ(t->GetComponent<TileView>()->blockTileLightRenderer->sharedMaterial(),
                      materials->BlockTileMaterialLight);
        });
    }
}

TEST_F(FeaturesTest, TheWormStretchesByDistanceAndItsWavesFollowItsStop) {
    PlayArt({"#######", "#.....#", "#.###.#", "#.#####", "#######"}, "worm");
    auto* worm = WormPlayerView::GetInstance();
    ASSERT_TRUE(worm);
    auto* materials = ThemeMaterials::GetInstance();
    ASSERT_EQ(materials->paintedTileMaterials.size(), 1u);
    EXPECT_TRUE(materials->paintedTileMaterials[0]->GetFloat("_FogEnd") >
                materials->paintedTileMaterials[0]->GetFloat("_FogStart"));
    struct Case {
        int from, to;
        float weight;
    } cases[] = {{0, 1, 75.0f}, {0, 2, 30.0f}, {0, 4, 0.0f}, {0, 0, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // The handlers are called directly, so the distances can be tried without moving the ball.
        // x = 1 + 4 = 5 is the last open cell of that row.
        worm->HandleMoveStarted(TileAt(1 + c.from, 3), TileAt(1 + c.to, 3), EDirection::Right);
        Seconds(0.15);
        // A weight of 100 is the resting shape and 0 the fully stretched one: one cell gives 75,
        // two give 30 and four give 0. A move of no distance leaves it at 100.
        EXPECT_NEAR(worm->BodyRenderer->GetBlendShapeWeight(0), c.weight, 1e-3);
        worm->HandleMoveEnded(TileAt(1, 3), TileAt(1 + c.to, 3));
        Seconds(0.35);
        // After a stop the body must be back at rest, which also gives the next case a known
        // start.
        EXPECT_NEAR(worm->BodyRenderer->GetBlendShapeWeight(0), 100.0f, 1e-3);
    }
    // A real slide: only the cell where the worm stops shows its waves; the next move hides them.
    Slide(EDirection::Up);
    Slide(EDirection::Right);
    auto waveShown = [&](int x, int y) {
        return TileAt(x, y)->GetComponent<TileWaveManager>()->waveRenderers[0]->gameObject()->activeSelf();
    };
    EXPECT_EQ(Ball()->CurrentTile(), TileAt(5, 3));
    EXPECT_TRUE(waveShown(5, 3));
    EXPECT_FALSE(waveShown(1, 3));
    // No frame runs between this call and the check, so the waves have to be hidden as the move
    // begins and not when it ends.
    Controller()->MoveDirection(EDirection::Left);
    EXPECT_FALSE(waveShown(5, 3));
}

TEST_F(FeaturesTest, VictoryEffectsFadeTheWallsAndTheVignetteInAnimatedThemes) {
    struct Case {
        const char* theme;
        bool animated;
    } cases[] = {{"default", false}, {"disco", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        // Switched off before the load and the win, so a haptic from any step of the pass would
        // show up in the count.
        Account()->IsVibroOn().SetValue(false);
        // Cleared for each theme; otherwise the sound of the first pass would satisfy the check in
        // the second.
        engine::AudioSystem::Get().ClearPlayLog();
        LoadGame(0, c.theme);
        auto* materials = ThemeMaterials::GetInstance();
        // Taken before the win, as the fade changes the wall material itself and the old colour
        // could not be read afterwards.
        const engine::Color before = materials->BlockTileMaterialLight->GetColor("_Color");
        World()->WinGame();
        Seconds(1.1);
        const engine::Color background = materials->ColorScheme()->backgroundColor;
        // An animated theme ends with its walls in the background colour, while the other keeps
        // the colour it had. The two checks together rule out a fade that stopped halfway.
        EXPECT_EQ(materials->BlockTileMaterialLight->GetColor("_Color") == background, c.animated);
        EXPECT_EQ(materials->BlockTileMaterialLight->GetColor("_Color") == before, !c.animated);
        auto* vignette = engine::FindFirstObjectOfType<VignetteCanvas>();
        EXPECT_NEAR(vignette->alpha->alpha, c.animated ? 0.5f : 0.0f, 1e-4);
        // Sound and particles either way; no haptic with vibration off.
        bool played = false;
        for (const auto& p : engine::AudioSystem::Get().playLog()) played = played || p.clip == "Victory";
        EXPECT_TRUE(played);
        EXPECT_TRUE(engine::GameObject::Find("Confetti"));
        EXPECT_EQ(HapticCalls(), 0);
    }
}

TEST_F(FeaturesTest, CellsPlayTheirVictoryAnimationAfterTheirDelay) {
    LoadGame(2);
    auto* near = TileAt(1, 1)->GetComponent<PaintedTileAnimatorController>();
    auto* far = TileAt(4, 2)->GetComponent<PaintedTileAnimatorController>();
    // Cells start at different times, so the animation spreads over the field. With 0.2 s and 0.8
    // s, the check at 0.3 s falls between the two, and the one at 0.3 + 0.6 = 0.9 s falls after
    // both.
    EXPECT_FLOAT_EQ(near->GetVictoryAnimationDelay(), 0.2f);
    EXPECT_FLOAT_EQ(far->GetVictoryAnimationDelay(), 0.8f);
    World()->WinGame();
    Seconds(0.3);
    EXPECT_TRUE(near->animator->GetBool(PaintedTileAnimatorController::kVictoryParameter));
    EXPECT_FALSE(far->animator->GetBool(PaintedTileAnimatorController::kVictoryParameter));
    Seconds(0.6);
    EXPECT_TRUE(far->animator->GetBool(PaintedTileAnimatorController::kVictoryParameter));
}

TEST_F(FeaturesTest, TheDiscoBallSquashesWhileSlidingAndRollsOutUpright) {
    PlayArt({"##########", "#........#", "##########"}, "disco");
    auto* disco = Ball()->GetComponent<DiscoBallView>();
    Controller()->MoveDirection(EDirection::Right);
    float minX = 1.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Keeps the smallest width of the 30 frames, because the squash is brief and a single
        // sample could miss it. The value starts at 1 and can only fall, so any difference from 1
        // means that the ball was narrowed.
        minX = std::min(minX, disco->scaleTarget->localScale().x);
    }
    EXPECT_NE(minX, 1.0f);
    // Long enough for the slide and the roll-out to finish; the scale then has to be back at 1
    // within a hundredth.
    Seconds(3);
    EXPECT_NEAR(disco->scaleTarget->localScale().x, 1.0f, 1e-2);
    const engine::Vec3 e = disco->rotationTarget->rotation().EulerAngles();
    EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 0.0f, 1.0f);
}

}  // namespace
}  // namespace maze_tests
