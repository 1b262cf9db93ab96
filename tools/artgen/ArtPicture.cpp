/*
 * Turns one line of the art list into a Picture and answers questions about the picture's path
 * from its text alone. ParseLine reads the words strictly from left to right, with ParseSize and
 * ParseColor checking the numbers as they come. The first bad word stops it with `error` set and
 * the picture only partly filled, so a failed picture must not be drawn.
 */
#include "tools/artgen/ArtPicture.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace ArtGen {

namespace {

constexpr int kMaxSide = 4096;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool ParseSize(const std::string& text, int& width, int& height)
{
    char separator = 0;
    std::istringstream in(text);
    // The second number has to run to the end of the text: "64x32" passes, while "64x" and
    // "64x32px" fail.
    if (!(in >> width >> separator >> height) || separator != 'x' || !in.eof())
        return false;
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

bool ParseColor(const std::string& text, uint32_t& color)
{
    // Exactly "0x" and eight digits are taken, so the alpha has to be written out: "0xFFAA00" is
    // refused.
    if (text.size() != 10 || text.compare(0, 2, "0x") != 0)
        return false;
    char* end = nullptr;
    color = static_cast<uint32_t>(std::strtoul(text.c_str() + 2, &end, 16));
    return end != nullptr && *end == '\0';
}

} // namespace

std::string Picture::Stem() const
{
    const size_t slash = mPath.rfind('/');
    std::string name = slash == std::string::npos ? mPath : mPath.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string Picture::Folder() const
{
    const size_t slash = mPath.rfind('/');
    if (slash == std::string::npos)
        return "";
    // For "Images/Lily/idle.png" the slashes are at 6 and 11, which leaves the four letters
    // "Lily".
    const size_t before = mPath.rfind('/', slash - 1);
    return mPath.substr(before == std::string::npos ? 0 : before + 1,
                        slash - (before == std::string::npos ? 0 : before + 1));
}

bool Picture::PathHas(const std::string& part) const
{
    return Lower(mPath).find(Lower(part)) != std::string::npos;
}

bool ParseLine(const std::string& line, Picture& picture, std::string& error)
{
    std::istringstream in(line);
    std::string size;
    std::string word;
    in >> picture.mPath >> size;
    if (!ParseSize(size, picture.mWidth, picture.mHeight))
        return error = "bad size \"" + size + "\"", false;
    in >> word;
    if (word == "cells") {
        std::string cells;
        in >> cells >> word;
        if (word == "plain") {
            picture.mPlain = true;
            in >> word;
        }
        // ParseSize comes first because it refuses zero columns or rows, which the remainders
        // would divide by. 200x100 in cells of 4x2 gives frames of 50x50.
        if (!ParseSize(cells, picture.mColumns, picture.mRows) ||
            picture.mWidth % picture.mColumns != 0 || picture.mHeight % picture.mRows != 0)
            return error = "bad cells \"" + cells + "\"", false;
    }
    std::string outline;
    std::string shape;
    in >> outline >> shape;
    if (!ParseColor(word, picture.mFill) || !ParseColor(outline, picture.mOutline))
        return error = "bad colour", false;
    if (shape == "ring") {
        if (!(in >> picture.mRingWidth) || picture.mRingWidth <= 0 || picture.mRingWidth > kMaxSide)
            return error = "bad ring width", false;
    } else if (shape != "rectangle" && shape != "ellipse" && shape != "star") {
        return error = "bad shape \"" + shape + "\"", false;
    }
    // A star and a ring set mEllipse too, so code that tells the shapes apart has to test mStar
    // before it.
    picture.mEllipse = shape != "rectangle";
    picture.mStar = shape == "star";
    in >> std::ws;
    if (in.peek() == 'd') {
        // "draw <name>" picks a drawing other than the one the path chooses.
        const std::streampos start = in.tellg();
        in >> word;
        if (word == "draw") {
            if (!(in >> picture.mDrawing))
                return error = "draw names no drawing", false;
        } else {
            // A label that merely begins with d, such as "dress up", is rewound so that its first
            // word is not lost.
            in.seekg(start);
        }
    }
    std::getline(in >> std::ws, picture.mLabel);
    return true;
}

} // namespace ArtGen
