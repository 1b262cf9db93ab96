// One picture of the art list: where it goes, its size and cells, its two colours, the plain
// shape it falls back to, the drawing that paints it and the text it may carry.
#pragma once

#include <cstdint>
#include <string>

namespace ArtGen {

struct Picture
{
    std::string mPath;
    int mWidth = 0;
    int mHeight = 0;
    int mColumns = 1;
    int mRows = 1;
    uint32_t mFill = 0;
    uint32_t mOutline = 0;
    bool mEllipse = false;
    bool mStar = false;
    int mRingWidth = 0; // above 0: a ring of that width
    bool mPlain = false;
    std::string mDrawing; // empty: chosen from the path
    std::string mLabel;

    // The file name without its folder and extension, e.g. "walk_ne".
    std::string Stem() const;
    // The folder the file lies in, e.g. "Lily" for "Images/Customers/Lily/idle.png".
    std::string Folder() const;
    // Whether the path holds `part` (letters compared without case).
    bool PathHas(const std::string& part) const;
};

// One cell of a picture's strip: its place in the strip and its size in pixels.
struct Cell
{
    int mIndex = 0;
    int mCount = 1;
    double mWidth = 0;
    double mHeight = 0;

    // How far through the strip the cell stands, 0 for the first, below 1 for the last.
    double Phase() const { return mCount > 0 ? double(mIndex) / mCount : 0.0; }
};

// Reads one line of the list; false with `error` set when it does not describe a picture.
bool ParseLine(const std::string& line, Picture& picture, std::string& error);

} // namespace ArtGen
