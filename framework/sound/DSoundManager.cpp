/*
 * Loads sound effects into DirectSound source buffers, one per id, and hands out instances that
 * play duplicates of them, one per channel. A load reserves its id under the lock, decodes without
 * it, and locks again to publish the buffer. The decoders are tried as WAV, MP3 when FMOD is in
 * use, Ogg and AU; each checks its headers, creates a buffer through one shared helper and fills
 * it. Finished channels are reclaimed when a new instance is wanted or a sweep is due. Without a
 * window or device the manager still answers calls, but its instances are silent.
 */
#include "framework/sound/DSoundManager.h"

#include "framework/sound/FModInstance.h"
#include "framework/sound/MuLaw.h"
#include "framework/sound/PakByteSource.h"
#include "framework/util/PathUtils.h"
#include "platform/audio/RiffChunkWalker.h"
#include "platform/audio/WaveOutMixer.h"
#include "platform/clock/Clock.h"
#include "platform/files/PathResolver.h"
#include "platform/log/Log.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>

namespace Kite {
namespace {

// A source buffer is PCM of one or two channels, the only counts its format record describes;
// a file of more channels is refused, and the log says which file.
bool HasPlayableChannels(int64_t channels, const std::string& sourceName)
{
    // The wide parameter lets an unsigned 32-bit count from a file header arrive unchanged, so a
    // huge count cannot wrap into an accepted one.
    if (channels == 1 || channels == 2)
        return true;
    Platform::DebugOutput("Sound effect " +
                          (sourceName.empty() ? std::string("(bytes)") : sourceName) + " has " +
                          std::to_string(channels) + " channels; effects play one or two");
    return false;
}

// The flags of every source buffer: static, in software, with frequency, pan and volume
// control, audible when the window has no focus.
constexpr uint32_t kSourceBufferFlags =
    Platform::DSBCAPS_STATIC | Platform::DSBCAPS_LOCSOFTWARE | Platform::DSBCAPS_CTRLFREQUENCY |
    Platform::DSBCAPS_CTRLPAN | Platform::DSBCAPS_CTRLVOLUME | Platform::DSBCAPS_GLOBALFOCUS;

// FILETIME counts 100 ns steps from 1601; the system clock counts from 1970.
constexpr uint64_t kFileTimeOf1970 = 116444736000000000ull;

bool ValidId(int id)
{
    return id >= 0 && id < SoundManager::kMaxSounds;
}

uint32_t ReadBigEndian32(const uint8_t* p)
{
    // The bytes are widened before shifting, since a first byte of 0x80 or more would not fit a
    // signed int after a shift by 24. The bytes 00 00 01 02 give 258.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Locks a whole buffer and fills it through `fill`; true when the lock, the fill and the
// unlock all succeeded.
template <typename Fill>
bool FillBuffer(Platform::IDirectSoundBuffer* buffer, uint32_t bytes, Fill fill)
{
    void* data = nullptr;
    uint32_t length = 0;
    // The lock starts at 0 and covers the whole buffer, so the region cannot wrap and no second
    // part is requested.
    if (buffer->Lock(0, bytes, &data, &length, nullptr, nullptr, 0) != Platform::DS_OK)
        return false;
    // The buffer is unlocked even when the fill failed; the two results are combined only
    // afterwards.
    const bool filled = fill(static_cast<uint8_t*>(data), length);
    const bool unlocked = buffer->Unlock(data, length, nullptr, 0) == Platform::DS_OK;
    return filled && unlocked;
}

// libvorbisfile reads through the loader's file.
size_t OggRead(void* buffer, size_t size, size_t count, void* source)
{
    // Rules out a division by zero and an overflow in the product below. Like fread, the callback
    // returns whole items rather than bytes.
    if (size == 0 || count > std::numeric_limits<size_t>::max() / size)
        return 0;
    return static_cast<Platform::ByteSource*>(source)->Read(buffer, size * count) / size;
}

int OggSeek(void* source, ogg_int64_t offset, int origin)
{
    if (!source)
        return -1;
    // The callback follows fseek: 0 for success, anything else for failure.
    return static_cast<Platform::ByteSource*>(source)->Seek(offset, origin) ? 0 : -1;
}

long OggTell(void* source)
{
    return static_cast<long>(static_cast<Platform::ByteSource*>(source)->Tell());
}

} // namespace

DSoundManager::DSoundManager(Platform::WindowHandle window, bool useFMod) : mUseFMod(useFMod)
{
    // Set before the early returns, so a manager without a device also has usable base values.
    mBaseVolumes.fill(1.0);
    mBasePans.fill(0);
    if (window == 0)
        return;

    mDirectSoundModule = Platform::LoadModule("dsound.dll");
    const auto create = reinterpret_cast<decltype(&Platform::DirectSoundCreate)>(
        Platform::GetModuleEntry(mDirectSoundModule, "DirectSoundCreate"));
    // A missing library, a missing entry point and a failed creation all end with mDirectSound
    // null, which is the one sign of "no device" the other methods test.
    if (!create || create(nullptr, &mDirectSound, nullptr) != Platform::DS_OK) {
        mDirectSound = nullptr;
        return;
    }

    void* const windowPointer = reinterpret_cast<void*>(window);
    // FMOD is acquired only once DirectSound exists; the destructor relies on this and releases
    // FMOD only inside its own device test.
    if (mUseFMod) {
        AcquireFModInstance();
        gFModInstance->FSOUND_SetHWND(windowPointer);
        gFModInstance->FSOUND_SetBufferSize(200);
        gFModInstance->FSOUND_Init(44100, 64, 2);
    }

    // DirectSound lets the primary buffer's format be changed only at priority level or above. If
    // that level is refused, the normal one is taken and the format is left alone.
    if (mDirectSound->SetCooperativeLevel(windowPointer, Platform::DSSCL_PRIORITY) !=
        Platform::DS_OK) {
        mDirectSound->SetCooperativeLevel(windowPointer, Platform::DSSCL_NORMAL);
        return;
    }
    Platform::DSBUFFERDESC description{};
    description.dwSize = Platform::kDSBufferDescShortSize;
    description.dwFlags = Platform::DSBCAPS_PRIMARYBUFFER;
    if (mDirectSound->CreateSoundBuffer(&description, &mPrimaryBuffer, nullptr) !=
        Platform::DS_OK) {
        mPrimaryBuffer = nullptr;
        return;
    }
    Platform::WAVEFORMATEX format{};
    format.wFormatTag = Platform::WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.wBitsPerSample = 16;
    // Two channels of 16 bits make 2 x 16 / 8 = 4 bytes per frame, and 44100 frames make 176400
    // bytes per second.
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 176400;
    format.cbSize = 18;
    mPrimaryBuffer->SetFormat(&format);
}

DSoundManager::~DSoundManager()
{
    // Teardown runs from users to providers: the instances with their duplicates, the source
    // buffers, the primary buffer, the device, and last the module that holds the device's code.
    ReleaseChannels();
    ReleaseSounds();
    if (mPrimaryBuffer)
        mPrimaryBuffer->Release();
    if (mDirectSound) {
        if (mUseFMod)
            gFModInstance->FSOUND_Close();
        mDirectSound->Release();
        if (mUseFMod)
            ReleaseFModInstance();
    }
    Platform::FreeModule(mDirectSoundModule);
}

bool DSoundManager::Initialized()
{
    return mDirectSound != nullptr;
}

int DSoundManager::LoadSound(const std::string& fileName)
{
    int id = -1;
    {
        std::lock_guard<std::recursive_mutex> lock(mLock);
        // The name is recorded before decoding starts, so this also finds a sound that another
        // thread is still loading, and its id comes back without waiting for the samples.
        for (int i = 0; i < kMaxSounds; ++i)
            if (mSourceFileNames[i] == fileName)
                return i;
        // Searches from the top down while GetFreeSoundId searches from the bottom up, which keeps
        // ids chosen here away from those picked by callers for as long as there is room. A
        // nonzero mLoading marks an id as taken although it has no buffer yet.
        for (int i = kMaxSounds - 1; i >= 0; --i) {
            if (!mSourceSounds[i] && mLoading[i] == 0) {
                id = i;
                break;
            }
        }
        if (id < 0)
            return -1;
        ReleaseSoundLocked(id);
        // Without a device the load counts as successful, but nothing is recorded or decoded.
        if (!mDirectSound)
            return id;
        mSourceFileNames[id] = fileName;
        // Reserves the id for the time the lock is not held; DecodeAndPublish takes the
        // reservation back.
        ++mLoading[id];
    }
    return DecodeAndPublish(id, fileName) ? id : -1;
}

bool DSoundManager::LoadSound(int id, const std::string& fileName)
{
    if (!ValidId(id))
        return false;
    {
        std::lock_guard<std::recursive_mutex> lock(mLock);
        // The old sound goes before the new one is decoded, so a failed load leaves the id without
        // samples.
        ReleaseSoundLocked(id);
        if (!mDirectSound)
            return true;
        mSourceFileNames[id] = fileName;
        // A count and not a flag, because two threads may be loading into the same id at once.
        ++mLoading[id];
    }
    return DecodeAndPublish(id, fileName);
}

// Must be called with mLoading[id] already raised and is meant to run without mLock, so that slow
// file reading does not hold up playback or other loads.
bool DSoundManager::DecodeAndPublish(int id, const std::string& fileName)
{
    // The first decoder to return a buffer wins. A null result only means "try the next format",
    // so a WAV that is refused still leaves the other files a chance.
    BufferPtr buffer = LoadWavSound(fileName);
    if (!buffer && mUseFMod)
        buffer = LoadMp3Sound(fileName);
    if (!buffer)
        buffer = LoadOggSound(fileName);
    if (!buffer)
        buffer = LoadAuSound(fileName);

    std::lock_guard<std::recursive_mutex> lock(mLock);
    // Done before the result is looked at, so a failed load gives up its reservation too.
    --mLoading[id];
    if (!buffer)
        return false;
    // A later load into the same id wins; this one's samples are dropped.
    if (mSourceFileNames[id] != fileName || mSourceSounds[id])
        return true;
    mSourceSounds[id] = std::move(buffer);
    return true;
}

void DSoundManager::ReleaseSoundLocked(int id)
{
    // The caller holds mLock. Name and buffer are cleared together, so a later load by the same
    // name decodes again and does not return an id without samples.
    if (mSourceSounds[id]) {
        mSourceSounds[id].reset();
        mSourceFileNames[id].clear();
    }
}

void DSoundManager::ReleaseSound(int id)
{
    if (!ValidId(id))
        return;
    std::lock_guard<std::recursive_mutex> lock(mLock);
    ReleaseSoundLocked(id);
}

void DSoundManager::SetVolume(double factor)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    // Stored before the loop because each instance works its level out from the manager's effects
    // volume.
    mVolume = factor;
    for (auto& instance : mPlayingSounds)
        if (instance && instance->GetBuffer())
            instance->RehupVolume();
}

bool DSoundManager::SetBaseVolume(int id, double factor)
{
    if (!ValidId(id))
        return false;
    std::lock_guard<std::recursive_mutex> lock(mLock);
    // Copied into an instance when it is created, so this affects later plays and leaves running
    // ones as they are. The base pan below works the same way.
    mBaseVolumes[id] = factor;
    return true;
}

bool DSoundManager::SetBasePan(int id, int pan)
{
    if (!ValidId(id))
        return false;
    std::lock_guard<std::recursive_mutex> lock(mLock);
    mBasePans[id] = pan;
    return true;
}

// The manager keeps ownership: the pointer is valid only until the channel is reclaimed, which can
// happen once the instance is released. Null means a bad id, no free channel, or no samples under
// the id.
SoundInstance* DSoundManager::GetSoundInstance(int id)
{
    if (!ValidId(id))
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(mLock);
    const int channel = FindFreeChannel();
    if (channel < 0)
        return nullptr;
    // Only a manager with a device needs samples; without one, the null source passed below makes
    // a silent instance.
    if (mDirectSound && !mSourceSounds[id])
        return nullptr;
    auto instance =
        std::make_unique<DSoundInstance>(this, mDirectSound ? mSourceSounds[id].get() : nullptr);
    instance->SetBasePan(mBasePans[id]);
    instance->SetBaseVolume(mBaseVolumes[id]);
    mPlayingSounds[channel] = std::move(instance);
    return mPlayingSounds[channel].get();
}

void DSoundManager::ReleaseSounds()
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    for (auto& buffer : mSourceSounds)
        buffer.reset();
}

