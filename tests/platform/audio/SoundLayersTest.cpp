/*
 * Drives the DirectSound, BASS and FMOD style interfaces the way a program would and listens to
 * the result through the null audio device. Sound moves only when RenderNull pulls frames, so play
 * states and positions can be checked at exact points without timing. Each fixture opens the null
 * device as a member before SetUp starts its layer, and TearDown shuts the layer down before that
 * member goes. The module tests cover the lookup by library and entry name through which these
 * interfaces are also reached.
 */
#include "platform/bass/Bass.h"
#include "platform/dsound/DirectSound.h"
#include "platform/fmod/FMod.h"
#include "platform/modules/Modules.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace Platform;
using TestSupport::RenderNull;

// --- Built-in modules ---------------------------------------------------------------------

TEST(Modules, FindsModulesByFileNameAndHidesThemForTests)
{
    // The folder prefix and the letter case of a module name are ignored, while entry names below
    // must match exactly.
    const ModuleHandle bass = LoadModule(".\\BASS.DLL");
    ASSERT_NE(bass, nullptr);
    EXPECT_NE(GetModuleEntry(bass, "BASS_ChannelPlay"), nullptr);
    EXPECT_EQ(GetModuleEntry(bass, "bass_channelplay"), nullptr);
    EXPECT_EQ(GetModuleEntry(bass, "BASS_NoSuchThing"), nullptr);
    // FMOD entries are found under their decorated names: a leading underscore, and after the @
    // the number of argument bytes.
    EXPECT_NE(GetModuleEntry(LoadModule("fmod.dll"), "_FSOUND_Init@12"), nullptr);
    EXPECT_NE(GetModuleEntry(LoadModule("dsound.dll"), "DirectSoundCreate"), nullptr);
    EXPECT_EQ(LoadModule("ddraw7.dll"), nullptr);

    HideModuleEntryForTesting("bass.dll", "BASS_ChannelPlay");
    // Hiding also applies to a handle that was loaded earlier, so the lookup must consult the
    // hidden names on each call.
    EXPECT_EQ(GetModuleEntry(bass, "BASS_ChannelPlay"), nullptr);
    EXPECT_NE(GetModuleEntry(bass, "BASS_ChannelStop"), nullptr);
    HideModuleForTesting("fmod.dll");
    EXPECT_EQ(LoadModule("fmod.dll"), nullptr);
    // Hidden names stay hidden until this call, also for other tests in the same process.
    ShowAllModulesForTesting();
    EXPECT_NE(LoadModule("fmod.dll"), nullptr);
    EXPECT_NE(GetModuleEntry(bass, "BASS_ChannelPlay"), nullptr);
}

