// The developer keys of the application and the tools behind them: screenshots, the image
// dump, video statistics, the frame-rate display, slow motion and single steps, the section
// profiler and the re-parsing of marked constants.
#include "framework/app/KiteAppBase.h"
#include "framework/app/ModValue.h"
#include "framework/app/Profiler.h"
#include "framework/formats/ImageLib.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/WidgetManager.h"
#include "platform/clock/Clock.h"
#include "platform/events/WindowMessages.h"
#include "platform/files/PathResolver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace Kite {
namespace {

using Platform::VK_F10;
using Platform::VK_F11;
using Platform::VK_F2;
using Platform::VK_F3;
using Platform::VK_F8;
// Side length in pixels. It drives the sampling in MakeThumbnail as well as the WIDTH and HEIGHT
// written into the dump page, so the two stay in step.
constexpr int kThumbnailSize = 64;

// The bytes one image holds in each of its forms.
struct ImageMemory
{
    int64_t mBits = 0;
    int64_t mPalette = 0;
    int64_t mSurface = 0;
    int64_t mTexture = 0;
    int64_t mNative = 0;
    int64_t mAlphaRuns = 0;
    int64_t mAdditiveRuns = 0;

    // DumpImages uses this sum as the sort key, as the size shown in a row and, on the accumulated
    // totals, as the grand total. A new form of storage has to be added both here and in Add.
    int64_t Total() const
    {
        return mBits + mPalette + mSurface + mTexture + mNative + mAlphaRuns + mAdditiveRuns;
    }
    void Add(const ImageMemory& other)
    {
        mBits += other.mBits;
        mPalette += other.mPalette;
        mSurface += other.mSurface;
        mTexture += other.mTexture;
        mNative += other.mNative;
        mAlphaRuns += other.mAlphaRuns;
        mAdditiveRuns += other.mAdditiveRuns;
    }
};

// The amounts are worked out from the pixel count and from which buffers are present, not
// measured. An image of 100 x 50 with bits and a color table has p = 5000, giving mBits = 20000
// and mPalette = 5000 + 1024 = 6024.
ImageMemory MemoryOf(const MemoryImage& image)
{
    const int64_t p = static_cast<int64_t>(image.GetPixelCount());
    ImageMemory memory;
    memory.mBits = image.mBits ? 4 * p : 0;
    memory.mPalette = image.mColorTable ? p + 1024 : 0;
    // With a color table the native form counts as a fixed 1024 bytes whatever the image size;
    // without one it counts as four bytes a pixel.
    memory.mNative = image.mPremultipliedData ? (image.mColorTable ? 1024 : 4 * p) : 0;
    // Run data is counted as one byte a pixel when present.
    memory.mAlphaRuns = image.mAlphaRuns ? p : 0;
    memory.mAdditiveRuns = image.mAdditiveRuns ? p : 0;
    // Memory images keep no display surface, and this platform's 3D layer makes no textures
    // of its own: both stay 0.
    return memory;
}

std::string Thousands(int64_t bytes)
{
    // FormatThousands is handed an int, so larger sums are pinned to the int range instead of
    // wrapping: 3000000000 is shown as 2147483647.
    return FormatThousands(static_cast<int>(std::clamp<int64_t>(bytes, INT_MIN, INT_MAX)));
}

// A byte amount cell; "&nbsp;" for none.
std::string BytesCell(const char* label, int64_t bytes)
{
    if (bytes == 0)
        return "<TD>&nbsp;</TD>";
    // The label goes into the page as raw HTML. The texture column relies on this, as its label
    // contains a line break tag of its own.
    return std::string("<TD>") + label + "<BR>" + Thousands(bytes) + "</TD>";
}

std::string FlagCell(const char* label, bool on)
{
    return std::string("<TD>") + (on ? label : "&nbsp;") + "</TD>";
}

std::string LocalTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // asctime_r needs room for at least 26 characters, including the newline it puts at the end;
    // that newline stays in the returned text and counts as plain white space in HTML.
    char text[32] = {};
    asctime_r(&local, text);
    return text;
}

