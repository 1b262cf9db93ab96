/*
 * Two scope guards, one for a folder and one for an environment variable, each undoing in its
 * destructor what its constructor did.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace TestSupport {

TempFolder::TempFolder()
{
    std::string pattern = "/tmp/dulcetta3-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    mPath = pattern + "/";
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : mName(name)
{
    if (const char* old = std::getenv(name)) {
        // Copied before setenv, which may invalidate getenv's pointer; mHadOld tells an empty old
        // value from an unset one.
        mOld = old;
        mHadOld = true;
    }
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (mHadOld)
        setenv(mName.c_str(), mOld.c_str(), 1);
    else
        unsetenv(mName.c_str());
}

} // namespace TestSupport
