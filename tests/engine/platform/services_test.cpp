// Analytics, crash reporting and attribution stand-ins.
#include "engine/platform/services.h"

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/analytics.h"
#include "engine/platform/attribution.h"
#include "engine/platform/crash_reporting.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
std::vector<std::string> ReadLines(const std::string& path) {
    std::string text;
    // A file that cannot be read gives no lines, just like an empty one, so callers check the
    // number of lines before indexing.
    if (!files::ReadAllText(path, text)) return {};
    return text::Split(text, '\n', true);
}
}  // namespace

class ServicesTest : public EngineTest {};

TEST_F(ServicesTest, AnalyticsGoesToTheLogTheFileAndTheRecord) {
    using analytics::Analytics;
    Analytics::LogEvent("Game", "PlaySnake", "Click");
    // Numeric values are turned into text on the way: the integer 3 appears as "=3" in the log and
    // as the string "3" in the file.
    Analytics::LogEvent("Dashmere", "TryAgain", int64_t{3});
    EXPECT_TRUE(log.Contains("Analytics: Game PlaySnake=Click"));
    EXPECT_TRUE(log.Contains("Analytics: Dashmere TryAgain=3"));

    auto lines = ReadLines(files::DataPath("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 2u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["name"], "Game");
    EXPECT_EQ(first["param"], "PlaySnake");
    EXPECT_EQ(first["value"], "Click");
    // Frame and time depend on the run, so only their presence is checked.
    EXPECT_TRUE(first.contains("frame"));
    EXPECT_TRUE(first.contains("time"));
    EXPECT_EQ(nlohmann::json::parse(lines[1])["value"], "3");

    // From another thread the event is recorded at once and written on the main loop.
    std::thread([] { Analytics::LogEvent("Internstital", "ShowInterstitial", "Noads_NoWify"); }).join();
    // Right after the join the call record already holds three entries, while Logged still holds
    // two. The third event waits for the main loop, and the single frame below lets it through to
    // Logged and to the file.
    EXPECT_EQ(platform::CountCalls("analytics", "LogEvent"), 3);
    EXPECT_EQ(Analytics::Logged().size(), 2u);
    Frames(1);
    ASSERT_EQ(Analytics::Logged().size(), 3u);
    EXPECT_EQ(Analytics::Logged()[2].value, "Noads_NoWify");
    EXPECT_EQ(ReadLines(Analytics::FilePath()).size(), 3u);
    auto calls = platform::RecordedCalls("analytics");
    EXPECT_EQ(calls[0].args, "Game, PlaySnake, Click");
    // The record keeps the thread of the original call, so this stays false although the event was
    // written on the main loop.
    EXPECT_FALSE(calls[2].mainThread);
}

TEST_F(ServicesTest, AnalyticsRecordsStartOnTheirOwnLineAndSurviveBadText) {
    using analytics::Analytics;
    // A record cut short by a kill leaves the file without its last line break.
    ASSERT_TRUE(files::WriteAllTextAtomic(files::DataPath("analytics.jsonl"), "{\"name\":\"Game\",\"par"));
    // The writer has to notice that the file does not end in a line break and add one first.
    // Otherwise this record would be glued to the fragment, and neither could be parsed.
    Analytics::LogEvent("Game", "PlayLumora", "Click");
    // The bytes FF and FE are not valid in UTF-8, and nlohmann::json throws by default when it
    // serialises such text. The event must still be written.
    Analytics::LogEvent("Myads", "NativeAds", "com.feed.\xff\xfe");  // a package name from the feed
    auto lines = ReadLines(Analytics::FilePath());
    ASSERT_EQ(lines.size(), 3u);
    // The broken fragment is kept as it was, on a line of its own; it is neither repaired nor
    // removed.
    EXPECT_EQ(lines[0], "{\"name\":\"Game\",\"par");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["param"], "PlayLumora");
    // Each bad byte is replaced by U+FFFD, which is EF BF BD in UTF-8, so two bad bytes become two
    // replacement characters.
    EXPECT_EQ(nlohmann::json::parse(lines[2])["value"], "com.feed.\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(log.Errors(), 0) << log.Dump();
}

TEST_F(ServicesTest, CrashReportingAnswersTheDependencyCheckOffThread) {
    using namespace crash;
    struct Case {
        const char* status;
        DependencyStatus expected;
    } cases[] = {{"Available", DependencyStatus::Available},
                 {"UnavailableMissing", DependencyStatus::UnavailableMissing}};
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::ApplySettingsJson(
            std::string(R"({"crashReporting": {"checkDelay": 0.5, "dependencyStatus": ")") + c.status +
            "\"}}"));
        std::atomic<int> answers{0};
        std::atomic<bool> onMain{true};
        // Starts as a status that neither case expects, so the comparison below fails if the
        // callback never sets it.
        DependencyStatus got = DependencyStatus::UnavailableOther;
        // The callback runs on another thread and writes to locals of this loop pass, so it has to
        // finish before the pass ends. It raises the answer count last, once the other results are
        // in place.
        CrashReporting::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            onMain = MainThread::isMainThread();
            got = s;
            if (s == DependencyStatus::Available) CrashReporting::DefaultInstance();
            ++answers;
        });
        // The delay is 0.5 s: nothing may have arrived after 0.4 s, and the answer must be there
        // after 0.6 s.
        Seconds(0.4);
        EXPECT_EQ(answers, 0);
        Seconds(0.2);
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(onMain);
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_TRUE(CrashReporting::isStarted());
    EXPECT_EQ(platform::CountCalls("crash", "CheckAndFixDependenciesAsync"), 2);
    // Two checks were made, but the instance is requested only when the status is Available, so it
    // is recorded once.
    EXPECT_EQ(platform::CountCalls("crash", "DefaultInstance"), 1);
    EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");

    // An unknown status name is refused, and the log names the settings section it came from.
    EXPECT_FALSE(platform::ApplySettingsJson(R"({"crashReporting": {"dependencyStatus": "Sort of"}})"));
    EXPECT_TRUE(log.Contains("Platform services: bad settings crashReporting"));
}