void DSoundManager::ReleaseChannels()
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    for (auto& instance : mPlayingSounds)
        instance.reset();
}

double DSoundManager::GetMasterVolume()
{
    Platform::WaveOutMixer mixer;
    uint32_t volume = 0;
    if (mixer.Open(0))
        mixer.GetVolume(volume);
    // Full scale is 65535, so 32768 reads as about 0.5. If the mixer cannot be opened, the result
    // is 0.
    return volume / 65535.0;
}

void DSoundManager::SetMasterVolume(double volume)
{
    Platform::WaveOutMixer mixer;
    if (!mixer.Open(0))
        return;
    // Clamping comes before the conversion so that the cast stays in range: 1.5 becomes 65535 and
    // -1 becomes 0.
    const double value = std::clamp(volume * 65535.0, 0.0, 65535.0);
    mixer.SetVolume(static_cast<uint32_t>(value));
}

void DSoundManager::SetCooperativeWindow(void* window, bool /*flag*/)
{
    if (mDirectSound)
        mDirectSound->SetCooperativeLevel(window, Platform::DSSCL_NORMAL);
}

void DSoundManager::StopAllSounds()
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    for (auto& instance : mPlayingSounds) {
        if (!instance)
            continue;
        // Stop clears the auto-release flag. Without putting it back, a stopped one-shot sound
        // would never report itself released and would hold its channel.
        const bool autoRelease = instance->GetAutoRelease();
        instance->Stop();
        instance->SetAutoRelease(autoRelease);
    }
}

