/*
 * Drives the Prefs key-value store against a real SQLite file in a temporary folder. Prefs works
 * through static calls, so its state outlives a test; the fixture closes it before and after each
 * one and gives each test its own path. Tests write through Prefs and save, then reopen the file
 * or read it through a second SQLite connection, so that what is on disk is checked apart from
 * what is in memory. A log tap gathers error lines, because several cases turn on whether a
 * problem was reported once or not at all.
 */
#include "engine/core/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged, zeros included, so two files can be compared exactly. A
// file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// errors_ grows over the whole test, so a test that provokes errors in a loop has to clear it
// between rounds.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Whatever an earlier test left in the static store is dropped, not saved, since a save
        // would write to that test's file.
        Prefs::CloseWithoutSave();
        Prefs::SetBusyTimeout(0);  // a lock held by the test itself is never released meanwhile
        // The process id keeps parallel runs apart and the test name keeps tests apart.
        dir_ = fs::temp_directory_path() / ("prefs_test_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        path_ = (dir_ / "sub" / "prefs.db").string();
        // The callback holds this, so the tap must be removed before the fixture dies; TearDown
        // does that first.
        tap_ = Log::AddTap([this](const LogLine& line) {
            if (line.level == LogLevel::Error) errors_.push_back(line.text);
        });
    }
    void TearDown() override {
        Log::RemoveTap(tap_);
        // The store lets go of its file before the folder is deleted below. The timeout is static
        // as well and is set again for whatever runs next in the process.
        Prefs::CloseWithoutSave();
        Prefs::SetBusyTimeout(1000);
        fs::remove_all(dir_);
    }

    // Runs SQL on the file through a second connection, as a tool inspecting it would.
    std::string Query(const std::string& sql) {
        sqlite3* db = nullptr;
        // Without the create flag a missing file is a failure here, where a plain open would make
        // an empty database.
        EXPECT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        std::string out;
        // The callback runs once per row, joining columns with commas and ending the row with a
        // semicolon: rows (a, 50) and (b, 2) give "a,50;b,2;".
        sqlite3_exec(
            db, sql.c_str(),
            [](void* o, int n, char** vals, char**) {
                auto* s = static_cast<std::string*>(o);
                for (int i = 0; i < n; ++i)
                    *s += std::string(vals[i] ? vals[i] : "NULL") + (i + 1 < n ? "," : ";");
                // Any other value would make sqlite3_exec stop after this row.
                return 0;
            },
            &out, nullptr);
        sqlite3_close(db);
        return out;
    }

    fs::path dir_;
    std::string path_;
    std::vector<std::string> errors_;
    int tap_ = 0;
};

