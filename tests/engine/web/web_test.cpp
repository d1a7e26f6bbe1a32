// Web requests against a loopback server and canned answers.
#include "engine/web/web.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/render/texture.h"
#include "engine/web/image.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/http_server.h"

using namespace engine;
using engine::web::ErrorKind;
using engine::web::WebRequest;
using testing_support::EngineTest;
using testing_support::HttpRoute;
using testing_support::RunFramesUntil;

namespace {

// Runs each test against its own loopback server. A worker does the transfers, but a request shows
// their results only when a frame runs, so tests wait by running frames until isDone; Fetch wraps
// the usual get, send and wait.
class WebTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the server stops while the engine is still up.
        server.Stop();
        EngineTest::TearDown();
    }

    std::shared_ptr<WebRequest> Fetch(const std::string& path, const web::Limits* limits = nullptr) {
        auto r = WebRequest::Get(server.Url(path));
        // Limits go in before Send, which starts the transfer.
        if (limits) r->SetLimits(*limits);
        r->Send();
        // A non-fatal check, since the fatal kind cannot be used in a function that returns a
        // value. If the wait runs out, the caller still gets the unfinished request.
        EXPECT_TRUE(RunFramesUntil([&] { return r->isDone(); })) << path;
        return r;
    }

    testing_support::HttpTestServer server;
};

// A routine that fetches and records what it saw, as game code would.
class Fetcher : public Component {
    ENGINE_COMPONENT(Fetcher, "Tests.Fetcher")
  public:
    std::string url;
    std::string result;
    // -1 until the routine ends; the test waits for it to reach 0 or more.
    int doneFrame = -1;
    Routine Run() {
        // Held by the coroutine itself, so the request stays alive across the wait.
        auto r = WebRequest::Get(url);
        r->Send();
        // Hands control back to the frame loop until the request is done; the lines below then run
        // in a later frame.
        co_await r->Wait();
        result = r->hasError() ? "error: " + r->error() : r->text();
        doneFrame = Time::frameCount();
    }
};

}  // namespace

TEST_F(WebTest, TextGetReportsDoneProgressAndNoError) {
    server.Text("/page", "hello feed");
    auto r = WebRequest::Get(server.Url("/page"));
    EXPECT_FALSE(r->isSent());
    r->Send();
    // No frame has run since Send, so this holds however quickly the server answers.
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(r->progress(), 0.0f);
    ASSERT_TRUE(RunFramesUntil([&] { return r->isDone(); }));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->errorKind(), ErrorKind::None);
    EXPECT_EQ(r->responseCode(), 200);
    EXPECT_EQ(r->progress(), 1.0f);
    EXPECT_EQ(r->text(), "hello feed");
    EXPECT_EQ(r->contentType(), "text/plain");
    EXPECT_EQ(server.Hits("/page"), 1);
    // Asking for a texture is what tries to decode the body. Text gives null and a log entry, and
    // the request itself still counts as a success.
    EXPECT_FALSE(r->texture());
    EXPECT_TRUE(log.Contains("DecodeImage: not a PNG or JPEG image"));
}

TEST_F(WebTest, ResultIsSeenOnlyWhenAFrameRuns) {
    server.Text("/page", "x");
    auto r = WebRequest::Get(server.Url("/page"));
    r->Send();
    // Let the worker finish without running a frame: nothing changes for game code.
    ASSERT_TRUE(web::WaitForTransfersToEnd(10));
    // The transfer is over, yet the fields keep their starting values until a frame hands the
    // result across.
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(r->text(), "");
    // One frame is enough once the worker has finished.
    Frames(1);
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->text(), "x");
}

