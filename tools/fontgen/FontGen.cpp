// Renders a scalable face into an image font: a glyph strip PNG (white, the coverage as alpha,
// glyphs side by side with a one-pixel gap, rows at most 4096 pixels wide) and a font
// descriptor naming it. The output depends only on the face and the arguments, so two runs
// write the same bytes.
//
//   fontgen <descriptor path> <face> <style> <points> <plain|shadow>
//   fontgen --list <list file> <output folder>
//
// A list line is "<output name> <face words...> <style> <points> <plain|shadow>"; '#' starts a
// comment. The style is regular, bold, oblique or boldoblique.

#include "framework/formats/ImageLib.h"
#include "framework/graphics/fonts/SysFont.h"
#include "platform/fonts/FontFace.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kMaxRowWidth = 4096;

// One font to make. The style is kept as text and is checked by Generate, not by the parsers.
struct Request
{
    std::string mDescriptorPath;
    std::string mFace;
    std::string mStyle;
    int mPoints = 0;
    bool mShadow = false;
};

// One rendered character and its place in the strip. A character without ink, such as the space,
// keeps a width of 0 and no coverage but still has its advance.
struct Glyph
{
    int mChar = 0;
    int mX = 0;
    // The top of the glyph's row; every glyph takes the full line height there.
    int mY = 0;
    int mWidth = 0;
    // From the pen position to the first inked column; negative when the ink starts left of the
    // pen.
    int mOffsetX = 0;
    int mAdvance = 0;
    std::vector<uint8_t> mCoverage; // mWidth x line height
};

// The characters of every generated font: printable ASCII and the upper half of Latin-1.
std::vector<int> CharacterSet()
{
    // The codes 127 to 159 are control characters and are left out, which leaves 95 + 96 = 191
    // characters.
    std::vector<int> set;
    for (int c = 32; c <= 126; ++c)
        set.push_back(c);
    for (int c = 160; c <= 255; ++c)
        set.push_back(c);
    return set;
}

// A quoted string that the descriptor reader gives back unchanged: single quotes unless the
// text holds one, a backslash before every backslash and every quote of the chosen kind.
std::string Quote(const std::string& text)
{
    char q = text.find('\'') == std::string::npos ? '\'' : '"';
    std::string out(1, q);
    for (char ch : text) {
        if (ch == '\\' || ch == q)
            out += '\\';
        out += ch;
    }
    out += q;
    return out;
}

std::string CharText(int c)
{
    // The code is written as a single byte, so the descriptor holds Latin-1 and not UTF-8 above
    // 127.
    return Quote(std::string(1, static_cast<char>(c)));
}

