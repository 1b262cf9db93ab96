/*
 * Stands in for a real drawing destination and turns each overridden drawing call into one line of
 * text instead of pixels. The overrides format their arguments and pass the line to Log, which
 * appends it in call order; Take hands the lines to the test and starts a new list. Some overrides
 * leave arguments out of the text, so a test can't notice a change in those.
 */
#pragma once

#include "framework/graphics/Image.h"
#include "framework/util/StringUtils.h"

#include <string>
#include <vector>

// A destination that records every drawing operation the drawing context calls, as text.
class RecordingImage : public Kite::Image
{
public:
    // Sets just the size, which the drawing context can clip against. No pixel storage is created
    // here.
    RecordingImage(int width, int height)
    {
        mWidth = width;
        mHeight = height;
    }

    static std::string R(const Kite::Rect& r)
    {
        return Kite::FormatString("(%d,%d,%d,%d)", r.mX, r.mY, r.mWidth, r.mHeight);
    }
    // Eight hex digits in the order alpha, red, green, blue: Color(1, 2, 3, 4) becomes #04010203.
    static std::string C(const Kite::Color& c) { return Kite::FormatString("#%08X", c.ToARGB()); }

    void FillRect(const Kite::Rect& r, const Kite::Color& c, int mode) override
    {
        Log("FillRect " + R(r) + " " + C(c) + Kite::FormatString(" m%d", mode));
    }
    void DrawRect(const Kite::Rect& r, const Kite::Color& c, int mode) override
    {
        Log("DrawRect " + R(r) + " " + C(c) + Kite::FormatString(" m%d", mode));
    }
    void ClearRect(const Kite::Rect& r) override { Log("ClearRect " + R(r)); }
    // The colour and mode are not logged. The %g format drops trailing zeros, so 10.0 prints as 10
    // and 12.5 as 12.5.
    void DrawLine(double x0, double y0, double x1, double y1, const Kite::Color&, int) override
    {
        Log(Kite::FormatString("DrawLine %g,%g %g,%g", x0, y0, x1, y1));
    }
    // The source image is not logged here or in the other image calls, so a log can't tell two
    // sources apart.
    void Blt(Kite::Image*, int x, int y, const Kite::Rect& s, const Kite::Color& c,
             int mode) override
    {
        Log(Kite::FormatString("Blt %d,%d ", x, y) + R(s) + " " + C(c) +
            Kite::FormatString(" m%d", mode));
    }
    void BltFlipped(Kite::Image*, int x, int y, const Kite::Rect& s, const Kite::Color&,
                    int) override
    {
        Log(Kite::FormatString("BltFlipped %d,%d ", x, y) + R(s));
    }
    // The order is destination, source, clip; the word fast appears only when the flag is set.
    void StretchBlt(Kite::Image*, const Kite::Rect& d, const Kite::Rect& s, const Kite::Rect& clip,
                    const Kite::Color&, int, bool fast) override
    {
        Log("StretchBlt " + R(d) + " " + R(s) + " clip " + R(clip) + (fast ? " fast" : ""));
    }
    // The clip, colour, mode and fast flag are left out, unlike in the plain stretch.
    void StretchBltFlipped(Kite::Image*, const Kite::Rect& d, const Kite::Rect& s,
                           const Kite::Rect&, const Kite::Color&, int, bool) override
    {
        Log("StretchBltFlipped " + R(d) + " " + R(s));
    }
    void BltSubpixel(Kite::Image*, float x, float y, const Kite::Rect& s, const Kite::Rect&,
                     const Kite::Color&, int) override
    {
        Log(Kite::FormatString("BltSubpixel %g,%g ", x, y) + R(s));
    }
    // The angle prints with six significant digits, so a quarter turn reads 1.5708.
    void BltWithRotation(Kite::Image*, float x, float y, const Kite::Rect& s,
                         const Kite::Rect& clip, const Kite::Color&, int, double angle, float cx,
                         float cy) override
    {
        Log(Kite::FormatString("BltWithRotation %g,%g ", x, y) + R(s) + " clip " + R(clip) +
            Kite::FormatString(" a%g c%g,%g", angle, cx, cy));
    }
    // Of the matrix just the upper left 2 x 2 part is logged; a translation held in it would not
    // show.
    void BltTransformed(Kite::Image*, float x, float y, const Kite::KiteMatrix3& m,
                        const Kite::Rect&, const Kite::Color&, int, const Kite::Rect& s,
                        bool linear) override
    {
        Log(Kite::FormatString("BltTransformed %g,%g m%g,%g,%g,%g ", x, y, m.m00, m.m01, m.m10,
                               m.m11) +
            R(s) + (linear ? " linear" : ""));
    }

    // The swap leaves mLog empty, so each call returns only what was drawn since the one before.
    std::vector<std::string> Take()
    {
        std::vector<std::string> log;
        log.swap(mLog);
        return log;
    }

private:
    void Log(const std::string& entry) { mLog.push_back(entry); }
    std::vector<std::string> mLog;
};
