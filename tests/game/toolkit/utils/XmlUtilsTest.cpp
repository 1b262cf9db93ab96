/*
 * Checks the XML helpers from loading to reading. A document comes from a mounted pack, from the
 * disk or from a text, and a load that fails must leave it empty. The getters then tell a missing
 * attribute from an empty one, and the readers log values they had to cut or could only read in
 * part, naming the file and line. Further tests hold the loader to its bounds on file size,
 * nesting, attributes and memory. The tests on disk files write them into a temporary folder
 * first.
 */
#include "game/toolkit/XmlUtils.h"
#include "framework/formats/PakInterface.h"
#include "tests/framework/formats/pak/PakTestWriter.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XmlShapes.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <string>

namespace {

// Each oddity serves a check in ExpectSampleDocument: the double space in a name, the space before
// a price, the empty scale, the number beyond a double, the loose spacing in a text, the comment
// as first child and the element without content.
const char kUtilsDocument[] =
    "<?xml version=\"1.0\"?>\n"
    "<Cakes version=\"3\">\n"
    "  <Cake name=\"Berry  Tart\" price=\" 12.5\" scale=\"\" big=\"1e999\">\n"
    "    <file> music/menu   loop </file>\n"
    "  </Cake>\n"
    "  <Cake name=\"Plain\"><!-- no text --><file>x</file></Cake>\n"
    "  <Empty/>\n"
    "</Cakes>\n";

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Binary mode keeps the bytes as given. The stream is a temporary, so the file is closed, and
    // its contents written out, before the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The document's contents, checked the same way whichever way it was loaded.
void ExpectSampleDocument(const tinyxml2::XMLDocument& document)
{
    const tinyxml2::XMLElement* root = document.FirstChildElement("Cakes");
    // A failed ASSERT leaves only this helper and not the test that called it, so the tests call
    // it as their last step.
    ASSERT_NE(root, nullptr);
    const tinyxml2::XMLElement* cake = root->FirstChildElement("Cake");
    ASSERT_NE(cake, nullptr);

    std::string text = "left over";
    EXPECT_TRUE(Kite::XmlGetString(cake, "name", &text));
    EXPECT_EQ(text, "Berry  Tart"); // attribute values are not condensed
    // A missing attribute clears the string as well as returning false, so no old value is left
    // over.
    EXPECT_FALSE(Kite::XmlGetString(cake, "colour", &text));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(Kite::XmlGetString(nullptr, "name", &text));

    double value = -1.0;
    EXPECT_TRUE(Kite::XmlGetDouble(cake, "price", 7.0, &value));
    EXPECT_EQ(value, 12.5);
    // The default stands in only for a missing attribute. An empty one is present, so it returns
    // true and reads as 0, not 7.
    EXPECT_TRUE(Kite::XmlGetDouble(cake, "scale", 7.0, &value));
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(Kite::XmlGetDouble(cake, "big", 7.0, &value));
    EXPECT_EQ(value, 1.7976931348623157e308);
    EXPECT_FALSE(Kite::XmlGetDouble(cake, "weight", 7.0, &value));
    EXPECT_EQ(value, 7.0);
    value = -1.0;
    // A null element counts as a missing attribute: the default is still written.
    EXPECT_FALSE(Kite::XmlGetDouble(nullptr, "price", 3.0, &value));
    EXPECT_EQ(value, 3.0);

    text = "left over";
    EXPECT_TRUE(Kite::XmlGetText(cake->FirstChildElement("file"), &text));
    // Space at the ends is dropped and each run inside shrinks to one space.
    EXPECT_EQ(text, "music/menu loop");
    const tinyxml2::XMLElement* plain = cake->NextSiblingElement("Cake");
    ASSERT_NE(plain, nullptr);
    text = "left over";
    EXPECT_TRUE(Kite::XmlGetText(plain, &text)); // the first child is a comment
    EXPECT_EQ(text, "");
    // True says that the element exists, not that it has text; only a null element gives false.
    EXPECT_TRUE(Kite::XmlGetText(root->FirstChildElement("Empty"), &text));
    EXPECT_EQ(text, "");
    text = "left over";
    EXPECT_FALSE(Kite::XmlGetText(nullptr, &text));
    EXPECT_EQ(text, "");
}

TEST(XmlLoadDocument, ReadsFromAMountedPack)
{
    // Nothing here unmounts the pack, so its bytes are static and stay in place after the test
    // ends.
    static const std::string pack =
        PakTest::Pack({{"Resources\\ToolkitTest\\Cakes.xml", kUtilsDocument}});
    ASSERT_TRUE(Kite::GetPakInterface()->AddPakFromMemory(
        reinterpret_cast<const unsigned char*>(pack.data()), static_cast<int>(pack.size()),
        "toolkit_utils_test.pak"));
    tinyxml2::XMLDocument document;
    ASSERT_TRUE(Kite::XmlLoadDocument(&document, "Resources\\ToolkitTest\\Cakes.xml"));
    ExpectSampleDocument(document);
}

TEST(XmlLoadDocument, ReadsFromTheDiskAndReplacesWhatTheDocumentHeld)
{
    TestSupport::TempFolder folder;
    WriteFile(folder.File("cakes.xml"), kUtilsDocument);
    tinyxml2::XMLDocument document;
    document.Parse("<Old/>");
    ASSERT_TRUE(Kite::XmlLoadDocument(&document, folder.File("cakes.xml")));
    EXPECT_EQ(document.FirstChildElement("Old"), nullptr);
    ExpectSampleDocument(document);
}

TEST(XmlLoadDocument, CondensesElementTextOnly)
{
    TestSupport::TempFolder folder;
    // Attribute and text have the same kind of loose spacing, so any difference in the results
    // comes from where the spaces stand.
    WriteFile(folder.File("a.xml"), "<file a=\" x  y \"> a  b </file>");
    tinyxml2::XMLDocument document;
    ASSERT_TRUE(Kite::XmlLoadDocument(&document, folder.File("a.xml")));
    std::string text;
    EXPECT_TRUE(Kite::XmlGetText(document.RootElement(), &text));
    EXPECT_EQ(text, "a b");
    EXPECT_TRUE(Kite::XmlGetString(document.RootElement(), "a", &text));
    EXPECT_EQ(text, " x  y ");
}

TEST(XmlLoadDocument, BadFilesGiveFalseAndAnEmptyDocument)
{
    TestSupport::TempFolder folder;
    WriteFile(folder.File("broken.xml"), "<Cakes><Cake></Cakes>");
    WriteFile(folder.File("empty.xml"), "");
    WriteFile(folder.File("declaration.xml"), "<?xml version=\"1.0\"?>\n");
    WriteFile(folder.File("stray.xml"), "</a>");
    WriteFile(folder.File("comment.xml"), "<!-- nothing here -->");
    {
        std::ofstream big(folder.File("big.xml"), std::ios::binary);
        big << "<a>";
        const std::string block(1024 * 1024, ' ');
        // Seventeen blocks of 1 MiB pass the limit of 16 MiB. The text is well formed, so only its
        // size can get it refused. The surrounding block closes the stream before the file is
        // loaded.
        for (int i = 0; i < 17; ++i)
            big << block;
        big << "</a>";
    }
    struct Case
    {
        const char* mName;
        std::string mPath;
    };
    // The last three hold no element. Such a document counts as failed even where its text is
    // correct XML, so after a successful load the tests here use RootElement() without checking it
    // for null.
    const Case cases[] = {
        {"malformed", folder.File("broken.xml")},
        {"empty", folder.File("empty.xml")},
        {"missing", folder.File("missing.xml")},
        {"a folder", folder.Path()},
        {"17 MiB", folder.File("big.xml")},
        {"only a declaration", folder.File("declaration.xml")},
        {"only an end tag", folder.File("stray.xml")},
        {"only a comment", folder.File("comment.xml")},
    };
    for (const Case& c : cases) {
        TestSupport::CapturedLog log;
        tinyxml2::XMLDocument document;
        // The document starts with content, so finding it empty shows that the failed load cleared
        // it.
        document.Parse("<Old/>");
        EXPECT_FALSE(Kite::XmlLoadDocument(&document, c.mPath)) << c.mName;
        EXPECT_EQ(document.FirstChild(), nullptr) << c.mName;
        if (std::string(c.mName) == "17 MiB") {
            EXPECT_NE(log.Text().find("larger than 16 MiB"), std::string::npos) << log.Text();
        }
    }
}

// Elements nested as deep as tinyxml2 takes, or with as many attributes as the loader takes,
// read; one more is refused and logged with the file and the line.
TEST(XmlLoadDocument, DocumentsBeyondTheShapeBoundsAreRefused)
{
    const auto nested = [](size_t depth) { return TestSupport::NestedXml(depth, "\n"); };
    const auto crowded = [](size_t attributes) {
        return "<root>\n<a/>\n" + TestSupport::CrowdedXml(attributes) + "\n</root>";
    };
    // The bound on the whole document lies between the two cases below: 2000 * 100 = 200000
    // attributes are read, 400 * 1000 = 400000 are refused.
    const auto many = [](int elements, size_t attributes) {
        return "<root>\n<a/>\n" + TestSupport::CrowdedElements(elements, attributes) + "\n</root>";
    };
    struct Case
    {
        const char* mName;
        std::string mText;
        bool mRead;
        // What follows the file's path and a comma in the log; empty where the document is read.
        std::string mLogged;
    };
    // The 2000 signs in the last three cases are more than the 1024 attributes one element may
    // have, so counting them would get these documents refused.
    const Case cases[] = {
        {"98 levels", nested(98), true, ""},
        {"99 levels", nested(99), false, "line 99: elements nested too deeply"},
        {"1024 attributes", crowded(1024), true, ""},
        {"1025 attributes", crowded(1025), false, "line 3: element <e> has more than 1024"},
        // Each element within the bound, but far more attributes in all than any game file.
        {"400 elements of 1000 attributes", many(400, 1000), false,
         "line 3: too many attributes in all by element <e>"},
        {"2000 elements of 100 attributes", many(2000, 100), true, ""},
        // '=' signs that are no attributes' do not count.
        {"in a comment", "<r><!-- " + std::string(2000, '=') + " --></r>", true, ""},
        {"in a value", "<r a=\"" + std::string(2000, '=') + "\"/>", true, ""},
        {"in a text", "<r>" + std::string(2000, '=') + "</r>", true, ""},
    };
    TestSupport::TempFolder folder;
    for (const Case& c : cases) {
        WriteFile(folder.File("shape.xml"), c.mText);
        TestSupport::CapturedLog log;
        tinyxml2::XMLDocument document;
        EXPECT_EQ(Kite::XmlLoadDocument(&document, folder.File("shape.xml")), c.mRead) << c.mName;
        if (c.mRead) {
            EXPECT_NE(document.RootElement(), nullptr) << c.mName;
        } else {
            EXPECT_EQ(document.FirstChild(), nullptr) << c.mName;
            EXPECT_NE(log.Text().find(folder.File("shape.xml") + ", " + c.mLogged),
                      std::string::npos)
                << c.mName << ": " << log.Text();
        }
    }
    // Being accepted is not enough: the last attribute must also have survived. The names count
    // from 0, so "a1023" is the 1024th.
    tinyxml2::XMLDocument document;
    WriteFile(folder.File("shape.xml"), crowded(1024));
    ASSERT_TRUE(Kite::XmlLoadDocument(&document, folder.File("shape.xml")));
    const tinyxml2::XMLElement* e = document.RootElement()->FirstChildElement("e");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->Attribute("a1023"), "1023");
}