TEST_F(WebTest, ImageBytesDecodeToPixels) {
    server.Bytes("/icon.png", testing_support::TinyPng(), "image/png");
    std::string jpeg = testing_support::TinyJpeg();
    ASSERT_FALSE(jpeg.empty());
    server.Bytes("/icon.jpg", jpeg, "image/jpeg");

    auto png = WebRequest::GetBytes(server.Url("/icon.png"));
    auto jpg = WebRequest::GetBytes(server.Url("/icon.jpg"));
    png->Send();
    jpg->Send();
    // Both transfers are in flight together, so the wait needs both conditions.
    ASSERT_TRUE(RunFramesUntil([&] { return png->isDone() && jpg->isDone(); }));
    EXPECT_EQ(png->kind(), web::RequestKind::Bytes);
    EXPECT_EQ(png->contentType(), "image/png");

    auto img = web::DecodeImage(png->bytes());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 2);
    EXPECT_EQ(img->height, 2);
    // Rows from the top: red, green / blue, transparent white.
    std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    EXPECT_EQ(img->rgba, expected);

    // As a texture: rows from the bottom up, so (0, 0) is the blue pixel.
    auto tex = png->texture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 2);
    // The decoded rows are flipped: y = 0 is the second row of the list above, whose first pixel
    // is blue, and y = 1 is the first row, starting with red.
    EXPECT_EQ(tex->GetPixel32(0, 0).b, 255);
    EXPECT_EQ(tex->GetPixel32(0, 1).r, 255);
    EXPECT_EQ(tex->name, server.Url("/icon.png"));
    // A second call returns the same texture and does not decode again.
    EXPECT_EQ(png->texture(), tex);
    // Texture2D::LoadImage decodes through the web module once it runs.
    Texture2D loaded;
    ASSERT_TRUE(loaded.LoadImage(std::vector<uint8_t>(png->bytes().begin(), png->bytes().end())));
    EXPECT_TRUE(loaded.isDecoded());
    // Top right in the picture, which is green.
    EXPECT_EQ(loaded.GetPixel32(1, 1).g, 255);

    auto grey = web::DecodeImage(jpg->bytes());
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->width, 8);
    EXPECT_EQ(grey->height, 8);
    // JPEG is lossy, so the grey is compared with a margin of 3.
    EXPECT_NEAR(grey->rgba[0], 128, 3);
    // JPEG has no alpha channel; the decoder fills in opaque.
    EXPECT_EQ(grey->rgba[3], 255);
}

