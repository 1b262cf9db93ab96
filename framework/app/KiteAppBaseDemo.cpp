// Demo recording and playback: the demo file, the record stream, the records of input, the
// registry, the loading completion and the display mode, the consumers that replay records
// inside an update, and the playback controls.
//
// Records are stamped with the update number at which they were written. Input records are
// written while the input queue is drained between updates; records of the registry, of
// buffers and of HTTP results are written inside an update, after the update number was
// raised. During playback ProcessDemo runs between updates and therefore stops at such a
// record with its header already read; the operation that wrote it reads the payload during
// the next update.
#include "framework/app/DemoDialogs.h"
#include "framework/app/DemoRecordKind.h"
#include "framework/app/KiteAppBase.h"
#include "framework/app/Random.h"
#include "framework/formats/PakInterface.h"
#include "framework/util/MersenneTwister.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/clock/Clock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Kite {
namespace {

// A demo file may hold at most this many bytes: the stream's bit positions are signed 32-bit
// numbers.
constexpr long kMaxDemoFileBytes = 256L * 1024 * 1024;

// The highest value a 12-bit position field holds.
constexpr int kMaxRecordedPosition = 4095;

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads little-endian fields; every read fails cleanly at the end of the file.
bool ReadLE(std::FILE* file, int bytes, uint32_t& value)
{
    uint8_t raw[4] = {};
    if (std::fread(raw, 1, static_cast<size_t>(bytes), file) != static_cast<size_t>(bytes))
        return false;
    value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | raw[i];
    return true;
}

void WriteLE(std::FILE* file, uint32_t value, int bytes)
{
    uint8_t raw[4];
    for (int i = 0; i < bytes; ++i)
        raw[i] = static_cast<uint8_t>(value >> (8 * i));
    std::fwrite(raw, 1, static_cast<size_t>(bytes), file);
}

int16_t LowWordSigned(intptr_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uintptr_t>(value) & 0xFFFF));
}

int16_t HighWordSigned(uintptr_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>((value >> 16) & 0xFFFF));
}

// The click code and down flag of a mouse button message; false for a plain move.
bool MouseButtonOf(uint32_t message, int& clickCode, bool& down)
{
    struct Button
    {
        uint32_t mMessage;
        int mClickCode;
        bool mDown;
    };
    static constexpr Button kButtons[] = {
        {Platform::WM_LBUTTONDOWN, 1, true},   {Platform::WM_LBUTTONUP, 1, false},
        {Platform::WM_LBUTTONDBLCLK, 2, true}, {Platform::WM_RBUTTONDOWN, -1, true},
        {Platform::WM_RBUTTONUP, -1, false},   {Platform::WM_RBUTTONDBLCLK, -2, true},
        {Platform::WM_MBUTTONDOWN, 3, true},   {Platform::WM_MBUTTONUP, 3, false},
    };
    for (const Button& button : kButtons) {
        if (button.mMessage == message) {
            clickCode = button.mClickCode;
            down = button.mDown;
            return true;
        }
    }
    return false;
}

} // namespace

// --- The demo file ---

