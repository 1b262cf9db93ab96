#pragma once

// Hands a fuzz input to a reader that opens files by name: the bytes go to one temporary file
// (in a folder made once per process and removed at exit), which the reader opens through the
// pack layer's disk path.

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
        char pattern[] = "/tmp/dulcetta3-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        mPath = pattern;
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

// Writes the input to the file of that name and returns its path.
inline std::string WriteInput(const uint8_t* data, size_t size, const char* fileName)
{
    static const InputFolder folder;
    const std::string path = folder.Path() + "/" + fileName;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    return path;
}

} // namespace FuzzSupport
