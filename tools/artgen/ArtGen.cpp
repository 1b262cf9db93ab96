// Draws the sample content's pictures from a description file, one picture a line, into a data
// root. Each picture is painted with cairo by the drawing its folder and file name choose
// (people, treats, machines, places, buttons ...), anti-aliased, and written as PNG through the
// headless core; the same bytes come out on every run.
//
//   artgen [--shapes] <description file> <data root>
//
// A line: "<output path> <width>x<height> [cells <columns>x<rows> [plain]] <fill> <outline>
// <rectangle|ellipse|star|ring <width>> [draw <drawing>] [label words...]", colours as
// 0xAARRGGBB; '#' starts a comment. The drawings take their colours from the two words and
// paint every cell of a strip as a frame of its animation. The label is written only by the
// drawings that show text (buttons, signs, the plain shapes); "draw <drawing>" picks a drawing
// by name. With --shapes, and for pictures no drawing takes, each cell is the plain shape,
// outlined one pixel wide (plain cells have no outline) and numbered from 1, the label in its
// middle.

#include "framework/formats/ImageLib.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/fonts/SysFont.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "platform/folders/Folders.h"
#include "tools/artgen/ArtPicture.h"
#include "tools/artgen/Painters.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

using ArtGen::Cell;
using ArtGen::Drawing;
using ArtGen::Picture;

// Paints every cell of the picture with its drawing into a premultiplied cairo surface.
cairo_surface_t* Paint(const Picture& picture, const Drawing& drawing)
{
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.mWidth, picture.mHeight);
    const int cellWidth = picture.mWidth / picture.mColumns;
    const int cellHeight = picture.mHeight / picture.mRows;
    for (int row = 0; row < picture.mRows; ++row)
        for (int column = 0; column < picture.mColumns; ++column) {
            cairo_t* cr = cairo_create(surface);
            cairo_rectangle(cr, column * cellWidth, row * cellHeight, cellWidth, cellHeight);
            cairo_clip(cr);
            cairo_translate(cr, column * cellWidth, row * cellHeight);
            Cell cell;
            cell.mIndex = row * picture.mColumns + column;
            cell.mCount = picture.mColumns * picture.mRows;
            cell.mWidth = cellWidth;
            cell.mHeight = cellHeight;
            drawing.mPaint(cr, picture, cell);
            cairo_destroy(cr);
        }
    cairo_surface_flush(surface);
    return surface;
}

// The surface's pixels as straight (not premultiplied) 0xAARRGGBB words in a memory image.
void CopyInto(cairo_surface_t* surface, Kite::MemoryImage& image)
{
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    image.Create(width, height);
    uint32_t* bits = image.GetBits();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0) {
                bits[y * width + x] = 0;
                continue;
            }
            auto channel = [&](int shift) {
                return std::min(255u, ((p >> shift & 0xFF) * 255 + a / 2) / a);
            };
            bits[y * width + x] = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
        }
    }
    image.MarkBitsModified();
}

void DrawCentred(Kite::Graphics& g, Kite::Font& font, const std::string& text, int x, int y, int w,
                 int h)
{
    const int width = font.StringWidth(text);
    g.DrawString(text, x + (w - width) / 2, y + (h + font.GetAscent()) / 2 - 1);
}

// The label in the middle of every cell and, for the plain shapes' strips, the cells' numbers.
void Write(const Picture& picture, const Drawing& drawing, Kite::MemoryImage& image)
{
    const bool shape = drawing.mPaint == nullptr;
    const bool numbered = shape && picture.mColumns * picture.mRows > 1 && !picture.mPlain;
    if (picture.mLabel.empty() && !numbered)
        return;
    Kite::Graphics g(&image);
    const bool light = !shape && drawing.mLabelled;
    const uint32_t ink = light ? 0xFFFFFFFF : picture.mOutline;
    const int cellWidth = picture.mWidth / picture.mColumns;
    const int cellHeight = picture.mHeight / picture.mRows;
    // The plain shapes keep their small labels; a drawing's text grows with it, up to a title's,
    // as long as it fits across the cell.
    int labelPoints = std::min(shape ? 12 : 36, std::max(6, cellHeight / 3));
    auto labelFont =
        std::make_unique<Kite::SysFont>("DejaVu Sans", labelPoints, true, false, false);
    while (!shape && labelPoints > 6 && labelFont->StringWidth(picture.mLabel) > cellWidth - 8) {
        --labelPoints;
        labelFont = std::make_unique<Kite::SysFont>("DejaVu Sans", labelPoints, true, false, false);
    }
    Kite::SysFont numberFont("DejaVu Sans", 7, false, false, false);
    for (int row = 0; row < picture.mRows; ++row)
        for (int column = 0; column < picture.mColumns; ++column) {
            const int x = column * cellWidth;
            const int y = row * cellHeight;
            if (!picture.mLabel.empty()) {
                g.SetFont(labelFont.get());
                if (light) {
                    // Dark text with a light edge reads on every button colour.
                    g.SetColor(Kite::Color(255, 255, 255, 200));
                    DrawCentred(g, *labelFont, picture.mLabel, x + 1, y + 1, cellWidth, cellHeight);
                    const uint32_t dark = picture.mOutline;
                    g.SetColor(Kite::Color(dark >> 16 & 0xFF, dark >> 8 & 0xFF, dark & 0xFF, 255));
                } else {
                    g.SetColor(Kite::Color(ink >> 16 & 0xFF, ink >> 8 & 0xFF, ink & 0xFF, 255));
                }
                DrawCentred(g, *labelFont, picture.mLabel, x, y, cellWidth, cellHeight);
            }
            if (numbered) {
                g.SetFont(&numberFont);
                g.SetColor(Kite::Color(ink >> 16 & 0xFF, ink >> 8 & 0xFF, ink & 0xFF, 255));
                g.DrawString(std::to_string(row * picture.mColumns + column + 1), x + 3,
                             y + 2 + numberFont.GetAscent());
            }
        }
}

bool Draw(const Picture& picture, const Drawing& drawing, const std::string& root)
{
    Kite::MemoryImage image;
    if (drawing.mPaint == nullptr) {
        image.Create(picture.mWidth, picture.mHeight);
        ArtGen::DrawShapes(picture, image.GetBits());
        image.MarkBitsModified();
    } else {
        cairo_surface_t* surface = Paint(picture, drawing);
        CopyInto(surface, image);
        cairo_surface_destroy(surface);
    }
    if (drawing.mLabelled)
        Write(picture, drawing, image);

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
    const bool shapes = argc == 4 && std::strcmp(argv[1], "--shapes") == 0;
    if (argc != 3 && !shapes) {
        std::fprintf(stderr, "usage: artgen [--shapes] <description file> <data root>\n");
        return 2;
    }
    const char* listPath = argv[argc - 2];
    const std::string root = argv[argc - 1];
    std::ifstream list(listPath);
    if (!list) {
        std::fprintf(stderr, "artgen: cannot read %s\n", listPath);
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
        Drawing drawing;
        if (!ArtGen::ParseLine(line, picture, error)) {
            std::fprintf(stderr, "artgen: %s:%d: %s\n", listPath, number, error.c_str());
            ok = false;
            continue;
        }
        if (shapes)
            picture.mDrawing = "shape";
        if (!ArtGen::ChooseDrawing(picture, drawing)) {
            std::fprintf(stderr, "artgen: %s:%d: no drawing \"%s\"\n", listPath, number,
                         picture.mDrawing.c_str());
            ok = false;
            continue;
        }
        ok &= Draw(picture, drawing, root);
    }
    return ok ? 0 : 1;
}
