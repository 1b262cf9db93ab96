#pragma once

#include "framework/util/PathUtils.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace TestSupport {

// How many times `part` occurs in `text`, overlapping ones included.
inline size_t CountOccurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// One shipped data file with one piece of its text replaced, written under a temporary folder
// that the readers may open, and the line of the element that holds the change (the line of
// its '<', where the XML reader counts an element), for the log line the change should give.
class DamagedDataFile
{
public:
    // `relative`: the file's path in the data root; the first `from` in it becomes `to`.
    DamagedDataFile(const std::string& relative, const std::string& from, const std::string& to)
    {
        std::ifstream in(std::string(DULCETTA3_BUILT_DATA_ROOT) + "/" + relative, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from << " is not in " << relative;
        if (at == std::string::npos)
            return;
        const size_t tag = text.rfind('<', at);
        mLine = 1 + static_cast<int>(std::count(text.begin(), text.begin() + tag, '\n'));
        text.replace(at, from.size(), to);
        mPath = mFolder.File(relative.substr(relative.rfind('/') + 1));
        std::ofstream(mPath, std::ios::binary) << text;
        Kite::AllowReadingFolder(mFolder.Path());
    }

    const std::string& Path() const { return mPath; }
    // "XML file <path>, line <n>: ", as the readers' log lines begin.
    std::string Where() const
    {
        return "XML file " + mPath + ", line " + std::to_string(mLine) + ": ";
    }

private:
    TempFolder mFolder;
    std::string mPath;
    int mLine = 0;
};

} // namespace TestSupport
