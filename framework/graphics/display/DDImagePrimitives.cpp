// The surface image's primitives: fills and lines drawn straight into the locked surface in
// its own 16- or 32-bit format. The rounding of each differs on purpose (see each formula);
// the callers have clipped the coordinates, and pixels outside the surface are left alone.
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/display/DDInterface.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace Kite {

namespace {

// Index 0 is red, 1 green and 2 blue in each array, the same order Component uses. The masks come
// from the surface but the shifts, bit counts and clamp tables come from the display, and mClamp
// only borrows the display's tables, so a Channels must not outlive that display.
struct Channels
{
    uint32_t mMask[3];
    int mShift[3];
    int mBits[3];
    // Indexed by a channel's value plus its additive term, so a table must reach twice the
    // channel's maximum: index 62 for 5 bits, 510 for 8 bits.
    const uint32_t* mClamp[3];
};

bool DrawableDepth(const Platform::SurfaceDescription& surface)
{
    return surface.mBitsPerPixel == 16 || surface.mBitsPerPixel == 32;
}

Channels ChannelsOf(const DDInterface& display, const Platform::SurfaceDescription& surface)
{
    return Channels{
        {surface.mRedMask, surface.mGreenMask, surface.mBlueMask},
        {display.mRedShift, display.mGreenShift, display.mBlueShift},
        {display.mRedBits, display.mGreenBits, display.mBlueBits},
        {display.mRedAddTable.data(), display.mGreenAddTable.data(), display.mBlueAddTable.data()}};
}

uint32_t Component(const Color& color, int channel)
{
    const int value = channel == 0 ? color.mRed : channel == 1 ? color.mGreen : color.mBlue;
    // Values outside 0 to 255 wrap rather than clamp: 256 becomes 0 and -1 becomes 255.
    return static_cast<uint32_t>(value & 0xFF);
}

// One pixel of the locked surface, read and written as its raw value.
class SurfacePixels
{
public:
    SurfacePixels(const Platform::SurfaceDescription& surface, int width, int height)
        : mSurface(surface), mWidth(width), mHeight(height)
    {
    }
    // Get and Set do no range check of their own, so code that bypasses Apply has to test Inside
    // first.
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }
    uint32_t Get(int x, int y) const
    {
        const uint8_t* row = Row(y);
        return mSurface.mBitsPerPixel == 16 ? reinterpret_cast<const uint16_t*>(row)[x]
                                            : reinterpret_cast<const uint32_t*>(row)[x];
    }
    void Set(int x, int y, uint32_t value) const
    {
        uint8_t* row = Row(y);
        if (mSurface.mBitsPerPixel == 16)
            reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(value);
        else
            reinterpret_cast<uint32_t*>(row)[x] = value;
    }
    // Reads the old pixel, passes its raw value to change and stores what comes back. Coordinates
    // outside the surface are dropped before any memory is touched, and this is the check that all
    // the primitives rely on.
    template <typename Change> void Apply(int x, int y, Change change) const
    {
        if (Inside(x, y))
            Set(x, y, change(Get(x, y)));
    }

private:
    uint8_t* Row(int y) const
    {
        // The pitch counts bytes, so the row is found on a byte pointer and only then cast to the
        // pixel type, where x counts whole pixels.
        return static_cast<uint8_t*>(mSurface.mPixels) + static_cast<size_t>(y) * mSurface.mPitch;
    }

    // Held by reference because the session builds this object before it creates or locks the
    // surface; the pixel pointer, pitch and depth are therefore read as they stand at each access.
    // The width and height are copies.
    const Platform::SurfaceDescription& mSurface;
    int mWidth;
    int mHeight;
};

// The additive change of a pixel: each channel plus its term, saturated by the clamp table.
uint32_t AddChannels(uint32_t d, const Channels& channels, const uint32_t (&terms)[3])
{
    // Starting from zero means that bits outside the three masks, such as the top byte of an 8-8-8
    // pixel in 32 bits, come out cleared.
    uint32_t result = 0;
    for (int c = 0; c < 3; ++c) {
        const uint32_t value = (d & channels.mMask[c]) >> channels.mShift[c];
        result |= channels.mClamp[c][value + terms[c]] << channels.mShift[c];
    }
    return result;
}

// Scales each component by alpha and reduces it to the channel's own bit count, ready to be added
// to a shifted-down pixel value. For component 200, alpha 128 and 5 bits: 200 * 128 / 255 = 100,
// and 100 >> 3 = 12. Bit counts above 8 would make the shift invalid.
void AdditiveTerms(const Color& color, const Channels& channels, uint32_t (&terms)[3])
{
    const uint32_t alpha = static_cast<uint32_t>(color.mAlpha & 0xFF);
    for (int c = 0; c < 3; ++c)
        terms[c] = (Component(color, c) * alpha / 255) >> (8 - channels.mBits[c]);
}

// One primitive's access to the surface: made when missing, locked for the call, and
// unlocked again at the end. Draws only on 16- and 32-bit surfaces.
class SurfaceSession
{
public:
    SurfaceSession(DDImage& image, bool honourNoLock)
        : mImage(image), mPixels(image.mSurfaceDesc, image.mWidth, image.mHeight)
    {
        // Leaving here keeps mLocked false, so CanDraw refuses and the destructor does not unlock.
        // The display is tested here because ChannelsOf dereferences it below.
        if ((honourNoLock && image.mNoLock) || !image.GetDisplay())
            return;
        if (!image.mSurface)
            image.CreateSurface();
        // The lock result alone decides whether drawing may go on; the outcome of CreateSurface is
        // not looked at separately.
        mLocked = image.LockSurface();
        if (mLocked)
            mChannels = ChannelsOf(*image.GetDisplay(), image.mSurfaceDesc);
    }
    ~SurfaceSession()
    {
        // Depends on the lock alone and not on CanDraw, so a surface that was locked but has an
        // unsupported depth is still released.
        if (mLocked)
            mImage.UnlockSurface();
    }
    // A copy would unlock the same surface a second time when it was destroyed.
    SurfaceSession(const SurfaceSession&) = delete;
    SurfaceSession& operator=(const SurfaceSession&) = delete;

    // Must be true before the channels are used: without a lock they stay zeroed, with null clamp
    // tables.
    bool CanDraw() const { return mLocked && DrawableDepth(mImage.mSurfaceDesc); }
    bool Is32() const { return mImage.mSurfaceDesc.mBitsPerPixel == 32; }
    const Channels& GetChannels() const { return mChannels; }
    const SurfacePixels& Pixels() const { return mPixels; }
    // Changes every pixel of the rectangle.
    template <typename Change> void Fill(const Rect& rect, Change change) const
    {
        // A rectangle with zero or negative width or height runs no iterations. Parts beyond the
        // surface are visited but dropped by Apply.
        for (int y = rect.mY; y < rect.mY + rect.mHeight; ++y)
            for (int x = rect.mX; x < rect.mX + rect.mWidth; ++x)
                mPixels.Apply(x, y, change);
    }

private:
    DDImage& mImage;
    SurfacePixels mPixels;
    Channels mChannels{};
    bool mLocked = false;
};

int Trunc(double value)
{
    // Truncation toward zero, kept inside the int range.
    if (!(value > -2147483648.0))
        return value != value ? 0 : INT32_MIN;
    if (value >= 2147483647.0)
        return INT32_MAX;
    return static_cast<int>(value);
}

// The line walk: every pixel of the line from (x1, y1) to (x2, y2) in order, with integer
// error terms after a floating set-up. Ties of |dx| and |dy| walk along y.
template <typename Plot>
void WalkLine(double x1, double y1, double x2, double y2, bool fractionalStart, Plot plot)
{
    const double dxAll = x2 - x1;
    const double dyAll = y2 - y1;
    const bool xMajor = std::fabs(dxAll) > std::fabs(dyAll);
    // Walked in (major, minor) coordinates.
    double a1 = xMajor ? x1 : y1;
    double b1 = xMajor ? y1 : x1;
    double a2 = xMajor ? x2 : y2;
    double b2 = xMajor ? y2 : x2;
    // The limits are taken from the unrounded endpoints, before the swap and sign changes below,
    // and later stop a walk that steps outside the line's box.
    const double minA = std::fmin(a1, a2);
    const double maxA = std::fmax(a1, a2);
    const double minB = std::fmin(b1, b2);
    const double maxB = std::fmax(b1, b2);
    double da = a2 - a1;
    double db = b2 - b1;
    // The major axis is made ascending so that one loop serves both directions. Pixels are
    // therefore plotted from the lower major coordinate upward, whichever endpoint was passed
    // first.
    if (da < 0) {
        std::swap(a1, a2);
        std::swap(b1, b2);
        da = -da;
        db = -db;
    }
    int step = 1;
    if (db < 0) {
        step = -1;
        db = -db;
    }
    const auto put = [&](int a, int b) {
        if (xMajor)
            plot(a, b);
        else
            plot(b, a);
    };
    const int a = Trunc(a1);
    int b = Trunc(b1);
    put(a, b);
    // Doubled terms avoid halves in the integer error. For (0,0) to (4,2), straight is 4, diagonal
    // is -4 and error starts at 0, so the plotted pixels are (0,0), (1,0), (2,1), (3,1) and (4,2).
    const int straight = Trunc(2 * db);
    const int diagonal = Trunc(2 * (db - da));
    long long error = Trunc(2 * db - da);
    // Carries the part of the minor start that truncation dropped into the error: a start of 0.5
    // with straight 4 raises it by 2.
    if (fractionalStart)
        error = Trunc(static_cast<double>(error) + (b1 - b) * straight);
    // The counter is wider than int so that it can pass an endpoint at the int maximum without
    // overflowing. The end is compared unrounded: with a2 = 4.7 the last pixel is 4.
    for (long long k = static_cast<long long>(a) + 1; static_cast<double>(k) <= a2; ++k) {
        if (error > 0) {
            b += step;
            // Tested only after a minor step, because only then can b have left the endpoints'
            // range. The start pixel has already been plotted without this test.
            if (k < minA || b < minB || k > maxA || b > maxB)
                return;
            error += diagonal;
        } else {
            error += straight;
        }
        put(static_cast<int>(k), b);
    }
}

} // namespace

