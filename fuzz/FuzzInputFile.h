#pragma once

// Hands a fuzz input to a reader that opens files by name: the bytes go to one file in a
// folder of the process's own in the system's temporary folder (made on first use, removed at
// exit), which the reader opens through the pack layer's disk path. The folder is open to the
// readers that refuse paths outside the data root.
#include "framework/util/PathUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace FuzzSupport {

class InputFolder
{
public:
    InputFolder()
    {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "dulcetta3-fuzz-XXXXXX").string();
        if (error || mkdtemp(pattern.data()) == nullptr)
            std::abort();
        mPath = pattern;
        Kite::AllowReadingFolder(mPath);
    }
    ~InputFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

// The process's private folder, without a trailing separator.
inline const std::string& PrivateFolder()
{
    static const InputFolder folder;
    return folder.Path();
}

// Writes the input to the file of that name in the private folder and returns its path.
inline std::string WriteInput(const uint8_t* data, size_t size, const char* fileName)
{
    const std::string path = PrivateFolder() + "/" + fileName;
    // A new file each run: ext4 flushes a file that is truncated and written again to disk at
    // once (its guard for programs that replace files that way), and every run would wait for it.
    std::remove(path.c_str());
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    return path;
}

} // namespace FuzzSupport
