/*
 * Chooses, rescales, measures and draws the glyph layers of a bitmap font. Changing the size,
 * scale or tags clears mActiveListValid; Prepare, which measuring and drawing call first, then
 * rebuilds the active list from the layers that match. Drawing holds one global lock, walks the
 * text once to queue a blit per character and active layer into order buckets, and then plays the
 * buckets from 0 to 255, so a low-order layer lies under the whole string. Copies of a font share
 * one counted FontData, which must outlive the active layers pointing into it.
 */
#include "framework/graphics/fonts/ImageFont.h"

#include "framework/formats/ImageLib.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/FontData.h"
#include "framework/graphics/fonts/FontHost.h"
#include "framework/graphics/fonts/FontRenderCommand.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Kite {
namespace {

// The queue of one drawing call: the blits in the order they were queued, threaded into 256
// order buckets. Shared by every image font, under gFontRenderLock.
struct RenderQueue
{
    FontRenderCommand mCommands[ImageFont::kRenderCommandPoolSize];
    // Head and tail of each bucket's chain; the tail lets a blit be appended without walking the
    // chain, which keeps equal orders in queueing order.
    FontRenderCommand* mFirst[256] = {};
    FontRenderCommand* mLast[256] = {};
};

RenderQueue& Queue()
{
    static RenderQueue queue;
    return queue;
}

// Truncation toward zero of a value that descriptor numbers may have pushed past an int.
int TruncToInt(double value)
{
    // Casting a NaN or an out-of-range double to int is undefined in C++, so those values are
    // answered before the cast is reached.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(value);
}

int SaturateToInt(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Glyph positions stay far enough inside an int that the drawing context can add its
// translation in single precision.
int ClampCoordinate(int64_t value)
{
    constexpr int64_t kLimit = int64_t{1} << 30;
    return static_cast<int>(std::clamp<int64_t>(value, -kLimit, kLimit));
}

int ClampChannel(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, 0, 255));
}

// Tints one channel: the text colour scaled by the layer's multiplier, plus the layer's addend,
// held to 0..255. With mult 128, color 200 and add 20 it gives 25600 / 255 = 100, then 120. A
// multiplier of 255 with addend 0 leaves a colour in range unchanged.
int LayerChannel(int mult, int color, int add)
{
    return ClampChannel(int64_t{mult} * color / 255 + add);
}

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

std::recursive_mutex& gFontRenderLock()
{
    static std::recursive_mutex lock;
    return lock;
}

ImageFont::ImageFont(FontHost* app, const std::string& descriptorPath) : mFontData(new FontData())
{
    // Takes this font's count on the data; the destructor gives it back, and the font that brings
    // the count to 0 deletes the data.
    AdoptFontData();
    mFontData->Load(app, descriptorPath);
    mPointSize = mFontData->mDefaultPointSize;
    // Selecting here rather than on first use gives the font its ascent and height as soon as it
    // is built.
    SelectActiveLayers();
    mActiveListValid = true;
}

ImageFont::ImageFont(Image* image, const std::string& widthFilePath) : mFontData(new FontData())
{
    AdoptFontData();
    mFontData->LoadFromImageStrip(image, widthFilePath);
    mPointSize = mFontData->mDefaultPointSize;
    SelectActiveLayers();
    mActiveListValid = true;
}

// The copy shares the font data and takes its own count. A valid selection is copied layer by
// layer instead of being built again; a stale one is left out, and the copied flag makes the
// copy's first Prepare build it.
ImageFont::ImageFont(const ImageFont& other)
    : Font(other), mFontData(other.mFontData), mPointSize(other.mPointSize),
      mTagVector(other.mTagVector), mActiveListValid(other.mActiveListValid), mScale(other.mScale),
      mForceScaledImagesWhite(other.mForceScaledImagesWhite)
{
    AdoptFontData();
    if (other.mActiveListValid)
        for (const ActiveFontLayer& layer : other.mActiveLayerList)
            mActiveLayerList.emplace_back(layer);
}

ImageFont::~ImageFont()
{
    // The layers point into the font data's images, so they go first.
    mActiveLayerList.clear();
    mTagVector.clear();
    if (--mFontData->mRefCount == 0)
        delete mFontData;
}