bool KiteAppBase::ReadDemoFile(std::string& error)
{
    const FilePtr file(std::fopen(mDemoFileName.c_str(), "rb"));
    if (!file) {
        error = "Demo file not found: " + mDemoFileName;
        return false;
    }
    const std::string invalid = "Invalid demo file.";

    // The stream's bit counter cannot hold a larger file.
    if (std::fseek(file.get(), 0, SEEK_END) != 0)
        return error = invalid, false;
    const long fileSize = std::ftell(file.get());
    if (fileSize < 0 || fileSize >= kMaxDemoFileBytes || std::fseek(file.get(), 0, SEEK_SET) != 0)
        return error = invalid, false;

    uint32_t magic = 0;
    if (!ReadLE(file.get(), 4, magic) || magic != kDemoFileMagic)
        return error = invalid, false;
    uint32_t version = 0;
    uint32_t seed = 0;
    if (!ReadLE(file.get(), 4, version) || !ReadLE(file.get(), 4, seed))
        return error = invalid, false;
    mRandSeed = seed;
    SeedRandom(mRandSeed);
    SRand(mRandSeed);

    uint32_t versionLength = 0;
    if (!ReadLE(file.get(), 2, versionLength))
        return error = invalid, false;
    versionLength = std::min<uint32_t>(versionLength, 255);
    std::string productVersion(versionLength, '\0');
    if (std::fread(productVersion.data(), 1, versionLength, file.get()) != versionLength)
        return error = invalid, false;
    if (productVersion != mProductVersion) {
        error = "This demo file appears to be for '" + productVersion + "'";
        return false;
    }

    long remaining = fileSize - std::ftell(file.get());
    if (static_cast<int32_t>(version) >= 2) {
        uint32_t rawSize = 0;
        if (!ReadLE(file.get(), 4, rawSize))
            return error = invalid, false;
        remaining -= 4;
        const int32_t markerBytes = static_cast<int32_t>(rawSize);
        if (markerBytes < 0 || markerBytes >= remaining)
            return error = invalid, false;
        std::vector<uint8_t> raw(static_cast<size_t>(markerBytes));
        if (std::fread(raw.data(), 1, raw.size(), file.get()) != raw.size())
            return error = invalid, false;
        Buffer markers;
        markers.WriteBytes(raw.data(), markerBytes);
        const int count = markers.ReadLong();
        int read = 0;
        while (read < count && markers.mReadBitPos < markers.mDataBitSize) {
            DemoMarker marker;
            marker.mName = markers.ReadString();
            marker.mUpdate = markers.ReadLong();
            mDemoMarkers.push_back(marker);
            ++read;
        }
        if (read != count)
            return error = invalid, false;
        remaining -= markerBytes;
    }

    uint32_t length = 0;
    if (!ReadLE(file.get(), 4, length))
        return error = invalid, false;
    mDemoLength = static_cast<int32_t>(length);
    remaining -= 4;
    if (remaining <= 0)
        return error = invalid, false;
    std::vector<uint8_t> stream(static_cast<size_t>(remaining));
    if (std::fread(stream.data(), 1, stream.size(), file.get()) != stream.size())
        return error = invalid, false;
    mDemoBuffer.WriteBytes(stream.data(), static_cast<int>(stream.size()));
    mDemoBuffer.mReadBitPos = 0;
    return true;
}

void KiteAppBase::WriteDemoFile()
{
    if (!mRecordingDemo)
        return;
    const FilePtr file(std::fopen(mDemoFileName.c_str(), "w+b"));
    if (!file)
        return;
    WriteLE(file.get(), kDemoFileMagic, 4);
    WriteLE(file.get(), kDemoFileVersion, 4);
    WriteLE(file.get(), mRandSeed, 4);
    const size_t versionLength = std::min<size_t>(mProductVersion.size(), 0xFFFF);
    WriteLE(file.get(), static_cast<uint32_t>(versionLength), 2);
    std::fwrite(mProductVersion.data(), 1, versionLength, file.get());

    Buffer markers;
    markers.WriteLong(static_cast<int>(mDemoMarkers.size()));
    for (const DemoMarker& marker : mDemoMarkers) {
        markers.WriteString(marker.mName);
        markers.WriteLong(marker.mUpdate);
    }
    const int markerBytes = markers.GetDataByteCount();
    WriteLE(file.get(), static_cast<uint32_t>(markerBytes), 4);
    std::fwrite(markers.GetData(), 1, static_cast<size_t>(markerBytes), file.get());

    WriteLE(file.get(), static_cast<uint32_t>(mUpdateCount), 4);
    std::fwrite(mDemoBuffer.GetData(), 1, static_cast<size_t>(mDemoBuffer.GetDataByteCount()),
                file.get());
}

