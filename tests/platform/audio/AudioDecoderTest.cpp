/*
 * Feeds built and recorded sound bytes to the decoding layer and compares what comes out. The kind
 * is told from the content, after which a sound is either decoded whole into PcmSamples under a
 * limit or opened as an AudioStream that is read block by block until Read returns 0. Wave files
 * go through a reader of their own, and the RIFF chunk walker is also tested alone. Expected
 * lengths are worked out from frame counts, so a lost or doubled block shows up as a wrong total.
 */
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/MemoryByteSource.h"
#include "platform/audio/ModuleStream.h"
#include "platform/audio/RiffChunkWalker.h"
#include "platform/log/Log.h"
#include "tests/support/SoundFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::AudioKind;
using namespace TestSupport;

// The pointer goes into the string's own storage, so the string must outlive each use and must not
// be changed meanwhile.
const uint8_t* Bytes(const std::string& s)
{
    return reinterpret_cast<const uint8_t*>(s.data());
}

TEST(AudioDecoder, TellsTheKindByContentAlone)
{
    const struct
    {
        const char* what;
        std::string bytes;
        AudioKind kind;
    } cases[] = {
        {"wave", WaveFile(1, 22050, 16, ToneBytes16(440, 22050, 1, 100)), AudioKind::Wave},
        {"vorbis", ReadFixture("sound/tone_mono22050.ogg"), AudioKind::Vorbis},
        {"module", ReadFixture("sound/song.mod"), AudioKind::Module},
        {"mp3 frames", SilentMp3(4), AudioKind::Mp3},
        {"mp3 with a tag", "ID3" + std::string(40, '\0'), AudioKind::Mp3},
        {"riff but not wave", "RIFF\x04\0\0\0AVI ", AudioKind::Unknown},
        {"text", "just some words in a file", AudioKind::Unknown},
        {"empty", "", AudioKind::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::DetectAudioKind(Bytes(c.bytes), c.bytes.size()), c.kind) << c.what;
}

TEST(AudioDecoder, ReadsWavePcmAndSkipsPadBytes)
{
    const std::string samples = ToneBytes16(440, 11025, 2, 50);
    // An odd-sized chunk before the data: the pad byte after it must be skipped.
    const std::string file = RiffWave(RiffChunk("fmt ", FmtChunkBody(2, 11025, 16)) +
                                      RiffChunk("note", "odd") + RiffChunk("data", samples));
    // The "note" body has 3 bytes and so takes 4 in the file. A reader that moved on by 3 would
    // look for the data chunk one byte too early.
    Platform::MemoryByteSource source(file.data(), file.size());
    Platform::PcmSamples pcm;
    ASSERT_TRUE(Platform::ReadWavePcm(source, pcm));
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.rate, 11025);
    EXPECT_EQ(pcm.bitsPerSample, 16);
    EXPECT_EQ(std::string(pcm.bytes.begin(), pcm.bytes.end()), samples);
}

TEST(AudioDecoder, RefusesBadWaveFiles)
{
    const std::string data = ToneBytes16(440, 22050, 1, 10);
    // A PCM fmt body has 16 bytes, the last two being the bits per sample. Cutting it to 14
    // removes just that field.
    std::string shortFmt = FmtChunkBody(1, 22050, 16).substr(0, 14);
    std::string truncated = WaveFile(1, 22050, 16, data);
    // The data chunk still states its full size while its last 3 bytes are gone.
    truncated.resize(truncated.size() - 3);
    // Each case spoils one thing in an otherwise plausible file. The LIST size bytes ff ff ff 7f
    // read as 2147483647 in little-endian order, far past the end of the file.
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"data larger than the file", truncated},
        {"fmt chunk of 14 bytes", RiffWave(RiffChunk("fmt ", shortFmt) + RiffChunk("data", data))},
        {"not PCM",
         RiffWave(RiffChunk("fmt ", FmtChunkBody(1, 22050, 16, 3)) + RiffChunk("data", data))},
        {"24-bit", WaveFile(1, 22050, 24, data)},
        {"no data chunk", RiffWave(RiffChunk("fmt ", FmtChunkBody(1, 22050, 16)))},
        {"chunk size past the end", RiffWave("LIST\xff\xff\xff\x7f")},
        {"header only", "RIFF\0\0\0\0WAVE"},
    };
    for (const auto& c : cases) {
        Platform::MemoryByteSource source(c.bytes.data(), c.bytes.size());
        Platform::PcmSamples pcm;
        EXPECT_FALSE(Platform::ReadWavePcm(source, pcm)) << c.what;
    }
}

