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

// The stages of one atomic write, in the order they are reached.
enum class WriteStage
{
    TemporaryCreated, // the temporary file exists and is empty
    HalfWritten,      // the first half of the bytes are in it
    AllWritten,       // every byte is in it
    Synced,           // it is flushed to disk and closed; the rename comes next
    Renamed,          // it has replaced the target
};

// Test seam: called at each stage with the target and the temporary file's path. Answering
// false before the rename makes the write fail there as a full disk would: the temporary file
// is removed, the target stays as it was and the write answers false. After the rename the
// answer no longer matters. A seam may also end the process at a stage, or count the
// writes that reach the rename. An empty function removes the seam.
using WriteStageSeam =
    std::function<bool(WriteStage stage, const std::string& path, const std::string& tempPath)>;
void SetWriteStageSeamForTesting(WriteStageSeam seam);

} // namespace Platform
