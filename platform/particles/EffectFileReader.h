#pragma once

#include "platform/particles/EmitterDesc.h"

#include <string>

namespace PyroParticles {

class IPyroFileIO;

// Reads and checks an effect file (EffectFormat.md). Throws CPyroException naming the element
// and attribute at fault; nothing else escapes.
class EffectFileReader
{
public:
    static constexpr int kMaxFileSize = 64 * 1024;

    static EffectDesc Read(IPyroFileIO& reader);
    static EffectDesc Parse(const std::string& text);
};

} // namespace PyroParticles