TEST(Modules, EveryOtherBassNameExistsAndFails)
{
    const ModuleHandle bass = LoadModule("bass.dll");
    for (const char* name : {"BASS_MusicLoad", "BASS_SampleLoad", "BASS_GetInfo", "BASS_SetVolume",
                             "BASS_ChannelGetData", "BASS_PluginLoad"}) {
        const ModuleEntry entry = GetModuleEntry(bass, name);
        ASSERT_NE(entry, nullptr) << name;
        // The entry is called through a type without arguments, which is enough here because the
        // test only looks at the failure value 0.
        EXPECT_EQ(reinterpret_cast<DWORD (*)()>(entry)(), 0u) << name;
    }
    for (const char* name :
         {"_FSOUND_Stream_OpenFile@12", "_FSOUND_Stream_Close@4", "_FSOUND_Stream_Play@8"}) {
        const ModuleEntry entry = GetModuleEntry(LoadModule("fmod.dll"), name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(reinterpret_cast<int (*)()>(entry)(), 0) << name;
    }
}

// --- DirectSound ---------------------------------------------------------------------------

class DirectSoundLayer : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(DirectSoundCreate(nullptr, &mSound, nullptr), DS_OK); }
    // GoogleTest runs TearDown even after a fatal failure in SetUp, when mSound may still be null.
    void TearDown() override
    {
        if (mSound)
            mSound->Release();
    }

    // Makes a PCM buffer from a consistent format and returns null when the layer refuses it. The
    // size parameter is the structure size stated in the description, so a test can pass one the
    // layer does not know.
    IDirectSoundBuffer* Create(int channels, int bits, uint32_t rate, uint32_t bytes,
                               HRESULT* result = nullptr, uint32_t size = kDSBufferDescShortSize)
    {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = static_cast<uint16_t>(channels);
        format.wBitsPerSample = static_cast<uint16_t>(bits);
        format.nSamplesPerSec = rate;
        // Bytes per frame, with both values derived from it kept in step: 2 channels of 16 bits
        // give 4, and at 44100 Hz 176400 bytes per second.
        format.nBlockAlign = static_cast<uint16_t>(channels * bits / 8);
        format.nAvgBytesPerSec = format.nBlockAlign * rate;
        // The description points at the local format, so that pointer is good only for the
        // duration of the call below.
        DSBUFFERDESC description{size, 0x80EA, bytes, 0, &format};
        IDirectSoundBuffer* buffer = nullptr;
        const HRESULT r = mSound->CreateSoundBuffer(&description, &buffer, nullptr);
        if (result)
            *result = r;
        return buffer;
    }

    // Fills a 16-bit mono buffer with a constant value.
    static void Fill(IDirectSoundBuffer* buffer, uint32_t bytes, int16_t value)
    {
        void* data = nullptr;
        uint32_t length = 0;
        // The odd starting values show that Lock itself clears the second part. A lock from offset
        // 0 over the stated bytes does not wrap round, so one part is enough.
        void* second = reinterpret_cast<void*>(1);
        uint32_t secondLength = 7;
        ASSERT_EQ(buffer->Lock(0, bytes, &data, &length, &second, &secondLength, 0), DS_OK);
        EXPECT_EQ(second, nullptr);
        EXPECT_EQ(secondLength, 0u);
        // The condition i + 1 < length keeps a two-byte copy from running over the end if the
        // length is odd.
        for (uint32_t i = 0; i + 1 < length; i += 2)
            std::memcpy(static_cast<uint8_t*>(data) + i, &value, 2);
        ASSERT_EQ(buffer->Unlock(data, length, nullptr, 0), DS_OK);
    }

    TestSupport::ScopedNullAudio mNull;
    IDirectSound* mSound = nullptr;
};

TEST(DirectSoundCreate, FailsWithoutADevice)
{
    TestSupport::ScopedNoAudio none;
    // Starts as a non-null marker, so the null found afterwards must have been written by the
    // failed call.
    IDirectSound* sound = reinterpret_cast<IDirectSound*>(1);
    EXPECT_NE(DirectSoundCreate(nullptr, &sound, nullptr), DS_OK);
    EXPECT_EQ(sound, nullptr);
}

