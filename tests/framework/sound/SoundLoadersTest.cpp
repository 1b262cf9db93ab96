/*
 * Feeds small generated or recorded WAV, AU, Ogg and MP3 files to the effects manager and checks
 * the source buffer that results. A test writes a file, loads it by its stem without extension,
 * then locks the buffer and compares rate and bytes, or renders the sound to measure how long it
 * lasts. The formats share the stem, so a rejected file lets the next format try, and the buffer's
 * rate tells which one won. Malformed files must yield a failed load and no buffer.
 */
#include "framework/sound/DSoundManager.h"
#include "framework/sound/MuLaw.h"
#include "platform/log/Log.h"
#include "tests/framework/sound/SoundTestFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

using Kite::DSoundManager;
using SoundTests::kWindow;
using SoundTests::SoundFixture;
using SoundTests::ToneWave;
using namespace TestSupport;

// Low byte first: 0x0102 becomes 02 01 followed by six zero bytes.
std::string LittleEndian64(uint64_t value)
{
    std::string out;
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// The body is a two-byte name length, the name without a terminator, and the eight-byte time. For
// "source.txt" that is 0A 00, ten letters and the time, 20 bytes in all.
std::string DepChunk(const std::string& name, uint64_t fileTime)
{
    std::string body;
    body.push_back(static_cast<char>(name.size() & 0xFF));
    body.push_back(static_cast<char>(name.size() >> 8));
    body += name + LittleEndian64(fileTime);
    return RiffChunk("dep ", body);
}

// The bytes a source buffer holds.
std::string BufferBytes(Platform::IDirectSoundBuffer* buffer)
{
    void* data = nullptr;
    uint32_t length = 0;
    // With the entire-buffer flag the size of zero is ignored and the length comes back from the
    // call. A failed lock gives an empty string, which the comparisons then report.
    if (buffer->Lock(0, 0, &data, &length, nullptr, nullptr, Platform::DSBLOCK_ENTIREBUFFER) !=
        Platform::DS_OK)
        return std::string();
    std::string bytes(static_cast<const char*>(data), length);
    // The bytes are copied before this, because the pointer is valid only while the buffer is
    // locked.
    buffer->Unlock(data, length, nullptr, 0);
    return bytes;
}

// Stays 0 if the call doesn't set it, so a failure can't pass for a real rate.
uint32_t Frequency(Platform::IDirectSoundBuffer* buffer)
{
    uint32_t frequency = 0;
    buffer->GetFrequency(&frequency);
    return frequency;
}

// Device frames a sound lasts when played once.
size_t PlayedFrames(DSoundManager& manager, int id)
{
    Kite::SoundInstance* instance = manager.GetSoundInstance(id);
    if (!instance || !instance->Play(false, false))
        return 0;
    // One second is rendered, so a longer sound would be measured as at most 44100 frames. The
    // result is the end of the audible range counted from the start of playing.
    const Capture capture = RenderNull(44100);
    size_t first = 0, last = 0;
    capture.AudibleRange(0, first, last);
    instance->Release();
    return last;
}

class SoundLoadersTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        // Without the FMOD flag MP3 files aren't decoded; the MP3 test makes a second manager for
        // that.
        mManager = std::make_unique<DSoundManager>(kWindow, false);
        ASSERT_TRUE(mManager->Initialized());
    }

    // Loads `stem` into id 0; the source buffer or null.
    Platform::IDirectSoundBuffer* Load(const std::string& stem)
    {
        // The buffer belongs to the manager. Loading into id 0 again replaces the sound, so a
        // pointer from an earlier call shouldn't be used afterwards.
        if (!mManager->LoadSound(0, Name(stem)))
            return nullptr;
        return mManager->GetSourceBuffer(0);
    }

    std::unique_ptr<DSoundManager> mManager;
};

TEST_F(SoundLoadersTest, WaveWithoutFormatChunkIsMonoSixteenBit22050)
{
    // There is no "fmt " chunk, so rate, width and channel count have to come from the loader's
    // defaults.
    Write("plain.wav", RiffWave(RiffChunk("data", ToneBytes16(441, 22050, 1, 2205))));
    Platform::IDirectSoundBuffer* buffer = Load("plain");
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(Frequency(buffer), 22050u);
    EXPECT_EQ(BufferBytes(buffer).size(), 4410u);
    // 2205 mono 16-bit frames at 22050 Hz last 0.1 s: 4410 device frames.
    EXPECT_NEAR(static_cast<double>(PlayedFrames(*mManager, 0)), 4410.0, 3.0);
}