void ImageFont::AdoptFontData()
{
    ++mFontData->mRefCount;
}

Font* ImageFont::Duplicate()
{
    return new ImageFont(*this);
}

void ImageFont::SetPointSize(int pointSize)
{
    // Only marks the selection stale, so several changes in a row cost one rebuild. Until Prepare
    // runs, the ascent, height and active layers are still those of the former size.
    mPointSize = pointSize;
    mActiveListValid = false;
}

int ImageFont::GetPointSize()
{
    return mPointSize;
}

void ImageFont::SetScale(double scale)
{
    mActiveListValid = false;
    mScale = scale;
}

int ImageFont::GetDefaultPointSize()
{
    return mFontData->mDefaultPointSize;
}

void ImageFont::AddTag(const std::string& tag)
{
    // Keeps the list free of duplicates, which is why RemoveTag can stop after erasing one entry.
    if (HasTag(tag))
        return;
    // Stored in upper case because SelectActiveLayers compares tags exactly with the layers'
    // upper-case lists.
    mTagVector.push_back(StringToUpper(tag));
    mActiveListValid = false;
}

void ImageFont::RemoveTag(const std::string& tag)
{
    const auto it = std::find(mTagVector.begin(), mTagVector.end(), StringToUpper(tag));
    if (it == mTagVector.end())
        return;
    mTagVector.erase(it);
    mActiveListValid = false;
}

bool ImageFont::HasTag(const std::string& tag)
{
    return Contains(mTagVector, StringToUpper(tag));
}

std::string ImageFont::GetDefine(const std::string& name)
{
    const DataElement* value = mFontData->FindDefine(name);
    return value ? DescParser::DataElementToString(value) : std::string();
}

void ImageFont::Prepare()
{
    if (mActiveListValid)
        return;
    SelectActiveLayers();
    mActiveListValid = true;
}

// Rebuilds the active list and the font's vertical metrics from the layers that accept the current
// size and tags. Font data that is not initialized leaves everything as it was.
void ImageFont::SelectActiveLayers()
{
    if (!mFontData->mInitialized)
        return;
    mActiveLayerList.clear();
    mAscent = 0;
    mAscentPadding = 0;
    mHeight = 0;
    mLineSpacingOffset = 0;
    bool firstLayer = true;

    for (FontDescriptorLayer& layer : mFontData->mFontLayerList) {
        // Both size bounds are inclusive, and they are compared with the point size before mScale
        // is applied.
        if (mPointSize < layer.mMinPointSize)
            continue;
        if (layer.mMaxPointSize != -1 && mPointSize > layer.mMaxPointSize)
            continue;
        // The font must carry every required tag, so a layer with an empty list passes; a single
        // excluded tag on the font is enough to drop the layer.
        const bool tagsPresent =
            std::all_of(layer.mRequiredTags.begin(), layer.mRequiredTags.end(),
                        [&](const std::string& tag) { return Contains(mTagVector, tag); });
        const bool tagExcluded =
            std::any_of(mTagVector.begin(), mTagVector.end(),
                        [&](const std::string& tag) { return Contains(layer.mExcludedTags, tag); });
        if (!tagsPresent || tagExcluded)
            continue;

        ActiveFontLayer& active = mActiveLayerList.emplace_back(&layer);
        // Sizes in this layer are multiplied by target / reference. A layer without a point size
        // follows mScale alone. One drawn at 12, in a font of size 18 with scale 2, gets 36 / 12,
        // so an ascent of 10 becomes 30.
        double reference = 1.0;
        double target = mScale;
        if (mScale == 1.0 && (layer.mPointSize == 0 || layer.mPointSize == mPointSize)) {
            // At its own size the layer draws straight from the shared image with the original
            // rectangles, so no picture is built.
            active.mScaledImage = layer.GetImage();
            for (int c = 0; c < 256; ++c)
                active.mScaledCharImageRects[c] = layer.mCharData[c].mImageRect;
        } else {
            // A zero point size must not become the reference, since the ratio would divide by it.
            if (layer.mPointSize != 0) {
                reference = layer.mPointSize;
                target = mPointSize * mScale;
            }
            BuildScaledLayer(active, target, reference);
        }

        auto scaled = [&](int value) { return TruncToInt(value * target / reference); };
        // Ascent and height take the largest value among the active layers, starting from 0, so
        // that the tallest layer fits.
        mAscent = std::max(mAscent, scaled(layer.mAscent));
        mHeight =
            std::max(mHeight, scaled(layer.mHeight != 0 ? layer.mHeight : layer.mDefaultHeight));
        const int padding = scaled(layer.mAscentPadding);
        // The padding is the smallest among the layers and the line spacing offset the largest.
        // The first layer's values are taken as they are; otherwise the initial 0 would hide a
        // positive padding or a negative offset.
        if (firstLayer || padding < mAscentPadding)
            mAscentPadding = padding;
        const int lineSpacingOffset = scaled(layer.mLineSpacingOffset);
        if (firstLayer || lineSpacingOffset > mLineSpacingOffset)
            mLineSpacingOffset = lineSpacingOffset;
        firstLayer = false;
    }
}