TEST_F(PrefsTest, TypedValuesAndWrongTypeDefaults) {
    ASSERT_TRUE(Prefs::Open(path_));  // folders are created
    Prefs::SetInt("Money", 120);
    Prefs::SetFloat("Volume", 0.29f);
    Prefs::SetString("SelectedLanguageCode", "en-GB");
    EXPECT_EQ(Prefs::GetInt("Money", -1), 120);
    // 0.29 has no exact binary form, so plain equality holds only if the float comes back bit for
    // bit.
    EXPECT_EQ(Prefs::GetFloat("Volume", -1), 0.29f);
    EXPECT_EQ(Prefs::GetString("SelectedLanguageCode", "x"), "en-GB");

    EXPECT_EQ(Prefs::GetFloat("Money", 7.5f), 7.5f);  // an int is not a float
    EXPECT_EQ(Prefs::GetString("Money", "def"), "def");
    EXPECT_EQ(Prefs::GetInt("Volume", 3), 3);
    EXPECT_EQ(Prefs::GetInt("SelectedLanguageCode", 4), 4);
    EXPECT_EQ(Prefs::GetInt("Missing", 9), 9);

    Prefs::SetFloat("Money", 1.5f);  // a set replaces the type too
    EXPECT_EQ(Prefs::GetInt("Money", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("Money"), 1.5f);

    EXPECT_TRUE(Prefs::HasKey("Volume"));
    Prefs::DeleteKey("Volume");
    EXPECT_FALSE(Prefs::HasKey("Volume"));
    EXPECT_EQ(Prefs::GetFloat("Volume", 2), 2.0f);

    ASSERT_TRUE(Prefs::Save());
    // Money was last set as a float, so its row has type 1 and a REAL value, while the string has
    // type 2. Volume was deleted before the first save and leaves no row.
    EXPECT_EQ(Query("SELECT key, type, typeof(value) FROM prefs ORDER BY key"),
              "Money,1,real;SelectedLanguageCode,2,text;");
    Prefs::SetInt("Level", -7);
    Prefs::SetInt("Max", INT32_MAX);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Query("SELECT typeof(value), value FROM prefs WHERE key IN ('Level','Max') ORDER BY key"),
              "integer,-7;integer,2147483647;");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, ReopenKeepsOnlySavedWrites) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("saved", 1);
    Prefs::SetString("gone", "x");
    ASSERT_TRUE(Prefs::Save());
    Prefs::SetInt("saved", 2);  // unsaved
    Prefs::DeleteKey("gone");   // unsaved
    Prefs::SetInt("fresh", 3);  // unsaved
    // An overwrite, a delete and a new key each count as one change.
    EXPECT_EQ(Prefs::PendingChanges(), 3u);

    Prefs::CloseWithoutSave();  // killed
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("saved"), 1);
    EXPECT_EQ(Prefs::GetString("gone"), "x");
    EXPECT_FALSE(Prefs::HasKey("fresh"));

    Prefs::SetInt("saved", 2);
    Prefs::DeleteKey("gone");
    Prefs::SetFloat("fresh", 3.25f);
    Prefs::Close();  // clean shutdown saves
    // Close empties the memory too, so a saved key is not found until the file is opened again.
    EXPECT_FALSE(Prefs::isOpen());
    EXPECT_FALSE(Prefs::HasKey("saved"));

    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_EQ(Prefs::GetInt("saved"), 2);
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_EQ(Prefs::GetFloat("fresh"), 3.25f);

    // The order matters: the save has to drop the old rows and still write the key set after the
    // wipe. Clearing last would lose "after".
    Prefs::DeleteAll();
    Prefs::SetInt("after", 5);
    ASSERT_TRUE(Prefs::Save());
    Prefs::CloseWithoutSave();
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_FALSE(Prefs::HasKey("saved"));
    EXPECT_FALSE(Prefs::HasKey("fresh"));
    EXPECT_EQ(Prefs::GetInt("after"), 5);
}

TEST_F(PrefsTest, SaveWritesOnlyChangedKeys) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 1);
    ASSERT_TRUE(Prefs::Save());
    // Change "a" behind the store's back: a save that rewrote every key would undo this.
    Query("UPDATE prefs SET value = 50 WHERE key = 'a'");
    Prefs::SetInt("b", 2);
    Prefs::SetInt("a", 1);  // same value as in memory: not a change
    // Only "b" counts. Memory holds 1 for "a" and knows nothing of the 50 in the file.
    EXPECT_EQ(Prefs::PendingChanges(), 1u);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Query("SELECT key, value FROM prefs ORDER BY key"), "a,50;b,2;");
}

TEST_F(PrefsTest, FailedSaveRollsBackAndRetries) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("k", 1);
    ASSERT_TRUE(Prefs::Save());
    // One change to an existing row and one new row, so a save that got halfway would show in the
    // file.
    Prefs::SetInt("k", 2);
    Prefs::SetInt("other", 3);

    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &locker), SQLITE_OK);
    // The exclusive transaction keeps other connections from writing, and with the busy timeout at
    // 0 the save fails at once instead of waiting.
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(Prefs::Save());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(path_), std::string::npos);
    // Released before Query runs, whose own connection could be shut out by the lock as well.
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);

    EXPECT_EQ(Query("SELECT key, value FROM prefs ORDER BY key"), "k,1;");  // nothing half-written
    // A failed save must leave its changes marked as pending, or the retry below would have
    // nothing to write.
    EXPECT_EQ(Prefs::PendingChanges(), 2u);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Query("SELECT key, value FROM prefs ORDER BY key"), "k,2;other,3;");
}

