/*
 * Runs HTTP downloads on one curl worker thread and delivers the results on the main thread.
 * WebRequest::Send creates a Transfer and either fails it at once, gives it a canned answer, or
 * queues it for the worker. Whatever the source, the outcome is marked done in the Transfer under
 * its lock, and WebSystem::OnInput copies it into the request with Publish. Canned answers follow
 * the same route but are advanced by OnInput itself, without the worker. Three locks split the
 * shared state: one per transfer, one for the command queues, one for the news and running
 * counters.
 */
#include "engine/web/web.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/render/texture.h"
#include "engine/core/text.h"
#include "engine/core/text_resources.h"
#include "engine/web/image.h"

namespace engine::web {

const char* ErrorKindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::None:
            return "None";
        case ErrorKind::Network:
            return "Network";
        case ErrorKind::Http:
            return "Http";
    }
    return "None";
}

// One transfer, shared by the request, the system and the worker. Fields under "worker" belong to
// the worker thread while the transfer runs; the rest is guarded by `m`. The body is handed over
// once `done` is seen under the lock.
struct WebRequest::Transfer {
    std::string url;
    Limits limits;
    bool canned = false;
    CannedResponse cannedResponse;
    double sendRealtime = 0;

    // worker
    CURL* easy = nullptr;
    // curl writes into this buffer, so it must live as long as the easy handle; the worker's
    // Active entry holds the Transfer that long.
    char errbuf[CURL_ERROR_SIZE] = {};
    std::string statusLine;
    // Filled by a callback just before it stops the transfer. Complete prefers it, as curl itself
    // would report only a generic write error.
    std::string limitError;

    std::mutex m;
    float progress = 0;
    bool done = false;
    long code = 0;
    ErrorKind kind = ErrorKind::None;
    std::string error;
    std::string body;
    std::string contentType;
    // Set on the main thread and polled by the worker without taking `m`, hence atomic.
    std::atomic<bool> cancelled{false};
};

using Transfer = WebRequest::Transfer;

namespace {

const char* ReasonPhrase(int code) {
    switch (code) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 408:
            return "Request Timeout";
        case 410:
            return "Gone";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "";
    }
}

std::string HttpErrorText(long code, const std::string& statusLine) {
    // The server's own status line wins. Without one, as for canned answers, 404 gives "HTTP/1.1
    // 404 Not Found" and an unlisted 418 gives "HTTP/1.1 418".
    if (!statusLine.empty()) return statusLine;
    std::string s = "HTTP/1.1 " + std::to_string(code);
    const char* reason = ReasonPhrase(static_cast<int>(code));
    if (*reason) s += std::string(" ") + reason;
    return s;
}

std::string TooLargeText(size_t limit) {
    return "Response too large (limit " + std::to_string(limit) + " bytes)";
}

std::string TimedOutText(double seconds) {
    return "Request timed out after " + text::ToString(seconds) + " s";
}

bool IsHttpUrl(std::string_view url) {
    std::string lower = text::ToLowerAscii(url.substr(0, 8));
    return text::StartsWith(lower, "http://") || text::StartsWith(lower, "https://");
}

// The first outcome wins: once done, later calls change nothing, so an abort cannot overwrite a
// finished result.
void FinishTransfer(Transfer& t, ErrorKind kind, std::string error) {
    std::lock_guard lock(t.m);
    if (t.done) return;
    t.kind = kind;
    t.error = std::move(error);
    t.done = true;
}

// ---- libcurl callbacks (worker thread) ----

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    size_t limit = t->limits.maxResponseBytes;
    // The body is only read by others after `done`, which the worker sets later under the lock.
    if (limit && t->body.size() + n > limit) {
        // Returning a count other than n makes curl end the transfer. With a limit of 10, 8 bytes
        // held and 4 arriving, 12 is over and none of the 4 are stored. A limit of 0 means no
        // limit.
        t->limitError = TooLargeText(limit);
        return 0;
    }
    t->body.append(data, n);
    return n;
}