std::string FolderOf(const std::string& path)
{
    // The slash stays with the folder, so FolderOf and NameOf joined give the path again: "fonts/"
    // and "Big.txt".
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Checks the request, renders every character alone, packs the glyphs into rows, then writes the
// image and after it the descriptor that names it. Each failure prints its reason and returns
// false; if the descriptor cannot be written, the image is already on disk.
bool Generate(const Request& request)
{
    bool bold = request.mStyle == "bold" || request.mStyle == "boldoblique";
    bool oblique = request.mStyle == "oblique" || request.mStyle == "boldoblique";
    if (!bold && !oblique && request.mStyle != "regular") {
        std::fprintf(stderr, "fontgen: unknown style \"%s\"\n", request.mStyle.c_str());
        return false;
    }
    int em = Kite::SysFont::EmHeightForPoints(request.mPoints, 96);
    if (em <= 0 || em > 400) {
        std::fprintf(stderr, "fontgen: point size %d out of range\n", request.mPoints);
        return false;
    }
    Platform::FontFace face(request.mFace, bold ? 700 : 400, oblique, em);
    if (!face.IsLoaded()) {
        std::fprintf(stderr, "fontgen: no face for \"%s\"\n", request.mFace.c_str());
        return false;
    }
    Platform::FontMetrics metrics = face.GetMetrics();
    const int lineHeight = metrics.mAscent + metrics.mDescent;
    const std::vector<int> set = CharacterSet();

    // Each glyph alone, with room on both sides, cut to the columns it inks.
    std::vector<Glyph> glyphs;
    // Ink may reach outside the advance, as slanted letters do, so the pen starts two ems in. With
    // an em of 16 and an advance of 9 the buffer is 9 + 2 * 32 = 73 wide, and ink starting at
    // column 31 gives an offset of -1.
    const int margin = em * 2;
    for (int c : set) {
        Glyph glyph;
        glyph.mChar = c;
        glyph.mAdvance = face.Advance(static_cast<uint32_t>(c));
        const int width = glyph.mAdvance + 2 * margin;
        std::vector<uint8_t> buffer(static_cast<size_t>(width) * lineHeight, 0);
        const uint32_t codePoint = static_cast<uint32_t>(c);
        face.RenderLine(&codePoint, 1, buffer.data(), width, lineHeight, width, margin,
                        metrics.mAscent);
        // These starting values describe an empty range, so a glyph without ink fails the test
        // below and keeps its width of 0.
        int first = width;
        int last = -1;
        for (int y = 0; y < lineHeight; ++y)
            for (int x = 0; x < width; ++x)
                if (buffer[static_cast<size_t>(y) * width + x] != 0) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        if (last >= first) {
            glyph.mWidth = last - first + 1;
            glyph.mOffsetX = first - margin;
            glyph.mCoverage.resize(static_cast<size_t>(glyph.mWidth) * lineHeight);
            // Only the columns are trimmed. Keeping all rows leaves every glyph on the same
            // baseline, which is why the offsets written later have a y of 0.
            for (int y = 0; y < lineHeight; ++y)
                std::copy_n(&buffer[static_cast<size_t>(y) * width + first], glyph.mWidth,
                            &glyph.mCoverage[static_cast<size_t>(y) * glyph.mWidth]);
        }
        glyphs.push_back(std::move(glyph));
    }

    // Rows of glyphs, one pixel apart in both directions.
    int x = 0;
    int y = 0;
    int stripWidth = 1;
    for (Glyph& glyph : glyphs) {
        // A glyph may end exactly at the limit: at x = 4086 a width of 10 still fits, 11 starts a
        // new row. The test for x > 0 keeps a glyph wider than a whole row from leaving an empty
        // row before it.
        if (x > 0 && x + glyph.mWidth > kMaxRowWidth) {
            x = 0;
            y += lineHeight + 1;
        }
        glyph.mX = x;
        glyph.mY = y;
        x += glyph.mWidth + 1;
        stripWidth = std::max(stripWidth, glyph.mX + glyph.mWidth);
    }
    const int stripHeight = y + lineHeight;
    auto bits = std::make_unique<uint32_t[]>(static_cast<size_t>(stripWidth) * stripHeight);
    // The gaps are white with no alpha, not black, so that scaling or filtering the strip mixes no
    // dark colour into the edges.
    std::fill_n(bits.get(), static_cast<size_t>(stripWidth) * stripHeight, 0x00FFFFFFu);
    for (const Glyph& glyph : glyphs)
        for (int row = 0; row < lineHeight; ++row)
            for (int column = 0; column < glyph.mWidth; ++column) {
                // Widened to 32 unsigned bits before the shift, since a byte of 128 or more would
                // run into the sign bit of an int. A coverage of 128 becomes 0x80FFFFFF.
                uint32_t coverage =
                    glyph.mCoverage[static_cast<size_t>(row) * glyph.mWidth + column];
                bits[static_cast<size_t>(glyph.mY + row) * stripWidth + glyph.mX + column] =
                    (coverage << 24) | 0xFFFFFFu;
            }

    // The image takes the descriptor's name with the extension replaced, and lies beside it:
    // "fonts/Big.txt" gives "fonts/Big.png". The descriptor names it without the folder.
    const std::string imageName =
        NameOf(request.mDescriptorPath.substr(0, request.mDescriptorPath.rfind('.'))) + ".png";
    const std::string imagePath = FolderOf(request.mDescriptorPath) + imageName;
    if (!ImageLib::WritePNGImage(imagePath,
                                 ImageLib::Image(stripWidth, stripHeight, std::move(bits)))) {
        std::fprintf(stderr, "fontgen: cannot write \"%s\"\n", imagePath.c_str());
        return false;
    }

    // The lists run in parallel: the n-th rectangle, offset and width belong to the n-th
    // character, so all four have to be filled in the same loop.
    std::ostringstream chars;
    std::ostringstream rects;
    std::ostringstream offsets;
    std::ostringstream widths;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        const char* gap = i == 0 ? "" : ", ";
        chars << gap << CharText(g.mChar);
        rects << gap << "(" << g.mX << ", " << g.mY << ", " << g.mWidth << ", " << lineHeight
              << ")";
        offsets << gap << "(" << g.mOffsetX << ", 0)";
        widths << gap << g.mAdvance;
    }
    std::ostringstream pairs;
    std::ostringstream kerns;
    int pairCount = 0;
    for (int a : set)
        for (int b : set) {
            // All 191 * 191 = 36481 ordered pairs are asked for, and those without kerning are
            // dropped to keep the descriptor short.
            int kern = face.Kerning(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
            if (kern == 0)
                continue;
            const char* gap = pairCount++ == 0 ? "" : ", ";
            pairs << gap << Quote(std::string{static_cast<char>(a), static_cast<char>(b)});
            // Held to the range of a signed byte, so a kerning of -130 is written as -128.
            kerns << gap << std::clamp(kern, -128, 127);
        }

    std::ostringstream out;
    out << "# Image font rendered by fontgen from " << request.mFace << " (" << request.mStyle
        << ") at " << request.mPoints << " points, " << em << " pixels per em.\n";
    out << "SetDefaultPointSize " << request.mPoints << ";\n";
    out << "CreateLayer Main;\n";
    out << "LayerSetPointSize Main " << request.mPoints << ";\n";
    out << "LayerSetImage Main " << Quote(imageName) << ";\n";
    out << "LayerSetAscent Main " << metrics.mAscent << ";\n";
    out << "LayerSetHeight Main " << lineHeight << ";\n";
    out << "LayerSetImageMap Main (" << chars.str() << ")\n  (" << rects.str() << ");\n";
    out << "LayerSetCharOffsets Main (" << chars.str() << ")\n  (" << offsets.str() << ");\n";
    out << "LayerSetCharWidths Main (" << chars.str() << ")\n  (" << widths.str() << ");\n";
    if (pairCount > 0)
        out << "LayerSetKerningPairs Main (" << pairs.str() << ")\n  (" << kerns.str() << ");\n";
    // The shadow starts from Main and so comes after all of Main's settings. It is then multiplied
    // to black, moved one pixel in x and y and given a base order of -1.
    if (request.mShadow) {
        out << "CreateLayerFrom Shadow Main;\n";
        out << "LayerSetColorMult Shadow (0, 0, 0, 1);\n";
        out << "LayerSetOffset Shadow (1, 1);\n";
        out << "LayerSetBaseOrder Shadow -1;\n";
    }
    // Binary mode keeps the line ends the same on every platform, so the bytes do not depend on
    // where the tool runs.
    std::ofstream file(request.mDescriptorPath, std::ios::binary | std::ios::trunc);
    file << out.str();
    // Closing flushes the last of the text, so the test after it also catches a write that fails
    // this late, as on a full disk.
    file.close();
    if (!file) {
        std::fprintf(stderr, "fontgen: cannot write \"%s\"\n", request.mDescriptorPath.c_str());
        return false;
    }
    return true;
}

// The whole text has to be a number: "12pt" stops after two of its four characters and is refused,
// though *points is already 12 by then. Text without digits, or a number too big for an int,
// throws and is refused as well.
bool ParsePoints(const std::string& text, int* points)
{
    try {
        size_t used = 0;
        *points = std::stoi(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

bool ParseLayers(const std::string& text, bool* shadow)
{
    *shadow = text == "shadow";
    return text == "shadow" || text == "plain";
}

// One line of the font list; the face may be several words.
bool ParseListLine(const std::string& line, const std::string& folder, Request* request)
{
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string word; words >> word;)
        parts.push_back(word);
    // One word each for the output name, style, points and layers, and at least one for the face.
    if (parts.size() < 5)
        return false;
    request->mDescriptorPath = folder + "/" + parts[0] + ".txt";
    request->mFace.clear();
    // The face is all that lies between the first word and the last three: "Big My Face bold 14
    // shadow" gives "My Face". Adding 3 to i, rather than taking it from the size, keeps the
    // unsigned numbers from wrapping.
    for (size_t i = 1; i + 3 < parts.size(); ++i)
        request->mFace += (i > 1 ? " " : "") + parts[i];
    request->mStyle = parts[parts.size() - 3];
    return ParsePoints(parts[parts.size() - 2], &request->mPoints) &&
           ParseLayers(parts.back(), &request->mShadow);
}

// Returns the exit code. The first bad line or failed font ends the run, and the fonts made before
// it stay on disk.
int RunList(const std::string& listPath, const std::string& folder)
{
    std::ifstream list(listPath);
    if (!list) {
        std::fprintf(stderr, "fontgen: cannot read \"%s\"\n", listPath.c_str());
        return 1;
    }
    int lineNumber = 0;
    for (std::string line; std::getline(list, line);) {
        // Blank and comment lines count too, so the number in a message is the line's number in
        // the list file.
        ++lineNumber;
        // Without a '#' find gives npos and the whole line stays. A '#' cuts the line anywhere, so
        // a face name cannot hold one.
        line = line.substr(0, line.find('#'));
        // The '\r' is there for lists with Windows line ends, whose blank lines would otherwise be
        // reported as bad.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        Request request;
        if (!ParseListLine(line, folder, &request)) {
            std::fprintf(stderr, "fontgen: %s:%d: bad line\n", listPath.c_str(), lineNumber);
            return 1;
        }
        if (!Generate(request))
            return 1;
    }
    return 0;
}

} // namespace

// Exits with 0 when all went well, 1 when a font or the list failed and 2 when the arguments are
// wrong. Outside a list the face is one argument, so a name of several words has to be quoted in
// the shell.
int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--list")
        return RunList(argv[2], argv[3]);
    Request request;
    // The count is tested first, so argv[4] and argv[5] are read only when they exist.
    if (argc != 6 || !ParsePoints(argv[4], &request.mPoints) ||
        !ParseLayers(argv[5], &request.mShadow)) {
        std::fprintf(stderr, "usage: fontgen <descriptor> <face> <style> <points> <plain|shadow>\n"
                             "       fontgen --list <list file> <output folder>\n");
        return 2;
    }
    request.mDescriptorPath = argv[1];
    request.mFace = argv[2];
    request.mStyle = argv[3];
    return Generate(request) ? 0 : 1;
}
