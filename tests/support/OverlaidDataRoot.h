#pragma once

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>

namespace TestSupport {

// The built data root with the files of a folder of tests/fixtures laid over it at the same
// relative paths: every other entry is a link into the built root, and only the folders on the
// way to a fixture file are real, so that the built root itself is never written.
class OverlaidDataRoot
{
public:
    explicit OverlaidDataRoot(const std::string& fixtureFolder)
    {
        Overlay(DULCETTA3_BUILT_DATA_ROOT,
                std::filesystem::path(DULCETTA3_TEST_FIXTURES) / fixtureFolder, mFolder.Path());
    }
    std::string Path() const { return mFolder.Path(); }

private:
    static void Overlay(const std::filesystem::path& built, const std::filesystem::path& overlay,
                        const std::filesystem::path& target)
    {
        namespace fs = std::filesystem;
        fs::create_directories(target);
        for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
            const fs::path name = entry.path().filename();
            const fs::path over = overlay / name;
            if (fs::is_directory(over) && entry.is_directory())
                Overlay(entry.path(), over, target / name);
            else if (!fs::exists(over))
                fs::create_symlink(entry.path(), target / name);
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(overlay)) {
            const fs::path destination = target / entry.path().filename();
            if (!fs::exists(destination))
                fs::copy(entry.path(), destination, fs::copy_options::recursive);
        }
    }

    TempFolder mFolder;
};

// Holds the overlaid root of `Folder`, so that it exists before the test that reads it.
template <const char* Folder> class OverlaidDataRootHolder
{
protected:
    OverlaidDataRoot mRoot{Folder};
};

// A test fixture whose application runs on the built root with the fixture folder `Folder`
// laid over it; the fixture takes its data root in a constructor.
template <typename Fixture, const char* Folder>
class OnOverlaidDataRoot : protected OverlaidDataRootHolder<Folder>, public Fixture
{
protected:
    OnOverlaidDataRoot() : Fixture(this->mRoot.Path()) {}
};

} // namespace TestSupport