TEST_F(ServicesTest, AttributionDeliversConversionDataOnceOffThread) {
    using namespace attribution;
    ASSERT_TRUE(platform::ApplySettingsJson(
        R"({"attribution": {"conversionDelay": 1.0, "conversionData": {"campaign": "x", "clicks": 3}}})"));
    std::mutex m;
    std::vector<ConversionData> got;
    std::atomic<bool> onMain{false};
    // The listener is a pair of callbacks, one for data and one for errors. The error callback is
    // left empty because this test sets only data.
    Attribution::SetConversionListener({[&](const ConversionData& d) {
                                            // Starts false and must end false, so the check that
                                            // exactly one delivery arrived is what proves this
                                            // line ran at all.
                                            onMain = MainThread::isMainThread();
                                            std::lock_guard lock(m);
                                            got.push_back(d);
                                        },
                                        {}});
    Attribution::TrackEvent("abc123");
    Seconds(0.9);
    EXPECT_TRUE(got.empty());
    Seconds(0.2);
    // At 1.1 s the data is due. Five more seconds show that it is not delivered a second time.
    Seconds(5);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].at("campaign"), "x");
    // Conversion data is handed over as strings, so the JSON number 3 arrives as "3".
    EXPECT_EQ(got[0].at("clicks"), "3");
    EXPECT_FALSE(onMain);
    EXPECT_TRUE(Attribution::conversionDelivered());
    auto calls = platform::RecordedCalls("attribution");
    ASSERT_EQ(calls.size(), 2u);
    // Setting the listener is itself recorded as the first entry, so the event is at index 1.
    EXPECT_EQ(calls[1].call, "TrackEvent");
    EXPECT_EQ(calls[1].args, "abc123");
}

TEST_F(ServicesTest, AttributionFailureOrSilence) {
    using namespace attribution;
    std::atomic<int> data{0};
    std::mutex m;
    std::string failure;
    // Setting conversionError sends the answer to the second callback in place of the first. With
    // no delay, two frames are enough for it to arrive.
    ASSERT_TRUE(platform::ApplySettingsJson(
        R"({"attribution": {"conversionDelay": 0, "conversionError": "timeout"}})"));
    Attribution::SetConversionListener({[&](const ConversionData&) { ++data; },
                                        [&](const std::string& e) {
                                            std::lock_guard lock(m);
                                            failure = e;
                                        }});
    Frames(2);
    EXPECT_EQ(failure, "timeout");
    EXPECT_EQ(data, 0);
}

TEST_F(ServicesTest, AttributionDataThatNeverArrives) {
    using namespace attribution;
    // Null conversion data stands for an answer that does not come: neither callback runs, even
    // after ten seconds, and the delivered flag stays false.
    ASSERT_TRUE(
        platform::ApplySettingsJson(R"({"attribution": {"conversionDelay": 0, "conversionData": null}})"));
    std::atomic<int> calls{0};
    Attribution::SetConversionListener(
        {[&](const ConversionData&) { ++calls; }, [&](const std::string&) { ++calls; }});
    Seconds(10);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Attribution::conversionDelivered());
}

TEST_F(ServicesTest, RecordsBelongToOneRun) {
    platform::Record("test", "A", "1");
    EXPECT_EQ(platform::CountCalls("test"), 1);
    // A shutdown followed by a new start empties the record, so counts cannot leak from one run to
    // the next. ClearRecordedCalls below does the same within a run.
    engine::Engine::Shutdown();
    engine::Engine::Init();
    EXPECT_EQ(platform::CountCalls("test"), 0);
    platform::Record("test", "B");
    platform::ClearRecordedCalls();
    EXPECT_TRUE(platform::RecordedCalls().empty());
}
