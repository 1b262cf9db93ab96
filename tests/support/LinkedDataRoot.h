#pragma once

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>

namespace TestSupport {

// The built data root, entry by entry as links, with a folder of tests/fixtures copied in
// under a name of its own, so that the game's readers, which stay inside the data root, can
// open the fixtures.
class LinkedDataRoot
{
public:
    LinkedDataRoot(const std::string& fixtureFolder, const std::string& name)
    {
        namespace fs = std::filesystem;
        for (const fs::directory_entry& entry : fs::directory_iterator(DULCETTA3_BUILT_DATA_ROOT))
            fs::create_symlink(entry.path(), mFolder.File(entry.path().filename().string()));
        fs::copy(std::string(DULCETTA3_TEST_FIXTURES) + "/" + fixtureFolder, mFolder.File(name));
    }
    std::string Path() const { return mFolder.Path(); }

private:
    TempFolder mFolder;
};

} // namespace TestSupport
