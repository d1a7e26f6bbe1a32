// The kit's helpers: random picks and the shuffle, text and time, timed callbacks and tweens,
// objects and UI, the CSV reader, the debug switch, replacement, geometry and the dispatcher.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/worker_pool.h"
#include "kit/swipe/direction.h"
#include "kit/utils/csv_reader.h"
#include "kit/utils/debug_helper.h"
#include "kit/utils/extensions.h"
#include "kit/utils/geometry_helpers.h"
#include "kit/utils/loom.h"
#include "kit/utils/replace_by.h"
#include "tests/kit/kit_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace ext = kit::Extensions;
using UtilsTest = kit_tests::KitTest;

// Exercises the kit's helpers an area at a time, mostly against exact results. Host is an empty
// component: Tween and Invoke need one to run their routines on, and AddContentElement looks for
// it on a copied template. Tests of timed work run frames with Frames or Seconds and then read
// what the callbacks recorded. The Loom test adds worker threads, so it waits for the pool to go
// idle before it reads what they left behind.
class Host : public engine::Component {
    ENGINE_COMPONENT(Host, "KitTests.Host")
};

TEST_F(UtilsTest, RomanNumerals) {
    // 0 gives an empty string, while values outside 0 to 3999 give "0".
    const std::pair<int, const char*> cases[] = {
        {1994, "MCMXCIV"}, {4, "IV"},           {0, ""},    {4000, "0"},
        {-1, "0"},         {3999, "MMMCMXCIX"}, {40, "XL"}, {944, "CMXLIV"},
    };
    for (const auto& [n, roman] : cases) EXPECT_EQ(ext::ToRoman(n), roman) << n;
}

TEST_F(UtilsTest, ShuffleMovesEveryElement) {
    engine::Random::InitState(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<int> two{1, 2};
        ext::Shuffle(two);
        // Each element has to leave its place, so a pair has one possible result, the swap.
        EXPECT_EQ(two, (std::vector<int>{2, 1}));
        std::vector<int> many{0, 1, 2, 3, 4, 5, 6, 7};
        ext::Shuffle(many);
        for (int i = 0; i < 8; ++i) EXPECT_NE(many[static_cast<size_t>(i)], i) << round;
    }
    std::vector<int> one{5};
    ext::Shuffle(one);
    EXPECT_EQ(one, (std::vector<int>{5}));
}

TEST_F(UtilsTest, RandomPicksFollowTheGeneratorGiven) {
    const std::vector<std::string> list{"a", "b", "c", "d"};
    // Twin generators with the same seed show how the draws are used: one Next(0, 4) per pick. A
    // helper that drew once more would put r1 out of step with r2 and fail in a later round.
    engine::SubtractiveRandom r1(42), r2(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ext::GetRandomElement(list, r1), list[static_cast<size_t>(r2.Next(0, 4))]);
    engine::SubtractiveRandom r3(3), r4(3);
    // A draw of 0 to 49 is false, 50 to 99 true.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ext::NextBool(r3), r4.Next(100) >= 50);

    const std::map<std::string, int> map{{"x", 1}, {"y", 2}};
    std::map<std::string, int> seen;
    for (int i = 0; i < 200; ++i) ++seen[ext::GetRandomElement(map).first];
    EXPECT_EQ(seen.size(), 2u);
    const std::array<int, 3> array{7, 8, 9};
    EXPECT_GE(ext::GetRandomElement(array), 7);
}

TEST_F(UtilsTest, TextHelpers) {
    EXPECT_EQ(ext::ColorRed("No"), "<color=red>No</color>");
    // Names match regardless of case; an unknown one throws instead of falling back to a value.
    EXPECT_EQ(ext::ToEnum<kit::EDirection>("left"), kit::EDirection::Left);
    EXPECT_EQ(ext::ToEnum<kit::EDirection>("NONE"), kit::EDirection::None);
    EXPECT_THROW(ext::ToEnum<kit::EDirection>("sideways"), std::invalid_argument);
    // Each part is cut to a whole number first: 1 * 3600 + 2 * 60 + 3 = 3723.
    EXPECT_EQ(ext::ToSecondsFrom_HourMinutesSeconds(Vec3(1.9f, 2.5f, 3.2f)), 3723.0);
    auto now = engine::Clock::Now();
    EXPECT_NEAR(
        ext::GetTimeToNow(now + engine::TimeSpan{engine::DateTime::kTicksPerSecond * 60}).TotalSeconds(), 60,
        1e-6);
    EXPECT_NEAR(ext::GetTimeFromNow(now).TotalSeconds(), 0, 1e-6);
    // A default DateTime stands for the current moment here, not for a date of its own.
    EXPECT_EQ(ext::GetUnixMillisecond(engine::DateTime{}), engine::Clock::UtcNowMs());
}