TEST_F(DirectSoundLayer, BufferDescriptionsAreChecked)
{
    // The refused rows each break one value: no channel, three channels, 12 bits, a rate of 99 or
    // 100001, no bytes, or a structure size of 24. Sizes 20 and 36 are both taken.
    const struct
    {
        int channels, bits;
        uint32_t rate, bytes, size;
        bool ok;
    } cases[] = {
        {1, 16, 22050, 100, 20, true},  {2, 8, 100, 100, 20, true},
        {2, 16, 100000, 100, 36, true}, {0, 16, 22050, 100, 20, false},
        {3, 16, 22050, 100, 20, false}, {1, 12, 22050, 100, 20, false},
        {1, 16, 99, 100, 20, false},    {1, 16, 100001, 100, 20, false},
        {1, 16, 22050, 0, 20, false},   {1, 16, 22050, 100, 24, false},
    };
    for (const auto& c : cases) {
        HRESULT result = DS_OK;
        IDirectSoundBuffer* buffer = Create(c.channels, c.bits, c.rate, c.bytes, &result, c.size);
        EXPECT_EQ(result == DS_OK, c.ok) << c.channels << "ch " << c.bits << "bit " << c.rate;
        EXPECT_EQ(buffer != nullptr, c.ok);
        if (!c.ok) {
            EXPECT_EQ(result, DSERR_INVALIDPARAM);
        }
        if (buffer)
            buffer->Release();
    }
    // The primary buffer takes no size and no format; its format call is accepted.
    DSBUFFERDESC primary{kDSBufferDescShortSize, DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
    IDirectSoundBuffer* buffer = nullptr;
    ASSERT_EQ(mSound->CreateSoundBuffer(&primary, &buffer, nullptr), DS_OK);
    // The fields agree with each other: 2 channels of 16 bits are 4 bytes a frame, and 4 * 44100
    // is 176400.
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 18};
    EXPECT_EQ(buffer->SetFormat(&format), DS_OK);
    buffer->Release();
    EXPECT_EQ(mSound->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
}

TEST_F(DirectSoundLayer, OutOfRangeValuesAreRefusedAndChangeNothing)
{
    IDirectSoundBuffer* buffer = Create(1, 16, 22050, 200);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->SetFrequency(30000), DS_OK);
    // 99 and 100001 lie just outside the range. Zero is refused as well and does not bring back
    // the original rate; the frequency read below is still 30000.
    for (uint32_t bad : {99u, 100001u, 0u})
        EXPECT_EQ(buffer->SetFrequency(bad), DSERR_INVALIDPARAM);
    uint32_t frequency = 0;
    buffer->GetFrequency(&frequency);
    EXPECT_EQ(frequency, 30000u);
    // Volume only attenuates: 0 is full level, so 1 is already too much, and -10000 is the lowest
    // value.
    EXPECT_EQ(buffer->SetVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetVolume(-10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetPan(10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetPan(-10001), DSERR_INVALIDPARAM);
    // The buffer has 200 bytes, so offset 201 lies past its end.
    EXPECT_EQ(buffer->SetCurrentPosition(201), DSERR_INVALIDPARAM);
    buffer->Release();
}

TEST_F(DirectSoundLayer, DuplicatesShareSamplesAndOutliveTheSource)
{
    IDirectSoundBuffer* source = Create(1, 16, 44100, 2000);
    ASSERT_NE(source, nullptr);
    Fill(source, 2000, 1000);
    IDirectSoundBuffer* copy = nullptr;
    ASSERT_EQ(mSound->DuplicateSoundBuffer(source, &copy), DS_OK);
    // Released before the copy is used, so the copy must keep the shared samples alive by itself.
    source->Release();

    uint32_t frequency = 0;
    copy->GetFrequency(&frequency);
    EXPECT_EQ(frequency, 44100u);
    uint32_t status = 99;
    copy->GetStatus(&status);
    EXPECT_EQ(status, 0u);
    ASSERT_EQ(copy->Play(0, 0, 0), DS_OK);
    copy->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING);
    // 2000 bytes of 16-bit mono are 1000 frames, so 600 are played here and 400 are left for the
    // part after Stop.
    const TestSupport::Capture first = RenderNull(600);
    EXPECT_EQ(first.Left(0), 1000);
    EXPECT_EQ(first.Right(599), 1000);
    // Stop keeps the position: playing on gives the other 400 frames, then it stops by itself.
    copy->Stop();
    copy->Play(0, 0, 0);
    const TestSupport::Capture rest = RenderNull(500);
    size_t from = 0, to = 0;
    rest.AudibleRange(0, from, to);
    EXPECT_EQ(to - from, 400u);
    copy->GetStatus(&status);
    // A buffer that runs out clears its playing flag without a call to Stop.
    EXPECT_EQ(status, 0u);

    copy->SetCurrentPosition(0);
    copy->Play(0, 0, DSBPLAY_LOOPING);
    // 3000 frames are three full passes over the buffer, and all of them must be audible.
    const TestSupport::Capture looped = RenderNull(3000);
    looped.AudibleRange(0, from, to);
    EXPECT_EQ(to - from, 3000u);
    copy->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    copy->Release();

    // Makes the next duplications fail with this code. The setting lasts until DS_OK is put back
    // below, so it must not be left behind for other tests.
    SetDuplicationFailureForTesting(DSERR_ALLOCATED);
    IDirectSoundBuffer* another = Create(1, 16, 44100, 20);
    EXPECT_EQ(mSound->DuplicateSoundBuffer(another, &copy), DSERR_ALLOCATED);
    SetDuplicationFailureForTesting(DS_OK);
    another->Release();
}

// The gain is 10 to the power of value / 2000: -600 gives 0.501 and -2000 gives 0.1. Pan lowers
// only the far side, a positive one the left, and adds to the volume: volume -2000 with pan 2000
// leaves 0.1 * 0.1 = 0.01 on the left and 0.1 on the right.
TEST_F(DirectSoundLayer, VolumeAndPanAreHundredthsOfADecibel)
{
    IDirectSoundBuffer* buffer = Create(1, 16, 44100, 200);
    Fill(buffer, 200, 20000);
    const struct
    {
        int32_t volume, pan;
        double left, right;
    } cases[] = {
        {0, 0, 1.0, 1.0},      {-600, 0, 0.501, 0.501},  {-10000, 0, 0.0, 0.0},
        {0, 10000, 0.0, 1.0},  {0, -10000, 1.0, 0.0},    {0, 600, 0.501, 1.0},
        {0, -600, 1.0, 0.501}, {-2000, 2000, 0.01, 0.1},
    };
    for (const auto& c : cases) {
        buffer->SetVolume(c.volume);
        buffer->SetPan(c.pan);
        // Stop keeps the position and each case plays only 50 of the 100 frames, so every case is
        // sent back to the start.
        buffer->SetCurrentPosition(0);
        buffer->Play(0, 0, 0);
        const TestSupport::Capture capture = RenderNull(50);
        EXPECT_NEAR(capture.Left(10) / 20000.0, c.left, 0.002) << c.volume << " " << c.pan;
        EXPECT_NEAR(capture.Right(10) / 20000.0, c.right, 0.002) << c.volume << " " << c.pan;
        buffer->Stop();
    }
    buffer->Release();
}

// --- BASS ----------------------------------------------------------------------------------

class BassLayer : public ::testing::Test
{
protected:
    // The null device has to be in place before this call, which is why mNull is a member and not
    // a local of the tests.
    void SetUp() override { ASSERT_TRUE(BASS_Init(1, 44100, 0, nullptr, nullptr)); }
    void TearDown() override { BASS_Free(); }

    TestSupport::ScopedNullAudio mNull;
};

TEST_F(BassLayer, StreamsFromMemoryAndDiskDecodeByContent)
{
    const std::string wave =
        TestSupport::WaveFile(2, 44100, 16, TestSupport::ToneBytes16(441, 44100, 2, 4410));
    const HSTREAM memory = BASS_StreamCreateFile(1, wave.data(), 0, wave.size(), 0);
    EXPECT_NE(memory, 0u);
    TestSupport::TempFolder folder;
    // A song named like an MP3 that holds a module still plays: the bytes decide.
    ASSERT_TRUE(TestSupport::WriteBytes(folder.File("song.mp3"),
                                        TestSupport::ReadFixture("sound/song.mod")));
    const HSTREAM disk = BASS_StreamCreateFile(0, folder.File("song.mp3").c_str(), 0, 0, 0);
    EXPECT_NE(disk, 0u);
    const std::string junk = "not a sound at all";
    EXPECT_EQ(BASS_StreamCreateFile(1, junk.data(), 0, junk.size(), 0), 0u);
    EXPECT_EQ(BASS_StreamCreateFile(0, folder.File("missing.ogg").c_str(), 0, 0, 0), 0u);
    EXPECT_TRUE(BASS_StreamFree(memory));
    // The handle is gone after the first free, so freeing it again reports failure.
    EXPECT_FALSE(BASS_StreamFree(memory));
}

TEST_F(BassLayer, ChannelStatesPositionsAndAttributes)
{
    const std::string wave =
        TestSupport::WaveFile(1, 44100, 16, TestSupport::ToneBytes16(441, 44100, 1, 4410));
    const HSTREAM stream = BASS_StreamCreateFile(1, wave.data(), 0, wave.size(), 0);
    ASSERT_NE(stream, 0u);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
    BASS_ChannelPlay(stream, 1);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING);
    BASS_ChannelPause(stream);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_PAUSED);
    // A second argument of 0 goes on from the paused position, while 1 starts again from the
    // beginning.
    BASS_ChannelPlay(stream, 0);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING);

    // A byte position of the 16-bit mono stream: 4000 bytes are 2000 frames.
    BASS_ChannelSetPosition(stream, 4000);
    TestSupport::Capture capture = RenderNull(4410);
    size_t from = 0, to = 0;
    capture.AudibleRange(0, from, to);
    // The stream has 4410 frames and starts at frame 2000, so 2410 remain and silence follows.
    // More frames are rendered than are left, so the channel has stopped by itself.
    EXPECT_NEAR(static_cast<double>(to), 2410.0, 2.0);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);

    // Without the loop flag the tenth of a second of tone would be over long before the full
    // second rendered below.
    BASS_ChannelSetFlags(stream, BASS_SAMPLE_LOOP);
    BASS_ChannelPlay(stream, 1);
    // A value of -1 leaves the frequency or the volume as it is, and -101 does so for the pan,
    // because -1 is a valid pan. Volume runs up to 100, so 101 is refused.
    EXPECT_TRUE(BASS_ChannelSetAttributes(stream, -1, 50, -101));
    EXPECT_FALSE(BASS_ChannelSetAttributes(stream, -1, 101, -101));
    // The RMS level of a sine is its peak divided by the square root of 2; for a peak at half
    // scale that is about 11585. The levels below are compared with it as ratios.
    const double full = 0.5 * 32767 / std::sqrt(2.0);
    capture = RenderNull(44100);
    EXPECT_NEAR(capture.Rms(0) / full, 0.5, 0.02);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING);
    // Pan keeps the volume given before; a pan to the right silences the left side.
    BASS_ChannelSetAttributes(stream, -1, -1, 100);
    capture = RenderNull(4410);
    EXPECT_LT(capture.Rms(0), 1.0);
    EXPECT_NEAR(capture.Rms(1) / full, 0.5, 0.02);

    BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 20);
    EXPECT_EQ(BASS_GetConfig(BASS_CONFIG_GVOL_STREAM), 20u);
    capture = RenderNull(4410);
    // The global stream volume multiplies the channel's own: 0.5 * 0.2 = 0.1.
    EXPECT_NEAR(capture.Rms(1) / full, 0.1, 0.01);
    BASS_SetConfig(BASS_CONFIG_GVOL_STREAM, 100);

    // Silences the whole output while the channel keeps its state, so BASS_Start makes it heard
    // again without another play call.
    BASS_Stop();
    capture = RenderNull(100);
    EXPECT_EQ(capture.Rms(1), 0.0);
    BASS_Start();
    EXPECT_GT(RenderNull(100).Rms(1), 0.0);
    BASS_ChannelStop(stream);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
    // The handle belongs to a stream and not to a music module, and the call reports failure for
    // it.
    EXPECT_FALSE(BASS_MusicSetAttribute(stream, 0, 100));
}

