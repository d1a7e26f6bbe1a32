// The app's data folder and whole-file reads and writes.
#pragma once

#include <string>
#include <string_view>

namespace engine::files {

// The folder for the app's own files, without a trailing slash. Default:
// $XDG_DATA_HOME/game-collection, else $HOME/.local/share/game-collection, else
// ./game-collection; the app sets it from --data-dir.
void SetDataFolder(std::string_view path);
std::string DataFolder();
// A path under the data folder: DataPath("/userData.dat") and DataPath("userData.dat") are the
// same file, as games join folder + "/userData.dat".
std::string DataPath(std::string_view relative);

// Writes the whole text to a temporary file next to the target, flushes it to disk and renames it
// over the target, so the target holds either the old or the new text. Each write has a temporary
// of its own ("<path>.tmp-<process>-<n>"), so two writers of one file never mix their texts; ones
// left by a process that has died are removed by the next write. Creates missing parent folders.
// On failure logs an error with the path, removes the temporary file and returns false; the old
// file is left as it was.
bool WriteAllTextAtomic(const std::string& path, std::string_view text);
// Appends the line and a line break, first ending a last line the file left unterminated (a cut
// write), so the new line always stands on its own. Creates the file, not its folders. False,
// logged, on failure.
bool AppendLine(const std::string& path, std::string_view line);
// False when the file cannot be read (an error is logged unless the file simply does not exist).
bool ReadAllText(const std::string& path, std::string& out);
bool Exists(const std::string& path);
// Removes a file; true when it is gone afterwards (a missing file counts as removed).
bool Delete(const std::string& path);
// True when the folder exists afterwards.
bool CreateDirectories(const std::string& path);

// Test hook: called after the temporary file is written and flushed, before the rename. Returning
// false makes the write fail at that point, as a crash before the rename would.
using BeforeRenameHook = bool (*)(const std::string& tempPath);
void SetBeforeRenameHookForTests(BeforeRenameHook hook);

}  // namespace engine::files
