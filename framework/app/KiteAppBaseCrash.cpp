/*
 * Handles the application's side of a crash: quieting and hiding the game, collecting the crash
 * text, and saving the demo being recorded. ReserveDemoCrashRoom has to run beforehand, while
 * allocating is still allowed, because WriteDemoAtCrash appends a last record to mDemoBuffer and
 * relies on the spare capacity. The demo then goes out in small pieces through the in-handler file
 * calls rather than being assembled in memory first.
 */
#include "framework/app/CrashHandler.h"
#include "framework/app/DemoRecordKind.h"
#include "framework/app/KiteAppBase.h"
#include "platform/clock/Clock.h"
#include "platform/crash/CrashCapture.h"
#include "platform/crash/SafeText.h"

#include <algorithm>
#include <vector>

namespace Kite {

void KiteAppBase::OnCrash()
{
    SetMusicVolume(0.0);
    Platform::GetWindowService().Hide(mMainWindow);
    mCrashed = true;
    // Runs after mCrashed is set, so the cursor update sees the crashed state.
    UpdateCursor();
}

std::string KiteAppBase::GetCrashInfo()
{
    char lines[1024];
    Platform::SafeText text(lines, sizeof lines);
    CrashHandler::AppendCrashInfo(*this, Platform::GetClock().TickMs(), text);
    return std::string(text.Text(), text.Length());
}

namespace {

// Room for the closing records: a timing header per 15 idle updates and the last record.
constexpr size_t kCrashRecordBytes = 64;

// Emits the low bytes first whatever the host byte order: 0x1234 with bytes = 2 gives 34 12. bytes
// must not exceed 4, the size of raw.
void WriteLittleEndian(int file, uint32_t value, int bytes)
{
    uint8_t raw[4];
    for (int i = 0; i < bytes; ++i)
        raw[i] = static_cast<uint8_t>(value >> (8 * i));
    Platform::WriteToFileInHandler(file, raw, static_cast<size_t>(bytes));
}

} // namespace

void KiteAppBase::ReserveDemoCrashRoom()
{
    std::vector<uint8_t>& data = mDemoBuffer.mData;
    // Clamped at zero, since a negative difference would become a huge size_t.
    const size_t idleUpdates = static_cast<size_t>(std::max(0, mUpdateCount - mLastDemoUpdate));
    // For 240 idle updates this adds 30 bytes, against 16 timing headers.
    const size_t needed = data.size() + kCrashRecordBytes + idleUpdates / 8;
    // At least doubling keeps repeated calls from reallocating each time.
    if (data.capacity() < needed)
        data.reserve(std::max(needed, 2 * data.capacity()));
}

bool KiteAppBase::WriteDemoAtCrash()
{
    if (!mRecordingDemo)
        return false;
    // The buffer has room for this (ReserveDemoCrashRoom), so nothing is allocated.
    WriteDemoRecordHeader(false, DEMO_IDLE);

    // The file as WriteDemoFile lays it out, written piece by piece.
    const int file = Platform::OpenFileInHandler(mDemoFileName.c_str());
    if (file < 0)
        return false;
    WriteLittleEndian(file, kDemoFileMagic, 4);
    WriteLittleEndian(file, kDemoFileVersion, 4);
    WriteLittleEndian(file, mRandSeed, 4);
    const size_t versionLength = std::min<size_t>(mProductVersion.size(), 0xFFFF);
    WriteLittleEndian(file, static_cast<uint32_t>(versionLength), 2);
    Platform::WriteToFileInHandler(file, mProductVersion.data(), versionLength);

    // The markers: their count, then each name (16-bit length, bytes) and update.
    uint32_t markerBytes = 4;
    // Sizes the block ahead of writing it: one marker with a 5-byte name gives 4 + 2 + 5 + 4 = 15.
    // The name limit must match the loop below.
    for (const DemoMarker& marker : mDemoMarkers)
        markerBytes += 2 + static_cast<uint32_t>(std::min<size_t>(marker.mName.size(), 0x7FFF)) + 4;
    WriteLittleEndian(file, markerBytes, 4);
    WriteLittleEndian(file, static_cast<uint32_t>(mDemoMarkers.size()), 4);
    for (const DemoMarker& marker : mDemoMarkers) {
        const size_t length = std::min<size_t>(marker.mName.size(), 0x7FFF);
        WriteLittleEndian(file, static_cast<uint32_t>(length), 2);
        Platform::WriteToFileInHandler(file, marker.mName.data(), length);
        WriteLittleEndian(file, static_cast<uint32_t>(marker.mUpdate), 4);
    }

    WriteLittleEndian(file, static_cast<uint32_t>(mUpdateCount), 4);
    Platform::WriteToFileInHandler(file, mDemoBuffer.GetData(),
                                   static_cast<size_t>(mDemoBuffer.GetDataByteCount()));
    Platform::CommitFileInHandler(file, mDemoFileName.c_str());
    return true;
}

} // namespace Kite
