/*
 * Writes small XML documents to a temporary file, runs XMLParser over them and compares the result
 * as text. Describe turns one item into a short string, ParseFile joins these strings and keeps
 * the parser's failure state, and tables of cases hold what is expected. NextElement returns false
 * both at a regular end and on an error, so the tests consult HasFailed as well. Messages and line
 * numbers are compared literally, so a new wording in the parser needs the same change here.
 */
#include "framework/formats/XMLParser.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XmlShapes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Kite::XMLNode;
using Kite::XMLParser;

// One line per item: kind, section in brackets, value, and the attributes or the body.
std::string Describe(const XMLNode& node)
{
    // Indexed by mType, so the order must follow the values of the node type; reordering them
    // would mislabel the items.
    static const char* const kKinds[] = {"none", "S", "E", "T", "I", "C"};
    std::string text =
        std::string(kKinds[node.mType]) + "[" + std::string(node.mSection) + "]" + node.mValue;
    if (!node.mAttributes.empty()) {
        text += "{";
        for (const auto& [name, value] : node.mAttributes)
            text += name + "=" + value + ";";
        text += "}";
    }
    if (!node.mBody.empty())
        text += "<" + node.mBody + ">";
    return text;
}

struct Parsed
{
    std::string items; // described items joined by " | "
    bool failed = false;
    std::string error;
    int line = 0;
};

class XmlFixture : public ::testing::Test
{
protected:
    std::string Write(const std::string& bytes, const std::string& name = "test.xml")
    {
        // The temporary stream closes at the end of this statement, so the document is complete
        // before the parser opens it.
        std::ofstream(mFolder.File(name), std::ios::binary) << bytes;
        return mFolder.File(name);
    }

    static Parsed ParseFile(const std::string& path)
    {
        Parsed parsed;
        XMLParser parser;
        if (!parser.OpenFile(path)) {
            parsed.failed = true;
            parsed.error = parser.GetErrorText();
            parsed.line = parser.GetLineNumber();
            return parsed;
        }
        XMLNode node;
        // The guard stops a parser that never reports an end. It also cuts the list at 1000 items;
        // the 200-level document below needs 401.
        for (int guard = 0; guard < 1000 && parser.NextElement(&node); ++guard)
            parsed.items += (parsed.items.empty() ? "" : " | ") + Describe(node);
        parsed.failed = parser.HasFailed();
        parsed.error = parser.GetErrorText();
        parsed.line = parser.GetLineNumber();
        return parsed;
    }

    Parsed Parse(const std::string& bytes) { return ParseFile(Write(bytes)); }

    TestSupport::TempFolder mFolder;
};