TEST_F(SoundLoadersTest, XorChunkUnscramblesTheSamples)
{
    const std::string samples = ToneBytes16(441, 44100, 1, 1000);
    std::string scrambled = samples;
    // XOR with the same byte undoes itself: 0x12 becomes 0x48 here, and 0x48 becomes 0x12 again on
    // loading.
    for (char& c : scrambled)
        c = static_cast<char>(c ^ 0x5A);
    Write("scrambled.wav", RiffWave(RiffChunk("fmt ", FmtChunkBody(1, 44100, 16)) +
                                    RiffChunk("xor ", "\x5A") + RiffChunk("data", scrambled)));
    Platform::IDirectSoundBuffer* buffer = Load("scrambled");
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(BufferBytes(buffer), samples);
}

TEST_F(SoundLoadersTest, OddChunkBeforeTheDataIsFollowedByItsPadByte)
{
    const std::string samples = ToneBytes16(441, 44100, 1, 300);
    // The LIST body has three bytes and takes up four. A reader that missed the pad byte would
    // look for the next chunk id one byte early and not find the data.
    Write("padded.wav", RiffWave(RiffChunk("fmt ", FmtChunkBody(1, 44100, 16)) +
                                 RiffChunk("LIST", "odd") + RiffChunk("data", samples)));
    Platform::IDirectSoundBuffer* buffer = Load("padded");
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(BufferBytes(buffer), samples);
}

// The "dep " chunk ties a WAV to the file it was made from: while that file keeps its time the
// WAV loads, otherwise the Ogg file of the same name does.
TEST_F(SoundLoadersTest, DependencyChunkMatchesOrFallsThroughToOgg)
{
    ASSERT_EQ(mkdir(mFolder.File("root").c_str(), 0700), 0);
    Write("root/source.txt", "the original");
    Write("outside.txt", "beyond the data root");
    Write("root/fx.ogg", ReadFixture("sound/tone_mono22050.ogg"));
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
    // Dependency names and the sound name "fx" are relative, so the data root is made the working
    // directory until the end of the test.
    ASSERT_EQ(chdir(mFolder.File("root").c_str()), 0);

    const uint64_t sourceTime = DSoundManager::GetDependencyFileTime("source.txt");
    // File times count 100 ns steps from 1601, and this number is the start of 1970, so the result
    // has to be a time after that.
    ASSERT_GT(sourceTime, 116444736000000000ull);
    EXPECT_EQ(DSoundManager::GetDependencyFileTime("missing.txt"), 0u);
    // A name from a data file never leaves the data root.
    EXPECT_EQ(DSoundManager::GetDependencyFileTime("../outside.txt"), 0u);
    EXPECT_EQ(DSoundManager::GetDependencyFileTime(mFolder.File("outside.txt")), 0u);

    const std::string fmt = RiffChunk("fmt ", FmtChunkBody(1, 44100, 16));
    const std::string data = RiffChunk("data", ToneBytes16(441, 44100, 1, 441));
    // The lookup ignores case, and a difference of one tick is enough to reject the WAV. A missing
    // file reads as time 0, which equals the stored 0, so that WAV loads. A name outside the root
    // also reads as 0, which doesn't equal the real time stored, so the Ogg file is used.
    const struct
    {
        const char* what;
        std::string dependency;
        uint32_t frequency; // 44100: the WAV; 22050: the Ogg file
    } cases[] = {
        {"same time", DepChunk("SOURCE.TXT", sourceTime), 44100},
        {"changed since", DepChunk("source.txt", sourceTime + 1), 22050},
        {"missing file, stored zero", DepChunk("missing.txt", 0), 44100},
        {"outside the root", DepChunk("..\\outside.txt", sourceTime), 22050},
    };
    for (const auto& c : cases) {
        // Both fx.wav and fx.ogg are present in each round, so a rejected WAV still gives a sound.
        Write("root/fx.wav", RiffWave(fmt + c.dependency + data));
        Platform::IDirectSoundBuffer* buffer = nullptr;
        if (mManager->LoadSound(0, "fx"))
            buffer = mManager->GetSourceBuffer(0);
        ASSERT_NE(buffer, nullptr) << c.what;
        EXPECT_EQ(Frequency(buffer), c.frequency) << c.what;
    }
    ASSERT_EQ(chdir(previous), 0);
}

TEST(MuLaw, DecodesTheTableValues)
{
    // Bytes that differ in the top bit alone have the same size and opposite sign: 0x81 gives
    // 30592 and 0x01 gives -30592. Zero has two codes, 0xFF and 0x7F.
    const struct
    {
        uint8_t byte;
        int16_t sample;
    } cases[] = {{0xFF, 0},    {0x7F, 0},     {0x81, 30592}, {0x01, -30592},
                 {0x80, 1020}, {0x00, -1020}, {0xF0, 120},   {0x9F, 8064}};
    for (const auto& c : cases)
        EXPECT_EQ(Kite::DecodeMuLaw(c.byte), c.sample) << int(c.byte);
}

