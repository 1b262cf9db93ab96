#include "game/toolkit/PyroHost.h"

#include <atomic>

namespace Kite {

namespace {

std::atomic<PyroHost*> gInstalled{nullptr};

} // namespace

PyroHost& GetPyroHost()
{
    PyroHost* installed = gInstalled.load();
    return installed != nullptr ? *installed : ApplicationPyroHost();
}

void SetPyroHost(PyroHost* host)
{
    gInstalled.store(host);
}

} // namespace Kite
