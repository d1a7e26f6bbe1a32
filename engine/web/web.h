// HTTP(S) GET of text and bytes.
//
//     auto r = engine::web::WebRequest::Get(url);
//     r->Send();
//     co_await r->Wait();                    // or engine::web::WaitFor(r)
//     if (r->errorKind() != engine::web::ErrorKind::None) Log::Error(r->error());
//     else Use(r->text());
//
// Transfers run on one worker thread (libcurl). Game code sees a request change only on the main
// loop, in the input phase of a frame (before the main-thread queue and Update), so its fields stay
// the same for a whole frame and a result is never visible in the frame that sent it.
//
// Rules:
// - While Application::internetReachability() is NotReachable, a request fails without touching
//   the network: a network error "Network is not reachable", delivered in the next frame.
// - Only http and https are fetched (redirects too); other schemes fail with a network error.
// - Limits (size, total time) come from DefaultLimits() unless the request sets its own. The
//   defaults: 16 MiB, no time limit (a slow fetch is waited for). Exceeding one fails the request
//   with a network error that says which limit: "Response too large (limit N bytes)" or
//   "Request timed out after S s".
// - An HTTP status of 400 or more is an HTTP error; the body is still there.
// - Abort() ends the request at once: done, network error "Request aborted". Dropping every
//   reference abandons it: the transfer runs to its end and the result is thrown away.
// - Canned answers (SetCannedResponse) stand in for the network per URL, on the virtual real clock,
//   so headless runs and game tests stay deterministic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/routine.h"

namespace engine {
class Texture2D;
}

namespace engine::web {

enum class RequestKind { Text, Bytes };
enum class ErrorKind { None, Network, Http };
const char* ErrorKindName(ErrorKind kind);

struct Limits {
    // Bodies larger than this fail; 0: no limit.
    size_t maxResponseBytes = 16 * 1024 * 1024;
    // Whole transfer, in seconds (wall time for real transfers, the virtual real clock for canned
    // answers); 0: none.
    double timeoutSeconds = 0;
    // Connecting only; 0: libcurl's own default.
    double connectTimeoutSeconds = 0;
};
// Per engine run; requests take the defaults when they are sent.
void SetDefaultLimits(const Limits& limits);
Limits DefaultLimits();

class WebRequest : public std::enable_shared_from_this<WebRequest> {
  public:
    static std::shared_ptr<WebRequest> Get(std::string url);
    // The same transfer; the kind tells readers the body is binary (images).
    static std::shared_ptr<WebRequest> GetBytes(std::string url);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    // Before Send.
    void SetLimits(const Limits& limits);
    const Limits& limits() const { return limits_; }

    // Starts the transfer. A second Send, or a Send after Dispose, logs an error and does nothing.
    void Send();

    const std::string& url() const { return url_; }
    RequestKind kind() const { return kind_; }
    bool isSent() const { return sent_; }
    bool isDone() const { return done_; }
    // 0..1: received / expected bytes while the size is known, 0 while it is not, 1 when done
    // without a network error.
    float progress() const { return progress_; }
    // The HTTP status of the final response; 0 when none arrived.
    long responseCode() const { return responseCode_; }
    ErrorKind errorKind() const { return errorKind_; }
    // Empty unless the request failed.
    const std::string& error() const { return error_; }
    bool hasError() const { return errorKind_ != ErrorKind::None; }

    // The body (also of an HTTP error). Empty until done, and after Dispose.
    const std::string& text() const { return body_; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(body_.data()), body_.size()};
    }
    const std::string& contentType() const { return contentType_; }
    // The body decoded as a PNG or JPEG image (made once, then kept); nullptr, with a logged
    // error, before the request is done, after an error, or for data that is no such image.
    std::shared_ptr<Texture2D> texture() const;

    // Ends the transfer now (see the rules above). No effect once done.
    void Abort();
    // Aborts when running and frees the body. The object stays readable (done, empty body).
    void Dispose();
    bool isDisposed() const { return disposed_; }

    // A routine wait that ends when the request is done (or was never sent, or is disposed).
    WaitUntil Wait();

    // ---- the worker side (engine use) ----
    struct Transfer;

  private:
    WebRequest(std::string url, RequestKind kind);
    friend class WebSystem;
    void Publish(Transfer& t);
    void FinishLocally(ErrorKind kind, std::string error);

    std::string url_;
    RequestKind kind_;
    Limits limits_;
    bool limitsSet_ = false;
    bool sent_ = false;
    bool done_ = false;
    bool disposed_ = false;
    float progress_ = 0;
    long responseCode_ = 0;
    ErrorKind errorKind_ = ErrorKind::None;
    std::string error_;
    std::string body_;
    std::string contentType_;
    mutable std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<Transfer> transfer_;
};

// The same as r->Wait(); an empty pointer does not wait.
WaitUntil WaitFor(std::shared_ptr<WebRequest> r);

// ---- canned answers ----

struct CannedResponse {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    // Virtual real seconds from Send until the request is done.
    double delay = 0;
    // Non-empty: the request fails with this network error after the delay (no status, no body).
    std::string networkError;
    // Optional progress script: (seconds since Send, progress) points, linear between them; without
    // one, progress runs linearly from 0 to 1 over the delay.
    std::vector<std::pair<double, float>> progress;
    // The request follows its progress script and never completes (a stalled download).
    bool neverFinishes = false;
};

// Exact URL match; per engine run.
void SetCannedResponse(std::string url, CannedResponse response);
void RemoveCannedResponse(const std::string& url);
void ClearCannedResponses();
// When on, a URL without a canned answer fails in the next frame with the network error
// "No canned answer for <url>" instead of reaching the network (deterministic headless runs).
void SetCannedOnly(bool on);
bool cannedOnly();
// {"cannedOnly": true, "routes": {"<url>": {"status": 200, "text": "...", "file": "Images/a.png",
//  "contentType": "image/png", "delay": 0.5, "error": "...", "neverFinishes": false,
//  "progress": [[0, 0], [5, 0.4]]}}}. "file" is read from the assets folder. Adds to what is set;
// false (with a logged error) on bad JSON or a bad file.
bool ApplyCannedJson(std::string_view json);

// ---- for tests that drive frames against a real server ----

// Blocks until a real transfer has news the main loop has not seen yet, or `seconds` pass.
// Returns at once when there is news or no real transfer is running.
void WaitForTransferNews(double seconds);
// Blocks until no real transfer is running (their results still wait for a frame); false when
// `seconds` pass first.
bool WaitForTransfersToEnd(double seconds);
// Real transfers still running (abandoned ones included).
int RunningTransfers();

}  // namespace engine::web