TEST_F(SoundLoadersTest, AuMuLawAndSignedLinearSamples)
{
    // The zero byte is appended separately because a literal converted to a string ends at the
    // first zero. The data starts at offset 32, past the 24-byte header, so the loader has to
    // follow the offset in the file.
    Write("law.au", AuFile(1, 8000, 1, "\xFF\x7F\x81\x01\x80" + std::string(1, '\0'), 32));
    Platform::IDirectSoundBuffer* buffer = Load("law");
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(Frequency(buffer), 8000u);
    const std::string bytes = BufferBytes(buffer);
    // Each of the six bytes expands to one 16-bit sample.
    ASSERT_EQ(bytes.size(), 12u);
    std::vector<int16_t> samples(6);
    std::memcpy(samples.data(), bytes.data(), 12);
    EXPECT_EQ(samples, (std::vector<int16_t>{0, 0, 30592, -30592, 1020, -1020}));

    // AU's 8-bit linear samples are signed; the buffer's are unsigned.
    Write("linear.au", AuFile(2, 11025, 2, std::string("\x00\x7F\x80\xFF", 4)));
    buffer = Load("linear");
    ASSERT_NE(buffer, nullptr);
    // Adding 0x80 to each byte, modulo 256, turns signed into unsigned: 00 becomes 80, 7F becomes
    // FF, 80 becomes 00 and FF becomes 7F.
    EXPECT_EQ(BufferBytes(buffer), std::string("\x80\xFF\x00\x7F", 4));
}

TEST_F(SoundLoadersTest, BadFilesFailCleanly)
{
    const std::string tone = ToneBytes16(441, 22050, 1, 100);
    std::string truncated = ToneWave(441, 22050, 100);
    // The header still promises 200 bytes of samples, but 190 are left.
    truncated.resize(truncated.size() - 10);
    const std::string ogg = ReadFixture("sound/tone_mono22050.ogg");
    // Each case breaks one thing where it can. The three-channel file, for instance, holds 600
    // bytes, exactly 100 frames of 6 bytes, so its size gives no reason to refuse it. A limit of
    // SIZE_MAX means the manager keeps its own.
    const struct
    {
        const char* what;
        const char* file;
        std::string bytes;
        size_t limit;
    } cases[] = {
        {"data past the end", "bad.wav", truncated, SIZE_MAX},
        {"short fmt chunk", "bad.wav",
         RiffWave(RiffChunk("fmt ", FmtChunkBody(1, 22050, 16).substr(0, 12)) +
                  RiffChunk("data", tone)),
         SIZE_MAX},
        {"not PCM", "bad.wav",
         RiffWave(RiffChunk("fmt ", FmtChunkBody(1, 22050, 16, 2)) + RiffChunk("data", tone)),
         SIZE_MAX},
        {"three channels", "bad.wav", WaveFile(3, 22050, 16, tone + tone + tone), SIZE_MAX},
        {"absurd channels and bits", "bad.wav", WaveFile(65527, 22050, 64767, tone), SIZE_MAX},
        {"empty data", "bad.wav", WaveFile(1, 22050, 16, ""), SIZE_MAX},
        {"no RIFF", "bad.wav", "WAVEfmt nothing here", SIZE_MAX},
        {"AU offset past the end", "bad.au",
         AuFile(1, 8000, 1, "", 24, 0).replace(4, 4, "\0\0\1\0", 4), SIZE_MAX},
        {"AU size past the end", "bad.au", AuFile(1, 8000, 1, "abcd", 24, 5), SIZE_MAX},
        {"AU encoding 3", "bad.au", AuFile(3, 8000, 1, "abcd"), SIZE_MAX},
        {"AU no magic", "bad.au", std::string(40, 'x'), SIZE_MAX},
        {"Ogg beyond the limit", "bad.ogg", ogg, 1000},
        {"Ogg garbage", "bad.ogg", "OggS" + std::string(100, '\x01'), SIZE_MAX},
    };
    for (const auto& c : cases) {
        // The cases share the stem "bad", so each gets an empty folder; a bad.wav left over from
        // an earlier case would otherwise be tried along with the AU or Ogg file.
        TempFolder folder;
        ASSERT_TRUE(WriteBytes(folder.File(c.file), c.bytes));
        DSoundManager manager(kWindow, false);
        if (c.limit != SIZE_MAX)
            manager.SetMaxDecodedBytes(c.limit);
        // The return value and the empty slot are both checked, so a half-built buffer can't stay
        // behind a failed load.
        EXPECT_FALSE(manager.LoadSound(0, folder.File("bad"))) << c.what;
        EXPECT_EQ(manager.GetSourceBuffer(0), nullptr) << c.what;
    }
    // A data offset inside the 24-byte header.
    Write("low.au", AuFile(1, 8000, 1, "abcd", 24).replace(4, 4, std::string("\0\0\0\x10", 4)));
    // AU header fields are big-endian, so the offset reads as 16, eight bytes short of the
    // header's end.
    EXPECT_FALSE(mManager->LoadSound(0, Name("low")));
}