// The 64 x 64 thumbnail: pixel (x, y) samples column floor((x + 0.5) x width) / 64 and row
// floor((y + 0.5) x height) / 64.
ImageLib::Image MakeThumbnail(const uint32_t* pixels, int width, int height)
{
    // The source needs at least one pixel. The last sample stays inside for any positive size:
    // with a width of 100, x = 63 gives floor(6350) / 64 = 99, and with a width of 1 it gives 63 /
    // 64 = 0. Small images are therefore enlarged by repeating pixels.
    auto bits = std::make_unique<uint32_t[]>(kThumbnailSize * kThumbnailSize);
    for (int y = 0; y < kThumbnailSize; ++y) {
        const int64_t row = static_cast<int64_t>(std::floor((y + 0.5) * height)) / kThumbnailSize;
        for (int x = 0; x < kThumbnailSize; ++x) {
            const int64_t column =
                static_cast<int64_t>(std::floor((x + 0.5) * width)) / kThumbnailSize;
            bits[static_cast<size_t>(y * kThumbnailSize + x)] =
                pixels[static_cast<size_t>(row * width + column)];
        }
    }
    return ImageLib::Image(kThumbnailSize, kThumbnailSize, std::move(bits));
}

ImageLib::Image CopyToFileImage(const uint32_t* pixels, int width, int height)
{
    // Both factors are widened before the multiplication, so the count is not limited to the int
    // range. The caller must supply that many pixels; the result owns its own copy, so the source
    // may go away afterwards.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    auto bits = std::make_unique<uint32_t[]>(count);
    std::copy(pixels, pixels + count, bits.get());
    return ImageLib::Image(width, height, std::move(bits));
}

} // namespace

// The result does not tell whether the key did something: F8, F10 and F11 return true, while R, F2
// and F3 return false just like an unknown key, even after they have acted.
bool KiteAppBase::HandleDebugKey(int key)
{
    // The live modifiers: during playback the widget manager's key table follows the
    // recorded keys only.
    const bool shift = mShiftDown;
    const bool ctrl = mCtrlDown;
    const bool alt = mAltDown;
    switch (key) {
    case 'R':
        // The message box of a failed reparse swallowed the key releases.
        if (alt && !ReparseModValues()) {
            // The cast gives null when there is no manager or it is of another class; the key
            // table is then left alone.
            if (auto* widgets = dynamic_cast<WidgetManager*>(mWidgetManager.get()))
                widgets->ClearKeysDown();
        }
        return false;
    case VK_F2:
        // F2 is a toggle: the first press starts a measurement, the next one ends it and shows the
        // report. Profiling stops before the box opens, so the wait for the user is not part of
        // the report.
        if (!IsProfiling()) {
            ResetFrameTimer();
            StartProfiling();
        } else {
            StopProfiling();
            MsgBox(GetProfileReport(), "Perf Results", MB_OK);
            // The time the box stood open must not be taken for frame time to catch up on.
            ResetFrameTimer();
        }
        return false;
    case VK_F3:
        if (shift) {
            // With Shift the display is switched on whatever its state, and the mode alternates
            // between 0 and 1. Without Shift the mode is kept and just the visibility flips.
            mShowStatistics = true;
            if (++mStatisticsMode >= 2)
                mStatisticsMode = 0;
        } else {
            mShowStatistics = !mShowStatistics;
        }
        mWidgetManager->MarkAllDirty();
        if (mShowStatistics) {
            // Timer and frame count restart together; otherwise the first rate shown would mix in
            // frames or time from before the display was switched on.
            mFrameRateTimer.Start();
            mFPSFrameCount = 0;
        }
        return false;
    case VK_F8:
        ShowVideoStats();
        return true;
    case VK_F10:
        if (ctrl) {
            // Any speed other than 0.25 goes to 0.25 first. A speed of 1.5 set with '+' during
            // playback thus becomes 0.25 and then 1.0, and the 1.5 is lost. The comparison is
            // exact because 0.25 has an exact binary form.
            mUpdateMultiplier = mUpdateMultiplier != 0.25 ? 0.25 : 1.0;
        } else if (shift) {
            // Ctrl is tested first, so Ctrl+Shift+F10 changes the speed and leaves the step mode
            // as it is. On leaving step mode the timer restarts, so that the time spent stepping
            // is not made up for.
            mStepMode = 0;
            ResetFrameTimer();
        } else {
            mStepMode = 1;
        }
        return true;
    case VK_F11:
        if (shift)
            DumpImages();
        else
            TakeScreenshot();
        return true;
    default:
        return false;
    }
}

