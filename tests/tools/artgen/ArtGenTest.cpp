// The art tool draws each line of a list with the drawing its folder and file name choose: the
// pictures of the game world carry no label, buttons and signs write theirs, a customer's strip
// moves from cell to cell over a figure that the pointer can hit, kinds it has never seen are
// drawn like their kin, and the plain shapes keep the list's colours exactly.
#include "framework/formats/ImageLib.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes `lines` as a list and draws it into the folder; the tool's exit code.
int Draw(const TestSupport::TempFolder& folder, const std::vector<std::string>& lines)
{
    const std::string list = folder.Path() + "art.list";
    std::ofstream out(list);
    for (const std::string& line : lines)
        out << line << "\n";
    out.close();
    const TestSupport::ChildResult result =
        TestSupport::RunChild(DULCETTA3_ARTGEN, {list, folder.Path()}, {}, folder.Path(), 60000);
    EXPECT_TRUE(result.mFinished) << result.mOutput;
    return result.mExitCode;
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t Pixel(const ImageLib::Image& image, int x, int y)
{
    return image.GetBits()[y * image.mWidth + x];
}

TEST(ArtGen, OnlyButtonsAndSignsWriteTheirLabels)
{
    const struct
    {
        const char* mPicture; // path, size and colours of a line
        bool mLabelled;
    } cases[] = {
        {"Images/Customers/Lily/idle.png 320x120 cells 4x1 0xFFF6C6D8 0xFF404040 ellipse", false},
        {"Images/Tamsel/Casual/walk_e.png 512x128 cells 8x1 0xFFF6C8D4 0xFF8A3A5A ellipse", false},
        {"Images/Equipment/Ovens/step0.png 96x96 0xFFD8ECF8 0xFF3A6AB0 rectangle", false},
        {"Images/Screens/Sweetville/back.png 800x560 0xFFF3E3C8 0xFF8A6A4A rectangle", false},
        {"Images/MapScreen/sweetville.png 120x90 0xFFFBE3C4 0xFFB06A3A ellipse", false},
        {"Images/Cakes/Choc/btn_Choc.png 48x48 0xFF7A4A2A 0xFF3A2010 rectangle", false},
        {"Images/Closet/play.png 160x50 0xFF9AD08A 0xFF3A6A2A rectangle", true},
        {"Images/Screens/Sweetville/closed.png 96x48 0xFFF7E1EA 0xFF9A4060 rectangle", true},
    };
    for (const auto& c : cases) {
        TestSupport::TempFolder plain;
        TestSupport::TempFolder labelled;
        ASSERT_EQ(Draw(plain, {c.mPicture}), 0) << c.mPicture;
        ASSERT_EQ(Draw(labelled, {std::string(c.mPicture) + " Sweet Name"}), 0) << c.mPicture;
        const std::string path =
            std::string(c.mPicture).substr(0, std::string(c.mPicture).find(' '));
        const std::string without = Bytes(plain.Path() + path);
        ASSERT_FALSE(without.empty()) << path;
        EXPECT_EQ(without != Bytes(labelled.Path() + path), c.mLabelled) << path;
    }
}

TEST(ArtGen, ACustomerOfANewKindIsAFigureThatMovesThroughItsStrip)
{
    TestSupport::TempFolder folder;
    ASSERT_EQ(Draw(folder, {"Images/Customers/Zed/happy.png 240x120 cells 3x1 0xFFB8CCEE "
                            "0xFF30A040 ellipse",
                            "Images/Customers/Ada/happy.png 240x120 cells 3x1 0xFFB8CCEE "
                            "0xFF30A040 ellipse"}),
              0);
    const auto zed = ImageLib::GetPNGImage(folder.Path() + "Images/Customers/Zed/happy.png");
    ASSERT_NE(zed, nullptr);
    ASSERT_EQ(zed->mWidth, 240);
    ASSERT_EQ(zed->mHeight, 120);
    std::vector<std::vector<uint32_t>> cells(3);
    for (int cell = 0; cell < 3; ++cell) {
        // Hit on the chest, missed in the top corners of the cell.
        EXPECT_EQ(Pixel(*zed, cell * 80 + 40, 65) >> 24, 0xFFu) << "cell " << cell;
        EXPECT_EQ(Pixel(*zed, cell * 80 + 1, 1) >> 24, 0u) << "cell " << cell;
        EXPECT_EQ(Pixel(*zed, cell * 80 + 78, 1) >> 24, 0u) << "cell " << cell;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 80; ++x)
                cells[cell].push_back(Pixel(*zed, cell * 80 + x, y));
    }
    EXPECT_NE(cells[0], cells[1]);
    EXPECT_NE(cells[1], cells[2]);
    // Another kind in the same colours is a different person.
    EXPECT_NE(Bytes(folder.Path() + "Images/Customers/Zed/happy.png"),
              Bytes(folder.Path() + "Images/Customers/Ada/happy.png"));
}

TEST(ArtGen, PlainShapesKeepTheListsColoursAndUnknownDrawingsFail)
{
    TestSupport::TempFolder folder;
    ASSERT_EQ(Draw(folder, {"Images/Equipment/Fridge/front0.png 90x110 0x6080C0FF 0xFF405060 "
                            "rectangle draw shape"}),
              0);
    const auto front = ImageLib::GetPNGImage(folder.Path() + "Images/Equipment/Fridge/front0.png");
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(Pixel(*front, 45, 55), 0x6080C0FFu);
    EXPECT_EQ(Pixel(*front, 0, 55), 0xFF405060u);

    TestSupport::TempFolder broken;
    EXPECT_EQ(Draw(broken, {"Images/Other/a.png 10x10 0xFFFFFFFF 0xFF000000 ellipse draw nothing",
                            "Images/Other/b.png 10x 0xFFFFFFFF 0xFF000000 ellipse"}),
              1);
}

} // namespace
