#pragma once

#include "framework/formats/PakInterface.h"
#include "platform/audio/ByteSource.h"

#include <string>

namespace Kite {

// A file opened through the pack layer, read as a ByteSource by the sound loaders. The file
// is closed with the object.
class PakByteSource final : public Platform::ByteSource
{
public:
    PakByteSource(const std::string& name, const char* mode);
    ~PakByteSource() override;
    PakByteSource(const PakByteSource&) = delete;
    PakByteSource& operator=(const PakByteSource&) = delete;

    bool IsOpen() const { return mFile != nullptr; }

    size_t Read(void* buffer, size_t count) override;
    bool Seek(int64_t offset, int origin) override;
    int64_t Tell() override;
    int64_t Size() override;

private:
    PakFile* mFile = nullptr;
    int64_t mSize = -1;
};

} // namespace Kite