// curl passes one complete header line per call, line end included, for every response in a
// redirect chain.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    std::string trimmed = text::Trim(line);
    if (text::StartsWith(trimmed, "HTTP/")) {
        // A new response (after a redirect or a 100 Continue) starts over.
        t->statusLine = trimmed;
        std::lock_guard lock(t->m);
        t->contentType.clear();
        return n;
    }
    size_t colon = trimmed.find(':');
    // Covers the blank line that ends the headers.
    if (colon == std::string::npos) return n;
    std::string name = text::ToLowerAscii(std::string_view(trimmed).substr(0, colon));
    std::string value = text::Trim(std::string_view(trimmed).substr(colon + 1));
    if (name == "content-type") {
        std::lock_guard lock(t->m);
        t->contentType = value;
    } else if (name == "content-length") {
        // An announced size over the limit stops the transfer before any body arrives. A missing
        // or unparsable length is no error here; OnBody still counts the bytes.
        int64_t length = 0;
        size_t limit = t->limits.maxResponseBytes;
        if (limit && text::TryParseInt64(value, length) && length > 0 &&
            static_cast<uint64_t>(length) > limit) {
            t->limitError = TooLargeText(limit);
            return 0;
        }
    }
    return n;
}

}  // namespace

// ---- the system ---------------------------------------------------------------------------------

class WebSystem final : public System {
  public:
    WebSystem() {
        static std::once_flag once;
        // curl's global setup is process-wide, so it runs once even if the system is created
        // again.
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        // Keeps a decoder that was installed earlier.
        if (!Texture2D::hasImageDecoder()) InstallImageDecoder();
    }

    // The worker has to be joined before curl_multi_cleanup, since it uses multi_ and releases its
    // easy handles on the way out. Requests still pending are then finished, so code waiting on
    // them gets an answer.
    ~WebSystem() override {
        if (worker_.joinable()) {
            {
                std::lock_guard lock(cmdMutex_);
                stop_ = true;
            }
            curl_multi_wakeup(multi_);
            worker_.join();
        }
        if (multi_) curl_multi_cleanup(multi_);
        for (auto& e : entries_) {
            if (auto r = e.request.lock(); r && !r->done_)
                r->FinishLocally(ErrorKind::Network, "Request aborted");
        }
    }

    int Order() const override { return -100; }

    // The one place where a transfer's outcome reaches its request. Entries are erased in place,
    // so the index moves on only when the entry stays.
    void OnInput() override {
        {
            std::lock_guard lock(newsMutex_);
            // Taken before the entries are looked at. News arriving during the scan leaves news_
            // ahead of seen_, and the next WaitNews returns at once instead of missing it.
            seen_ = news_;
        }
        double now = Engine::Get().time().realtimeSinceStartup;
        for (size_t i = 0; i < entries_.size();) {
            Entry& e = entries_[i];
            if (e.transfer->canned) AdvanceCanned(*e.transfer, now);
            // Null when the caller dropped the request; the entry then stays until the transfer
            // ends and is erased without publishing.
            auto request = e.request.lock();
            bool done;
            {
                std::lock_guard lock(e.transfer->m);
                done = e.transfer->done;
                if (request && !request->done_) request->progress_ = e.transfer->progress;
            }
            if (done) {
                // Publish locks the transfer itself, so the lock above must be released by now. A
                // request that is already done, for example aborted, keeps its local result.
                if (request && !request->done_) request->Publish(*e.transfer);
                entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }

    void Track(const std::shared_ptr<WebRequest>& r, std::shared_ptr<Transfer> t) {
        // No lock is needed: the worker never touches entries_.
        entries_.push_back({r, std::move(t)});
    }

    void StartReal(const std::shared_ptr<Transfer>& t) {
        // Created before the thread starts, so Run can use multi_ without checking it.
        if (!multi_) multi_ = curl_multi_init();
        {
            std::lock_guard lock(newsMutex_);
            // Counted before the transfer is queued; otherwise the worker could finish it first
            // and take running_ below zero.
            ++running_;
        }
        {
            std::lock_guard lock(cmdMutex_);
            toAdd_.push_back(t);
        }
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
        // Ends the worker's poll so that the new transfer starts now, not at the next poll
        // timeout.
        curl_multi_wakeup(multi_);
    }

    void Cancel(const std::shared_ptr<Transfer>& t) {
        // The flag goes up before the command is queued. The worker then notices the abort while
        // adding the transfer, in OnProgress, or through toCancel_, whichever comes first.
        t->cancelled = true;
        if (t->canned) {
            FinishTransfer(*t, ErrorKind::Network, "Request aborted");
            return;
        }
        {
            std::lock_guard lock(cmdMutex_);
            toCancel_.push_back(t);
        }
        if (multi_) curl_multi_wakeup(multi_);
    }

    void WaitNews(double seconds) {
        std::unique_lock lock(newsMutex_);
        // Wakes on progress or an end that OnInput has not yet seen, and does not wait at all when
        // nothing is running.
        newsCv_.wait_for(lock, std::chrono::duration<double>(seconds),
                         [&] { return news_ != seen_ || running_ == 0; });
    }

    bool WaitIdle(double seconds) {
        std::unique_lock lock(newsMutex_);
        // True means the worker has no transfers left. Their results reach the requests only at
        // the next OnInput.
        return newsCv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return running_ == 0; });
    }