void KiteAppBase::TakeScreenshot()
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // The sizes are valid only after ReadDrawSurface has succeeded, and they must be known to be
    // positive before the casts to size_t. The last test matters because CopyToFileImage reads
    // width x height pixels without checking the vector. On failure nothing is written and no
    // message appears.
    if (!mDisplayInterface || !mDisplayInterface->ReadDrawSurface(width, height, pixels) ||
        width <= 0 || height <= 0 ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
        return;

    std::string folder = GetAppDataFolder() + "_screenshots";
    MakeDirectories(folder);
    folder += "/";
    // The next number after the highest "image<n>.png" (read as sscanf's "image%d.png" would).
    int highest = 0;
    for (const Platform::FolderEntry& entry : Platform::ListFolder(folder, "*.png")) {
        if (entry.isFolder || entry.name.compare(0, 5, "image") != 0)
            continue;
        // Skipping five characters is in bounds because the comparison above rejects names shorter
        // than "image".
        const char* digits = entry.name.c_str() + 5;
        char* end = nullptr;
        // Parsing stops at the first character that is no digit: "image12.png" gives 12 and
        // "image7b.png" gives 7, while "imagex.png" leaves end at digits and is ignored. Negative
        // numbers count as 0, and the upper limit of INT_MAX - 1 keeps highest + 1 from
        // overflowing.
        const long number = std::strtol(digits, &end, 10);
        if (end != digits)
            highest = std::max(highest, static_cast<int>(std::clamp<long>(number, 0, INT_MAX - 1)));
    }
    // Gaps are not filled: with image1.png and image5.png present the new file is image6.png. An
    // empty folder starts at image1.png.
    const std::string path = folder + "image" + FormatString("%d.png", highest + 1);
    ImageLib::WritePNGImage(path, CopyToFileImage(pixels.data(), width, height));
    // Writing the file took time that is not caught up.
    ResetFrameTimer();
}

// Replaces the previous dump with a page listing the images from largest to smallest, plus a
// thumbnail and a full picture for those that have pixels.
void KiteAppBase::DumpImages()
{
    const std::string folder = GetAppDataFolder() + "_dump";
    DeleteTree(folder);
    // A folder deleted a moment ago may still vanish after it was made again: it is made
    // until making it fails because it exists.
    std::error_code ignored;
    // With an error code the call returns false instead of throwing, so a real error ends the loop
    // as well. In the usual case the first call makes the folder, one sleep follows, and the
    // second call finds it there.
    while (std::filesystem::create_directory(folder, ignored))
        Platform::GetClock().SleepMs(100);

    std::ofstream page(folder + "/imagelist.html");
    // Flushing after each line keeps the page on disk complete up to the current row if the dump
    // is cut short.
    const auto line = [&page](const std::string& text) { page << text << "\n" << std::flush; };
    line("<HTML><BODY BGCOLOR=EEEEFF><CENTER><FONT SIZE=+2><B>" + LocalTimeText() +
         "</B></FONT><BR>");

    // Images may come and go on the loading thread: the walk holds the display lock.
    std::lock_guard<std::recursive_mutex> lock(DisplayLock());
    // The image pointers are borrowed from mMemoryImages. They stay usable because the display
    // lock is held to the end of the function, through all the file writing.
    struct Row
    {
        MemoryImage* mImage;
        ImageMemory mMemory;
    };
    std::vector<Row> rows;
    ImageMemory totals;
    for (MemoryImage* image : mMemoryImages) {
        rows.push_back({image, MemoryOf(*image)});
        totals.Add(rows.back().mMemory);
    }
    // Images of equal size keep their order from mMemoryImages. The sort must come before the rows
    // are written, as the position in this order becomes the file number: img0000.png belongs to
    // the largest image.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.mMemory.Total() > b.mMemory.Total();
    });

    line("Total Image Allocation: " + Thousands(totals.Total()) + " bytes<BR>");
    line("<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>");
    for (size_t i = 0; i < rows.size(); ++i) {
        const MemoryImage& image = *rows[i].mImage;
        const ImageMemory& memory = rows[i].mMemory;
        const std::string img = FormatString("img%04d.png", static_cast<int>(i));
        const std::string thumb = FormatString("thumb%04d.jpg", static_cast<int>(i));
        line("<TR>");
        line("<TD><A HREF=" + img + "><IMG SRC=" + thumb +
             FormatString(" WIDTH=%d HEIGHT=%d", kThumbnailSize, kThumbnailSize) + "></A></TD>");
        line("<TD ALIGN=RIGHT>" +
             FormatString("%d x %d<BR>%s bytes", image.mWidth, image.mHeight,
                          Thousands(memory.Total()).c_str()) +
             "</TD>");
        // The order of these cells is the column order of the table, which has no header row. The
        // totals row further down repeats it by hand, so a column added or moved here must be
        // changed there too.
        line(BytesCell("mBits", memory.mBits));
        line(BytesCell("Palletized", memory.mPalette));
        line(BytesCell("DDSurface", memory.mSurface));
        line(BytesCell("Texture<BR>A8R8G8B8", memory.mTexture));
        line(FlagCell("Volatile", image.mVolatile));
        line(FlagCell("Forced", image.mAlphaFlagsForced));
        line(FlagCell("HasAlpha", image.mHasAlpha));
        line(FlagCell("HasTrans", image.mHasTransparency));
        line(BytesCell("NativeAlpha", memory.mNative));
        line(BytesCell("RLAlpha", memory.mAlphaRuns));
        line(BytesCell("RLAdditive", memory.mAdditiveRuns));
        line("</TR>");

        // The pictures come from a copy, so that the dump changes nothing of the image.
        if (image.GetPixelCount() == 0)
            continue;
        MemoryImage copy(image);
        // The pointer is used just while the copy lives, and both helpers below make their own
        // pixel arrays. Images without pixels have left the loop by now, so the thumbnail has
        // something to sample.
        const uint32_t* pixels = copy.GetBits();
        ImageLib::WriteJPEGImage(folder + "/" + thumb,
                                 MakeThumbnail(pixels, copy.mWidth, copy.mHeight));
        ImageLib::WritePNGImage(folder + "/" + img,
                                CopyToFileImage(pixels, copy.mWidth, copy.mHeight));
    }

    const auto cell = [&line](const std::string& text) { line("<TD>" + text + "</TD>"); };
    cell("Totals");
    cell(Thousands(totals.Total()));
    cell(Thousands(totals.mBits));
    cell(Thousands(totals.mPalette));
    cell(Thousands(totals.mSurface));
    cell(Thousands(totals.mTexture));
    // Four blanks stand under the Volatile, Forced, HasAlpha and HasTrans flags, so that the next
    // three sums fall under their own columns.
    for (int i = 0; i < 4; ++i)
        cell("&nbsp;");
    cell(Thousands(totals.mNative));
    cell(Thousands(totals.mAlphaRuns));
    cell(Thousands(totals.mAdditiveRuns));
    cell("&nbsp;");
    line("</TABLE></CENTER></BODY></HTML>");
}