TEST(AudioDecoder, DecodesVorbisAndMp3WholeWithinTheLimit)
{
    const std::string ogg = ReadFixture("sound/tone_mono22050.ogg");
    Platform::PcmSamples pcm;
    ASSERT_TRUE(Platform::DecodeWholeSound(Bytes(ogg), ogg.size(), 1 << 20, pcm));
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.rate, 22050);
    // A quarter of a second at 22050 Hz is 5512.5 frames; the 64 frames of slack allow for
    // rounding in the encoded length.
    EXPECT_NEAR(static_cast<double>(pcm.Frames()), 0.25 * 22050, 64);
    // The headers already claim more than the limit allows.
    EXPECT_FALSE(Platform::DecodeWholeSound(Bytes(ogg), ogg.size(), 1000, pcm));

    const std::string mp3 = SilentMp3(10);
    ASSERT_TRUE(Platform::DecodeWholeSound(Bytes(mp3), mp3.size(), 1 << 20, pcm));
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.rate, 44100);
    // An MP3 frame of this kind holds 1152 samples per channel, so ten frames give at most 11520;
    // more than 5760 must arrive.
    EXPECT_GT(pcm.Frames(), 1152u * 5);
    EXPECT_LE(pcm.Frames(), 1152u * 10);

    // Modules are streams only.
    const std::string mod = ReadFixture("sound/song.mod");
    EXPECT_FALSE(Platform::DecodeWholeSound(Bytes(mod), mod.size(), 1 << 20, pcm));
}

// Counts the frames left in a stream. The block has room for 1000 stereo frames, which also covers
// mono, and a Read result of 0 ends the loop.
size_t ReadToTheEnd(Platform::AudioStream& stream)
{
    std::vector<int16_t> block(1000 * 2);
    size_t total = 0;
    while (size_t got = stream.Read(block.data(), 1000))
        total += got;
    return total;
}

