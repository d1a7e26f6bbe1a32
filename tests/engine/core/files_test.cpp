/*
 * Tests the file helpers against a real temporary folder: atomic replacement of a text, appending
 * lines, reading, deleting and the data folder. An atomic write puts the text in a temporary file
 * next to the target and then renames it, so most checks look at both the target's text and the
 * files left around it. The fixture gives each test an empty folder and collects logged errors, so
 * that a test can count files and errors exactly.
 */
#include "engine/core/files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep test processes that run side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("files_test_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        tap_ = Log::AddTap([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors_.push_back(line.text);
        });
    }
    void TearDown() override {
        // The hook, the data folder and the log taps outlive the fixture, so each is reset here;
        // the tap also captures this object.
        SetBeforeRenameHookForTests(nullptr);
        SetDataFolder("");
        Log::RemoveTap(tap_);
        fs::remove_all(dir_);
    }
    std::string P(const std::string& name) const { return (dir_ / name).string(); }
    // Counts the direct entries of the folder only: a subfolder is one entry, whatever it holds.
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    fs::path dir_;
    std::vector<std::string> errors_;
    int tap_ = 0;
};

// The hook is a free function with nothing captured, so it hands the temporary's path to the test
// through this variable.
std::string seenTemp;
bool CrashBeforeRename(const std::string& temp) {
    seenTemp = temp;
    std::string partial;
    EXPECT_TRUE(ReadAllText(temp, partial));  // the new text is fully in the temporary file
    EXPECT_EQ(partial, "new content");
    // False makes the write give up before the rename, which stands in for a crash at that point.
    return false;
}

TEST_F(FilesTest, AtomicWriteSurvivesACrashBeforeTheRename) {
    const std::string target = P("userData.dat");
    ASSERT_TRUE(WriteAllTextAtomic(target, "old content"));

    SetBeforeRenameHookForTests(&CrashBeforeRename);
    EXPECT_FALSE(WriteAllTextAtomic(target, "new content"));
    EXPECT_FALSE(seenTemp.empty());
    SetBeforeRenameHookForTests(nullptr);

    std::string text;
    ASSERT_TRUE(ReadAllText(target, text));
    EXPECT_EQ(text, "old content");
    // The failed write cleans up its own temporary, so the folder holds just the old target, and
    // it logs one error that names that target.
    EXPECT_FALSE(Exists(seenTemp));
    EXPECT_EQ(FileCount(), 1u);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(target), std::string::npos);

    // A temporary left behind by a process that died is removed by the next write; one of a
    // process that still runs (pid 1) is another writer's and stays.
    const pid_t dead = fork();
    // _exit ends the child without running exit handlers or flushing output buffers copied from
    // the test process.
    if (dead == 0) _exit(0);
    ASSERT_GT(dead, 0);
    // An ended child keeps its process id until it is waited for. Only after this does the id in
    // the stale name belong to no process.
    waitpid(dead, nullptr, 0);
    // The writer's process id stands in the temporary's name after ".tmp-", which is how a later
    // write can tell a dead writer's leftover from a live one's.
    const std::string stale = target + ".tmp-" + std::to_string(dead) + "-1";
    const std::string live = target + ".tmp-1-1";
    std::ofstream(stale) << "stale half-written";
    std::ofstream(live) << "another writer";
    ASSERT_TRUE(WriteAllTextAtomic(target, "third"));
    ASSERT_TRUE(ReadAllText(target, text));
    EXPECT_EQ(text, "third");
    EXPECT_FALSE(Exists(stale));
    EXPECT_TRUE(Exists(live));
    EXPECT_EQ(FileCount(), 2u);
}

TEST_F(FilesTest, TwoWritersOfOneFileNeverMixTheirTexts) {
    const std::string target = P("record.dat");
    // Each text repeats a single letter, so a mix of the two or a cut text equals neither a nor b.
    const std::string a(64 * 1024, 'a'), b(64 * 1024, 'b');
    std::atomic<int> failures{0};
    auto writer = [&](const std::string& text) {
        for (int i = 0; i < 40; ++i) failures += WriteAllTextAtomic(target, text) ? 0 : 1;
    };
    std::thread t1(writer, a), t2(writer, b);
    for (int i = 0; i < 40; ++i) {
        std::string seen;
        // The first reads may come before either writer has made the file, so a failed read is not
        // counted against the test.
        if (ReadAllText(target, seen)) {
            EXPECT_TRUE(seen == a || seen == b) << "a mixed or cut text of " << seen.size() << " bytes";
        }
    }
    t1.join();
    t2.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(FileCount(), 1u);  // no temporary left
}