TEST_F(XmlFixture, ItemTable)
{
    struct Case
    {
        std::string input;
        std::string items;
    };
    // A self-closing tag must give the same two items as a start and end pair.
    const std::string image = "S[]Image{id=A;path=x.png;} | E[Image]Image";
    // An unquoted value ends at a blank or at the closing slash, a name alone gets an empty value,
    // and a repeated name keeps its last value. Runs of blanks in text shrink to one, except
    // between quotes. Without blanks inside the dashes, <!--note--> is read as an element; it is
    // never closed, so the a after it lies in section !--note--.
    const Case cases[] = {
        {"<Image id=\"A\" path=\"x.png\"/>", image},
        {"<Image id=\"A\" path=\"x.png\" />", image},
        {"<Image id=\"A\" path=\"x.png\"></Image>", image},
        {"<Tag/>", "S[]Tag | E[Tag]Tag"},
        {"<Tag />", "S[]Tag | E[Tag]Tag"},
        {"<a x = \"1 2\" y=3 z></a>", "S[]a{x=1 2;y=3;z=;} | E[a]a"},
        {"<a x=\"1\" x=\"2\"/>", "S[]a{x=2;} | E[a]a"},
        {"<a>  hello    world  </a>", "S[]a | T[a]hello world | E[a]a"},
        {"<a>say \"a  <b> = c\"  now</a>", "S[]a | T[a]say \"a  <b> = c\" now | E[a]a"},
        {"<a v=\"&lt;&amp;\" w=\"&#65;\"/>", "S[]a{v=<&;w=&;} | E[a]a"},
        {"<a>x &amp; y</a>", "S[]a | T[a]x & y | E[a]a"},
        {"<!-- a comment -->\n<a/>", "S[]a | E[a]a"},
        {"<!-- a <b> \"c -->\n<a/>", "S[]a | E[a]a"},
        {"<!--note--><a/>", "S[]!--note-- | S[!--note--]a | E[!--note--/a]a"},
        {"<?xml version=\"1.0\"?><r/>", "I[]xml< version=\"1.0\"> | S[]r | E[r]r"},
        {"<?pi?>", "I[]pi"},
        {"<a\tb=\"1\"\nc=2\r\n/>", "S[]a{b=1;c=2;} | E[a]a"},
        {"<a b=\"\x01\"/>", "S[]a{b=\x01;} | E[a]a"},
        {"<a e=\"\" f=g/>", "S[]a{e=;f=g;} | E[a]a"},
        {"<r><s><t/></s></r>", "S[]r | S[r]s | S[r/s]t | E[r/s/t]t | E[r/s]s | E[r]r"},
        {"<a></a>  \n\t ", "S[]a | E[a]a"},
        {"", ""},
        // A '/' inside the quotes belongs to the value; after them it closes the element.
        {"<Resources note=\"dir/\"><Image id=\"A\"/></Resources>",
         "S[]Resources{note=dir/;} | S[Resources]Image{id=A;} | E[Resources/Image]Image | "
         "E[Resources]Resources"},
        {"<a y=3/>", "S[]a{y=3;} | E[a]a"},
        {"<a y=\"a/\"/>", "S[]a{y=a/;} | E[a]a"},
        {"<a y=\"&amp;lt;\"/>", "S[]a{y=<;} | E[a]a"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.input);
        EXPECT_EQ(parsed.items, c.items) << c.input;
        EXPECT_FALSE(parsed.failed) << c.input << ": " << parsed.error;
    }
}

TEST_F(XmlFixture, ErrorTable)
{
    struct Case
    {
        std::string input;
        std::string error;
        int line;
    };
    // The line is the one reached when the parser gives up. Input that ends inside a tag, a quoted
    // value or a text fails, while an element merely left open does not.
    const Case cases[] = {
        {"<a>\n</b>", "End 'b' Doesn't Match Start 'a'", 2},
        {"</a>", "Unexpected End", 1},
        {"<a", "Unexpected End of File", 1},
        {"<a>\ntext", "Unexpected End of File", 2},
        {"<a \x01>", "Illegal Character", 1},
        {"<a <b>", "Unexpected '<'", 1},
        {"<a>x > y</a>", "Unexpected '>'", 1},
        {"\n\n>", "Unexpected '>'", 3},
        {"<a x=\"1>", "Unexpected End of File", 1},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.input);
        EXPECT_TRUE(parsed.failed) << c.input;
        EXPECT_EQ(parsed.error, c.error) << c.input;
        EXPECT_EQ(parsed.line, c.line) << c.input;
    }

    const Parsed missing = ParseFile(mFolder.File("missing.xml"));
    EXPECT_TRUE(missing.failed);
    EXPECT_EQ(missing.error, "Unable to open file " + mFolder.File("missing.xml"));
    // Nothing was read, so no line has been counted.
    EXPECT_EQ(missing.line, 0);
}