int DSoundManager::GetFreeSoundId()
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    // Ids with a load under way are passed over. The returned id is only found, not reserved.
    for (int i = 0; i < kMaxSounds; ++i)
        if (!mSourceSounds[i] && mLoading[i] == 0)
            return i;
    return -1;
}

int DSoundManager::GetNumSounds()
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    return static_cast<int>(
        std::count_if(mSourceSounds.begin(), mSourceSounds.end(),
                      [](const BufferPtr& buffer) { return buffer != nullptr; }));
}

Platform::IDirectSoundBuffer* DSoundManager::GetSourceBuffer(int id)
{
    if (!ValidId(id))
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(mLock);
    // The slot still owns the buffer; the pointer holds no reference of its own.
    return mSourceSounds[id].get();
}

void DSoundManager::ReleaseFreeChannels()
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    // IsReleased also marks finished auto-release sounds, so this pass both detects them and frees
    // their channels.
    for (auto& instance : mPlayingSounds)
        if (instance && instance->IsReleased())
            instance.reset();
    mLastReleaseTick = Platform::GetClock().TickMs();
}

int DSoundManager::FindFreeChannel()
{
    // The mutex must be recursive: GetSoundInstance already holds it here, and ReleaseFreeChannels
    // below locks it once more.
    std::lock_guard<std::recursive_mutex> lock(mLock);
    const uint32_t now = Platform::GetClock().TickMs();
    // A full sweep runs only when more than a second has passed since the last one. Otherwise the
    // loop reclaims just the first released channel it reaches, if no empty one comes before it.
    if (Platform::TickDifference(now, mLastReleaseTick) > 1000)
        ReleaseFreeChannels();
    for (int i = 0; i < kMaxChannels; ++i) {
        if (!mPlayingSounds[i])
            return i;
        if (mPlayingSounds[i]->IsReleased()) {
            mPlayingSounds[i].reset();
            return i;
        }
    }
    return -1;
}

