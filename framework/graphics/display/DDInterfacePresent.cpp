// The display's presentation of each frame and its software cursor: the cursor is drawn
// centred in a 64 x 64 area around its position, the background under it kept in the old
// cursor area, and moved between frames with a few small blits that never show a frame
// without it.
#include "framework/graphics/Graphics.h"
#include "framework/graphics/d3d/D3DInterface.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/display/DisplayHost.h"

#include <mutex>

namespace Kite {

namespace {

Platform::DDRect ToDDRect(const Rect& rect)
{
    return Platform::DDRect{rect.mX, rect.mY, rect.mX + rect.mWidth, rect.mY + rect.mHeight};
}

// Copies `from` of `source` onto `to` of `target`, waiting.
Platform::HRESULT Copy(Platform::IDirectDrawSurface* target, const Rect& to,
                       Platform::IDirectDrawSurface* source, const Rect& from)
{
    const Platform::DDRect destination = ToDDRect(to);
    const Platform::DDRect origin = ToDDRect(from);
    return target->Blt(&destination, source, &origin, Platform::DDBLT_WAIT, nullptr);
}

Rect SurfaceBounds(Platform::IDirectDrawSurface* surface)
{
    Platform::SurfaceDescription description;
    description.mSize = 108;
    description.mFlags = Platform::DDSD_WIDTH | Platform::DDSD_HEIGHT;
    if (!surface || Platform::Failed(surface->GetSurfaceDesc(&description)))
        return Rect();
    return Rect(0, 0, description.mWidth, description.mHeight);
}

} // namespace

bool DDInterface::Redraw(const Rect* area)
{
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    if (!mInitialized)
        return false;
    Platform::DDBltFx effects;
    effects.mSize = 100;
    mInRedraw = true;

    if (mIs3D) {
        if (!gLast3DError.empty()) {
            mInRedraw = false;
            mIs3D = false;
            return false;
        }
        mD3DInterface->EndScene();
    }

    const DisplaySettings settings = mApp ? mApp->GetDisplaySettings() : DisplaySettings();
    const bool flipAllowed = settings.mFlipAllowed && !settings.mPopupShowing;
    Rect source(0, 0, mWidth, mHeight);
    Rect destination = mPresentationRect;
    // A flip shows the back buffer, which holds an older frame: it is always copied whole.
    const bool flips = !mIsWindowed && flipAllowed;
    if (area && !mIsWidescreen && !flips) {
        source = WithCursorAreas(*area);
        destination = source;
    }
    uint32_t flags = Platform::DDBLT_WAIT;
    if (mIsWidescreen) {
        effects.mEffects |= Platform::DDBLTFX_ARITHSTRETCHY;
        flags |= Platform::DDBLT_DDFX;
    }
    // The window's client origin is (0, 0) on the primary surface here.
    const Platform::DDRect from = ToDDRect(source);
    const Platform::DDRect to = ToDDRect(destination);

    // Any drawing still pending on the draw surface completes with a lock.
    Platform::SurfaceDescription locked;
    locked.mSize = 124;
    if (Platform::Succeeded(mDrawSurface->Lock(nullptr, &locked,
                                               Platform::DDLOCK_WAIT | Platform::DDLOCK_READONLY)))
        mDrawSurface->Unlock(nullptr);

    bool failed = false;
    if (flips) {
        if (!mVideoOnlyDraw)
            mSecondarySurface->Blt(&to, mDrawSurface, &from, flags, &effects);
        mCursorDrawnX = mCursorX.load();
        mCursorDrawnY = mCursorY.load();
        DrawCursorTo(mSecondarySurface, true);
        const Platform::HRESULT result = mPrimarySurface->Flip(nullptr, Platform::DDFLIP_WAIT);
        mInRedraw = false;
        failed = CheckResult(result, "Redraw FullScreen Flip");
    } else if (!mIsWindowed) {
        failed = CheckResult(mPrimarySurface->Blt(&to, mDrawSurface, &from, flags, &effects),
                             "Redraw FullScreen Blt");
    } else if (!mVideoOnlyDraw) {
        mCursorDrawnX = mCursorX.load();
        mCursorDrawnY = mCursorY.load();
        DrawCursorTo(mDrawSurface, false);
        const Platform::HRESULT result =
            mPrimarySurface->Blt(&to, mDrawSurface, &from, flags, &effects);
        if (mHasOldCursorArea) {
            // The draw surface gets its background back; the cursor stays on the primary.
            RestoreCursorArea(mDrawSurface);
            mHasOldCursorArea = true;
        }
        failed = CheckResult(result, "Redraw Windowed");
    } else {
        mCursorDrawnX = mCursorX.load();
        mCursorDrawnY = mCursorY.load();
        DrawCursorTo(mSecondarySurface, false);
        failed = CheckResult(mPrimarySurface->Blt(&to, mSecondarySurface, &from, flags, &effects),
                             "Redraw Windowed");
    }
    mInRedraw = false;
    if (failed)
        return false;
    Present(false);
    return true;
}

Rect DDInterface::WithCursorAreas(const Rect& area) const
{
    // The software cursor is taken away where it was drawn last and drawn where it is now:
    // both places go to the screen with the area.
    if (!mCursorImage)
        return area;
    Rect clipped;
    Rect unused;
    CursorRects(mCursorDrawnX.load(), mCursorDrawnY.load(), clipped, unused);
    Rect result = Rect::Union(area, clipped);
    CursorRects(mCursorX.load(), mCursorY.load(), clipped, unused);
    return Rect::Union(result, clipped);
}

void DDInterface::CursorRects(int x, int y, Rect& clipped, Rect& area) const
{
    const Rect cursor(x - mCursorWidth / 2, y - mCursorHeight / 2, mCursorWidth, mCursorHeight);
    clipped = Rect::Intersection(cursor, mPresentationRect);
    area = Rect(clipped.mX - cursor.mX, clipped.mY - cursor.mY, clipped.mWidth, clipped.mHeight);
}

void DDInterface::DrawCursorImage(DDImage* target, int x, int y)
{
    Graphics graphics(target);
    graphics.DrawImage(mCursorImage, x, y);
}

bool DDInterface::SaveBackground(Platform::IDirectDrawSurface* area,
                                 Platform::IDirectDrawSurface* from, int x, int y, Rect& clipped,
                                 Rect& areaRect)
{
    if (Platform::Succeeded(Copy(area, areaRect, from, clipped)))
        return true;
    // Retried once within the primary surface.
    const Rect cursor(x - mCursorWidth / 2, y - mCursorHeight / 2, mCursorWidth, mCursorHeight);
    clipped = Rect::Intersection(clipped, SurfaceBounds(mPrimarySurface));
    areaRect =
        Rect(clipped.mX - cursor.mX, clipped.mY - cursor.mY, clipped.mWidth, clipped.mHeight);
    return Platform::Succeeded(Copy(area, areaRect, from, clipped));
}

void DDInterface::DrawCursorTo(Platform::IDirectDrawSurface* target, bool screenCoordinates)
{
    (void)screenCoordinates; // the client origin is (0, 0)
    if (!mCursorImage || !mPrimarySurface || !mOldCursorArea || !mNewCursorArea || !target) {
        mHasOldCursorArea = false;
        return;
    }
    const int x = mCursorDrawnX;
    const int y = mCursorDrawnY;
    Rect clipped;
    Rect area;
    CursorRects(x, y, clipped, area);

    const bool saved = SaveBackground(mOldCursorArea, target, x, y, clipped, area);
    mHasOldCursorArea = saved;
    // Without a saved background the cursor could not be taken away again: it is drawn at
    // the next opportunity instead.
    if (!saved)
        return;

    const int imageX = (mCursorWidth - mCursorImage->GetWidth()) / 2;
    const int imageY = (mCursorHeight - mCursorImage->GetHeight()) / 2;
    if (target == mDrawSurface && !mIs3D) {
        DrawCursorImage(mScreenImage.get(), x - mCursorWidth / 2 + imageX,
                        y - mCursorHeight / 2 + imageY);
        return;
    }
    Copy(mNewCursorArea, area, mOldCursorArea, area);
    DrawCursorImage(mNewCursorAreaImage.get(), imageX, imageY);
    Copy(target, clipped, mNewCursorArea, area);
}

void DDInterface::RestoreCursorArea(Platform::IDirectDrawSurface* surface)
{
    if (!mHasOldCursorArea || !mPrimarySurface || !surface)
        return;
    const int x = mCursorDrawnX;
    const int y = mCursorDrawnY;
    const Rect cursor(x - mCursorWidth / 2, y - mCursorHeight / 2, mCursorWidth, mCursorHeight);
    const Rect clipped = Rect::Intersection(cursor, Rect(0, 0, mWidth, mHeight));
    const Rect area(clipped.mX - cursor.mX, clipped.mY - cursor.mY, clipped.mWidth,
                    clipped.mHeight);
    Copy(surface, clipped, mOldCursorArea, area);
    mHasOldCursorArea = false;
}

void DDInterface::MoveCursor(int newX, int newY)
{
    if (!mCursorImage || !mPrimarySurface || !mOldCursorArea || !mNewCursorArea) {
        mHasOldCursorArea = false;
        return;
    }
    const int oldX = mCursorDrawnX;
    const int oldY = mCursorDrawnY;
    Rect oldClipped;
    Rect oldArea;
    CursorRects(oldX, oldY, oldClipped, oldArea);
    Rect newClipped;
    Rect newArea;
    CursorRects(newX, newY, newClipped, newArea);

    const bool saved =
        SaveBackground(mNewCursorArea, mPrimarySurface, newX, newY, newClipped, newArea);

    const int imageX = (mCursorWidth - mCursorImage->GetWidth()) / 2;
    const int imageY = (mCursorHeight - mCursorImage->GetHeight()) / 2;
    const int dx = newX - oldX;
    const int dy = newY - oldY;
    if (saved) {
        // Where the two areas overlap the new area caught cursor pixels: the true background
        // there is in the old area. And restoring the old area must paint the new cursor
        // where they overlap, so it is drawn into the old area at its new place.
        const Rect overlap = Rect::Intersection(oldClipped, newClipped);
        if (overlap.mWidth > 0 && overlap.mHeight > 0) {
            const Rect inOld(overlap.mX - (oldX - mCursorWidth / 2),
                             overlap.mY - (oldY - mCursorHeight / 2), overlap.mWidth,
                             overlap.mHeight);
            const Rect inNew(overlap.mX - (newX - mCursorWidth / 2),
                             overlap.mY - (newY - mCursorHeight / 2), overlap.mWidth,
                             overlap.mHeight);
            Copy(mNewCursorArea, inNew, mOldCursorArea, inOld);
        }
        DrawCursorImage(mOldCursorAreaImage.get(), imageX + dx, imageY + dy);
    }
    // Erase the old cursor (painting the new one where the areas overlap).
    Copy(mPrimarySurface, oldClipped, mOldCursorArea, oldArea);
    mCursorDrawnX = newX;
    mCursorDrawnY = newY;
    if (!saved) {
        mHasOldCursorArea = false;
        return;
    }
    // The new area's background becomes the saved one; the cursor goes on top.
    const Rect whole(0, 0, mCursorWidth, mCursorHeight);
    Copy(mOldCursorArea, whole, mNewCursorArea, whole);
    DrawCursorImage(mNewCursorAreaImage.get(), imageX, imageY);
    Copy(mPrimarySurface, newClipped, mNewCursorArea, newArea);
    mHasOldCursorArea = true;
}

void DDInterface::SetCursorPos(int x, int y)
{
    mCursorX = x;
    mCursorY = y;
    if (mInRedraw)
        return;
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    if (!mInitialized)
        return;
    if (mHasOldCursorArea) {
        MoveCursor(x, y);
    } else {
        mCursorDrawnX = x;
        mCursorDrawnY = y;
        DrawCursorTo(mPrimarySurface, true);
    }
}

void DDInterface::SetWantedCursorPos(int x, int y)
{
    mCursorX = x;
    mCursorY = y;
}

Point DDInterface::GetDrawnCursorPos() const
{
    return Point(mCursorDrawnX, mCursorDrawnY);
}

} // namespace Kite