bool KiteAppBase::ReadBufferFromFile(const std::string& fileName, Buffer& buffer)
{
    PakFile* file = PakOpen(fileName.c_str(), "rb");
    if (file == nullptr)
        return false;
    // Read to the end rather than trusting a size, and no further than a buffer can hold.
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    bool fits = true;
    for (;;) {
        const int got = PakRead(chunk, 1, sizeof(chunk), file);
        if (got <= 0)
            break;
        if (bytes.size() + static_cast<size_t>(got) > static_cast<size_t>(Buffer::kMaxBits / 8)) {
            fits = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    PakClose(file);
    if (!fits)
        return false;
    buffer.SetData(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

// --- Timing headers ---

void KiteAppBase::WriteDemoTimes()
{
    while (mUpdateCount - mLastDemoUpdate > 15) {
        mDemoBuffer.WriteBits(15, 4);
        mLastDemoUpdate += 15;
        mDemoBuffer.WriteBits(0, 1);
        mDemoBuffer.WriteBits(DEMO_IDLE, 5);
    }
    mDemoBuffer.WriteBits(mUpdateCount - mLastDemoUpdate, 4);
    mLastDemoUpdate = mUpdateCount;
}

bool KiteAppBase::ReadDemoTimes()
{
    mLastDemoUpdate += mDemoBuffer.ReadBits(4, false);
    mDemoIsShort = mDemoBuffer.ReadBits(1, false) == 1;
    mDemoKind = mDemoBuffer.ReadBits(mDemoIsShort ? 1 : 5, false);
    mDemoNeedsHeader = false;
    return mUpdateCount == mLastDemoUpdate;
}

void KiteAppBase::WriteDemoRecordHeader(bool isShort, int kind)
{
    WriteDemoTimes();
    mDemoBuffer.WriteBits(isShort ? 1 : 0, 1);
    mDemoBuffer.WriteBits(kind, isShort ? 1 : 5);
}

void KiteAppBase::BeginReplayedRecord()
{
    // The header may have been read already by ProcessDemo, which found the record not due.
    if (mDemoNeedsHeader)
        ReadDemoTimes();
    mDemoNeedsHeader = true;
}

// --- Playback of the stream ---

void KiteAppBase::ProcessDemo()
{
    if (!mPlayingDemo || mShutdown)
        return;
    for (;;) {
        if (mUpdateCount != mLastDemoUpdate)
            return;
        if (mDemoNeedsHeader) {
            // A record whose header was read earlier is still applied when the stream ends
            // right after that header (a close as the last bits of the file).
            if (mDemoBuffer.mReadBitPos >= mDemoBuffer.mDataBitSize)
                return;
            // The bits after the last record only pad the stream to a whole byte: a header
            // that does not fit before the end is no record.
            const int left = mDemoBuffer.mDataBitSize - mDemoBuffer.mReadBitPos;
            if (left < 6) {
                mDemoBuffer.mReadBitPos = mDemoBuffer.mDataBitSize;
                return;
            }
            if (!ReadDemoTimes())
                return;
        }
        mDemoNeedsHeader = true;
        ApplyDemoRecord();
        if (mShutdown)
            return;
    }
}

void KiteAppBase::ApplyDemoRecord()
{
    Buffer& in = mDemoBuffer;
    WidgetManager* widgets = mWidgetManager.get();
    // The stream holds window positions, as the live messages do; the widgets get them
    // through the same mapping onto the screen as live input.
    const auto screenMouse = [&] {
        int x = mLastDemoMouseX;
        int y = mLastDemoMouseY;
        widgets->RemapMouse(x, y);
        return Point(x, y);
    };
    if (mDemoIsShort) {
        if (mDemoKind == DEMO_MOUSE_MOVE) {
            const int dx = in.ReadBits(6, true);
            const int dy = in.ReadBits(6, true);
            mLastDemoMouseX += dx;
            mLastDemoMouseY += dy;
            if (widgets != nullptr) {
                widgets->SetLastInputUpdateCount(widgets->GetUpdateCount());
                const Point at = screenMouse();
                MoveOrDragMouse(widgets, at.mX, at.mY);
            }
        } else {
            const bool down = in.ReadBits(1, false) != 0;
            const int clickCode = in.ReadBits(3, true);
            if (widgets != nullptr) {
                const Point at = screenMouse();
                if (down)
                    widgets->MouseDown(at.mX, at.mY, clickCode);
                else
                    widgets->MouseUp(at.mX, at.mY, clickCode);
            }
        }
        return;
    }

    switch (mDemoKind) {
    case DEMO_MOUSE_POSITION:
        mLastDemoMouseX = in.ReadBits(12, false);
        mLastDemoMouseY = in.ReadBits(12, false);
        // A long jump while a button is held was a drag when recorded, as a short move is.
        if (widgets != nullptr) {
            const Point at = screenMouse();
            MoveOrDragMouse(widgets, at.mX, at.mY);
        }
        break;
    case DEMO_ACTIVATE:
        mActive = in.ReadBits(1, false) != 0;
        UpdateFocusState();
        if (mActive && !mWindowed)
            mWidgetManager->MarkAllDirty();
        if (mOpeningURL && !mActive)
            OnURLOpenSucceeded(mOpeningURLText);
        break;
    case DEMO_MINIMIZE: {
        // Unlike live input, playback mutes whatever the mute-on-focus-loss setting says.
        const bool minimized = in.ReadByte() != 0;
        if (!mShutdown && minimized != mMinimized) {
            mMinimized = minimized;
            if (minimized) {
                Mute(true);
            } else {
                Unmute(true);
                mWidgetManager->MarkAllDirty();
            }
        }
        UpdateFocusState();
        break;
    }
    case DEMO_KEY_DOWN:
    case DEMO_KEY_UP: {
        const int key = in.ReadBits(8, false);
        if (widgets != nullptr) {
            if (mDemoKind == DEMO_KEY_DOWN)
                widgets->KeyDown(key);
            else
                widgets->KeyUp(key);
        }
        break;
    }
    case DEMO_KEY_CHAR: {
        const bool wide = in.ReadBits(1, false) != 0;
        const int character = in.ReadBits(wide ? 16 : 8, false);
        if (widgets != nullptr)
            widgets->KeyChar(static_cast<char>(character & 0xFF));
        break;
    }
    case DEMO_CLOSE:
        Shutdown();
        break;
    case DEMO_MOUSE_ENTER:
        mMouseInWindow = true;
        UpdateCursor();
        break;
    case DEMO_MOUSE_LEAVE:
        if (widgets != nullptr) {
            widgets->SetLastInputUpdateCount(widgets->GetUpdateCount());
            widgets->SetMouseIn(false);
            if (widgets->GetOverWidget() != nullptr)
                widgets->MouseExit();
        }
        mMouseInWindow = false;
        UpdateCursor();
        break;
    case DEMO_LOADING_COMPLETE:
        mDemoLoadingCompleteSeen = true;
        break;
    case DEMO_MOUSE_WHEEL: {
        const int notches = in.ReadBits(8, true);
        if (widgets != nullptr)
            widgets->MouseWheel(notches);
        break;
    }
    case DEMO_DISPLAY_MODE:
        mWindowed = in.ReadByte() != 0;
        mRefreshRate = in.ReadByte();
        break;
    default:
        // Records consumed inside an update, and unused kinds.
        break;
    }
}

bool KiteAppBase::TryDemoUpdateTick()
{
    // The completion counts only once the recording says it had happened by now.
    if (mDemoLoadingCompleteSeen && !mLoaded &&
        mLoadingThreadCompleted.load(std::memory_order_acquire))
        ProcessLoadingCompletion();
    if (mDemoLoadingCompleteSeen != mLoaded || mUpdateCount == mLastDemoUpdate)
        return false;
    UpdateTick();
    return true;
}

// --- Start of playback ---

void KiteAppBase::LoadDemoForPlayback()
{
    std::string error;
    if (ReadDemoFile(error))
        return;
    mPlayingDemo = false;
    Popup(error);
    ExitNow(0);
}

void KiteAppBase::ReadRecordedDisplayState()
{
    BeginReplayedRecord();
    mWindowed = mDemoBuffer.ReadByte() != 0;
    mRefreshRate = mDemoBuffer.ReadByte();
}

// --- Records of input, the display mode and the loading completion ---

void KiteAppBase::RecordQueuedMessage(const Platform::MessageRecord& message)
{
    const uint32_t id = message.mMessage;
    if (id == Platform::WM_KEYDOWN || id == Platform::WM_SYSKEYDOWN || id == Platform::WM_KEYUP ||
        id == Platform::WM_SYSKEYUP) {
        const bool down = id == Platform::WM_KEYDOWN || id == Platform::WM_SYSKEYDOWN;
        WriteDemoRecordHeader(false, down ? DEMO_KEY_DOWN : DEMO_KEY_UP);
        mDemoBuffer.WriteBits(static_cast<int>(message.mWParam & 0xFF), 8);
    } else if (id == Platform::WM_CHAR) {
        WriteDemoRecordHeader(false, DEMO_KEY_CHAR);
        mDemoBuffer.WriteBits(0, 1);
        mDemoBuffer.WriteBits(static_cast<int>(message.mWParam & 0xFF), 8);
    } else if (id == Platform::WM_SIZE) {
        WriteDemoRecordHeader(false, DEMO_MINIMIZE);
        mDemoBuffer.WriteByte(message.mWParam == Platform::SIZE_MINIMIZED ? 1 : 0);
    } else if (id == Platform::WM_CLOSE) {
        if (message.mWindow == mMainWindow || message.mWindow == mInvisibleWindow)
            WriteDemoRecordHeader(false, DEMO_CLOSE);
    } else if (id == Platform::WM_ACTIVATEAPP) {
        if (message.mWindow == mMainWindow) {
            // The window procedure took the activation on arrival, so a later one may already
            // have replaced it: the record holds the state this message is applied with.
            WriteDemoRecordHeader(false, DEMO_ACTIVATE);
            mDemoBuffer.WriteBits(mActive ? 1 : 0, 1);
        }
    } else if (id == Platform::WM_MOUSEWHEEL) {
        WriteDemoRecordHeader(false, DEMO_MOUSE_WHEEL);
        mDemoBuffer.WriteBits(HighWordSigned(message.mWParam) / 120, 8);
    } else if (id >= Platform::WM_MOUSEMOVE && id <= Platform::WM_MBUTTONUP) {
        // A 12-bit field holds no negative position (the mouse goes past the left or top edge
        // while captured): the position is clamped, and the clamped value becomes the last
        // one, so the relative moves that follow replay from where playback is.
        const int x = std::clamp<int>(LowWordSigned(message.mLParam), 0, kMaxRecordedPosition);
        const int y = std::clamp<int>(HighWordSigned(static_cast<uintptr_t>(message.mLParam)), 0,
                                      kMaxRecordedPosition);
        const int dx = x - mLastDemoMouseX;
        const int dy = y - mLastDemoMouseY;
        if (std::abs(dx) < 32 && std::abs(dy) < 32) {
            if (dx != 0 || dy != 0) {
                WriteDemoRecordHeader(true, DEMO_MOUSE_MOVE);
                mDemoBuffer.WriteBits(dx, 6);
                mDemoBuffer.WriteBits(dy, 6);
            }
        } else {
            WriteDemoRecordHeader(false, DEMO_MOUSE_POSITION);
            mDemoBuffer.WriteBits(x, 12);
            mDemoBuffer.WriteBits(y, 12);
        }
        int clickCode = 0;
        bool down = false;
        if (MouseButtonOf(id, clickCode, down)) {
            WriteDemoRecordHeader(true, DEMO_MOUSE_BUTTON);
            mDemoBuffer.WriteBits(down ? 1 : 0, 1);
            mDemoBuffer.WriteBits(clickCode, 3);
        }
        mLastDemoMouseX = x;
        mLastDemoMouseY = y;
    }
}

void KiteAppBase::RecordMouseInChange(bool mouseIn)
{
    WriteDemoRecordHeader(false, mouseIn ? DEMO_MOUSE_ENTER : DEMO_MOUSE_LEAVE);
}

void KiteAppBase::RecordDisplayMode()
{
    WriteDemoRecordHeader(false, DEMO_DISPLAY_MODE);
    mDemoBuffer.WriteByte(mWindowed ? 1 : 0);
    mDemoBuffer.WriteByte(static_cast<uint8_t>(mRefreshRate));
}

void KiteAppBase::ProcessLoadingCompletion()
{
    mLoaded = true;
    mYieldToLoader = false;
    OnLoadingDone();
    if (mRecordingDemo)
        WriteDemoRecordHeader(false, DEMO_LOADING_COMPLETE);
}

// --- Records consumed inside an update ---

void KiteAppBase::RecordRegistryRead(bool ok, int type, const void* data, int length)
{
    WriteDemoRecordHeader(false, DEMO_REGISTRY_READ);
    mDemoBuffer.WriteBits(ok ? 1 : 0, 1);
    if (!ok)
        return;
    length = std::max(length, 0);
    mDemoBuffer.WriteLong(type);
    mDemoBuffer.WriteLong(length);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (int i = 0; i < length; ++i)
        mDemoBuffer.WriteByte(bytes != nullptr ? bytes[i] : 0);
}

bool KiteAppBase::ReplayRegistryRead(int* type, void* data, int* length)
{
    BeginReplayedRecord();
    if (mDemoBuffer.ReadBits(1, false) == 0)
        return false;
    const int recordedType = mDemoBuffer.ReadLong();
    const int recordedLength = mDemoBuffer.ReadLong();
    // Copy no more than the caller's buffer holds, and consume no more than the stream has.
    const int room = (data != nullptr && length != nullptr) ? std::max(*length, 0) : 0;
    const int available = (mDemoBuffer.mDataBitSize - mDemoBuffer.mReadBitPos) / 8;
    const int consumed = std::clamp(recordedLength, 0, std::max(available, 0));
    const int copied = std::min(consumed, room);
    uint8_t* out = static_cast<uint8_t*>(data);
    for (int i = 0; i < consumed; ++i) {
        const uint8_t byte = mDemoBuffer.ReadByte();
        if (i < copied)
            out[i] = byte;
    }
    if (type != nullptr)
        *type = recordedType;
    if (length != nullptr)
        *length = data != nullptr ? copied : std::max(recordedLength, 0);
    return true;
}

void KiteAppBase::RecordRegistryWrite(bool ok)
{
    WriteDemoRecordHeader(false, DEMO_REGISTRY_WRITE);
    mDemoBuffer.WriteBits(ok ? 1 : 0, 1);
}

bool KiteAppBase::ReplayRegistryWrite()
{
    BeginReplayedRecord();
    return mDemoBuffer.ReadBits(1, false) != 0;
}

void KiteAppBase::RecordOrReplayBuffer(Buffer& buffer)
{
    if (mRecordingDemo && !mPlayingDemo) {
        WriteDemoRecordHeader(false, DEMO_BUFFER);
        const int count = buffer.GetDataByteCount();
        mDemoBuffer.WriteLong(count);
        mDemoBuffer.WriteBytes(buffer.GetData(), count);
    } else if (mPlayingDemo && !mClosedByUser) {
        BeginReplayedRecord();
        const int recorded = mDemoBuffer.ReadLong();
        // A corrupt count asks for no more than the stream still holds.
        const int available = (mDemoBuffer.mDataBitSize - mDemoBuffer.mReadBitPos) / 8;
        const int count = std::clamp(recorded, 0, std::max(available, 0));
        buffer.Clear();
        for (int i = 0; i < count; ++i)
            buffer.WriteByte(mDemoBuffer.ReadByte());
    }
}

void KiteAppBase::RecordOrReplayString(std::string& text)
{
    // Outside demos the text passes untouched (the stream's string form holds at most 32767
    // characters).
    if (!mRecordingDemo && !mPlayingDemo)
        return;
    Buffer buffer;
    buffer.WriteString(text);
    RecordOrReplayBuffer(buffer);
    buffer.mReadBitPos = 0;
    text = buffer.ReadString();
}

void KiteAppBase::RecordOrReplayBool(bool& value)
{
    if (!mRecordingDemo && !mPlayingDemo)
        return;
    Buffer buffer;
    buffer.WriteByte(value ? 1 : 0);
    RecordOrReplayBuffer(buffer);
    buffer.mReadBitPos = 0;
    value = buffer.ReadByte() != 0;
}

// --- Fast-forward and the playback controls ---

bool KiteAppBase::FindMarkerAfter(int update, int& markerUpdate) const
{
    bool found = false;
    for (const DemoMarker& marker : mDemoMarkers) {
        if (marker.mUpdate > update && (!found || marker.mUpdate < markerUpdate)) {
            markerUpdate = marker.mUpdate;
            found = true;
        }
    }
    return found;
}

bool KiteAppBase::IsDemoFastForwarding() const
{
    return mUpdateCount < mDemoTargetUpdate || mDemoFastForward;
}

bool KiteAppBase::RunDemoFastForward(float fraction, bool allowSleep, bool& stepResult)
{
    if (!mPlayingDemo)
        return false;
    // A fast-forward to the next marker ends when that marker's update is reached.
    if (mDemoFastForward && mUpdateCount >= mDemoMarkerTarget)
        mDemoFastForward = false;
    if (IsDemoFastForwarding()) {
        if (!mMutedForFastForward && !mDemoDrawAtOnce) {
            Mute(true);
            mMutedForFastForward = true;
        }
        while (IsDemoFastForwarding()) {
            mLastTime = Platform::GetClock().TickMs();
            mAccumulatedTime = 0;
            const int before = mUpdateCount;
            if (TryUpdateTick()) {
                mSmoothFraction += static_cast<double>(fraction) - 1.0;
                ProcessDeferredDeletes();
                while (mSmoothFraction >= 1.0) {
                    ProcessDemo();
                    if (!TryUpdateTick())
                        break;
                    ProcessDeferredDeletes();
                    mSmoothFraction -= 1.0;
                }
                UpdateTickSmooth(fraction);
            }
            if (mDemoFastForward && mUpdateCount >= mDemoMarkerTarget)
                mDemoFastForward = false;
            if (mUpdateCount == before) {
                // No update may run yet (the loader is behind the recording, or the stream
                // has ended): the step ends in the draw state, so that messages are pumped
                // and a close still gets through, rather than spinning here.
                stepResult = IdleStep(allowSleep);
                return true;
            }
            const uint32_t now = Platform::GetClock().TickMs();
            if (mDemoDrawAtOnce || Platform::TickDifference(now, mLastFastForwardDraw) >= 1000) {
                mDemoDrawAtOnce = false;
                mLastFastForwardDraw = now;
                mUpdateState = 3;
                DrawDirty();
                stepResult = true;
                return true;
            }
            ProcessDemo();
            if (mShutdown) {
                stepResult = true;
                return true;
            }
        }
    }
    if (mMutedForFastForward) {
        mMutedForFastForward = false;
        if (mSoundManager)
            mSoundManager->StopAllSounds();
        Unmute(true);
    }
    return false;
}

bool KiteAppBase::HandleDemoControlChar(int character)
{
    const int frameTime = std::max(mFrameTime, 1);
    switch (character) {
    case '+':
        mUpdateMultiplier *= 1.5;
        break;
    case '-':
        mUpdateMultiplier /= 1.5;
        break;
    case '=':
        mUpdateMultiplier = 1.0;
        break;
    case '0':
        mDemoTargetUpdate = mDemoLength;
        break;
    case '4':
        mDemoTargetUpdate = mDemoLength - 120000 / frameTime;
        break;
    case '5':
        mDemoTargetUpdate = mDemoLength - 90000 / frameTime;
        break;
    case '6':
        mDemoTargetUpdate = mDemoLength - 60000 / frameTime;
        break;
    case '7':
        mDemoTargetUpdate = mDemoLength - 30000 / frameTime;
        break;
    case '8':
        mDemoTargetUpdate = mDemoLength - 10000 / frameTime;
        break;
    case '9':
        mDemoTargetUpdate = mDemoLength - 5000 / frameTime;
        break;
    case 'J':
    case 'j':
        ShowJumpToTimeDialog(*this);
        break;
    case 'L':
    case 'l':
        ShowMarkerListDialog(*this);
        break;
    case 'M':
    case 'm': {
        // Fast-forwards to the next marker after this update, as choosing it in the marker
        // list does; without a later marker nothing happens.
        int markerUpdate = 0;
        if (FindMarkerAfter(mUpdateCount, markerUpdate)) {
            mDemoMarkerTarget = markerUpdate;
            mDemoFastForward = true;
        }
        break;
    }
    case 'N':
    case 'n':
        mDemoTargetUpdate = mUpdateCount + 1;
        mDemoDrawAtOnce = true;
        break;
    case 'P':
    case 'p':
        mPaused = !mPaused;
        ResetFrameTimer();
        break;
    case 'S':
    case 's':
        ToggleDemoSound();
        break;
    default:
        return false;
    }
    return true;
}

void KiteAppBase::ToggleDemoSound()
{
    if (GetMusicVolume() == 0) {
        SetMusicVolume(mSavedMusicVolume);
    } else {
        mSavedMusicVolume = GetMusicVolume();
        SetMusicVolume(0);
    }
    if (GetSfxVolume() == 0) {
        SetSfxVolume(mSavedSfxVolume);
    } else {
        mSavedSfxVolume = GetSfxVolume();
        SetSfxVolume(0);
    }
}

} // namespace Kite