TEST_F(PrefsTest, HostileKeysAreJustKeys) {
    // Quotes and SQL text would break statements built by pasting keys in, and wildcards would
    // break pattern matching. The key with a zero byte needs its length of 10 given: built from
    // the literal alone it would end at the zero and equal the next key, "nul".
    const std::string keys[] = {"'; DROP TABLE prefs; --",
                                "a\"b'c",
                                "",
                                std::string("nul\0inside", 10),
                                "nul",
                                "caf\xC3\xA9 \xF0\x9F\x98\x80",
                                "%_*?",
                                "key WHERE 1=1 OR key="};
    ASSERT_TRUE(Prefs::Open(path_));
    int n = 0;
    // The counter ties each key to its place in the list, "v0" to "v7". The reading loop walks the
    // same order, so two keys that fell together would show a wrong value.
    for (const std::string& k : keys) Prefs::SetString(k, "v" + std::to_string(n++));
    ASSERT_TRUE(Prefs::Save());
    Prefs::CloseWithoutSave();
    ASSERT_TRUE(Prefs::Open(path_));
    n = 0;
    for (const std::string& k : keys) EXPECT_EQ(Prefs::GetString(k), "v" + std::to_string(n++)) << k;
    Prefs::DeleteKey(keys[0]);
    ASSERT_TRUE(Prefs::Save());
    // Eight keys less the deleted one. The count also shows that the DROP text was stored and not
    // run.
    EXPECT_EQ(Query("SELECT count(*) FROM prefs"), "7;");
}

// A store of enough rows to span several pages.
void FillStore(const std::string& path) {
    ASSERT_TRUE(Prefs::Open(path));
    // The values alone take 200 * 100 = 20000 bytes, more than four pages of 4096, so halving the
    // file or wiping its second page hits pages in use.
    for (int i = 0; i < 200; ++i) Prefs::SetString("key" + std::to_string(i), std::string(100, 'v'));
    // Saves and lets go of the file, so that the caller can damage it from outside.
    Prefs::Close();
}

TEST_F(PrefsTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        const char* finding;  // part of what the log says was found
    };
    const Case cases[] = {
        {"garbage",
         [](const std::string& p) {
             // This case never opens Prefs, so nothing else has made the folder.
             fs::create_directories(fs::path(p).parent_path());
             std::ofstream(p, std::ios::binary) << "this is not a database, but it is someone's data\n"
                                                << std::string(4096, 'x');
         },
         "file is not a database"},
        {"cut short",
         [](const std::string& p) {
             FillStore(p);
             // The start of the file, with SQLite's header, survives; the later pages are what is
             // missing.
             fs::resize_file(p, fs::file_size(p) / 2);
         },
         ""},
        {"a page of zeros",
         [](const std::string& p) {
             FillStore(p);
             // Opening for both reading and writing keeps the contents; for writing alone it would
             // empty the file.
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(4096);
             const std::string zeros(4096, '\0');
             f.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file kept by the previous case would hold the ".unreadable" name and push this one to
        // another.
        fs::remove_all(dir_);
        errors_.clear();
        c.damage(path_);
        Prefs::CloseWithoutSave();
        // Read before Open, which moves the file away from this path.
        const std::string before = ReadFile(path_);

        ASSERT_TRUE(Prefs::Open(path_));
        EXPECT_TRUE(Prefs::isOpen());
        EXPECT_EQ(ReadFile(path_ + ".unreadable"), before);  // kept whole, beside it
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find(path_ + ".unreadable"), std::string::npos) << errors_[0];
        EXPECT_NE(errors_[0].find(c.finding), std::string::npos) << errors_[0];
        // "not an error" is SQLite's text for its success code; in the log it would mean the cause
        // was looked up after it had been lost.
        EXPECT_EQ(errors_[0].find("not an error"), std::string::npos) << errors_[0];

        // The fresh store works, and a second damaged file does not replace the first one kept.
        Prefs::SetInt("k", 4);
        ASSERT_TRUE(Prefs::Save());
        Prefs::CloseWithoutSave();
        ASSERT_TRUE(Prefs::Open(path_));
        EXPECT_EQ(Prefs::GetInt("k"), 4);
        EXPECT_FALSE(Prefs::HasKey("key1"));
        Prefs::CloseWithoutSave();
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << std::string(2048, 'y');
        ASSERT_TRUE(Prefs::Open(path_));
        EXPECT_EQ(ReadFile(path_ + ".unreadable"), before);
        // The first kept file still has its name and bytes, and the newer one gets the "-2"
        // suffix.
        EXPECT_EQ(ReadFile(path_ + ".unreadable-2"), std::string(2048, 'y'));
    }
}

