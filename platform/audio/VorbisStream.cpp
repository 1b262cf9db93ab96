/*
 * Decodes Ogg Vorbis held in memory to interleaved signed 16-bit frames. libvorbisfile pulls
 * compressed bytes through the three callbacks, which share the Decoder's MemoryByteSource and its
 * position. The Decoder lives on the heap because the library keeps a pointer to that source,
 * which must not move. Open fixes the channel count and rate that Read and the mixer rely on.
 */
#include "platform/audio/VorbisStream.h"

#include "platform/audio/MemoryByteSource.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace Platform {
namespace {

// Follows fread: the result counts whole items, not bytes. The guard prevents a division by zero
// and a wrapped product.
size_t ReadMemory(void* buffer, size_t size, size_t count, void* source)
{
    if (size == 0 || count > SIZE_MAX / size)
        return 0;
    return static_cast<MemoryByteSource*>(source)->Read(buffer, size * count) / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int origin)
{
    return static_cast<MemoryByteSource*>(source)->Seek(offset, origin) ? 0 : -1;
}

long TellMemory(void* source)
{
    return static_cast<long>(static_cast<MemoryByteSource*>(source)->Tell());
}

} // namespace

struct VorbisStream::Decoder
{
    explicit Decoder(const uint8_t* data, size_t size) : bytes(data, size) {}
    MemoryByteSource bytes;
    OggVorbis_File file{};
    // Set only after a successful open, since libvorbisfile cleans up after a failed one itself
    // and ov_clear is then not due.
    bool open = false;
    ~Decoder()
    {
        if (open)
            ov_clear(&file);
    }
};

VorbisStream::VorbisStream(const uint8_t* data, size_t size)
    : mDecoder(std::make_unique<Decoder>(data, size))
{
}

VorbisStream::~VorbisStream() = default;

std::unique_ptr<VorbisStream> VorbisStream::Open(const uint8_t* data, size_t size)
{
    std::unique_ptr<VorbisStream> stream(new VorbisStream(data, size));
    Decoder& decoder = *stream->mDecoder;
    // No close callback, as the memory belongs to the caller and there is nothing to close.
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&decoder.bytes, &decoder.file, nullptr, 0, callbacks) != 0)
        return nullptr;
    decoder.open = true;
    const vorbis_info* info = ov_info(&decoder.file, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0 ||
        info->rate > 1000000)
        return nullptr;
    stream->mChannels = info->channels;
    stream->mRate = static_cast<int>(info->rate);
    return stream;
}

size_t VorbisStream::Read(int16_t* out, size_t frames)
{
    const size_t frameBytes = static_cast<size_t>(mChannels) * 2;
    char* target = reinterpret_cast<char*>(out);
    size_t filled = 0;
    const size_t wanted = frames * frameBytes;
    int holes = 0;
    while (filled < wanted) {
        int link = 0;
        // ov_read takes an int length, so each request is capped at 1 MiB. It often returns less
        // than asked, hence the loop.
        const size_t ask = std::min<size_t>(wanted - filled, 1 << 20);
        // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples.
        const long got =
            ov_read(&mDecoder->file, target + filled, static_cast<int>(ask), 0, 2, 1, &link);
        // Up to 63 holes are passed over in one call; the 64th falls through to the break, which
        // bounds the loop on damaged data.
        if (got == OV_HOLE && ++holes < 64)
            continue; // a gap in the data: decoding goes on after it
        if (got <= 0)
            break;
        // A chained stream whose next part has another channel count ends here.
        const vorbis_info* info = ov_info(&mDecoder->file, link);
        // Checked before the bytes are counted, so samples of the other layout are left out of the
        // result.
        if (!info || info->channels != mChannels)
            break;
        filled += static_cast<size_t>(got);
    }
    return filled / frameBytes;
}

bool VorbisStream::Seek(uint64_t frame)
{
    return ov_pcm_seek(&mDecoder->file, static_cast<ogg_int64_t>(frame)) == 0;
}

int64_t VorbisStream::TotalFrames()
{
    const ogg_int64_t total = ov_pcm_total(&mDecoder->file, -1);
    return total < 0 ? -1 : static_cast<int64_t>(total);
}

} // namespace Platform