TEST_F(XmlFixture, LineNumberFollowsTheItems)
{
    XMLParser parser;
    ASSERT_TRUE(parser.OpenFile(Write("<a>\n<b\n/>\n</a>")));
    EXPECT_EQ(parser.GetLineNumber(), 1);
    XMLNode node;
    ASSERT_TRUE(parser.NextElement(&node)); // <a>
    ASSERT_TRUE(parser.NextElement(&node)); // <b .../> ends on line 3
    EXPECT_EQ(node.mValue, "b");
    EXPECT_EQ(parser.GetLineNumber(), 3);
    ASSERT_TRUE(parser.NextElement(&node)); // </b> pushed back
    ASSERT_TRUE(parser.NextElement(&node)); // </a>
    EXPECT_EQ(parser.GetLineNumber(), 4);
    EXPECT_FALSE(parser.NextElement(&node));
    EXPECT_FALSE(parser.HasFailed());
    EXPECT_EQ(parser.GetFileName(), mFolder.File("test.xml"));
}

TEST_F(XmlFixture, ByteOrderMarks)
{
    const std::string bom = "\xEF\xBB\xBF";
    // With the mark, C3 A9 is decoded to U+00E9 and kept as the single byte E9. Without it, as in
    // the next check, both bytes pass through unchanged.
    EXPECT_EQ(Parse(bom + "<a v=\"\xC3\xA9\">\xC3\xA9</a>").items,
              "S[]a{v=\xE9;} | T[a]\xE9 | E[a]a");
    EXPECT_EQ(Parse("<a v=\"\xC3\xA9\">\xC3\xA9</a>").items,
              "S[]a{v=\xC3\xA9;} | T[a]\xC3\xA9 | E[a]a");

    // Splits each unit by hand, so the result does not depend on the machine's byte order. The
    // leading U+FEFF becomes FF FE or FE FF, which tells the two orders apart.
    auto utf16 = [](const std::u16string& text, bool bigEndian) {
        std::string bytes;
        for (char16_t unit : text) {
            const char low = static_cast<char>(unit & 0xFF);
            const char high = static_cast<char>(unit >> 8);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        return bytes;
    };
    const std::u16string text = u"\uFEFF<a v=\"\u00E9\">\u00E9</a>";
    const std::string expected = "S[]a{v=\xE9;} | T[a]\xE9 | E[a]a";
    EXPECT_EQ(Parse(utf16(text, false)).items, expected);
    EXPECT_EQ(Parse(utf16(text, true)).items, expected);
    // An odd trailing byte is not a character.
    EXPECT_EQ(Parse(utf16(text, false) + "x").items, expected);

    // Characters are 16-bit: U+1F600 keeps its low 16 bits, 0xF600, which the 8-bit text
    // holds as its low byte and which an attribute cannot hold at all (empty text).
    const std::string keptLow = "S[]a{v=;} | T[a]" + std::string(1, '\0') + " | E[a]a";
    EXPECT_EQ(Parse(utf16(u"\uFEFF<a v=\"\U0001F600\">\U0001F600</a>", false)).items, keptLow);
    EXPECT_EQ(Parse(bom + "<a v=\"\xF0\x9F\x98\x80\">\xF0\x9F\x98\x80</a>").items, keptLow);
    // A lone surrogate ends the input.
    const Parsed lone = Parse(utf16(u"\uFEFF<a>", false) + std::string("\x00\xD8\x41\x00", 4));
    // D800 is followed by 0041, which is no low surrogate. Reading stops as at a regular end, so
    // the open element gives one item and no error.
    EXPECT_EQ(lone.items, "S[]a");
    EXPECT_FALSE(lone.failed);
}

TEST_F(XmlFixture, BadUtf8Sequences)
{
    const std::string bom = "\xEF\xBB\xBF";
    struct Case
    {
        std::string bytes;
        std::string error;
    };
    // The rows hold a stray continuation byte, two overlong forms, the encoded surrogate D800, the
    // noncharacter U+FFFE, a byte that UTF-8 never uses and a sequence cut short. In the last row
    // the bad byte sits inside a quoted value, where the end of the file is reported instead.
    const Case cases[] = {
        {bom + "<a/>\x80", "Illegal Character"},
        {bom + "<a/>\xC0\xAF", "Illegal Character"},
        {bom + "<a/>\xE0\x80\xAF", "Illegal Character"},
        {bom + "<a/>\xED\xA0\x80", "Illegal Character"},
        {bom + "<a/>\xEF\xBF\xBE", "Illegal Character"},
        {bom + "<a/>\xFE", "Illegal Character"},
        {bom + "<a/>\xC3", "Illegal Character"},
        {bom + "<a x=\"\x80\"/>", "Unexpected End of File"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.bytes);
        EXPECT_TRUE(parsed.failed);
        EXPECT_EQ(parsed.error, c.error);
    }
}

// Every item of a deep document shows its section: a start tag its parent's path, an end tag
// the path with the element it closes.
TEST_F(XmlFixture, SectionsOfADeepDocument)
{
    // Stays below the parser's limit of 256 levels.
    constexpr int kDepth = 200;
    std::string input;
    std::string expected;
    // Used as a stack whose top is the path of the innermost open element; the empty string stands
    // for the document level.
    std::vector<std::string> paths = {""};
    for (int i = 0; i < kDepth; ++i) {
        const std::string name = "l" + std::to_string(i);
        input += "<" + name + ">";
        // Built before the element's own path is pushed, so l1 shows the section l0.
        expected += "S[" + paths.back() + "]" + name + " | ";
        paths.push_back(paths.back().empty() ? name : paths.back() + "/" + name);
    }
    input += "x";
    expected += "T[" + paths.back() + "]x";
    for (int i = kDepth - 1; i >= 0; --i) {
        const std::string name = "l" + std::to_string(i);
        input += "</" + name + ">";
        // Built before the pop, so the path still includes the element being closed.
        expected += " | E[" + paths.back() + "]" + name;
        paths.pop_back();
    }
    const Parsed parsed = Parse(input);
    EXPECT_FALSE(parsed.failed) << parsed.error;
    EXPECT_EQ(parsed.items, expected);
}

// Nesting and attributes up to the bounds read; one more is refused as malformed, logged with
// the file and the line.
TEST_F(XmlFixture, DocumentsBeyondTheShapeBoundsAreRefused)
{
    const auto nested = [](size_t depth) { return TestSupport::NestedXml(depth, "\n"); };
    const auto crowded = [](size_t attributes) {
        return "<root>\n" + TestSupport::CrowdedXml(attributes) + "\n</root>";
    };
    const auto bare = [](size_t attributes) {
        std::string text = "<e";
        // The numbered names keep the attributes distinct, as a repeated name would replace the
        // earlier one.
        for (size_t i = 0; i < attributes; ++i)
            text += " b" + std::to_string(i);
        return text + "/>";
    };
    struct Case
    {
        std::string input;
        bool failed;
        std::string error;
        int line;
    };
    const Case cases[] = {
        {nested(XMLParser::kMaxDepth), false, "", 0},
        {nested(XMLParser::kMaxDepth + 1), true, "Elements Nested Deeper Than 256 Levels", 257},
        {crowded(XMLParser::kMaxAttributes), false, "", 0},
        {crowded(XMLParser::kMaxAttributes + 1), true, "Element 'e' Has More Than 1024 Attributes",
         2},
        // Attributes without a value count as well.
        {bare(XMLParser::kMaxAttributes + 1), true, "Element 'e' Has More Than 1024 Attributes", 1},
    };
    for (const Case& c : cases) {
        // Created anew for each case and before the parse, so a message from an earlier case
        // cannot satisfy the search below.
        TestSupport::CapturedLog log;
        const std::string path = Write(c.input);
        const Parsed parsed = ParseFile(path);
        EXPECT_EQ(parsed.failed, c.failed) << parsed.error;
        EXPECT_EQ(parsed.error, c.error);
        if (c.failed) {
            EXPECT_EQ(parsed.line, c.line);
            EXPECT_NE(log.Text().find(path + ", line " + std::to_string(c.line) + ": " + c.error),
                      std::string::npos)
                << log.Text();
        }
    }
}

} // namespace