TEST_F(UtilsTest, TweenRisesToExactlyItsEndInGameTime) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    std::vector<float> values;
    ext::Tween(*host, 1.0f, 0.0f, 10.0f, [&](float v) { values.push_back(v); });
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], 0.0f);  // at once
    Seconds(1.1);
    ASSERT_GE(values.size(), 60u);
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
    // Exact equality: the last report is the end value itself, not the nearest frame's
    // interpolation.
    EXPECT_EQ(values.back(), 10.0f);

    // Integer bounds, a delay, and a zero-length tween that never reports anything but its ends.
    std::vector<float> ints, instant;
    // With a delay even the start value waits. Delay and length add up to 1 s, inside the 1.2 s
    // run below.
    ext::Tween(
        *host, 0.5f, 2, 4, [&](float v) { ints.push_back(v); }, 0.5f);
    ext::Tween(*host, 0.0f, 1.0f, 3.0f, [&](float v) { instant.push_back(v); });
    EXPECT_TRUE(ints.empty());
    Seconds(1.2);
    EXPECT_EQ(ints.front(), 2.0f);
    EXPECT_EQ(ints.back(), 4.0f);
    EXPECT_EQ(instant, (std::vector<float>{1.0f, 3.0f}));

    // Routines of their component: destroying it stops them.
    std::vector<float> cut;
    ext::Tween(*host, 1.0f, 0.0f, 1.0f, [&](float v) { cut.push_back(v); });
    engine::Destroy(host->gameObject());
    Seconds(1.5);
    // The one value is the start reported inside the Tween call; the destroyed host's routine adds
    // none in the 1.5 s after.
    EXPECT_EQ(cut.size(), 1u);
}

TEST_F(UtilsTest, InvokeWaitsForItsDelayOrInstruction) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    std::string order;
    bool ready = false;
    ext::Invoke(*host, 0.5f, [&] { order += "delay "; });
    ext::Invoke(*host, engine::WaitUntil{[&] { return ready; }}, [&] { order += "until "; });
    ext::Invoke(*host, engine::NextFrame{}, [&] { order += "frame "; });
    EXPECT_EQ(order, "");
    Frames(1);
    EXPECT_EQ(order, "frame ");
    engine::Time::SetTimeScale(0.5f);  // scaled time: twice as long
    // 0.6 s at half speed is 0.3 s of scaled time, short of the 0.5 s delay; the next 0.5 s adds
    // 0.25 and passes it.
    Seconds(0.6);
    EXPECT_EQ(order, "frame ");
    Seconds(0.5);
    EXPECT_EQ(order, "frame delay ");
    ready = true;
    Frames(1);
    EXPECT_EQ(order, "frame delay until ");
}

TEST_F(UtilsTest, CsvReaderSkipsTheHeaderAndStopsAtEnd) {
    engine::TextAsset asset;
    // The first field "end" stops the reading, so 3,4 is not delivered; a,b is dropped as the
    // header.
    asset.text = "a,b\n1,2\nend,x\n3,4";
    std::vector<std::pair<std::vector<std::string>, int>> calls;
    kit::CSVReader::Read(asset, [&](const std::vector<std::string>& f, int i) { calls.emplace_back(f, i); });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(calls[0].second, 1);

    // Empty lines are skipped, carriage returns stay, a failing line is logged and reading goes on.
    asset.text = "h\r\n\n x,y \r\nbad\n5,6";
    std::vector<std::string> firsts;
    kit::CSVReader::Read(
        asset,
        [&](const std::vector<std::string>& f, int) {
            // The exception leaves the handler, is caught by the reader and logged once, and 5,6
            // still arrives.
            if (f[0] == "bad") throw std::runtime_error("bad line");
            firsts.push_back(f[0] + "|" + f.back());
        },
        kit::CSVReader::ReadLines, 1);
    EXPECT_EQ(firsts, (std::vector<std::string>{" x|y \r", "5|6"}));
    EXPECT_EQ(log.Count("bad line"), 1);
}