void KiteAppBase::ShowVideoStats()
{
    // This platform reports no video memory, and its 3D layer makes no textures of its own.
    const int64_t totalVideo = 0;
    const int64_t freeVideo = 0;
    const int64_t textureMemory = 0;
    const char* const formats[] = {"A8R8G8B8", "A4R4G4B4", "R5G6B5", "Palette8"};

    DisplayInterface* display = mDisplayInterface.get();
    // The verdict describes what the system can do, apart from whether 3D is on now. It stays
    // "Unsupported" without a display, without a tester or with a failure reason; a warning lowers
    // "Recommended" to "Supported".
    const char* verdict = "Unsupported";
    if (display != nullptr && display->Has3DTester() && display->Get3DFailureReason().empty())
        verdict = display->Get3DWarning().empty() ? "Recommended" : "Supported";

    size_t imageCount = 0;
    {
        // The lock covers just the count and is released before the message box opens, so a
        // loading thread that needs it does not wait for the user.
        std::lock_guard<std::recursive_mutex> lock(DisplayLock());
        imageCount = mMemoryImages.size();
    }
    std::string text = FormatString("3D-Mode is %s (3D is %s on this system)\r\n\r\n",
                                    display != nullptr && display->Is3D() ? "On" : "Off", verdict);
    text += FormatString("Num Images: %d\r\n", static_cast<int>(imageCount));
    // Without a sound manager the count is shown as 0.
    text += FormatString("Num Sounds: %d\r\n", mSoundManager ? mSoundManager->GetNumSounds() : 0);
    text += FormatString("Video Memory: %s/%s KB\r\n",
                         Thousands((totalVideo - freeVideo) / 1024).c_str(),
                         Thousands(totalVideo / 1024).c_str());
    text += FormatString("Texture Memory: %s KB\r\n", Thousands(textureMemory / 1024).c_str());
    for (const char* format : formats)
        text += FormatString("%s: %d - %s KB\r\n", format, 0, Thousands(0).c_str());
    MsgBox(text, "Video Stats", MB_OK);
}

} // namespace Kite
