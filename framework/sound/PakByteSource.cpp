/*
 * Adapts a pack-layer file to the ByteSource calls, widening its int and long counts to size_t and
 * int64_t. A failed open leaves mFile null, and each method then answers with its failure value:
 * 0, false or -1.
 */
#include "framework/sound/PakByteSource.h"

#include <climits>

namespace Kite {

PakByteSource::PakByteSource(const std::string& name, const char* mode)
    : mFile(PakOpen(name.c_str(), mode))
{
}

PakByteSource::~PakByteSource()
{
    if (mFile)
        PakClose(mFile);
}

size_t PakByteSource::Read(void* buffer, size_t count)
{
    if (!mFile || count == 0)
        return 0;
    size_t total = 0;
    char* target = static_cast<char*>(buffer);
    // The pack layer counts in int; large reads go in pieces.
    while (total < count) {
        const size_t piece = count - total < size_t(INT_MAX) ? count - total : size_t(INT_MAX);
        const int got = PakRead(target + total, 1, static_cast<int>(piece), mFile);
        if (got <= 0)
            break;
        total += static_cast<size_t>(got);
        // A short piece means the end of the data or an error, so the bytes gathered so far are
        // returned.
        if (static_cast<size_t>(got) < piece)
            break;
    }
    return total;
}

bool PakByteSource::Seek(int64_t offset, int origin)
{
    if (!mFile || offset < LONG_MIN || offset > LONG_MAX)
        return false;
    return PakSeek(mFile, static_cast<long>(offset), origin) == 0;
}

int64_t PakByteSource::Tell()
{
    return mFile ? static_cast<int64_t>(PakTell(mFile)) : -1;
}

int64_t PakByteSource::Size()
{
    if (!mFile)
        return -1;
    // Measured by seeking to the end and back, so the read position is kept; a failed measurement
    // leaves -1 and is tried again.
    if (mSize < 0) {
        const long here = PakTell(mFile);
        if (here >= 0 && PakSeek(mFile, 0, 2) == 0) {
            mSize = PakTell(mFile);
            PakSeek(mFile, here, 0);
        }
    }
    return mSize;
}

} // namespace Kite