    int Running() {
        std::lock_guard lock(newsMutex_);
        return running_;
    }

    // These settings are reached through System(), which admits the main thread only, so they
    // carry no lock.
    Limits defaults;
    std::map<std::string, CannedResponse> canned;
    bool cannedOnly = false;

  private:
    // The weak pointer lets a request die while its transfer runs; the transfer itself is kept
    // until it is done.
    struct Entry {
        std::weak_ptr<WebRequest> request;
        std::shared_ptr<Transfer> transfer;
    };

    // Interpolates linearly between points of (seconds, progress), which must be non-empty and
    // ascending in time. With (0, 0) and (2, 0.5), 1 s gives 0.25; before the first and after the
    // last point the end values hold.
    static float ScriptedProgress(const CannedResponse& c, double elapsed) {
        const auto& pts = c.progress;
        if (elapsed <= pts.front().first) return pts.front().second;
        for (size_t i = 1; i < pts.size(); ++i) {
            if (elapsed <= pts[i].first) {
                double span = pts[i].first - pts[i - 1].first;
                double f = span > 0 ? (elapsed - pts[i - 1].first) / span : 1.0;
                double a = pts[i - 1].second, b = pts[i].second;
                return static_cast<float>(a + (b - a) * f);
            }
        }
        return pts.back().second;
    }

    // Canned answers run on the main thread, on the virtual real clock.
    static void AdvanceCanned(Transfer& t, double now) {
        std::lock_guard lock(t.m);
        if (t.done) return;
        const CannedResponse& c = t.cannedResponse;
        // The tiny addition keeps rounding in the subtraction from delaying an answer that is due
        // exactly now.
        double elapsed = now - t.sendRealtime + 1e-9;
        // A script takes precedence over the delay. With neither, progress stays 0 until the
        // answer is complete.
        float p = !c.progress.empty() ? ScriptedProgress(c, elapsed)
                  : c.delay > 0       ? static_cast<float>(std::min(1.0, elapsed / c.delay))
                                      : 0.0f;
        t.progress = std::clamp(p, 0.0f, 1.0f);
        bool finishes = !c.neverFinishes && elapsed >= c.delay;
        double limit = t.limits.timeoutSeconds;
        // When one long frame passes both times, the earlier one counts. With a limit of 5 s and 9
        // s elapsed, a delay of 3 s still delivers the answer, while a delay of 8 s times out.
        if (limit > 0 && elapsed >= limit && (!finishes || c.delay > limit)) {
            t.kind = ErrorKind::Network;
            t.error = TimedOutText(limit);
            t.done = true;
            return;
        }
        if (!finishes) return;
        t.done = true;
        if (!c.networkError.empty()) {
            t.kind = ErrorKind::Network;
            t.error = c.networkError;
            return;
        }
        size_t max = t.limits.maxResponseBytes;
        // The same size limit that OnBody applies to real transfers.
        if (max && c.body.size() > max) {
            t.kind = ErrorKind::Network;
            t.error = TooLargeText(max);
            return;
        }
        t.code = c.status;
        t.body = c.body;
        t.contentType = c.contentType;
        t.progress = 1;
        if (c.status >= 400) {
            t.kind = ErrorKind::Http;
            t.error = HttpErrorText(c.status, {});
        }
    }

