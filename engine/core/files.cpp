/*
 * Resolves the folder for the app's own files and does whole-file reads, atomic replacements and
 * line appends directly on POSIX descriptors. The folder and the test hook live in function-local
 * statics, and an empty folder setting means the environment-based default. An atomic write clears
 * leftovers of dead processes, fills and flushes a temporary beside the target, renames it over
 * the target and then syncs the folder. That order is what keeps a half-written target from ever
 * being visible.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace engine::files {

namespace {

namespace fs = std::filesystem;

std::string& DataFolderSetting() {
    static std::string folder;
    return folder;
}

BeforeRenameHook& Hook() {
    static BeforeRenameHook hook = nullptr;
    return hook;
}

std::string DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/game-collection";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/game-collection";
    return "game-collection";
}

// A lone "/" survives, so "/a//" becomes "/a" and "///" becomes "/"; DataPath has a case for that
// root result.
std::string StripTrailingSlashes(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

void WriteFailed(const std::string& path, const std::string& why) {
    Log::Error(text::Format("Cannot write file {0}: {1}", path, why));
}

// write may accept only part of the data, so the loop drops what was taken and goes on; an
// interrupted call is repeated. On false, errno still holds the cause for the caller to report.
bool WriteFully(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo the write.
void SyncFolder(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    // A bare file name has no parent part, so its entry lives in the current directory.
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string TempPrefix(const std::string& path) {
    return path + ".tmp-";
}

// Removes temporaries of this target left by processes that no longer run (a kill mid-write).
void RemoveStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const std::string prefix = TempPrefix(target.filename().string());
    std::error_code ec;
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string rest = name.substr(prefix.size());
        // The name must match what WriteAllTextAtomic builds: for target "a.dat",
        // "a.dat.tmp-4711-3" leaves "4711-3", and the text before the dash is the process id. Zero
        // and negative ids are refused because kill would take them as process groups.
        const size_t dash = rest.find('-');
        int32_t pid = 0;
        if (dash == std::string::npos || !text::TryParseInt(rest.substr(0, dash), pid) || pid <= 0) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH proves
        // it gone; a permission error means it runs under another user, so its file stays.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        ::unlink(it->path().c_str());
    }
}

}  // namespace

void SetDataFolder(std::string_view path) {
    // An empty path brings back the default folder, since DataFolder tests for emptiness.
    DataFolderSetting() = StripTrailingSlashes(path);
}

std::string DataFolder() {
    const std::string& set = DataFolderSetting();
    return set.empty() ? DefaultDataFolder() : set;
}

std::string DataPath(std::string_view relative) {
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    std::string folder = DataFolder();
    if (folder == "/") return "/" + std::string(relative);
    return folder + "/" + std::string(relative);
}

bool WriteAllTextAtomic(const std::string& path, std::string_view text) {
    if (path.empty()) {
        WriteFailed(path, "empty path");
        return false;
    }
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) {
            WriteFailed(path, ec.message());
            return false;
        }
    }
    RemoveStaleTemporaries(path);
    static std::atomic<uint64_t> counter{0};
    // The process id separates processes and the atomic counter separates threads within one.
    // O_EXCL then makes the open fail instead of reusing an existing file. Staying in the target's
    // folder keeps the rename within one file system, which rename needs.
    const std::string temp = TempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        WriteFailed(path, std::strerror(errno));
        return false;
    }
    // Callers pass strerror(errno) as an argument, so the text is taken before close and unlink
    // can change errno. fd is captured by reference, so the lambda sees when it has already been
    // closed.
    auto fail = [&](const std::string& why) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        WriteFailed(path, why);
        return false;
    };
    if (!WriteFully(fd, text)) return fail(std::strerror(errno));
    // Must come before the rename; otherwise a power loss could leave the new name pointing at
    // data that never reached the disk.
    if (::fsync(fd) != 0) return fail(std::strerror(errno));
    int closed = ::close(fd);
    // Cleared before the result is checked, so fail does not close the same number twice; another
    // thread may have been given it by then.
    fd = -1;
    if (closed != 0) return fail(std::strerror(errno));
    if (Hook() && !Hook()(temp)) return fail("interrupted before the rename");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(std::strerror(errno));
    SyncFolder(path);
    return true;
}

bool AppendLine(const std::string& path, std::string_view line) {
    // Read access is needed for the pread of the last byte; O_APPEND sends each write to the
    // current end of the file.
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        WriteFailed(path, std::strerror(errno));
        return false;
    }
    std::string out;
    struct stat st {};
    // Starting from a line break means an empty file, or one whose end cannot be read, gets no
    // extra break. With "a\nb" in the file, appending "c" writes "\nc\n".
    char last = '\n';
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
        out += '\n';
    out.append(line);
    out += '\n';
    const bool ok = WriteFully(fd, out);
    // Saved because close may overwrite errno before it is logged.
    const int err = errno;
    ::close(fd);
    if (!ok) WriteFailed(path, std::strerror(err));
    return ok;
}

bool ReadAllText(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            Log::Error(text::Format("Cannot read file {0}: {1}", path, std::strerror(errno)));
        return false;
    }
    std::string data;
    char buf[16384];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error(text::Format("Cannot read file {0}: {1}", path, std::strerror(errno)));
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    // Assigned only after the whole file was read, so a failed read leaves the caller's string
    // untouched.
    out = std::move(data);
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    return fs::exists(path, ec);
}

bool Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log::Error(text::Format("Cannot delete file {0}: {1}", path, std::strerror(errno)));
    return false;
}

bool CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The outcome is judged by what is there now, not by the creation's error: an existing folder
    // succeeds, a plain file of that name fails.
    if (fs::is_directory(path, ec)) return true;
    Log::Error(text::Format("Cannot create folder {0}", path));
    return false;
}

void SetBeforeRenameHookForTests(BeforeRenameHook hook) {
    Hook() = hook;
}

}  // namespace engine::files
