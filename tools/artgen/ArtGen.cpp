// Draws the sample content's placeholder pictures from a description file, one picture a line,
// into a data root. It runs on the headless core (memory images, the system font, the PNG
// writer) and writes the same bytes on every run.
//
//   artgen <description file> <data root>
//
// A line: "<output path> <width>x<height> [cells <columns>x<rows> [plain]] <fill> <outline>
// <rectangle|ellipse|star|ring <width>> [label words...]", colours as 0xAARRGGBB; '#' starts
// a comment. The shape fills each cell, outlined one pixel wide, on a transparent ground; a star
// has five points, the top one upwards; a ring is the ellipse's band of the given width,
// transparent inside. Cells are numbered from 1;
// plain cells have neither outline nor number. The label stands in the middle of every cell.

#include "framework/formats/ImageLib.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "platform/folders/Folders.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kMaxSide = 4096;
constexpr double kPi = 3.14159265358979323846;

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
    std::string mLabel;
};

bool ParseSize(const std::string& text, int& width, int& height)
{
    char separator = 0;
    std::istringstream in(text);
    if (!(in >> width >> separator >> height) || separator != 'x' || !in.eof())
        return false;
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

bool ParseColor(const std::string& text, uint32_t& color)
{
    if (text.size() != 10 || text.compare(0, 2, "0x") != 0)
        return false;
    char* end = nullptr;
    color = static_cast<uint32_t>(std::strtoul(text.c_str() + 2, &end, 16));
    return end != nullptr && *end == '\0';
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
    picture.mEllipse = shape != "rectangle";
    picture.mStar = shape == "star";
    std::getline(in >> std::ws, picture.mLabel);
    return true;
}

// Whether pixel (x, y) of a w x h cell lies inside the shape, and on its one-pixel edge.
void Classify(const Picture& picture, int x, int y, int w, int h, bool& inside, bool& edge)
{
    if (!picture.mEllipse) {
        inside = true;
        edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        return;
    }
    auto within = [&](double shrink) {
        const double rx = w / 2.0 - shrink;
        const double ry = h / 2.0 - shrink;
        if (rx <= 0 || ry <= 0)
            return false;
        const double dx = (x + 0.5 - w / 2.0) / rx;
        const double dy = (y + 0.5 - h / 2.0) / ry;
        // A star's edge lies between a fifth and all of the radius, the farthest at its points.
        const double reach =
            picture.mStar ? 0.6 + 0.4 * std::cos(5.0 * (std::atan2(dy, dx) + kPi / 2.0)) : 1.0;
        return dx * dx + dy * dy <= reach * reach;
    };
    inside = within(0.0);
    edge = inside && !within(1.0);
    if (picture.mRingWidth > 0) {
        const bool hole = within(picture.mRingWidth);
        edge = edge || (inside && !hole && within(picture.mRingWidth - 1.0));
        inside = inside && !hole;
    }
    if (picture.mPlain)
        edge = false;
}

void DrawCentred(Kite::Graphics& g, Kite::Font& font, const std::string& text, int x, int y, int w,
                 int h)
{
    const int width = font.StringWidth(text);
    g.DrawString(text, x + (w - width) / 2, y + (h + font.GetAscent()) / 2 - 1);
}

bool Draw(const Picture& picture, const std::string& root)
{
    Kite::MemoryImage image;
    image.Create(picture.mWidth, picture.mHeight);
    uint32_t* bits = image.GetBits();
    const int cellWidth = picture.mWidth / picture.mColumns;
    const int cellHeight = picture.mHeight / picture.mRows;
    for (int y = 0; y < picture.mHeight; ++y)
        for (int x = 0; x < picture.mWidth; ++x) {
            bool inside = false;
            bool edge = false;
            Classify(picture, x % cellWidth, y % cellHeight, cellWidth, cellHeight, inside, edge);
            bits[y * picture.mWidth + x] = !inside ? 0u : (edge ? picture.mOutline : picture.mFill);
        }
    image.MarkBitsModified();

    Kite::Graphics g(&image);
    g.SetColor(Kite::Color(picture.mOutline >> 16 & 0xFF, picture.mOutline >> 8 & 0xFF,
                           picture.mOutline & 0xFF, 255));
    const int labelPoints = std::min(12, std::max(6, cellHeight / 3));
    Kite::SysFont labelFont("DejaVu Sans", labelPoints, true, false, false);
    Kite::SysFont numberFont("DejaVu Sans", 7, false, false, false);
    const bool numbered = picture.mColumns * picture.mRows > 1 && !picture.mPlain;
    for (int row = 0; row < picture.mRows; ++row)
        for (int column = 0; column < picture.mColumns; ++column) {
            const int x = column * cellWidth;
            const int y = row * cellHeight;
            if (!picture.mLabel.empty()) {
                g.SetFont(&labelFont);
                DrawCentred(g, labelFont, picture.mLabel, x, y, cellWidth, cellHeight);
            }
            if (numbered) {
                g.SetFont(&numberFont);
                g.DrawString(std::to_string(row * picture.mColumns + column + 1), x + 3,
                             y + 2 + numberFont.GetAscent());
            }
        }

    const std::string path = root + "/" + picture.mPath;
    Platform::CreateFolders(path.substr(0, path.rfind('/')));
    const uint32_t* drawn = image.GetBits();
    auto copy = std::make_unique<uint32_t[]>(size_t(picture.mWidth) * picture.mHeight);
    std::copy(drawn, drawn + size_t(picture.mWidth) * picture.mHeight, copy.get());
    ImageLib::Image out(picture.mWidth, picture.mHeight, std::move(copy));
    if (!ImageLib::WritePNGImage(path, out)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: artgen <description file> <data root>\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::fprintf(stderr, "artgen: cannot read %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    std::string line;
    for (int number = 1; std::getline(list, line); ++number) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        Picture picture;
        std::string error;
        if (!ParseLine(line, picture, error)) {
            std::fprintf(stderr, "artgen: %s:%d: %s\n", argv[1], number, error.c_str());
            ok = false;
            continue;
        }
        ok &= Draw(picture, argv[2]);
    }
    return ok ? 0 : 1;
}
