/*
 * Turns drawing calls into lines of text that tests can compare without rendering anything. The
 * overrides format their arguments and hand the result to Log, which appends to mLog in call
 * order. Image draws use the longer Log, which adds source and tint when the recording is
 * detailed; fills, outlines, clears and lines use the plain one. Take hands out the lines gathered
 * so far and starts afresh.
 */
#pragma once

#include "framework/graphics/Image.h"
#include "framework/util/StringUtils.h"

#include <string>
#include <vector>

namespace TestSupport {

// A destination that records every drawing operation the drawing context calls, as text, one
// line a call, without pixels. A detailed recording also names, on each line of an image
// drawn, the source image (its file name) and the tint, for the drawing maths of the game's
// objects; the angle and the rotation centre of a rotated draw are always on its line.
class RecordingImage : public Kite::Image
{
public:
    RecordingImage(int width, int height, bool detailed = false) : mDetailed(detailed)
    {
        // Only the size is set; no pixel storage is made here.
        mWidth = width;
        mHeight = height;
    }

    // Position comes first, then size, not the far corner: a 30 by 40 rectangle at 10,20 gives
    // "(10,20,30,40)".
    static std::string R(const Kite::Rect& r)
    {
        return Kite::FormatString("(%d,%d,%d,%d)", r.mX, r.mY, r.mWidth, r.mHeight);
    }
    static std::string C(const Kite::Color& c) { return Kite::FormatString("#%08X", c.ToARGB()); }
    // The file name of an image, without its folder; "?" for one not loaded from a file.
    static std::string Name(const Kite::Image* image)
    {
        if (image == nullptr || image->mFilePath.empty())
            return "?";
        // Only a forward slash separates folders: "images/cake.png" has it at index 6 and keeps
        // "cake.png", while a bare name is returned whole.
        const size_t slash = image->mFilePath.find_last_of('/');
        return slash == std::string::npos ? image->mFilePath : image->mFilePath.substr(slash + 1);
    }

    void FillRect(const Kite::Rect& r, const Kite::Color& c, int mode) override
    {
        Log("FillRect " + R(r) + " " + C(c) + Kite::FormatString(" m%d", mode));
    }
    void DrawRect(const Kite::Rect& r, const Kite::Color& c, int mode) override
    {
        Log("DrawRect " + R(r) + " " + C(c) + Kite::FormatString(" m%d", mode));
    }
    void ClearRect(const Kite::Rect& r) override { Log("ClearRect " + R(r)); }
    void DrawLine(double x0, double y0, double x1, double y1, const Kite::Color&, int) override
    {
        // %g drops trailing zeros, so 2.0 prints as "2" and 0.5 as "0.5"; colour and mode are left
        // out of the line.
        Log(Kite::FormatString("DrawLine %g,%g %g,%g", x0, y0, x1, y1));
    }
    void Blt(Kite::Image* source, int x, int y, const Kite::Rect& s, const Kite::Color& c,
             int mode) override
    {
        Log(Kite::FormatString("Blt %d,%d ", x, y) + R(s) + " " + C(c) +
                Kite::FormatString(" m%d", mode),
            source, c);
    }
    void BltFlipped(Kite::Image* source, int x, int y, const Kite::Rect& s, const Kite::Color& c,
                    int) override
    {
        // The mode is not written, so two flipped draws that differ only in mode give equal lines.
        Log(Kite::FormatString("BltFlipped %d,%d ", x, y) + R(s), source, c);
    }
    void StretchBlt(Kite::Image* source, const Kite::Rect& d, const Kite::Rect& s,
                    const Kite::Rect& clip, const Kite::Color& c, int, bool fast) override
    {
        Log("StretchBlt " + R(d) + " " + R(s) + " clip " + R(clip) + (fast ? " fast" : ""), source,
            c);
    }
    void StretchBltFlipped(Kite::Image* source, const Kite::Rect& d, const Kite::Rect& s,
                           const Kite::Rect&, const Kite::Color& c, int, bool) override
    {
        Log("StretchBltFlipped " + R(d) + " " + R(s), source, c);
    }
    void BltSubpixel(Kite::Image* source, float x, float y, const Kite::Rect& s, const Kite::Rect&,
                     const Kite::Color& c, int) override
    {
        Log(Kite::FormatString("BltSubpixel %g,%g ", x, y) + R(s), source, c);
    }
    void BltWithRotation(Kite::Image* source, float x, float y, const Kite::Rect& s,
                         const Kite::Rect& clip, const Kite::Color& c, int, double angle, float cx,
                         float cy) override
    {
        Log(Kite::FormatString("BltWithRotation %g,%g ", x, y) + R(s) + " clip " + R(clip) +
                Kite::FormatString(" a%g c%g,%g", angle, cx, cy),
            source, c);
    }
    void BltTransformed(Kite::Image* source, float x, float y, const Kite::KiteMatrix3& m,
                        const Kite::Rect&, const Kite::Color& c, int, const Kite::Rect& s,
                        bool linear) override
    {
        // Of the matrix only these four entries are written; the clip rectangle and the mode leave
        // no trace.
        Log(Kite::FormatString("BltTransformed %g,%g m%g,%g,%g,%g ", x, y, m.m00, m.m01, m.m10,
                               m.m11) +
                R(s) + (linear ? " linear" : ""),
            source, c);
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> log;
        // Swapping with an empty vector clears mLog, so a second Take right after gives an empty
        // list.
        log.swap(mLog);
        return log;
    }

private:
    void Log(const std::string& entry) { mLog.push_back(entry); }
    void Log(const std::string& entry, const Kite::Image* source, const Kite::Color& tint)
    {
        // Without detail the entry passes unchanged; in a detailed recording a Blt carries its
        // colour twice, after the source rectangle and again as the tint.
        Log(mDetailed ? entry + " from " + Name(source) + " tint " + C(tint) : entry);
    }

    bool mDetailed = false;
    std::vector<std::string> mLog;
};

} // namespace TestSupport
