#pragma once

#include "framework/sound/DSoundManager.h"
#include "platform/audio/AudioDevice.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace SoundTests {

// A window handle for the managers: any non-zero value makes a manager that plays.
constexpr Platform::WindowHandle kWindow = 1;

// The null device, a fake clock and a folder for generated sound files; names given to the
// managers are absolute paths inside the folder, opened through the pack layer's disk path.
class SoundFixture : public ::testing::Test
{
protected:
    SoundFixture() : mClockScope(mClock) {}

    // The file's path without extension (the managers add their own).
    std::string Name(const std::string& stem) const { return mFolder.File(stem); }
    void Write(const std::string& fileName, const std::string& bytes)
    {
        ASSERT_TRUE(TestSupport::WriteBytes(mFolder.File(fileName), bytes));
    }

    TestSupport::ScopedNullAudio mNull;
    TestSupport::FakeClock mClock{0};
    TestSupport::ScopedClock mClockScope;
    TestSupport::TempFolder mFolder;
};

// 16-bit mono tone WAV bytes: `frames` frames of `frequency` Hz at `rate`.
inline std::string ToneWave(double frequency, int rate, size_t frames, int channels = 1)
{
    return TestSupport::WaveFile(channels, rate, 16,
                                 TestSupport::ToneBytes16(frequency, rate, channels, frames));
}

} // namespace SoundTests
