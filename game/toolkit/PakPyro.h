#pragma once

#include "platform/particles/PyroInterfaces.h"

#include <string>

struct PakFile;

namespace Kite {

// The particle library's reader over one file of the pack layer, opened "rb". Every operation
// answers 0 when the file did not open.
class PakPyro : public PyroParticles::IPyroFileIO
{
public:
    explicit PakPyro(std::string path);
    ~PakPyro() override;
    PakPyro(const PakPyro&) = delete;
    PakPyro& operator=(const PakPyro&) = delete;

    int Read(void* buffer, int size) override;
    // Only a file on the disk can be written.
    int Write(const void* buffer, int size) override;
    // `offset` from `origin` (SEEK_SET, SEEK_CUR, SEEK_END); the pack layer's result.
    int Seek(long offset, int origin) override;
    long Tell() override;

    bool IsOpen() const { return mFile != nullptr; }

private:
    PakFile* mFile;
};

} // namespace Kite