// A source buffer is PCM of one or two channels: every loader takes the file's count when it is
// one of those, and refuses a file of more with a log line naming it.
TEST_F(SoundLoadersTest, ChannelCountsComeFromTheFileAndMoreThanTwoAreRefusedWithALogLine)
{
    // These 180 bytes make 45 whole stereo frames or 30 whole three-channel frames, and the 90 AU
    // bytes divide evenly by 1, 2, 3 and 6. The channel count is thus the one reason to refuse a
    // file.
    const std::string tone = ToneBytes16(441, 22050, 1, 90);
    const struct
    {
        const char* file;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"au1.au", AuFile(2, 11025, 1, std::string(90, '\x10')), true},
        {"au2.au", AuFile(2, 11025, 2, std::string(90, '\x10')), true},
        {"au3.au", AuFile(2, 11025, 3, std::string(90, '\x10')), false},
        {"au6.au", AuFile(1, 8000, 6, std::string(90, '\x10')), false},
        {"au0.au", AuFile(1, 8000, 0, std::string(90, '\x10')), false},
        {"wav2.wav", WaveFile(2, 22050, 16, tone), true},
        {"wav3.wav", WaveFile(3, 22050, 16, tone), false},
        {"ogg2.ogg", ReadFixture("sound/loop_stereo22050.ogg"), true},
        {"ogg3.ogg", ReadFixture("sound/tone_3ch22050.ogg"), false},
    };
    std::vector<std::string> logged;
    // The sink holds a reference to the local list, so it is removed again before the test
    // returns.
    Platform::SetLogSink([&logged](const std::string& text) { logged.push_back(text); });
    for (const auto& c : cases) {
        logged.clear();
        const std::string file = c.file;
        const std::string stem = file.substr(0, file.find('.'));
        Write(file, c.bytes);
        Platform::IDirectSoundBuffer* buffer = Load(stem);
        EXPECT_EQ(buffer != nullptr, c.loads) << file;
        bool named = false;
        // Path and word have to be on the same line; two separate messages wouldn't count.
        for (const std::string& line : logged)
            named |= line.find(Name(file)) != std::string::npos &&
                     line.find("channels") != std::string::npos;
        // This works both ways: a refused file must be named, and a loaded one must not cause such
        // a line.
        EXPECT_EQ(named, !c.loads) << file;
        // Empties the id, so the next case can't pass with this one's buffer.
        mManager->ReleaseSound(0);
    }
    Platform::SetLogSink(nullptr);
}

TEST_F(SoundLoadersTest, FormatsAreTriedInOrderByTheirExtensions)
{
    // A broken WAV falls through to the Ogg file, and only AU is left for another name.
    Write("both.wav", "RIFF broken");
    Write("both.ogg", ReadFixture("sound/tone_mono22050.ogg"));
    Write("only.au", AuFile(2, 11025, 1, std::string(100, '\x10')));
    Platform::IDirectSoundBuffer* buffer = Load("both");
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(Frequency(buffer), 22050u);
    // Two bytes make a mono sample, so about 0.25 * 22050 = 5512 samples are expected, with 64
    // allowed either way for the decoder.
    EXPECT_NEAR(BufferBytes(buffer).size() / 2.0, 0.25 * 22050, 64);
    buffer = Load("only");
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(Frequency(buffer), 11025u);
    // No extension gives a file for this stem, so the load fails once the formats have been tried.
    EXPECT_FALSE(mManager->LoadSound(0, Name("nothing")));
}

TEST_F(SoundLoadersTest, Mp3DecodesOnlyWithTheFModFlag)
{
    Write("beep.mp3", SilentMp3(20));
    EXPECT_FALSE(mManager->LoadSound(1, Name("beep")));

    // The file is the same one that just failed, so the flag alone makes the difference.
    DSoundManager withFMod(kWindow, true);
    ASSERT_TRUE(withFMod.LoadSound(1, Name("beep")));
    Platform::IDirectSoundBuffer* buffer = withFMod.GetSourceBuffer(1);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(Frequency(buffer), 44100u);
    const size_t bytes = BufferBytes(buffer).size();
    // A stereo frame of 16-bit samples takes 4 bytes, and the buffer must hold whole frames.
    EXPECT_EQ(bytes % 4, 0u);
    // An MPEG-1 Layer III frame decodes to 1152 samples per channel, so this asks for more than
    // ten of them, 46080 bytes. A lower bound is used because decoders may drop some samples at
    // the start or end.
    EXPECT_GT(bytes, 4u * 1152 * 10);
}

} // namespace