TEST_F(WebTest, HttpErrorKeepsStatusAndBody) {
    // No route is set for this path, so the server answers 404 by itself.
    auto r = Fetch("/missing");
    // An answer with an error status is kept apart from a failed transfer: status, status line and
    // body can all be read.
    EXPECT_EQ(r->errorKind(), ErrorKind::Http);
    EXPECT_EQ(r->error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(r->responseCode(), 404);
    EXPECT_EQ(r->text(), "Not Found");

    server.Status("/boom", 500, "oops");
    auto s = Fetch("/boom");
    EXPECT_EQ(s->errorKind(), ErrorKind::Http);
    EXPECT_EQ(s->responseCode(), 500);
    EXPECT_EQ(s->error(), "HTTP/1.1 500 Internal Server Error");
}

TEST_F(WebTest, OversizedBodyFailsCleanly) {
    web::Limits limits;
    limits.maxResponseBytes = 1000;
    server.Text("/big", std::string(5000, 'a'));
    HttpRoute unsized;
    unsized.body = std::string(5000, 'b');
    unsized.sendContentLength = false;  // only counting the body can catch it
    server.Set("/big-unsized", unsized);
    server.Text("/fits", std::string(1000, 'c'));

    for (const char* path : {"/big", "/big-unsized"}) {
        auto r = Fetch(path, &limits);
        // A body over the limit counts as a network failure, whether the announced length or the
        // byte count gave it away.
        EXPECT_EQ(r->errorKind(), ErrorKind::Network) << path;
        EXPECT_EQ(r->error(), "Response too large (limit 1000 bytes)") << path;
        // The part already received is not handed out.
        EXPECT_EQ(r->text(), "") << path;
    }
    // The limit is inclusive: 1000 bytes against 1000 pass.
    EXPECT_EQ(Fetch("/fits", &limits)->text().size(), 1000u);

    // The engine-wide default applies to requests without their own limits.
    web::SetDefaultLimits(limits);
    EXPECT_EQ(Fetch("/big")->error(), "Response too large (limit 1000 bytes)");
}

TEST_F(WebTest, SlowResponseTimesOutOrIsWaitedFor) {
    server.Slow("/slow", std::string(1000, 's'), 100, 40);  // 10 chunks, 0.4 s in all
    web::Limits tight;
    // A quarter of the time the answer takes, so the limit strikes partway through the body.
    tight.timeoutSeconds = 0.1;
    auto timedOut = Fetch("/slow", &tight);
    EXPECT_EQ(timedOut->errorKind(), ErrorKind::Network);
    EXPECT_EQ(timedOut->error(), "Request timed out after 0.1 s");

    // Without a limit it is waited for, and progress is seen climbing on the way.
    auto r = WebRequest::Get(server.Url("/slow"));
    r->Send();
    std::vector<float> seen;
    ASSERT_TRUE(RunFramesUntil([&] {
        // The condition is also the sampler: it notes each new progress value, and only before the
        // end, so the final 1 cannot stand in for a value seen on the way.
        if (!r->isDone() && (seen.empty() || seen.back() != r->progress())) seen.push_back(r->progress());
        return r->isDone();
    }));
    EXPECT_EQ(r->error(), "");
    EXPECT_EQ(r->text().size(), 1000u);
    // Sorted means that progress never went back.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0.0f && p < 1.0f; }));
}

TEST_F(WebTest, DroppedConnectionIsANetworkError) {
    HttpRoute partial;
    partial.body = std::string(1000, 'p');
    // Cuts the connection after 100 of 1000 bytes, so a body that has begun but is incomplete
    // counts as a failure.
    partial.dropAfterBytes = 100;
    server.Set("/partial", partial);
    HttpRoute nothing;
    nothing.dropBeforeAnswer = true;
    server.Set("/nothing", nothing);

    for (const char* path : {"/partial", "/nothing"}) {
        auto r = Fetch(path);
        EXPECT_EQ(r->errorKind(), ErrorKind::Network) << path;
        // Only some message is required; its wording is left open for these two cases.
        EXPECT_FALSE(r->error().empty()) << path;
        // Progress must not reach 1 for a body that did not arrive in full.
        EXPECT_LT(r->progress(), 1.0f) << path;
    }
}

TEST_F(WebTest, RefusedConnectionAndBadSchemeFail) {
    // Read before the server stops, to aim the request at a port that has just been given up.
    int port = server.port();
    server.Stop();
    auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x");
    auto file = WebRequest::Get("file:///etc/passwd");
    refused->Send();
    file->Send();
    ASSERT_TRUE(RunFramesUntil([&] { return refused->isDone() && file->isDone(); }));
    EXPECT_EQ(refused->errorKind(), ErrorKind::Network);
    EXPECT_EQ(file->errorKind(), ErrorKind::Network);
    // The scheme is refused with a message of its own, and no local file content shows up as text.
    EXPECT_EQ(file->error(), "Unsupported URL: file:///etc/passwd");
    EXPECT_EQ(file->text(), "");
    // Puts the server back as SetUp left it, since TearDown stops it once more.
    ASSERT_TRUE(server.Start());
}

TEST_F(WebTest, NotReachableFailsFastWithoutTouchingTheNetwork) {
    server.Text("/page", "x");
    // Set before Send, with a working route in place, so only the reachability setting can make
    // the request fail.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    auto r = WebRequest::Get(server.Url("/page"));
    r->Send();
    // Even an immediate failure is reported in the next frame and not inside Send, so callers see
    // one order of events for all results.
    EXPECT_FALSE(r->isDone());
    Frames(1);
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->errorKind(), ErrorKind::Network);
    EXPECT_EQ(r->error(), "Network is not reachable");
    // No hit on the server: the request ended before any connection was made.
    EXPECT_EQ(server.Hits("/page"), 0);

    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    // With reachability back, the same route answers.
    EXPECT_EQ(Fetch("/page")->text(), "x");
}

TEST_F(WebTest, ConcurrentRequestsFinishIndependently) {
    HttpRoute hang;
    hang.hang = true;
    server.Set("/hang", hang);
    server.Text("/a", "A");
    server.Text("/b", "B");
    auto slow = WebRequest::Get(server.Url("/hang"));
    // Sent first on purpose: if requests were served one after another, the two below would wait
    // behind it.
    slow->Send();
    auto a = WebRequest::Get(server.Url("/a"));
    auto b = WebRequest::Get(server.Url("/b"));
    a->Send();
    b->Send();
    ASSERT_TRUE(RunFramesUntil([&] { return a->isDone() && b->isDone(); }));
    EXPECT_EQ(a->text(), "A");
    EXPECT_EQ(b->text(), "B");
    EXPECT_FALSE(slow->isDone());

    // Abort ends it at once; the worker lets go of the transfer.
    slow->Abort();
    // Abort ends the request without a frame, unlike a result from the worker.
    EXPECT_TRUE(slow->isDone());
    EXPECT_EQ(slow->error(), "Request aborted");
    ASSERT_TRUE(RunFramesUntil([] { return web::RunningTransfers() == 0; }));
    // Checked again after the transfer has ended: its late outcome must not replace the abort
    // message.
    EXPECT_EQ(slow->error(), "Request aborted");
}