void DDImage::SurfaceFillRect(const Rect& rect, const Color& color)
{
    const SurfaceSession session(*this, true);
    if (!session.CanDraw())
        return;
    const Channels& channels = session.GetChannels();
    const uint32_t alpha = static_cast<uint32_t>(color.mAlpha & 0xFF);
    if (alpha == 255) {
        uint32_t value = 0;
        // Adding 1 lets 255 reach the full channel: 256 * 0xF800 >> 8 is 0xF800. A component of 0
        // leaves only bits below the mask, which the final AND removes.
        for (int c = 0; c < 3; ++c)
            value |= (((Component(color, c) + 1) * channels.mMask[c]) >> 8) & channels.mMask[c];
        session.Fill(rect, [=](uint32_t) { return value; });
        return;
    }
    // 16 bits round the source with 128 and the destination with + M; 32 bits use 127 and
    // no rounding term.
    const bool wide = session.Is32();
    const uint32_t sourceRound = wide ? 127 : 128;
    uint32_t source = 0;
    for (int c = 0; c < 3; ++c)
        source |=
            (((((Component(color, c) * alpha + sourceRound) >> 8) + 1) * channels.mMask[c]) >> 8) &
            channels.mMask[c];
    if (!wide)
        source &= 0xFFFF;
    // Alpha is at most 254 here, so the destination weight runs from 2 to 256; at alpha 0 the
    // weight of 256 keeps the channels unchanged.
    const uint32_t inverse = 256 - alpha;
    session.Fill(rect, [=](uint32_t d) {
        uint32_t result = 0;
        for (int c = 0; c < 3; ++c) {
            const uint32_t mask = channels.mMask[c];
            result |= (((d & mask) * inverse + (wide ? 0 : mask)) >> 8) & mask;
        }
        // A plain add suffices because the parts cannot carry into the next channel. In a 5-bit
        // channel they total at most ((alpha + 1) + (257 - alpha)) * 31 = 7998 before the shift,
        // and 7998 >> 8 is 31.
        return result + source;
    });
}

