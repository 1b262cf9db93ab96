#include "tests/support/TemporaryHome.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace TestSupport {

TemporaryHome::TemporaryHome() : mOwner(static_cast<int>(getpid()))
{
    std::string pattern = "/tmp/dulcetta3-home-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        return;
    mPath = pattern + "/";
    setenv("HOME", pattern.c_str(), 1);
    setenv("XDG_DATA_HOME", (mPath + ".local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (mPath + ".config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (mPath + ".cache").c_str(), 1);
    // The software GL driver compiles its shaders anew when its cache folder is empty, which
    // takes seconds a window test cannot spare; its cache is kept in one folder of its own.
    setenv("MESA_SHADER_CACHE_DIR", "/tmp/dulcetta3-test-shader-cache", 0);
}

TemporaryHome::~TemporaryHome()
{
    // A forked child (a death test) ends without taking its parent's folder.
    if (mPath.empty() || static_cast<int>(getpid()) != mOwner)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

} // namespace TestSupport
