#include "platform/audio/Mpg123Stream.h"

#include "platform/audio/MemoryByteSource.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace Platform {
namespace {

ssize_t ReadMemory(void* handle, void* buffer, size_t count)
{
    return static_cast<ssize_t>(static_cast<MemoryByteSource*>(handle)->Read(buffer, count));
}

off_t SeekMemory(void* handle, off_t offset, int origin)
{
    auto* bytes = static_cast<MemoryByteSource*>(handle);
    return bytes->Seek(offset, origin) ? static_cast<off_t>(bytes->Tell()) : -1;
}

bool InitLibrary()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = mpg123_init() == MPG123_OK; });
    return ready;
}

} // namespace

struct Mpg123Stream::Decoder
{
    explicit Decoder(const uint8_t* data, size_t size) : bytes(data, size) {}
    MemoryByteSource bytes;
    mpg123_handle* handle = nullptr;
    ~Decoder()
    {
        if (handle) {
            mpg123_close(handle);
            mpg123_delete(handle);
        }
    }
};

Mpg123Stream::Mpg123Stream(const uint8_t* data, size_t size)
    : mDecoder(std::make_unique<Decoder>(data, size))
{
}

Mpg123Stream::~Mpg123Stream() = default;

std::unique_ptr<Mpg123Stream> Mpg123Stream::Open(const uint8_t* data, size_t size)
{
    if (!InitLibrary())
        return nullptr;
    std::unique_ptr<Mpg123Stream> stream(new Mpg123Stream(data, size));
    Decoder& decoder = *stream->mDecoder;
    int error = MPG123_OK;
    decoder.handle = mpg123_new(nullptr, &error);
    if (!decoder.handle)
        return nullptr;
    mpg123_handle* mh = decoder.handle;
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Gapless decoding cuts the encoder delay and padding that a stream's Xing/LAME header
    // records, so the stream is exactly as long as its stated length and music loops without a
    // gap. Builds of the library differ in their default; a stream without the header is
    // decoded in full either way.
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS, 0.0);
    // Every rate the library knows, one or two channels, always signed 16-bit.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_replace_reader_handle(mh, ReadMemory, SeekMemory, nullptr) != MPG123_OK)
        return nullptr;
    if (mpg123_open_handle(mh, &decoder.bytes) != MPG123_OK)
        return nullptr;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK)
        return nullptr;
    if ((channels != 1 && channels != 2) || encoding != MPG123_ENC_SIGNED_16 || rate <= 0)
        return nullptr;
    // Keep the format fixed from here on: a stream that changes it later simply ends.
    mpg123_format_none(mh);
    mpg123_format(mh, rate, channels, encoding);
    stream->mChannels = channels;
    stream->mRate = static_cast<int>(rate);
    return stream;
}

size_t Mpg123Stream::Read(int16_t* out, size_t frames)
{
    const size_t frameBytes = static_cast<size_t>(mChannels) * 2;
    unsigned char* target = reinterpret_cast<unsigned char*>(out);
    const size_t wanted = frames * frameBytes;
    size_t filled = 0;
    int newFormats = 0;
    while (filled < wanted) {
        size_t done = 0;
        const int result = mpg123_read(mDecoder->handle, target + filled, wanted - filled, &done);
        filled += done;
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            mpg123_getformat(mDecoder->handle, &rate, &channels, &encoding);
            if (channels != mChannels || rate != mRate || encoding != MPG123_ENC_SIGNED_16 ||
                ++newFormats > 8)
                break;
            continue;
        }
        if (result != MPG123_OK || done == 0)
            break;
    }
    return filled / frameBytes;
}

bool Mpg123Stream::Seek(uint64_t frame)
{
    return mpg123_seek(mDecoder->handle, static_cast<off_t>(frame), SEEK_SET) >= 0;
}

} // namespace Platform
