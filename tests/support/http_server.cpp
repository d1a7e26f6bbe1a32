/*
 * Runs a small HTTP server on the loopback interface that can answer normally, slowly, partly or
 * not at all. One thread accepts connections and each connection gets its own thread, which reads
 * a request, copies the matching route and plays it out. A single mutex guards the routes, hit
 * counts, open sockets and stop flag. Stop wakes every kind of wait, by socket shutdown, condition
 * variable and pipe, before it joins the threads.
 */
#include "tests/support/http_server.h"

#include <SDL.h>
#include <SDL_image.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "engine/core/engine.h"
#include "engine/web/web.h"

namespace testing_support {

namespace {

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

bool SendAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would
        // end the whole test program.
        ssize_t sent = ::send(fd, data, n, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // send may take only part of the data, so the loop moves on by what was taken.
        data += sent;
        n -= static_cast<size_t>(sent);
    }
    return true;
}

}  // namespace

HttpTestServer::~HttpTestServer() {
    Stop();
}

bool HttpTestServer::Start() {
    if (running_) return true;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return false;
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, so parallel test runs do not collide; the number
    // is read back after the bind.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 64) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // The accept thread sleeps in poll without a timeout, and a byte in this pipe is what wakes it
    // for Stop.
    if (::pipe2(wakePipe_, O_CLOEXEC) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    // Cleared before the thread starts, so a server that was stopped can be started again.
    stopping_ = false;
    running_ = true;
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void HttpTestServer::Stop() {
    if (!running_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // The sockets are shut down, not closed: this ends a blocked recv or send, while the
        // serving thread still owns the descriptor and closes it itself.
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
    }
    stopCv_.notify_all();
    char c = 1;
    (void)!::write(wakePipe_[1], &c, 1);
    // The accept thread is joined first, so no connection can be added after the list is taken
    // below.
    acceptThread_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // The threads are moved out and joined without the lock, because each one takes the mutex
        // before it ends; joining under the lock would deadlock.
        connections.swap(connections_);
    }
    for (auto& t : connections) t.join();
    ::close(listenFd_);
    ::close(wakePipe_[0]);
    ::close(wakePipe_[1]);
    listenFd_ = wakePipe_[0] = wakePipe_[1] = -1;
    running_ = false;
}

std::string HttpTestServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void HttpTestServer::Set(std::string path, HttpRoute route) {
    std::lock_guard lock(mutex_);
    // Setting a path again replaces its route; answers already under way keep their own copy.
    routes_[std::move(path)] = std::move(route);
}

void HttpTestServer::Text(std::string path, std::string body, int status) {
    HttpRoute r;
    r.status = status;
    r.body = std::move(body);
    Set(std::move(path), std::move(r));
}

void HttpTestServer::Bytes(std::string path, std::string bytes, std::string contentType) {
    HttpRoute r;
    r.body = std::move(bytes);
    r.contentType = std::move(contentType);
    Set(std::move(path), std::move(r));
}

void HttpTestServer::Slow(std::string path, std::string body, size_t chunkBytes, int chunkDelayMs) {
    HttpRoute r;
    r.body = std::move(body);
    r.chunkBytes = chunkBytes;
    r.chunkDelayMs = chunkDelayMs;
    Set(std::move(path), std::move(r));
}

void HttpTestServer::Status(std::string path, int status, std::string body) {
    Text(std::move(path), std::move(body), status);
}

int HttpTestServer::Hits(std::string_view path) const {
    std::lock_guard lock(mutex_);
    // Hits are counted under the route's path, so a request for "/a?x=1" that was answered by the
    // route "/a" counts for "/a".
    auto it = hits_.find(std::string(path));
    return it == hits_.end() ? 0 : it->second;
}

void HttpTestServer::AcceptLoop() {
    while (true) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The pipe is looked at before the listening socket, so a stop wins over a waiting
        // connection.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // The flag check and the registration share one lock: either Stop finds this socket in the
        // list, or this thread sees the flag and closes it.
        std::lock_guard lock(mutex_);
        if (stopping_) {
            ::close(fd);
            return;
        }
        openFds_.push_back(fd);
        connections_.emplace_back([this, fd] { Serve(fd); });
    }
}

bool HttpTestServer::Pause(int ms) {
    std::unique_lock lock(mutex_);
    // True means that the full time passed; false comes at once when the server is stopping, so
    // callers use it as their loop condition.
    return !stopCv_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping_; });
}