TEST(AudioDecoder, Mp3StreamsAreAsLongAsTheirLameTagStates)
{
    // The encoder's delay and padding are cut (looping music has no gap), also after a seek
    // back to the start; a stream without the tag keeps every decoded sample.
    struct Case
    {
        const char* what;
        std::string bytes;
        size_t expected;
    };
    // The tagged lengths are 23040 - 576 - 1000 = 21464 frames and 9216 - 1105 - 1152 = 6959
    // frames. In the second case the padding is a whole MP3 frame, so the cut is not confined to
    // part of the last one.
    const Case cases[] = {
        {"delay 576, padding 1000", SilentMp3WithLameTag(20, 576, 1000), 20 * 1152 - 576 - 1000},
        {"delay 1105, padding 1152", SilentMp3WithLameTag(8, 1105, 1152), 8 * 1152 - 1105 - 1152},
        {"no tag", SilentMp3(20), 20 * 1152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Platform::AudioStream> stream =
            Platform::OpenAudioStream(Bytes(c.bytes), c.bytes.size());
        ASSERT_TRUE(stream);
        EXPECT_EQ(ReadToTheEnd(*stream), c.expected);
        // The delay has to be cut again after the rewind; otherwise the second pass would be
        // longer than the first by that many frames.
        ASSERT_TRUE(stream->Seek(0));
        EXPECT_EQ(ReadToTheEnd(*stream), c.expected);
        Platform::PcmSamples pcm;
        // Decoding in one go must agree with streaming, so both paths have to apply the same cuts.
        ASSERT_TRUE(Platform::DecodeWholeSound(Bytes(c.bytes), c.bytes.size(), 1 << 20, pcm));
        EXPECT_EQ(pcm.Frames(), c.expected);
    }
}

TEST(AudioDecoder, ModulesRenderAtTheDeviceRateAndLogThroughTheSink)
{
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it has to be taken out before this test
    // returns.
    Platform::SetLogSink([&lines](const std::string& text) { lines.push_back(text); });
    const std::string mod = ReadFixture("sound/song.mod");
    std::unique_ptr<Platform::AudioStream> stream =
        Platform::OpenAudioStream(Bytes(mod), mod.size());
    ASSERT_TRUE(stream);
    EXPECT_TRUE(stream->IsModule());
    EXPECT_EQ(stream->Channels(), 2);
    EXPECT_EQ(stream->Rate(), 44100);
    std::vector<int16_t> block(4410 * 2);
    size_t total = 0;
    int peak = 0;
    while (size_t got = stream->Read(block.data(), 4410)) {
        total += got;
        for (size_t i = 0; i < got * 2; ++i)
            peak = std::max(peak, std::abs(int(block[i])));
        // Ten seconds of output is the cap, so a module that looped for ever fails here and does
        // not hang the run.
        ASSERT_LT(total, 44100u * 10) << "the module never ends";
    }
    // Eight rows at speed 3 and 125 BPM: 8 x 60 ms, and the last notes' short tail.
    EXPECT_GE(static_cast<double>(total) / 44100.0, 0.48);
    // At 44100 Hz the two bounds are 21168 and 28665 frames.
    EXPECT_LE(static_cast<double>(total) / 44100.0, 0.65);
    EXPECT_GT(peak, 1000);
    // The stream has already run to its end here. Order 0 brings it back, order 5 is refused, and
    // the Read below shows that the refusal did not spoil the rewind.
    EXPECT_TRUE(stream->SeekOrder(0));
    EXPECT_FALSE(stream->SeekOrder(5));
    EXPECT_GT(stream->Read(block.data(), 100), 0u);

    // Garbage goes nowhere near the module loader's success path, but its messages are ours.
    const std::string junk = "Extended Module: " + std::string(60, 'x');
    EXPECT_EQ(Platform::OpenAudioStream(Bytes(junk), junk.size()), nullptr);
    Platform::SetLogSink(nullptr);
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("openmpt: ", 0), 0u) << line;
}

TEST(RiffChunkWalker, StopsAtTheChunkEnd)
{
    const std::string file = RiffWave(RiffChunk("abcd", "12345") + RiffChunk("efgh", "xy"));
    Platform::MemoryByteSource source(file.data(), file.size());
    Platform::RiffChunkWalker walker(source);
    ASSERT_TRUE(walker.ReadHeader());
    ASSERT_TRUE(walker.NextChunk());
    EXPECT_EQ(walker.ChunkId(), "abcd");
    char body[16] = {};
    // The call asks for 16 bytes but gets the 5 of this chunk, so a body read never runs on into
    // the pad byte or the next header. The zeroed array terminates the text compared below.
    EXPECT_EQ(walker.ReadBody(body, sizeof(body)), 5u);
    EXPECT_EQ(std::string(body), "12345");
    ASSERT_TRUE(walker.NextChunk());
    EXPECT_EQ(walker.ChunkId(), "efgh");
    EXPECT_EQ(walker.ChunkSize(), 2u);
    // The "efgh" body was never read, so NextChunk has to step over its 2 bytes itself before it
    // finds the end of the file.
    EXPECT_FALSE(walker.NextChunk());
}

} // namespace
