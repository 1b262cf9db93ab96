#pragma once

#include <string>

namespace TestSupport {

// A fresh folder under /tmp, deleted with everything in it when the object goes.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, ending in '/'.
    const std::string& Path() const { return mPath; }
    std::string File(const std::string& name) const { return mPath + name; }

private:
    std::string mPath;
};

// Sets an environment variable for a scope and restores the old value.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string mName;
    std::string mOld;
    bool mHadOld = false;
};

} // namespace TestSupport