TEST_F(WebTest, AbandonedAndDisposedRequestsAreHarmless) {
    server.Slow("/slow", std::string(200, 's'), 50, 20);
    {
        // The only reference goes at the end of this block with the transfer still under way, so
        // the worker must finish without the caller's handle.
        auto abandoned = WebRequest::Get(server.Url("/slow"));
        abandoned->Send();
    }
    auto disposed = WebRequest::Get(server.Url("/slow"));
    disposed->Send();
    // Disposing right after Send also ends the request at once, with no frame in between.
    disposed->Dispose();
    EXPECT_TRUE(disposed->isDone());
    EXPECT_TRUE(disposed->isDisposed());
    // Sending a disposed request only logs; it does not start again.
    disposed->Send();
    EXPECT_TRUE(log.Contains("WebRequest: disposed"));
    // Waits for both transfers to end, so that a late write into the disposed request would show
    // below.
    ASSERT_TRUE(RunFramesUntil([] { return web::RunningTransfers() == 0; }));
    EXPECT_EQ(disposed->text(), "");
    // At least one, not two: a transfer that is dropped early need not have reached the server.
    EXPECT_GE(server.Hits("/slow"), 1);
}

TEST_F(WebTest, RoutineWaitsForTheRequest) {
    server.Text("/r", "routine");
    auto* f = GameObject::Create("f")->AddComponent<Fetcher>();
    f->url = server.Url("/r");
    int startFrame = Time::frameCount();
    f->StartRoutine(f->Run());
    ASSERT_TRUE(RunFramesUntil([&] { return f->doneFrame >= 0; }));
    EXPECT_EQ(f->result, "routine");
    // Strictly later, since the wait takes at least one frame even on a fast answer.
    EXPECT_GT(f->doneFrame, startFrame);
}

// ---- canned answers: deterministic, on the virtual real clock ----

class CannedWebTest : public EngineTest {};

TEST_F(CannedWebTest, CannedAnswersFollowTheVirtualClock) {
    web::CannedResponse page;
    page.body = "ok";
    // Seconds on the virtual clock, which moves only as the test runs frames.
    page.delay = 0.5;
    web::SetCannedResponse("https://example.test/page", page);
    web::CannedResponse gone;
    gone.status = 404;
    web::SetCannedResponse("https://example.test/gone", gone);
    web::CannedResponse offline;
    offline.networkError = "Cannot resolve destination host";
    web::SetCannedResponse("https://example.test/offline", offline);

    auto r = WebRequest::Get("https://example.test/page");
    auto g = WebRequest::Get("https://example.test/gone");
    auto o = WebRequest::Get("https://example.test/offline");
    r->Send();
    g->Send();
    o->Send();
    // The two answers without a delay arrive in this single frame, while the delayed one has only
    // begun.
    Frames(1);
    EXPECT_TRUE(g->isDone());
    EXPECT_EQ(g->error(), "HTTP/1.1 404 Not Found");
    EXPECT_TRUE(o->isDone());
    EXPECT_EQ(o->errorKind(), ErrorKind::Network);
    EXPECT_EQ(o->error(), "Cannot resolve destination host");
    EXPECT_FALSE(r->isDone());
    // Progress of a delayed answer is elapsed time over delay: one frame of 1/60 s out of 0.5 s is
    // about 0.033.
    EXPECT_NEAR(r->progress(), (1.0 / 60) / 0.5, 1e-4);
    Seconds(0.25);
    EXPECT_FALSE(r->isDone());
    // The first frame counts too: (0.25 + 1/60) / 0.5 is about 0.533, inside the margin of 0.04.
    EXPECT_NEAR(r->progress(), 0.5, 0.04);
    // Takes the elapsed time to about 0.517 s, just past the delay.
    Seconds(0.25);
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->text(), "ok");
    EXPECT_EQ(r->progress(), 1.0f);
}

TEST_F(CannedWebTest, CannedStallAndTimeLimit) {
    web::CannedResponse stall;
    stall.neverFinishes = true;
    // Pairs of time and progress: it climbs to 0.4 over two seconds and then holds there, which is
    // what is read after ten.
    stall.progress = {{0, 0}, {2, 0.4f}};
    web::SetCannedResponse("https://example.test/stall", stall);

    auto r = WebRequest::Get("https://example.test/stall");
    r->Send();
    Seconds(10);
    EXPECT_FALSE(r->isDone());
    EXPECT_NEAR(r->progress(), 0.4, 1e-5);

    web::Limits limit;
    // The time limit follows the virtual clock for canned answers: 2.9 s is still inside it and
    // 3.1 s is past it.
    limit.timeoutSeconds = 3;
    auto t = WebRequest::Get("https://example.test/stall");
    t->SetLimits(limit);
    t->Send();
    Seconds(2.9);
    EXPECT_FALSE(t->isDone());
    Seconds(0.2);
    EXPECT_TRUE(t->isDone());
    // A whole number of seconds is printed without decimals, unlike the 0.1 s of the other
    // time-out message.
    EXPECT_EQ(t->error(), "Request timed out after 3 s");
}