    void Bump() {
        {
            std::lock_guard lock(newsMutex_);
            ++news_;
        }
        newsCv_.notify_all();
    }

    // Both counters change under one lock, so a waiter never sees the end without the news of it.
    void Ended() {
        {
            std::lock_guard lock(newsMutex_);
            ++news_;
            --running_;
        }
        newsCv_.notify_all();
    }

    static int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
        auto* self = static_cast<std::pair<WebSystem*, Transfer*>*>(user);
        Transfer& t = *self->second;
        // A nonzero return makes curl abort the transfer.
        if (t.cancelled) return 1;
        // 256 of 1024 bytes gives 0.25. While the total is unknown curl passes 0, so progress
        // stays 0 until Complete sets it to 1.
        float p = dltotal > 0 ? static_cast<float>(static_cast<double>(dlnow) / static_cast<double>(dltotal))
                              : 0.0f;
        p = std::clamp(p, 0.0f, 1.0f);
        bool changed;
        {
            std::lock_guard lock(t.m);
            changed = p != t.progress;
            t.progress = p;
        }
        // Called after t.m is released, so the transfer and news locks are not held together, and
        // only on a change, so waiters are not woken for nothing.
        if (changed) self->first->Bump();
        return 0;
    }

    // curl keeps a raw pointer to the pair. It lives on the heap so that its address survives
    // moves of Active within the vector.
    struct Active {
        std::shared_ptr<Transfer> t;
        std::unique_ptr<std::pair<WebSystem*, Transfer*>> progressUser;
    };

    bool Setup(Active& a) {
        Transfer& t = *a.t;
        CURL* e = curl_easy_init();
        if (!e) return false;
        t.easy = e;
        a.progressUser = std::make_unique<std::pair<WebSystem*, Transfer*>>(this, &t);
        curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        // Keeps curl from using signals for timeouts, which do not mix with threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Send checks only the first URL; this holds redirects to the same two schemes.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "GameCollection/1.0");
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errbuf);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        // curl calls the progress callback only with this switched off, and aborting a running
        // transfer through `cancelled` depends on that callback.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, a.progressUser.get());
        // Zero or less leaves curl's own default in place; 2.5 s becomes 2500 ms.
        if (t.limits.timeoutSeconds > 0)
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.limits.timeoutSeconds * 1000.0));
        if (t.limits.connectTimeoutSeconds > 0)
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(t.limits.connectTimeoutSeconds * 1000.0));
        return true;
    }

    // Has to run before Release, because the response code is read from the easy handle.
    void Complete(Transfer& t, CURLcode result) {
        long code = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
        {
            std::lock_guard lock(t.m);
            t.code = code;
            if (result == CURLE_OK) {
                t.progress = 1;
                // curl counts an error status as a successful transfer, so a 404 arrives here as
                // CURLE_OK and its body is kept along with the Http error.
                if (code >= 400) {
                    t.kind = ErrorKind::Http;
                    t.error = HttpErrorText(code, t.statusLine);
                }
            } else {
                t.kind = ErrorKind::Network;
                // From the most specific text to the least: our own size limit, the configured
                // timeout, curl's detailed message, and last the generic text for the code.
                if (!t.limitError.empty())
                    t.error = t.limitError;
                else if (result == CURLE_OPERATION_TIMEDOUT && t.limits.timeoutSeconds > 0)
                    t.error = TimedOutText(t.limits.timeoutSeconds);
                else if (t.errbuf[0])
                    t.error = t.errbuf;
                else
                    t.error = curl_easy_strerror(result);
            }
            // Hands the body over: after this the main thread may move it out, and the worker must
            // not write it again.
            t.done = true;
        }
    }

    void Release(Active& a) {
        // curl requires the handle to leave the multi handle before it is cleaned up.
        curl_multi_remove_handle(multi_, a.t->easy);
        curl_easy_cleanup(a.t->easy);
        a.t->easy = nullptr;
    }

    // The worker loop: take commands, start, cancel, drive curl, collect finished transfers,
    // sleep. All use of the easy handles happens on this thread.
    void Run() {
        std::vector<Active> active;
        while (true) {
            std::vector<std::shared_ptr<Transfer>> adds, cancels;
            {
                std::lock_guard lock(cmdMutex_);
                if (stop_) break;
                // Swapping empties the queues under a short lock, so the main thread never waits
                // for curl work.
                adds.swap(toAdd_);
                cancels.swap(toCancel_);
            }
            for (auto& t : adds) {
                Active a{t, nullptr};
                // A transfer aborted while still queued ends here without ever getting a handle.
                if (t->cancelled || !Setup(a)) {
                    if (a.t->easy) curl_easy_cleanup(a.t->easy);
                    a.t->easy = nullptr;
                    FinishTransfer(*t, ErrorKind::Network,
                                   t->cancelled ? "Request aborted" : "Cannot start transfer");
                    Ended();
                    continue;
                }
                curl_multi_add_handle(multi_, t->easy);
                active.push_back(std::move(a));
            }
            // Runs after the adds, so a transfer queued and cancelled since the last pass is
            // already active or already ended.
            for (auto& t : cancels) {
                auto it =
                    std::find_if(active.begin(), active.end(), [&](const Active& a) { return a.t == t; });
                // The transfer ended some other way and was counted then; a second Ended would
                // make running_ wrong.
                if (it == active.end()) continue;
                Release(*it);
                FinishTransfer(*t, ErrorKind::Network, "Request aborted");
                active.erase(it);
                Ended();
            }
            int still = 0;
            // Does not wait for the network; the body, header and progress callbacks run inside
            // this call.
            curl_multi_perform(multi_, &still);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = std::find_if(active.begin(), active.end(),
                                       [&](const Active& a) { return a.t->easy == msg->easy_handle; });
                if (it == active.end()) continue;
                // Copied out first, because msg is no longer valid once Release removes the
                // handle.
                CURLcode result = msg->data.result;
                Complete(*it->t, result);
                Release(*it);
                active.erase(it);
                Ended();
            }
            // Sleeps until a socket is ready, curl_multi_wakeup is called, or 1000 ms pass. curl
            // remembers a wakeup sent before the poll starts, so a command queued just now is not
            // left waiting.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Reached after stop_: whatever still runs is ended as aborted, and its handle freed
        // before the destructor cleans up multi_.
        for (auto& a : active) {
            Release(a);
            FinishTransfer(*a.t, ErrorKind::Network, "Request aborted");
            Ended();
        }
    }

    std::vector<Entry> entries_;

    CURLM* multi_ = nullptr;
    std::thread worker_;
    // Guards toAdd_, toCancel_ and stop_.
    std::mutex cmdMutex_;
    std::vector<std::shared_ptr<Transfer>> toAdd_;
    std::vector<std::shared_ptr<Transfer>> toCancel_;
    bool stop_ = false;

    // Guards news_, seen_ and running_. Waiters compare news_ with seen_, so an event before the
    // wait begins is not lost.
    std::mutex newsMutex_;
    std::condition_variable newsCv_;
    uint64_t news_ = 0;
    uint64_t seen_ = 0;
    int running_ = 0;
};

