/*
 * Keeps typed values in a process-wide map and mirrors them to one SQLite table. Getters and
 * setters touch only the map; a change also puts its key in a dirty set, and Save turns that set
 * into upserts and deletes inside one transaction. Open checks the file, merges its rows into the
 * map, and picks from SQLite's error between waiting for a later read, starting a fresh file and
 * running in memory. The `loaded` flag makes Save read the file before its first write when Open
 * could not. Nothing here takes a lock, so calls must not overlap across threads.
 */
#include "engine/core/prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace engine {

namespace {

// These numbers are stored in the type column, so renumbering them would make existing files load
// wrongly.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

// Only the field that `type` names carries the value; the others keep their defaults.
struct Value {
    ValueType type = ValueType::Int;
    int32_t i = 0;
    float f = 0;
    std::string s;

    // Floats are compared by their bits: a NaN equals the same NaN, so setting it again is no
    // change, while 0.0 and -0.0 differ, so a change of sign is saved.
    bool Same(const Value& o) const {
        if (type != o.type) return false;
        switch (type) {
            case ValueType::Int:
                return i == o.i;
            case ValueType::Float:
                return std::bit_cast<uint32_t>(f) == std::bit_cast<uint32_t>(o.f);
            case ValueType::String:
                return s == o.s;
        }
        return false;
    }
};

// Keys are bound as parameters everywhere: they may come from a downloaded feed.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
// The value column has no declared type, so SQLite keeps what was bound as it is: the string "12"
// stays text and does not become an integer.
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// CloseDb drops the connection and what belongs to it, Reset drops the values and the pending
// changes; a full restart needs both. The busy timeout is in neither, so it carries over from one
// file to the next.
struct Store {
    sqlite3* db = nullptr;
    std::string path;
    std::map<std::string, Value, std::less<>> values;
    std::set<std::string, std::less<>> dirty;  // changed or deleted since the last save
    bool clearAll = false;                     // DeleteAll since the last save
    bool loaded = false;                       // the file's values are in `values`
    int busyTimeoutMs = 1000;

    ~Store() { CloseDb(); }

    void CloseDb() {
        // The _v2 form accepts a connection that still has unfinalized statements and frees it
        // once the last one is gone.
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        path.clear();
        loaded = false;
    }