void DSoundManager::ReleaseUnusedChannels(const std::vector<SoundInstance*>& keep)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    const uint32_t now = Platform::GetClock().TickMs();
    // Returns early only when the last sweep is under five seconds old and a channel is available;
    // when all channels are busy, the cleanup runs at once.
    if (Platform::TickDifference(now, mLastReleaseTick) < 5000 && FindFreeChannel() != -1)
        return;
    mLastReleaseTick = now;
    for (auto& instance : mPlayingSounds) {
        if (!instance)
            continue;
        // Destroys every instance not listed, even one that is still playing, and an empty list
        // keeps none. Pointers to instances left out of the list are invalid afterwards.
        if (keep.empty() || std::find(keep.begin(), keep.end(), instance.get()) == keep.end())
            instance.reset();
    }
}

DSoundManager::BufferPtr DSoundManager::CreateSourceBuffer(int channels, int rate, int bits,
                                                           uint32_t bytes)
{
    // The upper bounds make the narrowing casts below exact, since channels and bits go into
    // 16-bit fields. The byte limit applies to whichever decoder calls.
    if (!mDirectSound || bytes > mMaxDecodedBytes || channels <= 0 || channels > 0xFFFF ||
        bits <= 0 || bits > 0xFFFF || rate <= 0)
        return nullptr;
    Platform::WAVEFORMATEX format{};
    format.wFormatTag = Platform::WAVE_FORMAT_PCM;
    format.nChannels = static_cast<uint16_t>(channels);
    format.nSamplesPerSec = static_cast<uint32_t>(rate);
    format.wBitsPerSample = static_cast<uint16_t>(bits);
    // Bytes per frame: two channels of 8 bits give 2 x 8 / 8 = 2, so at 22050 Hz the next line
    // gives 44100 bytes per second.
    format.nBlockAlign = static_cast<uint16_t>(uint32_t(channels) * uint32_t(bits) / 8);
    format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
    Platform::DSBUFFERDESC description{};
    description.dwSize = Platform::kDSBufferDescShortSize;
    description.dwFlags = kSourceBufferFlags;
    description.dwBufferBytes = bytes;
    description.lpwfxFormat = &format;
    Platform::IDirectSoundBuffer* buffer = nullptr;
    if (mDirectSound->CreateSoundBuffer(&description, &buffer, nullptr) != Platform::DS_OK)
        return nullptr;
    // From here the pointer type owns the buffer, so a decoder that fails later releases it just
    // by returning.
    return BufferPtr(buffer);
}