void DDImage::SurfaceFillRectAdditive(const Rect& rect, const Color& color)
{
    const SurfaceSession session(*this, true);
    if (!session.CanDraw())
        return;
    const Channels& channels = session.GetChannels();
    uint32_t terms[3];
    AdditiveTerms(color, channels, terms);
    session.Fill(rect, [&](uint32_t d) { return AddChannels(d, channels, terms); });
}

void DDImage::SurfaceDrawLine(double x0, double y0, double x1, double y1, const Color& color)
{
    const SurfaceSession session(*this, true);
    if (!session.CanDraw())
        return;
    const Channels& channels = session.GetChannels();
    const uint32_t alpha = static_cast<uint32_t>(color.mAlpha & 0xFF);
    // Lines round with half the mask at both steps.
    uint32_t source = 0;
    for (int c = 0; c < 3; ++c) {
        const uint32_t mask = channels.mMask[c];
        const uint32_t value =
            alpha == 255 ? Component(color, c) : (Component(color, c) * alpha + 128) >> 8;
        // No 1 is added as in the fill, so an opaque component of 255 gives 30 in a 5-bit channel:
        // (255 * 31 + 15) >> 8. The same colour filled gives 31.
        source |= ((value * mask + (mask >> 1)) >> 8) & mask;
    }
    const uint32_t inverse = 256 - alpha;
    WalkLine(x0, y0, x1, y1, true, [&](int x, int y) {
        session.Pixels().Apply(x, y, [&](uint32_t d) {
            if (alpha == 255)
                return source;
            uint32_t result = 0;
            for (int c = 0; c < 3; ++c) {
                const uint32_t mask = channels.mMask[c];
                result |= (((d & mask) * inverse + (mask >> 1)) >> 8) & mask;
            }
            return result + source;
        });
    });
}