// A value beyond its range is read at the range's end, and a text that is not wholly a number
// is read as its leading number; either is named once in the log with the file, the element's
// line, the value and the number it is read as. A value at the range's end is no news.
TEST(XmlReadNumbers, AValueOutOfRangeOrNotWhollyANumberIsLoggedWithItsFileAndLine)
{
    struct Case
    {
        const char* mValue;
        const char* mKind;   // "int", "float", "double", "coordinate" or "list"
        const char* mReadAs; // null: a whole number in range, nothing logged
        const char* mWhat = "out of range";
    };
    constexpr const char* kNotANumber = "not a number";
    // "1e39" read as an int is not out of range: reading stops at the "e" and gives 1, so the
    // complaint is that it is not a number. In a list, a piece out of range is reported as that,
    // although IsWholeIntList also calls such a list not whole. The float 3.4e38 lies just below
    // the largest float, about 3.40282e38, so nothing is logged.
    const Case cases[] = {
        {"2147483647", "int", nullptr},
        {"+7", "int", nullptr},
        {"2147483648", "int", "2147483647"},
        {"-2147483648", "int", nullptr},
        {"-2147483649", "int", "-2147483648"},
        {"99999999999999999999", "int", "2147483647"},
        {"1e39", "int", "1", kNotANumber},
        {"12abc", "int", "12", kNotANumber},
        {" 7 ", "int", "7", kNotANumber},
        {"7.5", "int", "7", kNotANumber},
        {"", "int", "0", kNotANumber},
        {"3.4e38", "float", nullptr},
        {".5", "float", nullptr},
        {"1e39", "float", "3.40282e+38"},
        {"-1e39", "float", "-3.40282e+38"},
        {"12abc", "float", "12", kNotANumber},
        {" 7 ", "float", "7", kNotANumber},
        {"2.5f", "float", "2.5", kNotANumber},
        {"1e308", "double", nullptr},
        {"1e999", "double", "1.79769e+308"},
        {"0.9x", "double", "0.9", kNotANumber},
        {"1048576", "coordinate", nullptr},
        {"-1048577", "coordinate", "-1048576"},
        {"-2147483649", "coordinate", "-1048576"},
        {"10px", "coordinate", "10", kNotANumber},
        {"0;1,2", "list", nullptr},
        {"0;1e39", "list", "0,1", kNotANumber},
        {"3,99999999999", "list", "3,2147483647"},
    };
    TestSupport::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mKind) + " \"" + c.mValue + "\"");
        WriteFile(folder.File("n.xml"), std::string("<r>\n\n<n\n v=\"") + c.mValue + "\"/>\n</r>");
        tinyxml2::XMLDocument document;
        ASSERT_TRUE(Kite::XmlLoadDocument(&document, folder.File("n.xml")));
        const tinyxml2::XMLElement* n = document.RootElement()->FirstChildElement("n");
        // Capturing starts after the load, so only what the reader logs is compared.
        TestSupport::CapturedLog log;
        const std::string kind = c.mKind;
        // The values returned are ignored; the number that was read is checked through the log
        // line.
        if (kind == "int") {
            Kite::XmlReadInt(n, "v", 0);
        } else if (kind == "float") {
            Kite::XmlReadFloat(n, "v", 0.0f);
        } else if (kind == "double") {
            double value = 0;
            Kite::XmlGetDouble(n, "v", 0.0, &value);
        } else if (kind == "list") {
            Kite::XmlReadIntList(n, "v");
        } else {
            int value = 0;
            Kite::XmlGetCoordinate(n, "v", &value);
        }
        // The whole log is compared, so a second line for the same value would fail too.
        EXPECT_EQ(log.Text(), c.mReadAs == nullptr
                                  ? std::string()
                                  : "XML file " + folder.File("n.xml") +
                                        ", line 3: <n> \"v\" is \"" + c.mValue + "\", " + c.mWhat +
                                        ": read as " + c.mReadAs + "\n");
    }
}

