/*
 * Keeps a table from cursor handles to SDL cursors and shows one of them as the mouse cursor. A
 * handle may have a null SDL cursor, because it was made before video ran or SDL could not make
 * it; such a handle can still be set. GetCursorService hands out one built-in service, made on
 * first use, unless SetCursorService has stored another pointer. That pointer is atomic, but the
 * table has no lock.
 */
#include "platform/cursors/CursorService.h"

#include <SDL.h>

#include <atomic>
#include <map>
#include <vector>

namespace Platform {
namespace {

constexpr int kMaxCursorSide = 256;
// Handles of made cursors start here; system cursors have 1 … kSystemCursorCount.
constexpr CursorHandle kFirstMadeCursor = 1000;

bool VideoRuns()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

class SystemCursorService final : public CursorService
{
public:
    CursorHandle GetSystemCursor(SystemCursor which) override
    {
        const int index = static_cast<int>(which);
        if (index < 0 || index >= kSystemCursorCount)
            return 0;
        const CursorHandle handle = static_cast<CursorHandle>(index + 1);
        // Made once video runs; where the driver has no such cursor the handle still works.
        auto it = mCursors.find(handle);
        // A null entry is tried again once video runs, so a system cursor asked for too early is
        // made by a later call, under the same handle.
        if (it == mCursors.end() || (it->second == nullptr && VideoRuns())) {
            SDL_Cursor* cursor = VideoRuns()
                                     ? SDL_CreateSystemCursor(static_cast<SDL_SystemCursor>(index))
                                     : nullptr;
            mCursors[handle] = cursor;
        }
        return handle;
    }

    CursorHandle CreateMonochromeCursor(const uint8_t* andMask, const uint8_t* xorMask, int width,
                                        int height, int hotX, int hotY) override
    {
        if (andMask == nullptr || xorMask == nullptr || width <= 0 || height <= 0 ||
            width % 8 != 0 || width > kMaxCursorSide || height > kMaxCursorSide)
            return 0;
        // One bit per pixel: 32 x 32 takes 4 * 32 = 128 bytes for each mask.
        const int bytes = width / 8 * height;
        std::vector<uint8_t> data(static_cast<size_t>(bytes));
        std::vector<uint8_t> mask(static_cast<size_t>(bytes));
        WindowsCursorMasksToSdl(andMask, xorMask, bytes, data.data(), mask.data());
        SDL_Cursor* cursor = nullptr;
        if (VideoRuns())
            cursor = SDL_CreateCursor(data.data(), mask.data(), width, height, hotX, hotY);
        const CursorHandle handle = mNextHandle++;
        mCursors[handle] = cursor;
        return handle;
    }

    void DestroyCursor(CursorHandle cursor) override
    {
        if (cursor < kFirstMadeCursor)
            return; // system cursors are kept
        const auto it = mCursors.find(cursor);
        if (it == mCursors.end())
            return;
        // The arrow takes over before the SDL cursor on show is freed. GetSystemCursor may insert
        // into the map here, which leaves `it` valid because std::map iterators survive insertion.
        if (mCurrent == cursor)
            SetCursor(GetSystemCursor(SystemCursor::Arrow));
        if (it->second != nullptr)
            SDL_FreeCursor(it->second);
        mCursors.erase(it);
    }

    void SetCursor(CursorHandle cursor) override
    {
        if (cursor != 0 && mCursors.find(cursor) == mCursors.end())
            return;
        mCurrent = cursor;
        if (!VideoRuns())
            return;
        if (cursor == 0) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        // With no SDL cursor behind the handle the one already set stays, but it is made visible
        // again after a SetCursor(0).
        if (SDL_Cursor* sdl = mCursors[cursor])
            SDL_SetCursor(sdl);
        SDL_ShowCursor(SDL_ENABLE);
    }

    CursorHandle CurrentCursor() override { return mCurrent; }

private:
    std::map<CursorHandle, SDL_Cursor*> mCursors;
    CursorHandle mNextHandle = kFirstMadeCursor;
    CursorHandle mCurrent = 0;
};

std::atomic<CursorService*> gInstalled{nullptr};

} // namespace

void WindowsCursorMasksToSdl(const uint8_t* andMask, const uint8_t* xorMask, int bytes,
                             uint8_t* data, uint8_t* mask)
{
    for (int i = 0; i < bytes; ++i) {
        const uint8_t a = andMask[i];
        const uint8_t x = xorMask[i];
        // For AND 0xF0 and XOR 0xCC the mask is 0x0F and data is 0x0F & 0x33 = 0x03: four
        // transparent pixels, two white, two black.
        mask[i] = static_cast<uint8_t>(~a);
        data[i] = static_cast<uint8_t>(~a & ~x);
    }
}

CursorService& GetCursorService()
{
    static SystemCursorService system;
    CursorService* installed = gInstalled.load();
    return installed ? *installed : static_cast<CursorService&>(system);
}

void SetCursorService(CursorService* service)
{
    gInstalled.store(service);
}

} // namespace Platform