TEST_F(CannedWebTest, CannedOnlyRefusesUnknownUrlsAndJsonConfigures) {
    // The JSON sets both the mode and the routes. Text and delay stand for a plain answer, and
    // progress takes the same time and value pairs as the struct.
    ASSERT_TRUE(web::ApplyCannedJson(R"({"cannedOnly": true, "routes": {
        "https://example.test/feed.txt": {"text": "*1,a", "delay": 0.1},
        "https://example.test/slow": {"neverFinishes": true, "progress": [[0, 0], [1, 0.3]]}}})"));
    EXPECT_TRUE(web::cannedOnly());
    auto unknown = WebRequest::Get("https://example.test/other");
    auto feed = WebRequest::Get("https://example.test/feed.txt");
    unknown->Send();
    feed->Send();
    // Longer than the feed's delay of 0.1 s, so its answer is in.
    Seconds(0.2);
    // In this mode a URL without a route fails with its own message instead of going out to the
    // network.
    EXPECT_EQ(unknown->error(), "No canned answer for https://example.test/other");
    EXPECT_EQ(feed->text(), "*1,a");

    EXPECT_FALSE(web::ApplyCannedJson("{not json"));
    // Well-formed JSON is still refused when a route's file climbs out of its folder.
    EXPECT_FALSE(web::ApplyCannedJson(R"({"routes": {"u": {"file": "../../etc/passwd"}}})"));
    // One logged error for each of the two refused configurations.
    EXPECT_EQ(log.Errors(), 2);
}

TEST_F(CannedWebTest, DecodeImageRejectsBadData) {
    std::string png = testing_support::TinyPng();
    // The span only views the string's bytes, so the string must outlive the call.
    auto span = [](const std::string& s) {
        return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    // The PNG signature and header chunk take 33 bytes, so 40 leaves them whole and cuts the data
    // behind them. It passes the first checks and fails in decoding.
    std::string truncated = png.substr(0, 40);
    std::string garbage = "GIF89a not what we take";
    std::string huge = png;
    // Bytes 16 to 19 hold the PNG width, highest byte first: 0x00010000 is 65536. The height stays
    // 2, hence "65536x2" in the message. The size is refused before any pixels are decoded.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // width 65536
    // A JPEG start and a 16 x 16 frame header, then a vector image asking for 50000 x 50000: only
    // the JPEG decoder may see it, and it refuses it at once.
    const std::string svgBehindJpeg =
        std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x00\x10\x00\x10\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01",
                    21) +
        "<svg xmlns='http://www.w3.org/2000/svg' width='50000' height='50000'><rect width='9' "
        "height='9'/></svg>";
    std::string cutJpeg = testing_support::TinyJpeg();
    // Half of the file keeps the JPEG start, so it is recognised and then fails for want of data.
    cutJpeg.resize(cutJpeg.size() / 2);
    struct Case {
        std::string name;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"empty", "", "DecodeImage: no data"},
        {"garbage", garbage, "DecodeImage: not a PNG or JPEG image"},
        {"truncated", truncated, "DecodeImage: cannot decode"},
        {"huge", huge, "DecodeImage: image too large (65536x2)"},
        {"svg behind a jpeg start", svgBehindJpeg, "DecodeImage: cannot decode"},
        {"cut jpeg", cutJpeg, "DecodeImage: cannot decode"},
        {"png signature on a jpeg", "\x89PNG\r\n\x1a\n" + testing_support::TinyJpeg(),
         "DecodeImage: not a PNG"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, because three of them expect the same message and an earlier
        // entry would otherwise satisfy a later check.
        log.Clear();
        EXPECT_FALSE(web::DecodeImage(span(c.bytes))) << c.name;
        EXPECT_TRUE(log.Contains(c.error)) << c.name << ": " << log.Dump();
    }
    web::ImageLimits small;
    // Too small for even this 2 x 2 picture. The same bytes decode under the default limits, so
    // the limit alone was the reason for refusing them.
    small.maxBytes = 10;
    EXPECT_FALSE(web::DecodeImage(span(png), small));
    EXPECT_TRUE(web::DecodeImage(span(png)));
}