TEST(XmlHasAttributes, TheFirstMissingOneIsLoggedWithWhatTheReaderDoes)
{
    tinyxml2::XMLDocument document;
    // The last argument is the name that the log gives in place of a file path.
    ASSERT_TRUE(Kite::XmlParseText(&document, "<r>\n<Day a=\"1\" c=\"3\"/></r>", "the days"));
    const tinyxml2::XMLElement* day = document.RootElement()->FirstChildElement();
    TestSupport::CapturedLog log;
    EXPECT_TRUE(Kite::XmlHasAttributes(day, {"a", "c"}, "is skipped"));
    EXPECT_EQ(log.Text(), "");
    // Both "b" and "d" are missing, but only "b", the first in the list, is named.
    EXPECT_FALSE(Kite::XmlHasAttributes(day, {"a", "b", "d"}, "is skipped"));
    EXPECT_EQ(log.Text(), "the days, line 2: a <Day> without \"b\" is skipped\n");
}

// Attribute-heavy elements just within the bounds: the document holds the file a small number of
// times over (tinyxml2 keeps some 80 bytes for each short attribute, the sanitizers' allocator
// more), never a copy of the whole document besides, which took about 40 times the file.
TEST(XmlLoadDocument, MemoryStaysWithinASmallMultipleOfTheFile)
{
    TestSupport::TempFolder folder;
    const std::string text = "<root>\n" + TestSupport::CrowdedElements(2000, 100) + "\n</root>";
    WriteFile(folder.File("many.xml"), text);
    // The peak is reset after the text has been built and written, so the test's own copy of it is
    // already in the starting figure and does not count against the loader.
    const bool measured = TestSupport::PeakMemory::Reset();
    const int64_t before = TestSupport::PeakMemory::Resident();
    {
        // The document is freed at the end of this block, but the peak still holds the most that
        // was in use while it loaded.
        tinyxml2::XMLDocument document;
        ASSERT_TRUE(Kite::XmlLoadDocument(&document, folder.File("many.xml")));
    }
    // Skipping comes after the load, so a system without these figures still checks that the file
    // is accepted.
    if (!measured || before <= 0)
        GTEST_SKIP() << "the system does not report peak memory";
    // The limit of 24 times leaves room for tinyxml2's attributes but not for the roughly 40 times
    // that a second copy would cost.
    EXPECT_LT(TestSupport::PeakMemory::Peak() - before, 24 * static_cast<int64_t>(text.size()))
        << "for a file of " << text.size() << " bytes";
}

TEST(XmlParseBool, TrueInAnyCaseOnly)
{
    struct Case
    {
        const char* mText;
        bool mValue;
    };
    // The whole text must match, so spaces around the word or a letter after it make it false, and
    // so do other ways of saying yes such as "1".
    const Case cases[] = {
        {"true", true}, {"True", true}, {"TRUE", true}, {"tRuE", true},   {" TRUE ", false},
        {"", false},    {"1", false},   {"yes", false}, {"false", false}, {"truex", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Kite::XmlParseBool(c.mText), c.mValue) << '"' << c.mText << '"';
}

} // namespace
