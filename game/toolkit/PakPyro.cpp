/*
 * Adapts the pack layer's file calls to the particle library's file interface. The constructor
 * opens the handle and the destructor closes it, so an open file lasts as long as its object.
 */
#include "game/toolkit/PakPyro.h"

#include "framework/formats/PakInterface.h"

#include <cstdio>

namespace Kite {

PakPyro::PakPyro(std::string path) : mFile(PakOpen(path.c_str(), "rb")) {}

PakPyro::~PakPyro()
{
    if (mFile != nullptr)
        PakClose(mFile);
}

int PakPyro::Read(void* buffer, int size)
{
    if (mFile == nullptr || buffer == nullptr || size <= 0)
        return 0;
    return PakRead(buffer, 1, size, mFile);
}

int PakPyro::Write(const void* buffer, int size)
{
    // Writing goes straight to the handle's stdio stream, so a handle without one writes nothing.
    if (mFile == nullptr || mFile->mFile == nullptr || buffer == nullptr || size <= 0)
        return 0;
    return static_cast<int>(std::fwrite(buffer, 1, static_cast<size_t>(size), mFile->mFile));
}

int PakPyro::Seek(long offset, int origin)
{
    if (mFile == nullptr)
        return 0;
    return PakSeek(mFile, offset, origin);
}

long PakPyro::Tell()
{
    if (mFile == nullptr)
        return 0;
    return PakTell(mFile);
}

} // namespace Kite