// Lays the 256 rescaled glyphs side by side in one row of a new image owned by the active layer.
// The rectangles are filled first, because their summed width and greatest height give the image
// its size and because measuring needs them even when no image is made.
void ImageFont::BuildScaledLayer(ActiveFontLayer& active, double targetSize, double referenceSize)
{
    const FontDescriptorLayer& layer = *active.mBaseFontLayer;
    // The left edge of the next glyph. In 64 bits, 256 int widths can be summed without overflow
    // and the total can be checked before it is narrowed.
    int64_t x = 0;
    int maxHeight = 0;
    for (int c = 0; c < 256; ++c) {
        const Rect& glyph = layer.mCharData[c].mImageRect;
        // Each size is truncated on its own: a glyph 9 wide going from size 12 to 18 becomes 13,
        // not 13.5.
        const int width = TruncToInt(glyph.mWidth * targetSize / referenceSize);
        const int height = TruncToInt(glyph.mHeight * targetSize / referenceSize);
        active.mScaledCharImageRects[c] = Rect(ClampCoordinate(x), 0, width, height);
        maxHeight = std::max(maxHeight, height);
        x += width;
    }
    // Sizes that descriptor numbers blew up beyond any picture get no image: the glyphs
    // measure as computed and draw nothing.
    if (x <= 0 || maxHeight <= 0 || x > INT_MAX || x * maxHeight > ImageLib::kMaxImagePixels)
        return;

    FontHost* app = mFontData->mApp;
    auto image = std::unique_ptr<MemoryImage>(app ? new MemoryImage(app) : new MemoryImage());
    image->Create(static_cast<int>(x), maxHeight);
    if (MemoryImage* source = layer.GetImage()) {
        Graphics g(image.get());
        for (int c = 0; c < 256; ++c) {
            const Rect& to = active.mScaledCharImageRects[c];
            // Glyphs that are empty or shrank to nothing have no pixels in the row.
            if (to.mWidth > 0 && to.mHeight > 0)
                g.DrawImage(source, to, layer.mCharData[c].mImageRect);
        }
    }
    if (mForceScaledImagesWhite) {
        // Sets red, green and blue to full and keeps alpha, so the glyph shapes stay and their
        // colour comes from the tint. This has to precede the palette conversion, which must see
        // the final pixels.
        uint32_t* bits = image->GetBits();
        for (size_t i = 0; i < image->GetPixelCount(); ++i)
            bits[i] |= 0x00FFFFFFu;
        image->MarkBitsModified();
    }
    image->ConvertToPalette();
    active.TakeImage(std::move(image));
}

int ImageFont::StringWidth(const std::string& text)
{
    int64_t width = 0;
    // Zero stands for no previous character, so the first one gets neither kerning nor spacing.
    char previous = 0;
    for (char c : text) {
        width += KernedCharWidth(c, previous);
        previous = c;
    }
    return SaturateToInt(width);
}

int ImageFont::CharWidth(char c)
{
    return KernedCharWidth(c, 0);
}

