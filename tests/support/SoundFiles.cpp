/*
 * Sound files are put together in memory as strings, the Put helpers fixing the byte order
 * whatever the host's: little-endian for RIFF, big-endian for AU and the MP3 tag. WaveFile nests
 * its chunks inside RiffWave, and SilentMp3WithLameTag patches a frame made by SilentMp3. Header
 * values are written unchecked, so a test can build a file that contradicts itself.
 */
#include "tests/support/SoundFiles.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace TestSupport {
namespace {

void PutLe16(std::string& out, uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutLe32(std::string& out, uint32_t v)
{
    PutLe16(out, v & 0xFFFF);
    PutLe16(out, v >> 16);
}

void PutBe32(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

} // namespace

std::string ToneBytes16(double frequency, int rate, int channels, size_t frames, double amplitude)
{
    std::string out;
    for (size_t i = 0; i < frames; ++i) {
        const double v = std::sin(2.0 * 3.14159265358979323846 * frequency * i / rate);
        // Amplitude 1 peaks at 32767; anything above it can leave the 16-bit range. Every channel
        // gets the same sample, interleaved.
        const int16_t s = static_cast<int16_t>(std::lround(v * amplitude * 32767.0));
        for (int c = 0; c < channels; ++c)
            PutLe16(out, static_cast<uint16_t>(s));
    }
    return out;
}

std::string RiffChunk(const std::string& id, const std::string& body, bool pad)
{
    std::string out = id;
    PutLe32(out, static_cast<uint32_t>(body.size()));
    out += body;
    // The size field leaves the pad out: a 3-byte body states 3 but takes 8 + 3 + 1 = 12 bytes.
    if (pad && (body.size() & 1))
        out.push_back('\0');
    return out;
}

std::string FmtChunkBody(int channels, int rate, int bits, int tag)
{
    std::string out;
    PutLe16(out, static_cast<uint32_t>(tag));
    PutLe16(out, static_cast<uint32_t>(channels));
    PutLe32(out, static_cast<uint32_t>(rate));
    // Bytes per sample frame: 16-bit stereo gives 2 x 16 / 8 = 4, hence 176400 bytes per second at
    // 44100 Hz.
    const uint32_t align = uint32_t(channels) * uint32_t(bits) / 8;
    PutLe32(out, uint32_t(rate) * align);
    PutLe16(out, align);
    PutLe16(out, static_cast<uint32_t>(bits));
    return out;
}

std::string RiffWave(const std::string& chunks)
{
    std::string out = "RIFF";
    PutLe32(out, static_cast<uint32_t>(chunks.size() + 4));
    out += "WAVE";
    out += chunks;
    return out;
}

std::string WaveFile(int channels, int rate, int bits, const std::string& samples)
{
    return RiffWave(RiffChunk("fmt ", FmtChunkBody(channels, rate, bits)) +
                    RiffChunk("data", samples));
}

std::string AuFile(uint32_t encoding, uint32_t rate, uint32_t channels, const std::string& data,
                   uint32_t offset, uint32_t declaredSize)
{
    std::string out = ".snd";
    PutBe32(out, offset);
    // UINT32_MAX asks for the real size; any other value is written as it stands, even if the data
    // disagrees.
    PutBe32(out, declaredSize == UINT32_MAX ? static_cast<uint32_t>(data.size()) : declaredSize);
    PutBe32(out, encoding);
    PutBe32(out, rate);
    PutBe32(out, channels);
    // The header takes 24 bytes, so an offset of 32 adds 8 zeros and one of 24 or less adds none.
    while (out.size() < offset)
        out.push_back('\0');
    out += data;
    return out;
}

std::string SilentMp3(int frames)
{
    // 144 x 128000 / 44100 = 417 bytes per frame without padding; the side information and
    // main data are all zero, which decodes to silence.
    std::string frame(417, '\0');
    // Frame sync, MPEG-1 Layer III without a CRC, so the side information starts right after these
    // four bytes.
    frame[0] = static_cast<char>(0xFF);
    frame[1] = static_cast<char>(0xFB);
    frame[2] = static_cast<char>(0x90);
    frame[3] = static_cast<char>(0x00);
    std::string out;
    for (int i = 0; i < frames; ++i)
        out += frame;
    return out;
}

namespace {

// Overwrites four bytes in place, unlike PutBe32, which appends; they must already exist.
void PutBigEndian32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// The LAME tag's checksum: CRC-16 (polynomial 0x8005, reflected) of the frame's first 190 bytes.
uint16_t LameTagCrc(const std::string& frame)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < 190; ++i) {
        crc ^= static_cast<uint8_t>(frame[i]);
        // Reflected means low bit first: 0xA001 is 0x8005 with its bits reversed.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

} // namespace

std::string SilentMp3WithLameTag(int frames, int delay, int padding)
{
    // A silent frame carries the tag where its side information ends (36 bytes in, for stereo
    // MPEG-1): "Info", the flags of the four fields that follow (frame count, byte count, seek
    // table, quality), then the LAME tag, whose bytes 21 to 23 hold delay and padding as two
    // 12-bit numbers and whose last two bytes its checksum.
    std::string frame = SilentMp3(1);
    const std::string audio = SilentMp3(frames);
    frame.replace(36, 4, "Info");
    PutBigEndian32(frame, 40, 0x0F);
    PutBigEndian32(frame, 44, static_cast<uint32_t>(frames));
    // The byte count includes the tag frame, the frame count does not: 2 frames give 417 + 834 =
    // 1251 bytes.
    PutBigEndian32(frame, 48, static_cast<uint32_t>(frame.size() + audio.size()));
    // Frames are equally long, so the seek table is a straight line in 256ths of the file: entry
    // 50 is 128.
    for (int i = 0; i < 100; ++i)
        frame[52 + i] = static_cast<char>(i * 256 / 100);
    PutBigEndian32(frame, 152, 100);
    constexpr size_t kLame = 156;
    frame.replace(kLame, 9, "LAME3.100");
    // Both values must fit 12 bits (0 to 4095). Delay 576 (0x240) and padding 1000 (0x3E8) become
    // 0x24, 0x03, 0xE8.
    frame[kLame + 21] = static_cast<char>(delay >> 4);
    frame[kLame + 22] = static_cast<char>(((delay & 0x0F) << 4) | ((padding >> 8) & 0x0F));
    frame[kLame + 23] = static_cast<char>(padding & 0xFF);
    // Taken last, since it covers every tag byte written above.
    const uint16_t crc = LameTagCrc(frame);
    frame[190] = static_cast<char>(crc >> 8);
    frame[191] = static_cast<char>(crc & 0xFF);
    return frame + audio;
}

std::string ReadFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFixture(const std::string& name)
{
    return ReadFile(std::string(DULCETTA3_TEST_FIXTURES) + "/" + name);
}

bool WriteBytes(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose is tested first so that the file closes even after a short write; a failed flush also
    // counts as failure.
    return std::fclose(file) == 0 && ok;
}

} // namespace TestSupport