// Gives a file's last write time in FILETIME steps, the form in which the WAV stores it. Zero
// stands for a file that is absent or whose time cannot be read.
uint64_t DSoundManager::GetDependencyFileTime(const std::string& name)
{
    // The name is read out of the WAV itself, so it is checked before any disk lookup.
    if (!StaysInDataRoot(name))
        return 0;
    const std::string path = Platform::ToLinuxPath(name);
    const std::string resolved = Platform::ResolvePath(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(resolved, error))
        return 0;
    const auto written = std::filesystem::last_write_time(resolved, error);
    if (error)
        return 0;
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::file_clock::to_sys(written).time_since_epoch());
    // One step is 100 ns, so a file written one second after the start of 1970 gives 10000000
    // steps and a result of 116444736010000000.
    const int64_t steps = sinceEpoch.count() / 100;
    // Times before 1970 are negative and still add up correctly in unsigned arithmetic, but one
    // before 1601 would wrap around to a huge value.
    if (steps < -static_cast<int64_t>(kFileTimeOf1970))
        return 0;
    return kFileTimeOf1970 + static_cast<uint64_t>(steps);
}

DSoundManager::BufferPtr DSoundManager::LoadWavSound(const std::string& fileName)
{
    const std::string name = fileName + ".wav";
    PakByteSource file(name, "rb");
    return file.IsOpen() ? ReadWavSound(file, name) : nullptr;
}