    void Reset() {
        values.clear();
        dirty.clear();
        clearAll = false;
    }
};

Store& TheStore() {
    // Built on first use, so code that runs during static initialization can already use it.
    static Store store;
    return store;
}

std::string DbError(sqlite3* db) {
    // SQLite leaves the handle null only when it could not allocate the connection, hence the
    // fixed text.
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// Owns one prepared statement for a scope, so the early returns in the functions below cannot leak
// it.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The pointer is tested too because SQL with nothing to run prepares with SQLITE_OK and a null
    // statement.
    bool Ok() const { return rc_ == SQLITE_OK && stmt_; }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_ERROR;
};

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool BindText(sqlite3_stmt* st, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` may go away after the call. A null
    // data pointer would bind NULL instead of empty text; the callers pass std::string, whose
    // data() is never null.
    return sqlite3_bind_text64(st, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
           SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* st, int col) {
    // The text is fetched before its length because the fetch may convert the value and change its
    // byte count. Building from the count keeps embedded zero bytes.
    const unsigned char* p = sqlite3_column_text(st, col);
    int n = sqlite3_column_bytes(st, col);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

// Reads every row; a row whose type cannot be understood is skipped with a warning. Keys changed
// in memory meanwhile (a load retried after the file was locked) keep the memory value.
bool LoadAll(Store& s) {
    Statement st(s.db, kSelectAll);
    if (!st.Ok()) return false;
    // Rows gather here first, so a read that fails halfway leaves `values` and `loaded` untouched
    // and can be repeated.
    std::map<std::string, Value, std::less<>> read;
    while (true) {
        int rc = sqlite3_step(st.get());
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) return false;
        std::string key = ColumnText(st.get(), 0);
        int64_t type = sqlite3_column_int64(st.get(), 1);
        int storage = sqlite3_column_type(st.get(), 2);
        Value v;
        bool ok = true;
        if (type == static_cast<int>(ValueType::Int) && storage == SQLITE_INTEGER) {
            int64_t n = sqlite3_column_int64(st.get(), 2);
            // A stored 3000000000 does not fit int32_t, so its row is skipped rather than wrapped
            // to another number.
            ok = n >= INT32_MIN && n <= INT32_MAX;
            v.type = ValueType::Int;
            v.i = static_cast<int32_t>(n);
        } else if (type == static_cast<int>(ValueType::Float) &&
                   (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            // A whole number held as an integer is accepted as well: 3 loads as 3.0.
            v.type = ValueType::Float;
            v.f = static_cast<float>(sqlite3_column_double(st.get(), 2));
        } else if (type == static_cast<int>(ValueType::String) &&
                   (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            v.type = ValueType::String;
            v.s = ColumnText(st.get(), 2);
        } else {
            ok = false;
        }
        if (!ok) {
            Log::Warning(text::Format("Preference store: skipped unreadable value of key \"{0}\" in {1}", key,
                                      s.path));
            // The skipped row stays in the file; setting the key later replaces it, since the key
            // is the primary key.
            continue;
        }
        read[std::move(key)] = std::move(v);
    }
    // After a DeleteAll the file's rows are due to be wiped by the next save, so merging them
    // would bring deleted values back.
    if (!s.clearAll) {
        for (auto& [key, v] : read) {
            // A dirty key absent from `values` was deleted in memory, and it must stay absent too.
            if (!s.dirty.contains(key)) s.values[key] = std::move(v);
        }
    }
    s.loaded = true;
    return true;
}

// "ok", or what the check found (its first finding), or empty when it could not run.
std::string QuickCheck(sqlite3* db) {
    Statement st(db, "PRAGMA quick_check(1)");
    if (!st.Ok() || sqlite3_step(st.get()) != SQLITE_ROW) return {};
    return ColumnText(st.get(), 0);
}

bool IsBusy(int rc) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

bool IsDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// Moves the unreadable file (and a journal beside it) to "<path>.unreadable", or
// "<path>.unreadable-2", ... when that is taken. The moved name, or empty when it cannot move.
std::string MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string target;
    // The names tried run from ".unreadable" through ".unreadable-2" up to ".unreadable-999"; with
    // all of them taken nothing is moved.
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = path + ".unreadable";
        if (n > 1) {
            candidate += '-';
            candidate += std::to_string(n);
        }
        // A rename can replace an existing file, so a name counts as free only when neither an
        // earlier copy nor its journal has it.
        if (!fs::exists(candidate, ec) && !fs::exists(candidate + "-journal", ec)) {
            target = std::move(candidate);
            break;
        }
    }
    if (target.empty()) return {};
    fs::rename(path, target, ec);
    if (ec) return {};
    // SQLite finds these files by name, so one left at the old path could be applied to the fresh
    // database created there.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        if (fs::exists(path + side, ec)) fs::rename(path + side, target + side, ec);
    }
    return target;
}

// Decides what Open does next: Ok and Busy keep the connection, Damaged moves the file aside,
// Failed falls back to memory.
enum class OpenResult { Ok, Busy, Damaged, Failed };

// What the connection's last error means for the file; `why` gets its message.
OpenResult Failure(sqlite3* db, std::string& why) {
    why = DbError(db);
    // Code and message describe the most recent call on the connection, so Failure must run before
    // anything else uses it.
    const int rc = sqlite3_extended_errcode(db);
    return IsBusy(rc) ? OpenResult::Busy : IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
}

// Opens and reads the file; `why` says what went wrong.
OpenResult OpenFile(Store& s, const std::string& path, std::string& why) {
    // Opening does not yet read the content, so a file that is no database shows up only in the
    // statements below. A failed open may still set s.db, which the caller has to close.
    if (sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        why = DbError(s.db);
        return OpenResult::Failed;
    }
    s.path = path;
    // Set before the first statement, so that every statement below waits for a lock.
    sqlite3_busy_timeout(s.db, s.busyTimeoutMs);
    // FULL: a committed save survives a power cut as well as a crash.
    if (!Exec(s.db, "PRAGMA synchronous=FULL") || !Exec(s.db, kCreateTable)) return Failure(s.db, why);
    const std::string check = QuickCheck(s.db);
    // Empty means the check itself could not run, perhaps because of a lock, so the error code
    // decides and the file is not taken for damaged.
    if (check.empty()) return Failure(s.db, why);
    if (check != "ok") {
        why = check;  // what the check found, e.g. a page of zeros
        return OpenResult::Damaged;
    }
    return LoadAll(s) ? OpenResult::Ok : Failure(s.db, why);
}

bool WriteChanges(Store& s) {
    // The wipe comes before the upserts; after them it would remove the values set since
    // DeleteAll.
    if (s.clearAll && !Exec(s.db, "DELETE FROM prefs")) return false;
    Statement upsert(s.db, kUpsert);
    Statement del(s.db, kDelete);
    if (!upsert.Ok() || !del.Ok()) return false;
    for (const std::string& key : s.dirty) {
        auto it = s.values.find(key);
        // The map tells what happened to a dirty key: present means write it, absent means delete
        // it. A key set and then deleted between two saves ends as a DELETE that matches no row,
        // which still finishes with SQLITE_DONE.
        sqlite3_stmt* st = it == s.values.end() ? del.get() : upsert.get();
        // A statement that has been stepped must be reset before it takes new bindings, and a
        // reset alone keeps the old ones.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        if (!BindText(st, 1, key)) return false;
        if (it != s.values.end()) {
            const Value& v = it->second;
            sqlite3_bind_int(st, 2, static_cast<int>(v.type));
            int rc = SQLITE_OK;
            switch (v.type) {
                case ValueType::Int:
                    rc = sqlite3_bind_int(st, 3, v.i);
                    break;
                case ValueType::Float:
                    // Every float fits a double exactly, so the cast back in LoadAll gives the
                    // same number.
                    rc = sqlite3_bind_double(st, 3, static_cast<double>(v.f));
                    break;
                case ValueType::String:
                    rc = BindText(st, 3, v.s) ? SQLITE_OK : SQLITE_ERROR;
                    break;
            }
            if (rc != SQLITE_OK) return false;
        }
        if (sqlite3_step(st) != SQLITE_DONE) return false;
    }
    return true;
}

// Compares with the value in memory, not the one in the file: going from 1 to 2 and back to 1
// leaves the key dirty and writes it once. A new type counts as a change even for an equal number.
void Put(std::string_view key, Value v) {
    Store& s = TheStore();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        if (it->second.Same(v)) return;
        it->second = std::move(v);
        s.dirty.emplace(key);
        return;
    }
    s.values.emplace(std::string(key), std::move(v));
    s.dirty.emplace(key);
}

// The pointer refers into the map and dies with its entry, so the getters copy from it at once.
const Value* Find(std::string_view key, ValueType type) {
    Store& s = TheStore();
    auto it = s.values.find(key);
    return it != s.values.end() && it->second.type == type ? &it->second : nullptr;
}

}  // namespace

bool Prefs::Open(const std::string& path) {
    Store& s = TheStore();
    if (s.db) Close();
    s.Reset();
    s.CloseDb();

    // Leaves an empty store without a connection; setters still work on it, and Save returns
    // false.
    auto fail = [&](const std::string& why) {
        Log::Error(
            text::Format("Preference store unreadable, keeping values in memory only: {0} ({1})", path, why));
        s.CloseDb();
        s.Reset();
        return false;
    };

    if (path.empty()) return fail("empty path");
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent, so there is no folder to create.
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
        if (ec) return fail(ec.message());
    }
    std::string why;
    switch (OpenFile(s, path, why)) {
        case OpenResult::Ok:
            return true;
        case OpenResult::Busy:
            // Another process holds the file: not damage. The values load at the next save.
            Log::Warning(
                text::Format("Preference store busy, reading it at the next save: {0} ({1})", path, why));
            return true;
        case OpenResult::Failed:
            return fail(why);
        case OpenResult::Damaged:
            break;
    }
    // Damaged: kept aside for inspection, never written over; a fresh store takes its place.
    s.CloseDb();
    s.Reset();
    // The connection is already closed here, since some platforms refuse to rename an open file.
    const std::string aside = MoveAside(path);
    if (aside.empty()) return fail(why + "; it could not be moved aside");
    Log::Error(text::Format("Preference store unreadable ({0}): moved {1} to {2}", why, path, aside));
    std::string again;
    // Unlike the first attempt, a busy result also counts as failure here.
    if (OpenFile(s, path, again) != OpenResult::Ok) return fail(again);
    Log::Warning(text::Format("Preference store: started a fresh store at {0}", path));
    return true;
}

void Prefs::SetBusyTimeout(int milliseconds) {
    Store& s = TheStore();
    // A negative time becomes 0, which makes SQLite report a lock at once. The value is kept
    // without an open file and applied by the next OpenFile.
    s.busyTimeoutMs = std::max(0, milliseconds);
    if (s.db) sqlite3_busy_timeout(s.db, s.busyTimeoutMs);
}

void Prefs::Close() {
    Store& s = TheStore();
    // The values are emptied whether or not this save succeeds, so a caller that needs the outcome
    // calls Save first.
    if (s.db) Save();
    s.CloseDb();
    s.Reset();
}

void Prefs::CloseWithoutSave() {
    Store& s = TheStore();
    s.CloseDb();
    s.Reset();
}

bool Prefs::isOpen() {
    return TheStore().db != nullptr;
}

const std::string& Prefs::Path() {
    // Refers to the store's own string, which changes on open and close; copy it to keep it.
    return TheStore().path;
}

int32_t Prefs::GetInt(std::string_view key, int32_t def) {
    const Value* v = Find(key, ValueType::Int);
    return v ? v->i : def;
}

float Prefs::GetFloat(std::string_view key, float def) {
    const Value* v = Find(key, ValueType::Float);
    return v ? v->f : def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
    const Value* v = Find(key, ValueType::String);
    return v ? v->s : std::string(def);
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    Value v;
    v.type = ValueType::Int;
    v.i = value;
    Put(key, std::move(v));
}

void Prefs::SetFloat(std::string_view key, float value) {
    Value v;
    v.type = ValueType::Float;
    v.f = value;
    Put(key, std::move(v));
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Value v;
    v.type = ValueType::String;
    v.s = std::string(value);
    Put(key, std::move(v));
}

bool Prefs::HasKey(std::string_view key) {
    Store& s = TheStore();
    return s.values.find(key) != s.values.end();
}

void Prefs::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty.emplace(key);
}

void Prefs::DeleteAll() {
    Store& s = TheStore();
    s.values.clear();
    // The table wipe covers the earlier single changes, so only keys set from here on need their
    // own write.
    s.dirty.clear();
    s.clearAll = true;
}

size_t Prefs::PendingChanges() {
    Store& s = TheStore();
    // DeleteAll followed by setting two keys gives 3.
    return s.dirty.size() + (s.clearAll ? 1 : 0);
}

bool Prefs::Save() {
    Store& s = TheStore();
    if (!s.db) return false;
    // The values must be merged before writing when Open met a lock. The table is created again
    // because that lock may have stopped Open before it got that far.
    if (!s.loaded && !(Exec(s.db, kCreateTable) && LoadAll(s))) {
        Log::Warning(text::Format("Preference store: cannot save {0} yet ({1}); the changes stay pending",
                                  s.path, DbError(s.db)));
        return false;
    }
    if (s.dirty.empty() && !s.clearAll) return true;
    // IMMEDIATE takes the write lock up front, so the wait for another process happens here and
    // not between two writes.
    if (!Exec(s.db, "BEGIN IMMEDIATE")) {
        Log::Error(text::Format("Preference store: cannot save {0} ({1})", s.path, DbError(s.db)));
        return false;
    }
    if (!WriteChanges(s) || !Exec(s.db, "COMMIT")) {
        // Copied before the rollback, which would replace the connection's message. The rollback
        // also ends a transaction whose COMMIT failed, so the next save can begin a new one.
        std::string why = DbError(s.db);
        Exec(s.db, "ROLLBACK");
        Log::Error(text::Format("Preference store: cannot save {0} ({1})", s.path, why));
        return false;
    }
    // Cleared only after the commit; until then a failed save can be repeated in full.
    s.dirty.clear();
    s.clearAll = false;
    return true;
}

}  // namespace engine