namespace {
// Gate for the public functions below: logs and returns null when the engine is down or the caller
// is on another thread, and each caller then falls back to a harmless result.
WebSystem* System() {
    if (!Engine::isRunning()) {
        Log::Error("Web: the engine is not running");
        return nullptr;
    }
    if (!MainThread::isMainThread()) {
        Log::Error("Web: requests are made on the main thread only");
        return nullptr;
    }
    return &Engine::Get().GetSystem<WebSystem>();
}
}  // namespace

// ---- settings -----------------------------------------------------------------------------------

void SetDefaultLimits(const Limits& limits) {
    // Affects requests sent from now on that have no limits of their own; Send copies the values.
    if (auto* s = System()) s->defaults = limits;
}

Limits DefaultLimits() {
    if (auto* s = System()) return s->defaults;
    return {};
}

void SetCannedResponse(std::string url, CannedResponse response) {
    // Replaces an earlier answer for the same URL. Requests already sent keep the copy they took.
    if (auto* s = System()) s->canned[std::move(url)] = std::move(response);
}

void RemoveCannedResponse(const std::string& url) {
    if (auto* s = System()) s->canned.erase(url);
}

void ClearCannedResponses() {
    if (auto* s = System()) s->canned.clear();
}

void SetCannedOnly(bool on) {
    if (auto* s = System()) s->cannedOnly = on;
}