void DDImage::SurfaceDrawLineAdditive(double x0, double y0, double x1, double y1,
                                      const Color& color)
{
    const SurfaceSession session(*this, true);
    if (!session.CanDraw())
        return;
    const Channels& channels = session.GetChannels();
    uint32_t terms[3];
    AdditiveTerms(color, channels, terms);
    // The 32-bit additive line starts without the fractional error term.
    WalkLine(x0, y0, x1, y1, !session.Is32(), [&](int x, int y) {
        session.Pixels().Apply(x, y, [&](uint32_t d) { return AddChannels(d, channels, terms); });
    });
}

void DDImage::SurfaceDrawLineAntialiased(double x0, double y0, double x1, double y1,
                                         const Color& color)
{
    // The only primitive that does not look at the no-software-lock flag.
    const SurfaceSession session(*this, false);
    if (!session.CanDraw())
        return;
    const Channels& channels = session.GetChannels();
    const SurfacePixels& pixels = session.Pixels();
    const uint32_t alpha = static_cast<uint32_t>(color.mAlpha & 0xFF);
    uint32_t value = 0;
    for (int c = 0; c < 3; ++c)
        value |= ((Component(color, c) * channels.mMask[c]) >> 8) & channels.mMask[c];

    // 16-bit 5-6-5 and 5-5-5 blend all channels at once in the spread form with 5-bit weights.
    const uint32_t green = mSurfaceDesc.mGreenMask;
    const bool spread16 = mSurfaceDesc.mBitsPerPixel == 16 && (green == 0x7E0 || green == 0x3E0);
    // Copying the pixel into the upper half and masking leaves green on top, with red and blue
    // below, and at least five free bits above each field. One multiplication by a weight of up to
    // 32 then cannot spill into a neighbour.
    const uint32_t spreadMask = green == 0x7E0 ? 0x07E0F81Fu : 0x03E07C1Fu;
    const auto spread = [&](uint32_t p) { return ((p << 16) | p) & spreadMask; };
    const auto blend = [&](int x, int y, uint32_t weight) {
        // Colour alpha scales the coverage: weight 255 with alpha 127 gives 255 * 128 >> 8 = 127.
        // The result stays within 0 to 255, so 256 - w8 is never zero.
        const uint32_t w8 = alpha < 255 ? (weight * (alpha + 1)) >> 8 : weight;
        pixels.Apply(x, y, [&](uint32_t d) -> uint32_t {
            if (mSurfaceDesc.mBitsPerPixel == 32) {
                uint32_t result = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const uint32_t dc = (d >> shift) & 0xFF;
                    const uint32_t vc = (value >> shift) & 0xFF;
                    result |= (((dc * (256 - w8) + vc * w8) >> 8) & 0xFF) << shift;
                }
                return result;
            }
            if (spread16) {
                // The two 5-bit weights add up to at most 32, so the fields do not carry when
                // summed: w8 = 128 gives 16 and 16, while w8 = 100 gives 12 and 19.
                const uint32_t r = (((spread(value) * (w8 >> 3)) >> 5) & spreadMask) +
                                   (((spread(d) * ((256 - w8) >> 3)) >> 5) & spreadMask);
                // Folds green from the upper half back between red and blue.
                return ((r >> 16) | r) & 0xFFFF;
            }
            uint32_t result = 0;
            for (int c = 0; c < 3; ++c) {
                const uint32_t mask = channels.mMask[c];
                result |= (((d & mask) * (256 - w8) + (value & mask) * w8) >> 8) & mask;
            }
            return result;
        });
    };
    // The accumulator gives the weight 255 - (A >> 8); the partner pixel gets A >> 8.
    const auto drawPair = [&](int x, int y, uint32_t accumulator) {
        blend(x, y, 255 - (accumulator >> 8));
    };

    int ix1 = Trunc(x0);
    int iy1 = Trunc(y0);
    int ix2 = Trunc(x1);
    int iy2 = Trunc(y1);
    // The walk goes downward in y, since the loops only ever increment it. The unrounded ends are
    // swapped along with the integers so that the slope and the starting fraction belong to the
    // same endpoint.
    if (iy1 > iy2) {
        std::swap(ix1, ix2);
        std::swap(iy1, iy2);
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    int dx = ix2 - ix1;
    const int dy = iy2 - iy1;
    double fdx = x1 - x0;
    const double fdy = y1 - y0;
    int xStep = 1;
    if (dx < 0) {
        dx = -dx;
        fdx = -fdx;
        xStep = -1;
    }
    // The starting coverage is the product of both fractions in 16-bit fixed point: a start of
    // (2.5, 3.5) gives 0.25 * 65536 = 16384, and whole coordinates give 0.
    uint32_t accumulator =
        static_cast<uint32_t>(Trunc(std::fabs(x0 - ix1) * std::fabs(y0 - iy1) * 65536.0));
    drawPair(ix1, iy1, accumulator);
    int x = ix1;
    int y = iy1;
    if (dx < dy) {
        // Sideways movement per row in 1/65536 of a pixel. With fdx 1, fdy 4 and a zero start, the
        // three inner rows hold 16384, 32768 and 49152, moving weight steadily from the main pixel
        // to its partner.
        const uint32_t gradient = static_cast<uint32_t>(fdy != 0 ? Trunc(65536.0 * fdx / fdy) : 0);
        for (int i = 0; i < dy - 1; ++i) {
            accumulator += gradient;
            // Passing 0xFFFF means a whole pixel of sideways travel: x moves on and only the
            // fraction is kept, which also keeps the weights in range.
            if (accumulator > 0xFFFF) {
                accumulator &= 0xFFFF;
                x += xStep;
            }
            ++y;
            drawPair(x, y, accumulator);
            if (x + xStep >= 0 && x + xStep < mWidth)
                blend(x + xStep, y, accumulator >> 8);
        }
    } else if (dx > 1) {
        // The same scheme with the axes exchanged, the partner now lying one row below. An exact
        // diagonal between whole coordinates has a gradient of 65536, so each step carries and the
        // partner's weight is 0.
        const uint32_t gradient = static_cast<uint32_t>(fdx != 0 ? Trunc(65536.0 * fdy / fdx) : 0);
        for (int i = 0; i < dx - 1; ++i) {
            accumulator += gradient;
            if (accumulator > 0xFFFF) {
                accumulator &= 0xFFFF;
                ++y;
            }
            x += xStep;
            drawPair(x, y, accumulator);
            if (y + 1 < mHeight)
                blend(x, y + 1, accumulator >> 8);
        }
    }
    // Both loops stop one short of the end, so the last pixel is placed here at the truncated
    // endpoint, with the weight left by the final step and no partner.
    drawPair(ix2, iy2, accumulator);
}

void DDImage::SurfaceDrawLineAntialiasedAdditive(double, double, double, double, const Color&)
{
    // Additive antialiased lines draw nothing on a surface.
}

} // namespace Kite
