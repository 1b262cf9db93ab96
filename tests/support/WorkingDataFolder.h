#pragma once

#include "tests/support/ChangedFolder.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport {

// A fresh data root that is the working directory for a scope, so that the relative paths of
// data files resolve inside it; the test's own folder comes back at the end.
class WorkingDataFolder
{
public:
    WorkingDataFolder() = default;
    WorkingDataFolder(const WorkingDataFolder&) = delete;
    WorkingDataFolder& operator=(const WorkingDataFolder&) = delete;

    bool IsCurrent() const { return mChange.IsCurrent(); }
    const std::string& Path() const { return mRoot.Path(); }

    // Writes `text` to the file at the relative `name`, making its folders.
    void Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path file = mRoot.Path() + name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Copies a file of tests/fixtures to the relative `name`.
    void CopyFixture(const std::string& fixture, const std::string& name) const
    {
        const std::filesystem::path file = mRoot.Path() + name;
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::copy_file(std::string(DULCETTA3_TEST_FIXTURES) + "/" + fixture, file,
                                   std::filesystem::copy_options::overwrite_existing);
    }

private:
    TempFolder mRoot;
    // Made after the root, undone before it goes.
    ChangedFolder mChange{mRoot.Path()};
};

} // namespace TestSupport