// Measures the character in each active layer and returns the largest advance, or 0 when no layer
// is active. Kerning is looked up under the previous character, indexed by this one, both after
// the character map.
int ImageFont::KernedCharWidth(char c, char previous)
{
    Prepare();
    const double size = mPointSize * mScale;
    const unsigned char mapped = mFontData->mCharMap[static_cast<unsigned char>(c)];
    const unsigned char before =
        previous != 0 ? mFontData->mCharMap[static_cast<unsigned char>(previous)] : 0;

    // Marks whether a layer has been seen, so that the first advance counts even if it is negative
    // instead of being beaten by the initial 0.
    bool any = false;
    int64_t widest = 0;
    for (const ActiveFontLayer& active : mActiveLayerList) {
        const FontDescriptorLayer& layer = *active.mBaseFontLayer;
        const int64_t kernAndSpacing =
            int64_t{layer.mCharData[before].mKerningOffsets[mapped]} + layer.mSpacing;
        int width = 0;
        int kern = 0;
        if (layer.mPointSize == 0) {
            width = TruncToInt(layer.mCharData[mapped].mWidth * mScale);
            if (previous != 0)
                kern = TruncToInt(static_cast<double>(kernAndSpacing) * mScale);
        } else {
            // Width and kerning are truncated separately. For a layer of size 12 in a font of size
            // 18 the factor is 1.5: a width of 9 gives 13, a kerning of -1 gives -1, and the
            // advance is 12.
            const double factor = size / layer.mPointSize;
            width = TruncToInt(layer.mCharData[mapped].mWidth * factor);
            if (width == 0)
                width = TruncToInt(active.mScaledCharImageRects[mapped].mWidth * factor);
            if (previous != 0)
                kern = TruncToInt(static_cast<double>(kernAndSpacing) * factor);
        }
        const int64_t advance = int64_t{width} + kern;
        widest = any ? std::max(widest, advance) : advance;
        any = true;
    }
    return SaturateToInt(widest);
}

void ImageFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                           const Rect& clip)
{
    DrawStringAndMeasure(g, x, y, text, color, clip, nullptr, nullptr);
}