// With no device BASS_Init fails, and creating a stream from well-formed wave data has to fail as
// well instead of handing out a handle that can never play.
TEST(BassLayerWithoutDevice, InitFailsAndNothingLoads)
{
    TestSupport::ScopedNoAudio none;
    EXPECT_FALSE(BASS_Init(1, 44100, 0, nullptr, nullptr));
    const std::string wave = TestSupport::WaveFile(1, 44100, 16, std::string(100, '\0'));
    EXPECT_EQ(BASS_StreamCreateFile(1, wave.data(), 0, wave.size(), 0), 0u);
}

// --- FMOD ----------------------------------------------------------------------------------

class FModLayer : public ::testing::Test
{
protected:
    // Four channels are asked for, so the valid channel numbers in these tests are 0 to 3.
    void SetUp() override { ASSERT_TRUE(FSOUND_Init(44100, 4, 0)); }
    void TearDown() override { FSOUND_Close(); }

    TestSupport::ScopedNullAudio mNull;
    TestSupport::TempFolder mFolder;
};

TEST_F(FModLayer, SamplesLoadByContentAndReportTheirFormat)
{
    ASSERT_TRUE(TestSupport::WriteBytes(mFolder.File("a.ogg"),
                                        TestSupport::ReadFixture("sound/tone_mono22050.ogg")));
    ASSERT_TRUE(TestSupport::WriteBytes(
        mFolder.File("b.dat"), TestSupport::WaveFile(2, 11025, 8, std::string(400, '\x90'))));
    FSOUND_SAMPLE* ogg = FSOUND_Sample_Load(-1, mFolder.File("a.ogg").c_str(), 0, 0);
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(FSOUND_Sample_GetMode(ogg), FSOUND_MONO | FSOUND_16BITS | FSOUND_LOOP_OFF);
    // The priority starts at -1 so that the 0 expected below must have been written by the call.
    int frequency = 0, volume = 0, pan = 0, priority = -1;
    FSOUND_Sample_GetDefaults(ogg, &frequency, &volume, &pan, &priority);
    EXPECT_EQ(frequency, 22050);
    EXPECT_EQ(volume, 255);
    EXPECT_EQ(pan, 128);
    EXPECT_EQ(priority, 0);
    FSOUND_SAMPLE* wave = FSOUND_Sample_Load(-1, mFolder.File("b.dat").c_str(), 0, 0);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(FSOUND_Sample_GetMode(wave), FSOUND_STEREO | FSOUND_8BITS | FSOUND_LOOP_OFF);
    // The length counts frames, not bytes: 400 bytes of 8-bit stereo are 200 frames.
    EXPECT_EQ(FSOUND_Sample_GetLength(wave), 200);
    EXPECT_EQ(FSOUND_Sample_Load(-1, mFolder.File("none.ogg").c_str(), 0, 0), nullptr);
    FSOUND_Sample_Free(ogg);
    FSOUND_Sample_Free(wave);
}