TEST_F(UtilsTest, SetAndFitTextureKeepsOneSideAndTheTextureAspect) {
    struct Case {
        Vec2 image;
        int tw, th;
        bool keepHeight;
        Vec2 expected;
    };
    // The kept side and the texture aspect give the other side: height 50 with 200x100 gives 50 *
    // 200 / 100 = 100 wide; width 100 with 100x400 gives 400 high.
    const Case cases[] = {
        {{100, 50}, 200, 100, true, {100, 50}},
        {{100, 50}, 100, 100, true, {50, 50}},
        {{100, 50}, 100, 400, false, {100, 400}},
    };
    for (const Case& c : cases) {
        auto* go = GameObject::CreateWith<engine::RectTransform>("Raw");
        auto* raw = go->AddComponent<engine::RawImage>();
        raw->rectTransform()->SetSizeDelta(c.image);
        auto texture = engine::Texture2D::Create(c.tw, c.th);
        ext::SetAndFitTexture(raw, texture, c.keepHeight);
        EXPECT_EQ(raw->texture, texture);
        EXPECT_EQ(raw->rectTransform()->sizeDelta(), c.expected) << c.tw << "x" << c.th;
    }
    ext::SetAndFitTexture(nullptr, nullptr, true);  // no image: nothing
}

TEST_F(UtilsTest, ObjectHelpers) {
    auto* parent = GameObject::Create("Parent");
    auto* tmpl = engine::Engine::Get().CreateTemplateRoot("Row");
    tmpl->AddComponent<Host>();
    tmpl->transform()->SetLocalScale(Vec3(2, 2, 2));
    Host* row = ext::AddContentElement<Host>(*parent, *tmpl);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->transform()->parent(), parent->transform());
    EXPECT_EQ(row->transform()->localScale(), Vec3::One());

    auto* loose = GameObject::Create("Loose");
    loose->transform()->SetPosition(Vec3(5, 5, 5));
    ext::SetParentAndResetPosition(*loose, parent);
    EXPECT_EQ(loose->transform()->localPosition(), Vec3::Zero());
    EXPECT_EQ(parent->transform()->childCount(), 2);
    ext::DestroyChildren(*parent);
    // The children are off the list at once, with no frame run in between.
    EXPECT_EQ(parent->transform()->childCount(), 0);

    // Replacement keeps the place in the hierarchy.
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    a->transform()->SetParent(parent->transform());
    b->transform()->SetParent(parent->transform());
    a->transform()->SetLocalPosition(Vec3(1, 2, 3));
    // Unlike the template's scale of 2, so the checks below can tell them apart: position, name
    // and sibling index come from the replaced object, scale from the template.
    a->transform()->SetLocalScale(Vec3(4, 4, 4));
    std::vector<GameObject*> created;
    kit::ReplaceBy::ReplaceByUtility::ReplaceBy({a}, tmpl, &created, true);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->name(), "A");
    EXPECT_EQ(created[0]->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(created[0]->transform()->localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(created[0]->transform()->localScale(), Vec3(2, 2, 2));
    // No frame has run since, yet the name already leads to the replacement and not to the old A.
    EXPECT_EQ(GameObject::Find("A"), created[0]);
    EXPECT_EQ(kit::ReplaceBy::ReplaceByUtility::ReplaceBy(nullptr, tmpl, false), nullptr);
}

TEST_F(UtilsTest, DebugSwitch) {
    EXPECT_FALSE(kit::DebugHelper::isDebugBuild());
    kit::DebugHelper::SetDebugBuild(true);
    EXPECT_TRUE(kit::DebugHelper::isDebugBuild());
    kit::DebugHelper::SetDebugBuild(false);
    engine::Application::SetFlags(false, true, true);  // a development build
    EXPECT_TRUE(kit::DebugHelper::isDebugBuild());
}

TEST_F(UtilsTest, GeometryHelpers) {
    Vec2 at;
    EXPECT_TRUE(
        kit::LineSegmentsIntersection::Math2d::LineSegmentsIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, at));
    EXPECT_EQ(at, Vec2(1, 1));
    // Parallel segments: the result is false and the point, (1, 1) from the call before, is set
    // back to zero.
    EXPECT_FALSE(
        kit::LineSegmentsIntersection::Math2d::LineSegmentsIntersection({0, 0}, {1, 0}, {0, 1}, {1, 1}, at));
    EXPECT_EQ(at, Vec2());
    // The lines would meet at (1.5, 1.5), but the first segment ends at (1, 1), so this is no hit.
    EXPECT_FALSE(
        kit::LineSegmentsIntersection::Math2d::LineSegmentsIntersection({0, 0}, {1, 1}, {3, 0}, {0, 3}, at));

    const Vec3 points[] = {{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}};
    kit::CubicBezierCurve curve(points);
    // Weights 1/8, 3/8, 3/8, 1/8: x = 3/8 + 6/8 + 3/8 = 1.5, y = 3/8 + 3/8 = 0.75.
    EXPECT_TRUE(Vec3::Approx(curve.GetPoint(0.5f), Vec3(1.5f, 0.75f, 0)));
    // The derivative here is (3, 0, 0); GetTangent returns it at length one.
    EXPECT_TRUE(Vec3::Approx(curve.GetTangent(0.5f), Vec3(1.0f, 0, 0) * 1.0f, 1e-5f));
    EXPECT_NEAR(curve.GetClosestParam(Vec3(3, 0, 0), 1e-4f), 1.0f, 1e-3f);
    EXPECT_NEAR(curve.GetClosestParam(Vec3(1.5f, 2, 0), 0.0f), 0.5f, 1e-3f);  // no threshold still ends

    engine::Screen::SetSize(800, 600);
    auto* camGo = GameObject::Create("Cam");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition(Vec3(0, 0, -10));
    camGo->AddComponent<engine::Camera>();
    auto* canvasGo = GameObject::CreateWith<engine::RectTransform>("Canvas");
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    Frames(1);
    EXPECT_TRUE(
        Vec2::Approx(kit::CanvasExtensions::WorldToCanvas(*canvas, Vec3(0, 0, 0)), Vec2(0, 0), 1e-3f));
}

