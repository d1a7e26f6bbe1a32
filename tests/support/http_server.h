// A loopback HTTP/1.1 server for tests: 127.0.0.1 on an ephemeral port, canned routes, one thread
// per connection, every answer closes its connection.
//
//     testing_support::HttpTestServer server;
//     ASSERT_TRUE(server.Start());
//     server.Text("/feed.txt", "*1,a,b");
//     auto r = engine::web::WebRequest::Get(server.Url("/feed.txt"));
//     r->Send();
//     ASSERT_TRUE(testing_support::RunFramesUntil([&] { return r->isDone(); }));
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

struct HttpRoute {
    int status = 200;
    std::string reason;  // empty: the usual phrase for the status
    std::string contentType = "text/plain";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool sendContentLength = true;
    // Trickle: the body goes out in chunks of `chunkBytes` with `chunkDelayMs` before each one.
    size_t chunkBytes = 0;
    int chunkDelayMs = 0;
    // Headers (with the full length), this many body bytes, then the connection closes.
    std::optional<size_t> dropAfterBytes;
    // The connection closes without any answer.
    bool dropBeforeAnswer = false;
    // Headers (no length unless there is a body), then nothing until the server stops.
    bool hang = false;
    // Headers with the full length, this many body bytes, then nothing until the server stops.
    std::optional<size_t> stallAfterBytes;
};

class HttpTestServer {
  public:
    HttpTestServer() = default;
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    bool Start();
    // Closes every connection (hanging and trickling ones too) and joins the threads.
    void Stop();
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(std::string_view path) const;

    // Paths match exactly, then without the query. Unknown paths answer 404.
    void Set(std::string path, HttpRoute route);
    void Text(std::string path, std::string body, int status = 200);
    void Bytes(std::string path, std::string bytes, std::string contentType);
    void Slow(std::string path, std::string body, size_t chunkBytes, int chunkDelayMs);
    void Status(std::string path, int status, std::string body = {});
    // Requests that reached the route so far.
    int Hits(std::string_view path) const;

  private:
    void AcceptLoop();
    void Serve(int fd);
    // Waits up to `ms`; false when the server is stopping.
    bool Pause(int ms);

    int listenFd_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    bool running_ = false;
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    std::map<std::string, HttpRoute> routes_;
    std::map<std::string, int> hits_;
    std::vector<std::thread> connections_;
    std::vector<int> openFds_;
};

// Runs engine frames until `done` holds, waiting for news from the web worker between frames.
// False once `timeoutSeconds` of wall time have passed.
bool RunFramesUntil(const std::function<bool()>& done, double timeoutSeconds = 10);

// A small valid PNG (2 x 2 pixels: red, green / blue, transparent white) and JPEG (8 x 8 grey).
std::string TinyPng();
std::string TinyJpeg();

}  // namespace testing_support
