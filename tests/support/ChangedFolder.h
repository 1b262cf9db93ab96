#pragma once

#include <string>
#include <unistd.h>

namespace TestSupport {

// Another working directory for a scope, so that the relative paths of data files resolve in
// it; the previous one comes back at the end.
class ChangedFolder
{
public:
    explicit ChangedFolder(const std::string& folder)
    {
        char previous[4096];
        if (getcwd(previous, sizeof(previous)) != nullptr)
            mPrevious = previous;
        mChanged = chdir(folder.c_str()) == 0;
    }
    ~ChangedFolder()
    {
        if (mChanged && !mPrevious.empty() && chdir(mPrevious.c_str()) != 0)
            mPrevious.clear();
    }
    ChangedFolder(const ChangedFolder&) = delete;
    ChangedFolder& operator=(const ChangedFolder&) = delete;

    // Whether the folder is the working directory now.
    bool IsCurrent() const { return mChanged; }

private:
    std::string mPrevious;
    bool mChanged = false;
};

} // namespace TestSupport