DSoundManager::BufferPtr DSoundManager::ReadWavSound(Platform::ByteSource& file,
                                                     const std::string& sourceName)
{
    Platform::RiffChunkWalker walker(file);
    if (!walker.ReadHeader())
        return nullptr;
    // These values hold when no format chunk comes before the data.
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint8_t xorByte = 0;
    // Chunks take effect in file order and the data chunk ends the loop, so format, dependency and
    // xor chunks count only when they stand before it.
    while (walker.NextChunk()) {
        const std::string& id = walker.ChunkId();
        if (id == "fmt ") {
            uint16_t tag = 0, blockAlign = 0;
            uint32_t bytesPerSecond = 0;
            // The six fields take 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, hence the minimum. The byte
            // rate and block size are read only to get past them; CreateSourceBuffer works out its
            // own.
            if (walker.ChunkSize() < 16 || !walker.ReadU16(tag) || !walker.ReadU16(channels) ||
                !walker.ReadU32(rate) || !walker.ReadU32(bytesPerSecond) ||
                !walker.ReadU16(blockAlign) || !walker.ReadU16(bits))
                return nullptr;
            if (tag != Platform::WAVE_FORMAT_PCM)
                return nullptr;
        } else if (id == "dep ") {
            uint16_t length = 0;
            if (!walker.ReadU16(length))
                return nullptr;
            length = std::min<uint16_t>(length, 255);
            std::string name(length, '\0');
            uint8_t stamp[8];
            if (walker.ReadBody(name.data(), length) != length ||
                walker.ReadBody(stamp, sizeof(stamp)) != sizeof(stamp))
                return nullptr;
            uint64_t storedTime = 0;
            // The stamp is stored low byte first, so the loop starts at the last byte: 01 02
            // followed by six zeros gives 0x0201.
            for (int i = 7; i >= 0; --i)
                storedTime = storedTime << 8 | stamp[i];
            // The WAV was made from that file; once it changed, the next format is tried.
            if (GetDependencyFileTime(name) != storedTime)
                return nullptr;
        } else if (id == "xor ") {
            // Every sample byte is combined with this one while the buffer is filled. Without the
            // chunk it stays 0, which changes nothing.
            if (walker.ReadBody(&xorByte, 1) != 1)
                return nullptr;
        } else if (id == "data") {
            const uint32_t size = walker.ChunkSize();
            // The size claimed by the chunk is held against the file before a buffer of that size
            // is created.
            if (size > walker.BytesLeftInFile())
                return nullptr;
            if (!HasPlayableChannels(channels, sourceName))
                return nullptr;
            BufferPtr buffer = CreateSourceBuffer(channels, static_cast<int>(rate), bits, size);
            if (!buffer)
                return nullptr;
            const bool ok = FillBuffer(buffer.get(), size, [&](uint8_t* data, uint32_t length) {
                const size_t got = walker.ReadBody(data, length);
                for (size_t i = 0; i < got; ++i)
                    data[i] ^= xorByte;
                // A short read or a locked region of another length fails the load, so a partly
                // filled buffer is never published.
                return got == size && length == size;
            });
            return ok ? std::move(buffer) : nullptr;
        }
    }
    return nullptr;
}