bool cannedOnly() {
    auto* s = System();
    return s && s->cannedOnly;
}

bool ApplyCannedJson(std::string_view json) {
    auto* s = System();
    if (!s) return false;
    // Parsing runs with exceptions off, so broken JSON comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Web: canned answers are not a JSON object");
        return false;
    }
    // Routes are collected here first, so an error in any of them leaves the installed answers as
    // they were.
    std::map<std::string, CannedResponse> routes;
    try {
        if (doc.contains("routes")) {
            for (auto& [url, v] : doc.at("routes").items()) {
                CannedResponse c;
                c.status = v.value("status", 200);
                c.body = v.value("text", std::string());
                c.contentType = v.value("contentType", std::string("text/plain"));
                c.delay = v.value("delay", 0.0);
                c.networkError = v.value("error", std::string());
                c.neverFinishes = v.value("neverFinishes", false);
                if (v.contains("progress")) {
                    for (auto& p : v.at("progress"))
                        c.progress.emplace_back(p.at(0).get<double>(), p.at(1).get<float>());
                }
                // A file, when given, replaces the body taken from "text".
                if (v.contains("file")) {
                    std::string file = v.at("file").get<std::string>();
                    std::string data;
                    if (!Resources::IsSafePath(file) ||
                        !files::ReadAllText(Resources::AssetsRoot() + "/" + file, data)) {
                        Log::Error("Web: cannot read canned file " + file);
                        return false;
                    }
                    c.body = std::move(data);
                }
                routes[url] = std::move(c);
            }
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Web: bad canned answer: ") + e.what());
        return false;
    }
    // Merged into the existing answers: the same URL is overwritten, the others stay.
    for (auto& [url, c] : routes) s->canned[url] = std::move(c);
    if (doc.contains("cannedOnly") && doc.at("cannedOnly").is_boolean())
        s->cannedOnly = doc.at("cannedOnly").get<bool>();
    return true;
}

void WaitForTransferNews(double seconds) {
    if (auto* s = System()) s->WaitNews(seconds);
}

bool WaitForTransfersToEnd(double seconds) {
    auto* s = System();
    return s && s->WaitIdle(seconds);
}

int RunningTransfers() {
    auto* s = System();
    return s ? s->Running() : 0;
}

// ---- the request --------------------------------------------------------------------------------

WebRequest::WebRequest(std::string url, RequestKind kind) : url_(std::move(url)), kind_(kind) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    // Requests have to be owned by a shared_ptr, since Send and Wait call shared_from_this.
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), RequestKind::Text));
}

std::shared_ptr<WebRequest> WebRequest::GetBytes(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), RequestKind::Bytes));
}

void WebRequest::SetLimits(const Limits& limits) {
    if (sent_) {
        Log::Error("WebRequest: limits are set before Send: " + url_);
        return;
    }
    limits_ = limits;
    limitsSet_ = true;
}