TEST_F(UtilsTest, LoomRunsWorkerActionsBackOnTheMainLoop) {
    // No Loom exists yet, so the action is refused with a logged message; RunAsync below brings
    // one into being.
    kit::Loom::QueueOnMainThread([] {});
    EXPECT_EQ(log.Count(kit::Loom::kMissing), 1);

    std::vector<std::string> ran;
    const auto mainThread = std::this_thread::get_id();
    // Raised from several workers, hence atomic; ran needs no lock because the queued actions that
    // touch it run on the main thread.
    std::atomic<int> workersOffMain{0};
    for (int i = 0; i < 12; ++i) {
        kit::Loom::RunAsync([&, i] {
            if (std::this_thread::get_id() != mainThread) ++workersOffMain;
            kit::Loom::QueueOnMainThread([&, i] {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                ran.push_back("now" + std::to_string(i));
            });
            if (i == 0) kit::Loom::QueueOnMainThread([&] { ran.push_back("later"); }, 0.5f);
        });
    }
    ASSERT_NE(kit::Loom::Current(), nullptr);
    EXPECT_EQ(kit::Loom::Current()->gameObject()->name(), "Loom");
    ASSERT_TRUE(engine::WorkerPool::WaitIdle(10));
    EXPECT_EQ(workersOffMain.load(), 12);
    EXPECT_EQ(kit::Loom::numThreads(), 0);
    // The workers are done, but what they queued waits for a frame.
    EXPECT_TRUE(ran.empty());
    Frames(1);
    // 12 and not 13: "later" still has its 0.5 s to wait.
    EXPECT_EQ(ran.size(), 12u);
    kit::Loom::QueueDelayed([&] { ran.push_back("main"); }, 0.2f);
    Seconds(0.3);
    // About 0.3 s on, the 0.2 s action is due and the 0.5 s one is not; the next 0.3 s brings it.
    EXPECT_EQ(ran.back(), "main");
    Seconds(0.3);
    EXPECT_EQ(ran.back(), "later");

    // Disabled, it is no longer current: workers' actions are refused.
    kit::Loom::Current()->SetEnabled(false);
    log.Clear();
    kit::Loom::RunAsync([] { kit::Loom::QueueOnMainThread([] {}); }, true);
    ASSERT_TRUE(engine::WorkerPool::WaitIdle(10));
    EXPECT_EQ(log.Count(kit::Loom::kMissing), 1);
}

}  // namespace
