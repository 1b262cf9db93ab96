#pragma once

#include <functional>
#include <string>

namespace Platform {

// Who may read a file the writer makes.
enum class FileAccess
{
    Private, // the owner alone (0600): settings, saves, reports
    Shared,  // everyone the umask allows (0666 masked): pictures the player takes away
};

// Replaces the file at `path` with `bytes` so that a crash or a full disk at any moment leaves
// either the old file or the new one, never a mix: the bytes go to a temporary file in the
// same folder, which is flushed to disk and then renamed over the old file. Temporary files of
// the same target that a writer left behind when it died are removed first; a live writer's,
// in this process or another, is left alone (each writer locks its own until the rename).
bool WriteFileAtomically(const std::string& path, const std::string& bytes,
                         FileAccess access = FileAccess::Private);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Test hook: called after the temporary file is complete and before the rename.
void SetBeforeRenameHookForTesting(std::function<void(const std::string& tempPath)> hook);

} // namespace Platform