// Follows one sample from allocation through locking, looping and muting to its release. The 8
// frames of 16-bit mono take 16 bytes, and each holds its own value, so the rendered output shows
// which frame was played.
TEST_F(FModLayer, ChannelsPlayAllocatedSamplesWithLoopPoints)
{
    FSOUND_SAMPLE* sample =
        FSOUND_Sample_Alloc(-1, 8, FSOUND_MONO | FSOUND_16BITS, 44100, 255, 128, 0);
    ASSERT_NE(sample, nullptr);
    void* data = nullptr;
    void* second = nullptr;
    unsigned bytes = 0, secondBytes = 0;
    ASSERT_TRUE(FSOUND_Sample_Lock(sample, 0, 16, &data, &second, &bytes, &secondBytes));
    EXPECT_EQ(bytes, 16u);
    EXPECT_EQ(second, nullptr);
    const int16_t values[8] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<int16_t*>(data)[i], 0); // allocated as silence
    std::memcpy(data, values, sizeof(values));
    ASSERT_TRUE(FSOUND_Sample_Unlock(sample, data, second, bytes, secondBytes));
    // Offset 8 plus 16 bytes ends at 24, past the 16 bytes of the sample. The lock is refused
    // outright, not shortened.
    EXPECT_FALSE(FSOUND_Sample_Lock(sample, 8, 16, &data, &second, &bytes, &secondBytes));

    // The loop is frames 2 to 5: its start and its length.
    EXPECT_TRUE(FSOUND_Sample_SetLoopPoints(sample, 2, 4));
    // Frame 6 plus a length of 4 ends at 10, past the 8 frames. The earlier loop points stay in
    // force, as the rendered values below show.
    EXPECT_FALSE(FSOUND_Sample_SetLoopPoints(sample, 6, 4));
    // Channel 4 is one past the last of the four, and -1 does not pick a free channel here.
    // Failure is -1, because 0 is a valid channel.
    EXPECT_EQ(FSOUND_PlaySound(4, sample), -1);
    EXPECT_EQ(FSOUND_PlaySound(-1, sample), -1);
    ASSERT_EQ(FSOUND_PlaySound(3, sample), 3);
    // The loop mode is set after the start but before anything is rendered, so it holds from the
    // first frame on.
    FSOUND_SetLoopMode(3, FSOUND_LOOP_NORMAL);
    TestSupport::Capture capture = RenderNull(12);
    std::vector<int> left;
    for (size_t i = 0; i < 12; ++i)
        left.push_back(capture.Left(i));
    // Frames 0 to 5 play once, then frames 2 to 5 repeat; the values 7000 and 8000 are never
    // reached while the loop is on.
    EXPECT_EQ(left, (std::vector<int>{1000, 2000, 3000, 4000, 5000, 6000, 3000, 4000, 5000, 6000,
                                      3000, 4000}));
    EXPECT_TRUE(FSOUND_IsPlaying(3));
    FSOUND_SetVolume(3, 0);
    EXPECT_EQ(RenderNull(4).Rms(0), 0.0);
    FSOUND_SetLoopMode(3, FSOUND_LOOP_OFF);
    FSOUND_SetVolume(3, 255);
    // With the loop off at most 8 frames are left, so 20 are enough to run past the end.
    RenderNull(20);
    EXPECT_FALSE(FSOUND_IsPlaying(3));
    FSOUND_Sample_Free(sample);
    EXPECT_FALSE(FSOUND_IsPlaying(3));
}

