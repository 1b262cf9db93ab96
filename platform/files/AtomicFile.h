#pragma once

#include <functional>
#include <string>

namespace Platform {

// Replaces the file at `path` with `bytes` so that a crash or a full disk at any moment leaves
// either the old file or the new one, never a mix: the bytes go to a temporary file in the
// same folder, which is flushed to disk and then renamed over the old file.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// Test hook: called after the temporary file is complete and before the rename.
void SetBeforeRenameHookForTesting(std::function<void(const std::string& tempPath)> hook);

} // namespace Platform
