// The key-value preference store: typed int, float and string values under any string key.
//
// Writes go to memory at once (reads see them at once) and reach the file only on Save(), which
// the engine calls when the application pauses or quits and at clean shutdown; a killed process
// loses what it had not saved. A save writes only the keys changed since the last save (deletes
// included) in one SQLite transaction, so the file always holds either the old or the new state.
//
// One process-wide store behind a static facade. Until Open() succeeds the values live in memory
// only and Save() writes nothing. A damaged file (not a database, corrupt, cut short) is never
// written over: it is moved aside to "<path>.unreadable" (logged with what was found) and a fresh
// store starts in its place. A file that cannot be opened at all (no access) logs an error with
// its path; the store then runs in memory only. A file another process holds locked is waited for
// (the busy timeout), and when still locked is read at the next save instead.
//
// Reading a key stored under another type returns the default (an int key read with GetFloat
// gives the default, not the number).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
  public:
    // Opens (or creates, with its folders) the store file and loads every value. Saves and closes
    // a store that is already open first; values held in memory only are dropped. Returns false
    // (logged) when the file is unusable.
    static bool Open(const std::string& path);
    // Saves, closes the file and empties the values.
    static void Close();
    // How long an open or save waits for a lock held by another process (default 1000 ms).
    static void SetBusyTimeout(int milliseconds);
    static bool isOpen();
    static const std::string& Path();  // the open file, or empty

    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string_view def = {});
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the pending changes. True when the file holds every value; false when no file is
    // open or the write failed (logged; the changes stay pending for the next save).
    static bool Save();
    // Number of keys changed since the last save (a DeleteAll counts as one more).
    static size_t PendingChanges();

    // Drops the store the way a killed process would: the file is closed without saving and the
    // values are emptied. For tests of what survives a crash.
    static void CloseWithoutSave();
};

}  // namespace engine