TEST_F(FilesTest, AppendLineStartsOnItsOwnLine) {
    const std::string path = P("events.jsonl");
    ASSERT_TRUE(AppendLine(path, "one"));
    // The unnamed stream closes at the end of the statement, so the unfinished line is on disk
    // before the next append. AppendLine then ends that line first, and "two" stays a line of its
    // own.
    std::ofstream(path, std::ios::app) << "{\"cut\":";  // a write cut short by a kill
    ASSERT_TRUE(AppendLine(path, "two"));
    ASSERT_TRUE(AppendLine(path, "three"));
    std::string text;
    ASSERT_TRUE(ReadAllText(path, text));
    EXPECT_EQ(text, "one\n{\"cut\":\ntwo\nthree\n");
    // Unlike the atomic write, appending does not create parent folders; it fails and logs one
    // error.
    EXPECT_FALSE(AppendLine(P("missing/folder/x"), "x"));
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(FilesTest, WriteReadDeleteAndFailures) {
    const std::string nested = P("a/b/c.txt");
    // The length is given because the text holds a zero byte: 5 + 1 + 5 + 1 + 3 = 15. Without it
    // the string would end at "line2".
    std::string bytes("line1\nline2\0end", 15);
    ASSERT_TRUE(WriteAllTextAtomic(nested, bytes));  // parent folders created
    std::string back;
    ASSERT_TRUE(ReadAllText(nested, back));
    EXPECT_EQ(back, bytes);
    ASSERT_TRUE(WriteAllTextAtomic(nested, ""));
    ASSERT_TRUE(ReadAllText(nested, back));
    EXPECT_EQ(back, "");

    EXPECT_TRUE(Exists(nested));
    EXPECT_TRUE(Delete(nested));
    EXPECT_FALSE(Exists(nested));
    EXPECT_TRUE(Delete(nested));  // already gone
    // Shows that a failed read leaves the caller's string as it was.
    back = "unchanged";
    EXPECT_FALSE(ReadAllText(nested, back));
    EXPECT_EQ(back, "unchanged");
    EXPECT_TRUE(errors_.empty());  // a missing file is not an error

    // The target is a folder: the write fails, logs, and leaves no temporary behind.
    ASSERT_TRUE(CreateDirectories(P("folder/inner")));
    EXPECT_FALSE(WriteAllTextAtomic(P("folder"), "x"));
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_FALSE(e.path().filename().string().starts_with("folder.tmp")) << e.path();
    EXPECT_TRUE(fs::is_directory(P("folder/inner")));
    EXPECT_FALSE(ReadAllText(P("folder"), back));
    // One error from writing onto a folder and one from reading it; a folder, unlike a missing
    // file, is reported.
    EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(FilesTest, DataFolderAndPaths) {
    // The trailing slash is dropped, and DataPath strips leading slashes from the name, so each
    // spelling joins with exactly one slash.
    SetDataFolder(P("data") + "/");
    EXPECT_EQ(DataFolder(), P("data"));
    EXPECT_EQ(DataPath("/userData.dat"), P("data") + "/userData.dat");
    EXPECT_EQ(DataPath("userData.dat"), P("data") + "/userData.dat");
    EXPECT_EQ(DataFolder() + "/gameData.dat", DataPath("//gameData.dat"));
    ASSERT_TRUE(WriteAllTextAtomic(DataPath("/userData.dat"), "e30="));
    EXPECT_TRUE(Exists(P("data/userData.dat")));

    // An empty name brings back the default folder.
    SetDataFolder("");
    EXPECT_FALSE(DataFolder().empty());
    EXPECT_TRUE(DataFolder().ends_with("game-collection"));
}

}  // namespace
}  // namespace engine::files
