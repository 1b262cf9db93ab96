#pragma once

#include <string>

namespace TestSupport {

// Points HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME at a fresh folder under /tmp
// (".local/share", ".config" and ".cache" of it, as on a desktop), so that nothing a test or
// a child program it starts writes reaches the user's own folders. The process that made the
// folder removes it when it ends; children inherit the variables. The software GL driver's
// shader cache, unless set already, goes to one folder under /tmp shared by every run.
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    // The folder, ending in '/'; empty when it could not be made (the variables are then
    // left alone).
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
    int mOwner = 0;
};

} // namespace TestSupport
