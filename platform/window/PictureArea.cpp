/*
 * Maps mouse positions from a window's pixels to those of the picture it shows scaled. One locked
 * table, keyed by SDL window id, links the writer and the reader; SetPictureArea stores only
 * positive sizes, so the division in Unscale never meets zero.
 */
#include "platform/window/PictureArea.h"

#include <cmath>
#include <map>
#include <mutex>

namespace Platform {
namespace {

struct AreaTable
{
    std::mutex mLock;
    std::map<uint32_t, PictureArea> mAreas;
};

AreaTable& Table()
{
    static AreaTable table;
    return table;
}

// Floor keeps positions before the start negative: with start 100, shown 1600 and picture 800, 99
// gives -1 where truncation would give 0.
int Unscale(int position, int start, int shown, int picture)
{
    return static_cast<int>(std::floor(static_cast<double>(position - start) * picture / shown));
}

} // namespace

void SetPictureArea(uint32_t sdlWindowId, const PictureArea& area)
{
    AreaTable& table = Table();
    std::lock_guard<std::mutex> guard(table.mLock);
    if (area.mWidth <= 0 || area.mHeight <= 0 || area.mPictureWidth <= 0 ||
        area.mPictureHeight <= 0)
        table.mAreas.erase(sdlWindowId);
    else
        table.mAreas[sdlWindowId] = area;
}

void WindowToPicture(uint32_t sdlWindowId, int& x, int& y)
{
    AreaTable& table = Table();
    std::lock_guard<std::mutex> guard(table.mLock);
    const auto found = table.mAreas.find(sdlWindowId);
    if (found == table.mAreas.end())
        return;
    const PictureArea& area = found->second;
    x = Unscale(x, area.mX, area.mWidth, area.mPictureWidth);
    y = Unscale(y, area.mY, area.mHeight, area.mPictureHeight);
}

} // namespace Platform