void HttpTestServer::Serve(int fd) {
    std::string request;
    char buf[4096];
    // Reads up to the blank line that ends the headers, or stops at about 64 KB. A request body is
    // not waited for.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
    }
    std::string path;
    size_t sp1 = request.find(' ');
    // The path lies between the first two spaces: "GET /a HTTP/1.1" gives "/a". Without both
    // spaces it stays empty and nothing is answered.
    size_t sp2 = sp1 == std::string::npos ? sp1 : request.find(' ', sp1 + 1);
    if (sp2 != std::string::npos) path = request.substr(sp1 + 1, sp2 - sp1 - 1);

    HttpRoute route;
    bool found = false;
    {
        std::lock_guard lock(mutex_);
        auto it = routes_.find(path);
        // A route registered with its query string wins; otherwise the part from '?' on is dropped
        // and the lookup repeated.
        if (it == routes_.end()) it = routes_.find(path.substr(0, path.find('?')));
        if (it != routes_.end()) {
            // Copied under the lock, so a slow answer does not hold up the other connections or a
            // change of routes.
            route = it->second;
            found = true;
            // Counted before anything is sent, so dropped and hanging answers are included.
            ++hits_[it->first];
        }
    }
    if (!found) {
        route.status = 404;
        route.body = "Not Found";
    }

    if (!route.dropBeforeAnswer && !path.empty()) {
        std::string head = "HTTP/1.1 " + std::to_string(route.status) + " " +
                           (route.reason.empty() ? Reason(route.status) : route.reason) + "\r\n";
        head += "Content-Type: " + route.contentType + "\r\n";
        // A hanging route with an empty body sends no length, since a length of 0 would tell the
        // client that the answer is already complete.
        if (route.sendContentLength && !(route.hang && route.body.empty()))
            head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
        for (auto& [k, v] : route.headers) head += k + ": " + v + "\r\n";
        head += "Connection: close\r\n\r\n";
        bool ok = SendAll(fd, head.data(), head.size());
        // The headers are out, and the connection now stays open and silent until Stop; no body
        // follows.
        if (ok && route.hang) {
            while (Pause(1000)) {
            }
            ok = false;
        }
        size_t limit = route.body.size();
        // The length header still gives the full body. With 10 bytes and dropAfterBytes at 4, the
        // client is promised 10 and gets 4 before the connection closes.
        if (route.dropAfterBytes) limit = std::min(*route.dropAfterBytes, limit);
        if (route.stallAfterBytes) limit = std::min(*route.stallAfterBytes, limit);
        // Without a chunk size the body goes out in one piece; the minimum of 1 keeps the loop
        // step from being zero.
        size_t chunk = route.chunkBytes ? route.chunkBytes : std::max<size_t>(limit, 1);
        for (size_t off = 0; ok && off < limit; off += chunk) {
            // The delay comes before each chunk, the first one included, and a stop ends the
            // sending.
            if (route.chunkDelayMs > 0 && !Pause(route.chunkDelayMs)) break;
            // The last chunk is cut to what is left: a limit of 10 with chunks of 4 sends 4, 4 and
            // 2.
            ok = SendAll(fd, route.body.data() + off, std::min(chunk, limit - off));
        }
        // After the allowed bytes the connection is held open, so the client meets silence and not
        // an end of data.
        if (ok && route.stallAfterBytes) {
            while (Pause(1000)) {
            }
            ok = false;
        }
        // Closing only the sending side marks the regular end of the answer; a route that drops
        // its connection skips this.
        if (ok && !route.dropAfterBytes) ::shutdown(fd, SHUT_WR);
    }
    {
        std::lock_guard lock(mutex_);
        // Taken off the list before the close. Once closed, the number can be given to a new
        // socket, and Stop would then shut down the wrong one.
        openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    }
    ::close(fd);
}

bool RunFramesUntil(const std::function<bool()>& done, double timeoutSeconds) {
    // Measured on the steady clock, because the engine's own clock is set by the tests. A wait or
    // frame already begun is finished, so the limit can be overrun a little.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Sleeps until a transfer has news or 0.2 seconds pass, which avoids spinning through
        // frames while the network is quiet.
        engine::web::WaitForTransferNews(0.2);
        engine::Engine::Get().Frame();
    }
    return true;
}

std::string TinyPng() {
    static const unsigned char kPng[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
        0x24, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
        0x1f, 0x0c, 0x81, 0x34, 0x08, 0x30, 0x00, 0x00, 0x48, 0xc9, 0x08, 0xf8, 0x71, 0xc5, 0x31, 0xe0,
        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The size is passed because the data contains zero bytes, at which a plain C string would
    // end.
    return std::string(reinterpret_cast<const char*>(kPng), sizeof kPng);
}

std::string TinyJpeg() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return {};
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 128, 128, 128));
    // SDL writes into this fixed block and cannot grow it; the unused part is cut off at the end.
    std::string out(65536, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The 0 leaves the stream open after saving, since its position is still needed as the size of
    // the image.
    int rc = rw ? IMG_SaveJPG_RW(s, rw, 0, 90) : -1;
    Sint64 size = rw ? SDL_RWtell(rw) : 0;
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    // An empty string reports failure; surface and stream are already released by this point.
    if (rc != 0 || size <= 0) return {};
    out.resize(static_cast<size_t>(size));
    return out;
}

}  // namespace testing_support
