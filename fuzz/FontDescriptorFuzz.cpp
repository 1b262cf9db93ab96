// Feeds arbitrary bytes to the font descriptor reader through the pack layer's disk path, in a
// folder that holds one glyph strip ("glyphs.png") for the descriptors to name. The font is
// built (layers chosen, rescaled when the sizes ask for it), its defines read back, every
// field of every layer walked, a copy made, and a line of text drawn. The font's pictures come
// from a headless application, as in the game.
#include "framework/app/KiteAppBase.h"
#include "framework/formats/ImageLib.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/display/DDInterface.h"
#include "framework/graphics/fonts/FontData.h"
#include "framework/graphics/fonts/FontImageSource.h"
#include "framework/graphics/fonts/ImageFont.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "fuzz/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// An application that is never initialised: a display without a window makes its images, and
// the font's error boxes are dropped.
class FontApplication final : public Kite::KiteAppBase
{
public:
    FontApplication() { mDisplayInterface = std::make_unique<Kite::DDInterface>(this); }
    void Popup(const std::string&) override {}
};

// The strip beside the input: 4096 x 40 pixels of varied alpha, as wide as a generated font's.
void WriteStrip(const std::string& folder)
{
    constexpr int kWidth = 4096;
    constexpr int kHeight = 40;
    auto bits = std::make_unique<uint32_t[]>(size_t{kWidth} * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            bits[static_cast<size_t>(y) * kWidth + x] =
                (static_cast<uint32_t>((x * 7 + y * 13) & 0xFF) << 24) | 0xFFFFFFu;
    if (!ImageLib::WritePNGImage(folder + "glyphs.png",
                                 ImageLib::Image(kWidth, kHeight, std::move(bits))))
        std::abort();
}

volatile int64_t gSink;

void WalkLayer(const Kite::FontDescriptorLayer& layer)
{
    int64_t sum = layer.mColorMult.ToARGB() + layer.mColorAdd.ToARGB() + layer.mDrawMode +
                  layer.mOffset.mX + layer.mOffset.mY + layer.mSpacing + layer.mMinPointSize +
                  layer.mMaxPointSize + layer.mPointSize + layer.mAscent + layer.mAscentPadding +
                  layer.mHeight + layer.mDefaultHeight + layer.mLineSpacingOffset +
                  layer.mBaseOrder + (layer.GetImage() != nullptr);
    for (const std::string& tag : layer.mRequiredTags)
        sum += static_cast<int64_t>(tag.size());
    for (const std::string& tag : layer.mExcludedTags)
        sum += static_cast<int64_t>(tag.size());
    for (const Kite::FontCharData& data : layer.mCharData) {
        sum += data.mImageRect.mX + data.mImageRect.mY + data.mImageRect.mWidth +
               data.mImageRect.mHeight + data.mOffset.mX + data.mOffset.mY + data.mWidth +
               data.mOrder;
        for (int8_t kern : data.mKerningOffsets)
            sum += kern;
    }
    gSink = sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "input.txt");
    static FontApplication app;
    // The strip stays loaded between runs, as a game's shared images do.
    static const Kite::SharedImageHandle strip = [] {
        const std::string folder = FuzzSupport::PrivateFolder() + "/";
        WriteStrip(folder);
        bool isNew = false;
        return Kite::FontImageSource::GetSharedImage(&app, folder + "glyphs.png", &isNew);
    }();
    if (strip.GetImage() == nullptr)
        __builtin_trap();
    // Names of pictures that failed to load leave entries behind; they go after each run.
    struct CleanAfterRun
    {
        ~CleanAfterRun() { app.CleanSharedImages(); }
    } clean;

    Kite::ImageFont font(&app, path);
    Kite::FontData& fontData = *font.mFontData;
    for (const auto& [name, value] : fontData.mDefineMap)
        gSink = static_cast<int64_t>(font.GetDefine(name).size());
    for (const Kite::FontDescriptorLayer& layer : fontData.mFontLayerList)
        WalkLayer(layer);
    gSink = font.StringWidth("AVA Cake") + font.GetAscent() + font.GetHeight();
    const std::unique_ptr<Kite::Font> copy(font.Duplicate());
    if (copy->StringWidth("AVA Cake") != font.StringWidth("AVA Cake"))
        __builtin_trap();

    Kite::MemoryImage target(nullptr);
    target.Create(64, 32);
    Kite::Graphics g(&target);
    font.DrawString(&g, 2, 20, "AVA Cake", Kite::Color(200, 100, 50), Kite::Rect());
    if (fontData.mCurrentLineNum != 0 || !fontData.mCurrentLine.empty())
        __builtin_trap();
    return 0;
}