DSoundManager::BufferPtr DSoundManager::LoadMp3Sound(const std::string& fileName)
{
    if (!mUseFMod || !gFModInstance)
        return nullptr;
    FMOD_INSTANCE& fmod = *gFModInstance;
    // FMOD opens the file itself, so this loader passes a resolved path where the other three read
    // through PakByteSource.
    const std::string path = Platform::ResolvePath(fileName + ".mp3");
    Platform::FSOUND_SAMPLE* sample = fmod.FSOUND_Sample_Load(-1, path.c_str(), 0, 0);
    if (!sample)
        return nullptr;
    const unsigned mode = fmod.FSOUND_Sample_GetMode(sample);
    // Only the mono and 8-bit flags are tested; a sample without them is taken as stereo and
    // 16-bit.
    const int channels = (mode & Platform::FSOUND_MONO) ? 1 : 2;
    const int bits = (mode & Platform::FSOUND_8BITS) ? 8 : 16;
    int rate = 0;
    fmod.FSOUND_Sample_GetDefaults(sample, &rate, nullptr, nullptr, nullptr);
    // The length counts frames, so 1000 frames of 16-bit stereo take 4000 bytes. A negative length
    // counts as 0, and the 64-bit product lets the check below see a size too large for 32 bits.
    const uint64_t size =
        uint64_t(std::max(fmod.FSOUND_Sample_GetLength(sample), 0)) * (channels * bits / 8);
    BufferPtr buffer = size <= std::numeric_limits<uint32_t>::max()
                           ? CreateSourceBuffer(channels, rate, bits, static_cast<uint32_t>(size))
                           : nullptr;
    // The FMOD sample only serves as the source of a copy, so it has to be freed here as well as
    // after the copy.
    if (!buffer) {
        fmod.FSOUND_Sample_Free(sample);
        return nullptr;
    }
    const bool ok =
        FillBuffer(buffer.get(), static_cast<uint32_t>(size), [&](uint8_t* data, uint32_t length) {
            void* first = nullptr;
            void* second = nullptr;
            unsigned firstBytes = 0;
            unsigned secondBytes = 0;
            if (!fmod.FSOUND_Sample_Lock(sample, 0, static_cast<int>(length), &first, &second,
                                         &firstBytes, &secondBytes))
                return false;
            // The smaller of the two lengths bounds the copy, so it neither reads past the sample
            // nor writes past the buffer.
            std::memcpy(data, first, std::min<size_t>(firstBytes, length));
            fmod.FSOUND_Sample_Unlock(sample, first, second, firstBytes, secondBytes);
            return true;
        });
    fmod.FSOUND_Sample_Free(sample);
    // A failed lock leaves the buffer without the samples: the load fails.
    return ok ? std::move(buffer) : nullptr;
}

DSoundManager::BufferPtr DSoundManager::LoadOggSound(const std::string& fileName)
{
    const std::string name = fileName + ".ogg";
    PakByteSource file(name, "rb");
    return file.IsOpen() ? ReadOggSound(file, name) : nullptr;
}

DSoundManager::BufferPtr DSoundManager::ReadOggSound(Platform::ByteSource& file,
                                                     const std::string& sourceName)
{
    OggVorbis_File decoder;
    // The file belongs to the caller, so the decoder gets no close callback.
    const ov_callbacks callbacks{OggRead, OggSeek, nullptr, OggTell};
    if (ov_open_callbacks(&file, &decoder, nullptr, 0, callbacks) != 0)
        return nullptr;
    // The decoder is open from here on, so failures fall through to ov_clear at the end and do not
    // return early.
    BufferPtr result;
    const vorbis_info* info = ov_info(&decoder, -1);
    const ogg_int64_t total = ov_pcm_total(&decoder, -1);
    // ov_pcm_total returns a negative value on failure, so this test covers errors as well as an
    // empty stream.
    if (info && total > 0 && HasPlayableChannels(info->channels, sourceName)) {
        const int channels = info->channels;
        // The total counts frames and each sample takes 2 bytes, so 500 stereo frames need 2000
        // bytes.
        const uint64_t size = uint64_t(total) * uint64_t(channels) * 2;
        // The size the headers claim is checked before any buffer is made.
        BufferPtr buffer = size <= mMaxDecodedBytes
                               ? CreateSourceBuffer(channels, static_cast<int>(info->rate), 16,
                                                    static_cast<uint32_t>(size))
                               : nullptr;
        if (buffer) {
            const bool ok = FillBuffer(
                buffer.get(), static_cast<uint32_t>(size), [&](uint8_t* data, uint32_t length) {
                    uint32_t filled = 0;
                    // ov_read may deliver less than was asked for, so it is called until the
                    // region is full. The arguments 0, 2 and 1 ask for little-endian, 16-bit,
                    // signed samples.
                    while (filled < length) {
                        int link = 0;
                        const long got =
                            ov_read(&decoder, reinterpret_cast<char*>(data) + filled,
                                    static_cast<int>(std::min<uint32_t>(length - filled, 65536)), 0,
                                    2, 1, &link);
                        // Zero is the end of the stream and a negative value an error. Either one
                        // leaves the count short, and the load fails.
                        if (got <= 0)
                            break;
                        filled += static_cast<uint32_t>(got);
                    }
                    return filled == size;
                });
            if (ok)
                result = std::move(buffer);
        }
    }
    ov_clear(&decoder);
    return result;
}

