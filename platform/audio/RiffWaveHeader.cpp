/*
 * Builds a WAV header field by field, writing each number low byte first whatever the machine's
 * byte order.
 */
#include "platform/audio/RiffWaveHeader.h"

namespace Platform {

void AppendLe16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void AppendLe32(std::string& out, uint32_t value)
{
    AppendLe16(out, value & 0xFFFF);
    AppendLe16(out, value >> 16);
}

std::string RiffWaveHeader(int channels, int rate, int bits, uint32_t dataSize)
{
    const uint32_t blockAlign = static_cast<uint32_t>(bits * channels / 8);
    std::string header = "RIFF";
    // The RIFF size leaves out its own 8 leading bytes: 44 - 8 = 36, so 1000 data bytes give 1036.
    AppendLe32(header, dataSize + 36);
    header += "WAVEfmt ";
    AppendLe32(header, 16);
    AppendLe16(header, 1); // PCM
    AppendLe16(header, static_cast<uint32_t>(channels));
    AppendLe32(header, static_cast<uint32_t>(rate));
    // Bytes per second: 16-bit stereo at 44100 gives 4 * 44100 = 176400.
    AppendLe32(header, blockAlign * static_cast<uint32_t>(rate));
    AppendLe16(header, blockAlign);
    AppendLe16(header, static_cast<uint32_t>(bits));
    header += "data";
    AppendLe32(header, dataSize);
    return header;
}

} // namespace Platform