TEST_F(PrefsTest, AFileThatCannotBeOpenedRunsInMemoryOnly) {
    fs::create_directories(path_);  // a folder where the file should be
    EXPECT_FALSE(Prefs::Open(path_));
    EXPECT_FALSE(Prefs::isOpen());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(path_), std::string::npos);
    // Sets and gets work without a file; only Save reports that nothing can be stored.
    Prefs::SetInt("k", 4);
    EXPECT_EQ(Prefs::GetInt("k"), 4);
    EXPECT_FALSE(Prefs::Save());
    // A folder in the way is not a damaged store, so it is neither moved nor replaced.
    EXPECT_TRUE(fs::is_directory(path_));
    EXPECT_FALSE(fs::exists(path_ + ".unreadable"));
}

TEST_F(PrefsTest, ALockedFileIsALockNotDamage) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::SetInt("saved", 1);
    Prefs::SetInt("both", 1);
    Prefs::Close();

    // Another app on the same data folder is writing.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Open succeeds although the rows cannot be read yet: a lock passes, so no error is logged and
    // no file moved.
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_TRUE(errors_.empty());
    EXPECT_FALSE(fs::exists(path_ + ".unreadable"));
    // "both" is 1 in the file and 2 in memory, "new" is only in memory and "saved" only in the
    // file, so the later merge is tested each way.
    Prefs::SetInt("both", 2);
    Prefs::SetInt("new", 3);
    EXPECT_FALSE(Prefs::Save());  // still locked: the changes stay pending
    EXPECT_EQ(Prefs::PendingChanges(), 2u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The next save reads the file first, keeps what changed here, and writes.
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(Prefs::GetInt("saved"), 1);
    EXPECT_EQ(Prefs::GetInt("both"), 2);
    EXPECT_EQ(Query("SELECT key, value FROM prefs ORDER BY key"), "both,2;new,3;saved,1;");
}

TEST_F(PrefsTest, MemoryOnlyWithoutAFile) {
    EXPECT_FALSE(Prefs::isOpen());
    Prefs::SetString("s", "x");
    EXPECT_EQ(Prefs::GetString("s"), "x");
    // Unlike a failed Open, having no file at all is an ordinary state: Save returns false and
    // logs nothing.
    EXPECT_FALSE(Prefs::Save());
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("s"));
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, ForeignRowsAreSkipped) {
    ASSERT_TRUE(Prefs::Open(path_));
    Prefs::Close();
    // The second column is the type code, 0 for an int. 5000000000 is above the int limit of
    // 2147483647, 9 is not one of the codes Prefs writes, and 'abc' is text under an int code. The
    // last row is sound and must load in spite of the others.
    Query("INSERT INTO prefs VALUES('big', 0, 5000000000), ('odd', 9, 1), ('txt', 0, 'abc'), ('ok', 0, 8)");
    ASSERT_TRUE(Prefs::Open(path_));
    EXPECT_FALSE(Prefs::HasKey("big"));
    EXPECT_FALSE(Prefs::HasKey("odd"));
    EXPECT_FALSE(Prefs::HasKey("txt"));
    EXPECT_EQ(Prefs::GetInt("ok"), 8);
}

}  // namespace
}  // namespace engine