DSoundManager::BufferPtr DSoundManager::LoadAuSound(const std::string& fileName)
{
    const std::string name = fileName + ".au";
    PakByteSource file(name, "rb");
    return file.IsOpen() ? ReadAuSound(file, name) : nullptr;
}

DSoundManager::BufferPtr DSoundManager::ReadAuSound(Platform::ByteSource& file,
                                                    const std::string& sourceName)
{
    uint8_t header[24];
    if (file.Read(header, sizeof(header)) != sizeof(header) || std::memcmp(header, ".snd", 4) != 0)
        return nullptr;
    // After the four magic bytes the header holds big-endian 32-bit words: data offset, data size,
    // encoding, rate and channel count.
    const uint32_t offset = ReadBigEndian32(header + 4);
    const uint32_t dataSize = ReadBigEndian32(header + 8);
    const uint32_t encoding = ReadBigEndian32(header + 12);
    const uint32_t rate = ReadBigEndian32(header + 16);
    const uint32_t channels = ReadBigEndian32(header + 20);
    const int64_t fileSize = file.Size();
    // The offset is compared with the file size before the subtraction, which therefore cannot go
    // negative. In a file of 1000 bytes with offset 24, up to 976 bytes of data are accepted.
    if (offset < sizeof(header) || fileSize < 0 || offset > fileSize ||
        dataSize > fileSize - offset || !file.Seek(offset, 0))
        return nullptr;
    int bits = 0;
    if (encoding == 1)
        bits = 16; // 8-bit mu-law, decoded to 16 bits
    else if (encoding == 2)
        bits = 8; // 8-bit linear
    else
        return nullptr;
    // Mu-law doubles in size, so 1000 encoded bytes become 1000 x 16 / 8 = 2000; linear data keeps
    // its size.
    const uint64_t size = uint64_t(dataSize) * uint64_t(bits) / 8;
    // The limits on rate and channels also make the casts to int below exact.
    if (size > std::numeric_limits<uint32_t>::max() || rate > 0x7FFFFFFF ||
        !HasPlayableChannels(static_cast<int64_t>(channels), sourceName))
        return nullptr;
    BufferPtr buffer = CreateSourceBuffer(static_cast<int>(channels), static_cast<int>(rate), bits,
                                          static_cast<uint32_t>(size));
    if (!buffer)
        return nullptr;
    // The encoded bytes are read into a separate block because one mu-law byte expands to two in
    // the buffer.
    std::vector<uint8_t> encoded(dataSize);
    if (file.Read(encoded.data(), encoded.size()) != encoded.size())
        return nullptr;
    const bool ok =
        FillBuffer(buffer.get(), static_cast<uint32_t>(size), [&](uint8_t* data, uint32_t length) {
            // The loops below are driven by the encoded size, so the locked region must have
            // exactly the length worked out from it.
            if (length != size)
                return false;
            if (bits == 16) {
                for (size_t i = 0; i < encoded.size(); ++i) {
                    // The unsigned copy makes the shift work on the plain bit pattern. The low
                    // byte is stored first, as PCM expects: a sample of -2 is 0xFFFE and is
                    // written as FE FF.
                    const uint16_t sample = static_cast<uint16_t>(DecodeMuLaw(encoded[i]));
                    data[2 * i] = static_cast<uint8_t>(sample & 0xFF);
                    data[2 * i + 1] = static_cast<uint8_t>(sample >> 8);
                }
            } else {
                // AU's 8-bit samples are signed; ours are unsigned.
                for (size_t i = 0; i < encoded.size(); ++i)
                    data[i] = encoded[i] ^ 0x80;
            }
            return true;
        });
    return ok ? std::move(buffer) : nullptr;
}

} // namespace Kite