void ImageFont::DrawStringAndMeasure(Graphics* g, int x, int y, const std::string& text,
                                     const Color& color, const Rect& clip,
                                     std::list<Rect>* drawnAreas, int* width)
{
    (void)clip;
    // Held until the last blit is drawn, because the queue is a single static object that another
    // font's call would overwrite.
    std::lock_guard<std::recursive_mutex> lock(gFontRenderLock());
    RenderQueue& queue = Queue();
    // Only the buckets need clearing: a command has every field assigned when it is taken from the
    // pool.
    std::fill(std::begin(queue.mFirst), std::end(queue.mFirst), nullptr);
    std::fill(std::begin(queue.mLast), std::end(queue.mLast), nullptr);
    if (drawnAreas)
        drawnAreas->clear();
    // This return comes before the drawing context is touched, so there is no state to restore.
    if (!mFontData->mInitialized) {
        if (width)
            *width = 0;
        return;
    }

    Prepare();
    const bool colorize = g->GetColorizeImages();
    // Colorizing makes the blits below take on each command's colour; the caller's setting is put
    // back at the end.
    g->SetColorizeImages(true);
    int64_t penX = x;
    int used = 0;
    const unsigned char* charMap = mFontData->mCharMap;

    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = charMap[static_cast<unsigned char>(text[i])];
        const unsigned char rawNext =
            i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // The end of the text and a zero byte both count as no next character, tested before
        // mapping because the map could turn 0 into another code.
        const unsigned char next = rawNext != 0 ? charMap[rawNext] : 0;
        int64_t right = penX;
        for (const ActiveFontLayer& active : mActiveLayerList) {
            // A full pool ends the queueing: characters after this point add no blit and leave the
            // pen where it is.
            if (used == kRenderCommandPoolSize)
                break;
            const FontDescriptorLayer& layer = *active.mBaseFontLayer;
            const FontCharData& glyph = layer.mCharData[c];
            const Rect& source = active.mScaledCharImageRects[c];
            double s = mScale;
            if (layer.mPointSize != 0)
                s *= static_cast<double>(mPointSize) / layer.mPointSize;
            const int64_t kernAndSpacing =
                rawNext != 0 ? int64_t{glyph.mKerningOffsets[next]} + layer.mSpacing : 0;

            int64_t destX = 0;
            int64_t destY = 0;
            int64_t advance = 0;
            int64_t spacing = 0;
            if (s == 1.0) {
                // y is the baseline, so the glyph's top lies the ascent above it, moved by both
                // offsets. With y 100, ascent 20 and a glyph offset of 3 the top is at 83.
                destX = int64_t{glyph.mOffset.mX} + layer.mOffset.mX + penX;
                destY = int64_t{glyph.mOffset.mY} - layer.mAscent + layer.mOffset.mY + y;
                advance = glyph.mWidth != 0 ? glyph.mWidth : source.mWidth;
                spacing = kernAndSpacing;
            } else {
                // The pen is already in scaled units, so only the offsets are multiplied.
                // Vertically the whole distance from the baseline is scaled before truncation: at
                // 1.5, a distance of 17 gives 25, so y 100 puts the top at 75.
                destX = penX + TruncToInt((int64_t{glyph.mOffset.mX} + layer.mOffset.mX) * s);
                destY =
                    y - int64_t{TruncToInt(
                            (int64_t{layer.mAscent} - glyph.mOffset.mY - layer.mOffset.mY) * s)};
                advance = TruncToInt(glyph.mWidth * s);
                if (advance == 0)
                    advance = TruncToInt(source.mWidth * s);
                spacing = TruncToInt(static_cast<double>(kernAndSpacing) * s);
            }

            FontRenderCommand& command = queue.mCommands[used++];
            command.mImage = active.mScaledImage;
            command.mDestX = ClampCoordinate(destX);
            command.mDestY = ClampCoordinate(destY);
            command.mSrcRect = source;
            command.mDrawMode = layer.mDrawMode;
            command.mColor =
                Color(LayerChannel(layer.mColorMult.mRed, color.mRed, layer.mColorAdd.mRed),
                      LayerChannel(layer.mColorMult.mGreen, color.mGreen, layer.mColorAdd.mGreen),
                      LayerChannel(layer.mColorMult.mBlue, color.mBlue, layer.mColorAdd.mBlue),
                      LayerChannel(layer.mColorMult.mAlpha, color.mAlpha, layer.mColorAdd.mAlpha));
            command.mNext = nullptr;
            // Orders are centred on bucket 128: a sum of 0 goes there, -128 goes to bucket 0, and
            // anything beyond the range shares the outermost bucket.
            const int order = ClampChannel(int64_t{glyph.mOrder} + layer.mBaseOrder + 128);
            if (queue.mLast[order])
                queue.mLast[order]->mNext = &command;
            else
                queue.mFirst[order] = &command;
            queue.mLast[order] = &command;
            // The area is recorded even for a layer without an image, whose blit is skipped later.
            if (drawnAreas)
                drawnAreas->push_back(
                    Rect(command.mDestX, command.mDestY, source.mWidth, source.mHeight));
            // Every layer starts at the same pen position and the widest one moves it. Since right
            // begins at penX, a negative advance never moves the pen back.
            right = std::max(right, penX + advance + spacing);
        }
        penX = right;
    }
    if (width)
        *width = SaturateToInt(penX - x);

    const Color savedColor = g->GetColor();
    // Ascending buckets put higher orders on top, across all the characters of the string.
    for (FontRenderCommand* first : queue.mFirst) {
        for (FontRenderCommand* command = first; command; command = command->mNext) {
            // The mode is restored after each blit, so a command with -1 gets the context's own
            // mode and not that of the blit before it.
            const int savedMode = g->GetDrawMode();
            if (command->mDrawMode != -1)
                g->SetDrawMode(command->mDrawMode);
            g->SetColor(command->mColor);
            if (command->mImage)
                g->DrawImage(command->mImage, command->mDestX, command->mDestY, command->mSrcRect);
            g->SetDrawMode(savedMode);
        }
    }
    g->SetColor(savedColor);
    g->SetColorizeImages(colorize);
}

} // namespace Kite