TEST_F(FModLayer, ModulesPlayOnceOrRepeatAndTakeTheirVolume)
{
    ASSERT_TRUE(TestSupport::WriteBytes(mFolder.File("song.mod"),
                                        TestSupport::ReadFixture("sound/song.mod")));
    FMUSIC_MODULE* module = FMUSIC_LoadSong(mFolder.File("song.mod").c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(FMUSIC_LoadSong(mFolder.File("nothing.mod").c_str()), nullptr);
    FMUSIC_SetLooping(module, FMUSIC_LOOP_ONCE);
    FMUSIC_PlaySong(module);
    EXPECT_TRUE(FMUSIC_IsPlaying(module));
    EXPECT_FALSE(FMUSIC_SetOrder(module, -1));
    // One second of output against a song of about half a second, so a module set to play once
    // must end within it.
    TestSupport::Capture capture = RenderNull(44100);
    size_t from = 0, to = 0;
    capture.AudibleRange(100, from, to);
    // The audible part has to last more than 17640 frames and end before frame 26460, that is 0.4
    // and 0.6 seconds.
    EXPECT_GT(to - from, 44100u * 4 / 10);
    EXPECT_LT(to, 44100u * 6 / 10);
    EXPECT_FALSE(FMUSIC_IsPlaying(module));

    FMUSIC_SetLooping(module, FMUSIC_LOOP_REPEAT);
    FMUSIC_PlaySong(module);
    FMUSIC_SetMasterVolume(module, 128);
    capture = RenderNull(44100 * 2);
    EXPECT_TRUE(FMUSIC_IsPlaying(module));
    // Measures the last half second, from 1.5 to 2 seconds. A single pass would be over well
    // before that, so sound here means that the song started again.
    const double late = capture.Rms(0, 44100 + 22050, 22050);
    EXPECT_GT(late, 50.0);
    // The call accepts 128 but refuses 257 as out of range.
    EXPECT_FALSE(FMUSIC_SetMasterVolume(module, 257));
}

// No fixture is used, so FSOUND_Init has not been called here and FSOUND_Close has ended any
// earlier session. Calls then fail by their return values: null for a sample or song, -1 for a
// channel.
TEST(FModLayerWithoutInit, NothingLoadsOrPlays)
{
    EXPECT_EQ(FSOUND_Sample_Alloc(-1, 8, FSOUND_MONO, 44100, 255, 128, 0), nullptr);
    EXPECT_EQ(FSOUND_PlaySound(0, nullptr), -1);
    EXPECT_EQ(FMUSIC_LoadSong("song.mod"), nullptr);
}

} // namespace