void WebRequest::Send() {
    if (sent_ || disposed_) {
        Log::Error(std::string("WebRequest: ") + (disposed_ ? "disposed" : "already sent") + ": " + url_);
        return;
    }
    // Set before anything can fail, so a request gets one attempt and Wait does not take it for
    // unsent.
    sent_ = true;
    WebSystem* sys = System();
    if (!sys) {
        FinishLocally(ErrorKind::Network, "The engine is not running");
        return;
    }
    // The defaults are those in force at Send, not at creation.
    if (!limitsSet_) limits_ = sys->defaults;
    auto t = std::make_shared<Transfer>();
    t->url = url_;
    t->limits = limits_;
    t->sendRealtime = Engine::Get().time().realtimeSinceStartup;
    transfer_ = t;

    auto canned = sys->canned.find(url_);
    // The order matters: a bad URL or missing network fails even a request that has a canned
    // answer, and a canned answer goes before the network.
    if (!IsHttpUrl(url_)) {
        FinishTransfer(*t, ErrorKind::Network, "Unsupported URL: " + url_);
    } else if (Application::internetReachability() == NetworkReachability::NotReachable) {
        FinishTransfer(*t, ErrorKind::Network, "Network is not reachable");
    } else if (canned != sys->canned.end()) {
        t->canned = true;
        t->cannedResponse = canned->second;
    } else if (sys->cannedOnly) {
        FinishTransfer(*t, ErrorKind::Network, "No canned answer for " + url_);
    } else {
        sys->StartReal(t);
    }
    // Failed transfers are tracked too, so their error arrives through the next OnInput and the
    // request is not yet done when Send returns.
    sys->Track(shared_from_this(), t);
}

// Called once, as OnInput erases the entry right after. The body is moved out of the transfer to
// avoid copying it.
void WebRequest::Publish(Transfer& t) {
    std::lock_guard lock(t.m);
    done_ = true;
    progress_ = t.progress;
    responseCode_ = t.code;
    errorKind_ = t.kind;
    error_ = t.error;
    body_ = std::move(t.body);
    contentType_ = t.contentType;
}

void WebRequest::FinishLocally(ErrorKind kind, std::string error) {
    done_ = true;
    errorKind_ = kind;
    error_ = std::move(error);
}

void WebRequest::Abort() {
    if (done_) return;
    // The request is done at once, so OnInput will not publish a result that arrives later. An
    // unsent request can be aborted too.
    FinishLocally(ErrorKind::Network, "Request aborted");
    // On another thread or without a running engine only the local state changes.
    if (transfer_ && Engine::isRunning() && MainThread::isMainThread()) {
        if (auto* sys = Engine::Get().FindSystem<WebSystem>()) sys->Cancel(transfer_);
    }
}

void WebRequest::Dispose() {
    if (disposed_) return;
    if (sent_ && !done_) Abort();
    disposed_ = true;
    body_.clear();
    // clear alone would keep the capacity, and a body can be large. The error and response code
    // remain readable.
    body_.shrink_to_fit();
    contentType_.clear();
    texture_.reset();
    transfer_.reset();
}

std::shared_ptr<Texture2D> WebRequest::texture() const {
    // Decoded on first use and then cached. A failed decode is not cached, so a later call tries
    // again.
    if (texture_) return texture_;
    if (!done_ || hasError() || disposed_) {
        Log::Error("WebRequest: no image to make a texture of: " + url_);
        return nullptr;
    }
    texture_ = TextureFromImage(bytes());
    if (texture_) texture_->name = url_;
    return texture_;
}

WaitUntil WebRequest::Wait() {
    std::shared_ptr<WebRequest> self = shared_from_this();
    // The captured pointer keeps the request alive while something waits on it. An unsent or
    // disposed request counts as finished, since waiting for it might never end.
    return WaitUntil{[self] { return self->done_ || !self->sent_ || self->disposed_; }};
}

WaitUntil WaitFor(std::shared_ptr<WebRequest> r) {
    // A null request completes at once.
    if (!r) return WaitUntil{[] { return true; }};
    return r->Wait();
}

}  // namespace engine::web
