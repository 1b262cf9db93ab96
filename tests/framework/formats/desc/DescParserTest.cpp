/*
 * Feeds short descriptor texts to DescParser through a subclass that writes down the commands it
 * is given and stores defines. DescFixture::Load writes the text to a temporary file, replaces the
 * parser and returns the result of the load, so commands, defines and errors of one load do not
 * reach the next. The table tests compare the recorded commands and the error text. The resolution
 * test then calls the lookup and conversion methods on the parser that Load left behind, so its
 * results depend on the defines in that text and on their order.
 */
#include "framework/formats/DescParser.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Kite::DataElement;
using Kite::DescParser;
using Kite::ListDataElement;
using Kite::SingleDataElement;

// Records every command with the line it began on; "Define name value" stores a define the
// way the font descriptor reader does (upper-cased name, resolved value); "Fail" fails.
class RecordingParser : public DescParser
{
public:
    // Returning false stops the load: for "Fail; Never" the second command is not delivered.
    bool HandleCommand(ListDataElement* command) override
    {
        // The cast relies on the parser refusing a command that begins with a list, as "(1) Cmd"
        // does in ErrorTable, before it gets here.
        const std::string name =
            static_cast<SingleDataElement*>(command->mElementVector[0].get())->mString;
        // Recorded before the command is acted on, so a command that fails still shows in the
        // list.
        mCommands.push_back(std::to_string(mCurrentLineNum) + ":" + DataElementToString(command));
        if (name == "Fail")
            return ReportError("failed on purpose");
        // Three elements are the word Define, the name and the value; with another count the
        // command is recorded but stores nothing.
        if (name == "Define" && command->mElementVector.size() == 3) {
            const DataElement* value = command->mElementVector[2].get();
            std::unique_ptr<DataElement> stored;
            // Names inside a list are replaced by their values now, not when the define is used,
            // so a later change of Size does not alter a list that was built from it.
            if (value->mIsList) {
                auto resolved = std::make_unique<ListDataElement>();
                // An undefined name in the list, or too deep a result, fails the whole load and
                // nothing is stored under this name.
                if (!ResolveList(static_cast<const ListDataElement*>(value), resolved.get()))
                    return false;
                stored = std::move(resolved);
            } else if (const DataElement* other =
                           FindDefine(static_cast<const SingleDataElement*>(value)->mString)) {
                // The new define needs its own copy: the other one may be replaced later, which
                // frees its value.
                stored = other->Duplicate();
            } else {
                // A literal or an unknown word is kept as written, quotes included. Inside a list
                // an unknown word would be an error instead.
                stored = value->Duplicate();
            }
            const std::string key =
                static_cast<SingleDataElement*>(command->mElementVector[1].get())->mString;
            std::string upper = key;
            // FindDefine matches names in any case against these upper-case keys. The cast to
            // unsigned char is needed because std::toupper is undefined for negative values.
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            mDefineMap[upper] = std::move(stored); // a replaced define frees its old value
        }
        return true;
    }

    std::vector<std::string> mCommands;
};

class DescFixture : public ::testing::Test
{
protected:
    // Must run before Commands() or any use of mParser, which is null until then.
    bool Load(const std::string& text)
    {
        const std::string path = mFolder.File("test.desc");
        // Binary mode keeps "\r\n" and "\n" as given on every platform. The temporary stream is
        // closed at the end of this statement, so the text is on disk before the parser opens it.
        std::ofstream(path, std::ios::binary) << text;
        mParser = std::make_unique<RecordingParser>();
        return mParser->LoadDescriptor(path);
    }

    std::string Commands() const
    {
        std::string all;
        for (const std::string& c : mParser->mCommands)
            all += c + "\n";
        return all;
    }

    std::unique_ptr<RecordingParser> mParser;
    TestSupport::TempFolder mFolder;
};

TEST_F(DescFixture, FileLevelTable)
{
    struct Case
    {
        std::string file;
        std::string commands;
    };
    const Case cases[] = {
        {"# only a comment; with a semicolon\n\n ; ;\n\t# another\n", ""},
        {"A 1; B 2", "1:(A, 1)\n1:(B, 2)\n"},
        {"\n\nCmd 1\n  2\n  3;\nNext", "3:(Cmd, 1, 2, 3)\n6:(Next)\n"},
        {"A #1\n", "1:(A, #1)\n"},
        {"A 1; # comment; B 2\nC", "1:(A, 1)\n2:(C)\n"},
        {"Cmd (1, (2, 3))", "1:(Cmd, (1, (2, 3)))\n"},
        {"Cmd \"a;b\" x", "1:(Cmd, \"a;b\", x)\n"},
        {"Cmd a\\;b", "1:(Cmd, a)\n1:(b)\n"},
        {"Cmd \"say \\\"hi\\\"\" ok", "1:(Cmd, \"say \"hi\"\", ok)\n"},
        {"Cmd 'it\\'s' x", "1:(Cmd, 'it's', x)\n"},
        {"Cmd \"a\\\\b\"", "1:(Cmd, \"a\\b\")\n"},
        {"Cmd \"a\\nb\"", "1:(Cmd, \"anb\")\n"},
        {"Cmd a\\b", "1:(Cmd, ab)\n"},
        // Only ';' ends a command: a line feed continues it.
        {"Cmd 1\r\n\r\nNext 2\r\n", "1:(Cmd, 1, Next, 2)\n"},
        {"Define Blue (0, 0, 255);", "1:(Define, Blue, (0, 0, 255))\n"},
        {"LayerSetCharMap Main ('a' 'b') ('c' 'd')",
         "1:(LayerSetCharMap, Main, ('a', 'b'), ('c', 'd'))\n"},
        {"Name \"two words\", x", "1:(Name, \"two words\", x)\n"},
        {"Cmd (1)(2) (3)x", "1:(Cmd, (1), (2), (3), x)\n"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Load(c.file)) << c.file << ": " << mParser->mError;
        EXPECT_EQ(Commands(), c.commands) << c.file;
        // A successful load leaves the line state cleared, so the number is valid just while a
        // command is being handled.
        EXPECT_EQ(mParser->mCurrentLineNum, 0);
        EXPECT_TRUE(mParser->mCurrentLine.empty());
    }
}

TEST_F(DescFixture, ErrorTable)
{
    struct Case
    {
        std::string file;
        std::string error;
        std::string handled;
    };
    // The third column holds what was handled before the error: commands are delivered as they are
    // read, so "Ok 1" has taken effect although the file is refused.
    const Case cases[] = {
        {"Ok 1; Cmd a(1); Later", "Unexpected List Start", "1:(Ok, 1)\n"},
        {"Cmd 1)", "Unexpected List End", ""},
        {"Cmd (1, 2", "Unterminated List", ""},
        {"Cmd 'abc", "Unterminated Single Quotes", ""},
        {"Cmd (\"abc)", "Unterminated Double Quotes", ""},
        {"(1) Cmd", "Missing Command", ""},
        {"Fail; Never", "failed on purpose", "1:(Fail)\n"},
        {"Cmd " + std::string(257, '(') + std::string(257, ')'), "Lists Nested Too Deeply", ""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Load(c.file)) << c.file;
        EXPECT_EQ(mParser->mError, c.error) << c.file;
        EXPECT_EQ(Commands(), c.handled) << c.file;
    }
    // 255 nested lists are accepted and 257, in the table above, are refused.
    EXPECT_TRUE(Load("Cmd " + std::string(255, '(') + std::string(255, ')')));

    // A file that cannot be opened fails without an error text, so callers must test the return
    // value and not mError.
    RecordingParser parser;
    EXPECT_FALSE(parser.LoadDescriptor(mFolder.File("missing.desc")));
    EXPECT_TRUE(parser.mError.empty());
}

TEST_F(DescFixture, LiteralsAndQuotes)
{
    struct Case
    {
        const char* text;
        bool literal;
        const char* stripped;
    };
    // The first character decides: a digit, a sign or a quote makes a literal, so "+x" is one
    // although it is no number. A doubled quote stands for one quote, even when it is the whole
    // text, so "''" strips to a single quote and not to nothing.
    const Case cases[] = {
        {"12", true, "12"},     {"-3", true, "-3"},        {"+x", true, "+x"},
        {"'abc'", true, "abc"}, {"'it''s'", true, "it's"}, {"''", true, "'"},
        {"\"a\"", true, "a"},   {"name", false, "name"},   {"", false, ""},
        {"#1", false, "#1"},    {"'a\"b'", true, "a\"b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescParser::IsLiteralValue(c.text), c.literal) << c.text;
        EXPECT_EQ(DescParser::StripQuotes(c.text), c.stripped) << c.text;
    }
}

TEST_F(DescFixture, ResolutionAndConversions)
{
    // The order matters: Mixed and Alias are defined while Size is 12 and must keep 12 after the
    // last line sets Size to 13.
    ASSERT_TRUE(Load("Define Size 12;\n"
                     "Define Numbers (1, 0x10, -2);\n"
                     "Define Mixed (Size, 'x', 7);\n"
                     "Define Nested (1, (2, 3));\n"
                     "Define Factors (0.5, 1, 0.25, 'x');\n"
                     "Define Alias size;\n"
                     "Define Size 13;\n"));
    RecordingParser& p = *mParser;

    // A define written in another case resolves.
    ASSERT_NE(p.FindDefine("size"), nullptr);
    EXPECT_EQ(p.DataElementToString(p.FindDefine("SiZe")), "13");
    EXPECT_EQ(p.DataElementToString(p.FindDefine("mixed")), "(12, x, 7)");
    EXPECT_EQ(p.DataElementToString(p.FindDefine("alias")), "12");
    EXPECT_EQ(p.FindDefine("nothing"), nullptr);

    auto list = [](std::initializer_list<const char*> texts) {
        ListDataElement l;
        for (const char* t : texts)
            l.mElementVector.push_back(std::make_unique<SingleDataElement>(t));
        return l;
    };
    ListDataElement resolved;
    // Size now gives 13, and the empty fourth element is dropped, leaving three.
    const ListDataElement withSize = list({"Size", "'x'", "7", ""});
    EXPECT_TRUE(p.ResolveList(&withSize, &resolved));
    EXPECT_EQ(p.DataElementToString(&resolved), "(13, x, 7)");
    const ListDataElement withUndefined = list({"Size", "y"});
    EXPECT_FALSE(p.ResolveList(&withUndefined, &resolved));
    EXPECT_EQ(p.mError, "Unable to Dereference \"y\"");

    std::vector<int> ints;
    const SingleDataElement numbers("numbers");
    EXPECT_TRUE(p.DataToIntVector(&numbers, &ints));
    EXPECT_EQ(ints, (std::vector<int>{1, 16, -2}));
    const ListDataElement literalInts = list({"1", "0x10", "-2"});
    EXPECT_TRUE(p.DataToIntVector(&literalInts, &ints));
    EXPECT_EQ(ints, (std::vector<int>{1, 16, -2}));
    const ListDataElement badInts = list({"1", "a"});
    EXPECT_FALSE(p.DataToIntVector(&badInts, &ints));
    EXPECT_EQ(p.mError, "Unable to Dereference \"a\"");
    // The quoted z is a literal, so it is not looked up, but it does not convert to an integer.
    // The vector is then left with the 1 that came before it.
    const ListDataElement notNumber = list({"1", "'z'", "3"});
    EXPECT_FALSE(p.DataToIntVector(&notNumber, &ints));
    EXPECT_EQ(ints, (std::vector<int>{1}));

    const SingleDataElement undefinedName("nowhere");
    std::vector<double> doubles;
    const SingleDataElement factors("Factors");
    EXPECT_TRUE(p.DataToDoubleVector(&factors, &doubles));
    // Unlike the integer conversion, text that is no number becomes 0.0 here and the call
    // succeeds.
    EXPECT_EQ(doubles, (std::vector<double>{0.5, 1.0, 0.25, 0.0}));
    EXPECT_FALSE(p.DataToDoubleVector(&undefinedName, &doubles));
    const ListDataElement literalDoubles = list({"0.5", "1", "'x'"});
    EXPECT_TRUE(p.DataToDoubleVector(&literalDoubles, &doubles));
    EXPECT_EQ(doubles, (std::vector<double>{0.5, 1.0, 0.0}));

    std::vector<std::string> strings;
    const SingleDataElement nested("nested");
    // The inner list (2, 3) is not a string. The 1 before it does not reach the output.
    EXPECT_FALSE(p.DataToStringVector(&nested, &strings));
    EXPECT_TRUE(strings.empty());
    const SingleDataElement single("size");
    // A define with a single value is not accepted as a list of one.
    EXPECT_FALSE(p.DataToStringVectorInto(&single, &strings));
    EXPECT_FALSE(p.DataToStringVectorInto(&undefinedName, &strings));
    EXPECT_EQ(p.mError, "Unable to Dereference \"nowhere\"");
    const SingleDataElement mixed("MIXED");
    EXPECT_TRUE(p.DataToStringVector(&mixed, &strings));
    EXPECT_EQ(strings, (std::vector<std::string>{"12", "x", "7"}));

    std::string text;
    const SingleDataElement undefinedText("just-a-name");
    // An undefined name is returned as its own text, so a misspelled define gives no error here.
    EXPECT_TRUE(p.DataToString(&undefinedText, &text));
    EXPECT_EQ(text, "just-a-name");
    const SingleDataElement quoted("'q''q'");
    EXPECT_TRUE(p.DataToString(&quoted, &text));
    EXPECT_EQ(text, "q'q");
    EXPECT_TRUE(p.DataToString(&single, &text));
    EXPECT_EQ(text, "13");
    EXPECT_FALSE(p.DataToString(&mixed, &text));
    EXPECT_FALSE(p.DataToString(&withSize, &text));

    ListDataElement out;
    // The same output list serves both successful calls: its contents are replaced, not added to.
    EXPECT_TRUE(p.DataToList(&nested, &out));
    EXPECT_EQ(p.DataElementToString(&out), "(1, (2, 3))");
    EXPECT_TRUE(p.DataToList(&withSize, &out));
    EXPECT_EQ(p.DataElementToString(&out), "(13, x, 7)");
    EXPECT_FALSE(p.DataToList(&single, &out));
    EXPECT_FALSE(p.DataToList(&undefinedName, &out));
}

TEST_F(DescFixture, ListsCopyDeeply)
{
    ListDataElement inner;
    inner.mElementVector.push_back(std::make_unique<SingleDataElement>("2"));
    ListDataElement outer;
    outer.mElementVector.push_back(std::make_unique<SingleDataElement>("1"));
    outer.mElementVector.push_back(inner.Duplicate());

    ListDataElement copy(outer);
    // Changes an element two levels down in the source. The copy must still print 2, which fails
    // if the inner list were shared.
    static_cast<SingleDataElement*>(
        static_cast<ListDataElement*>(outer.mElementVector[1].get())->mElementVector[0].get())
        ->mString = "changed";
    EXPECT_EQ(DescParser::DataElementToString(&copy), "(1, (2))");
    copy = outer;
    EXPECT_EQ(DescParser::DataElementToString(&copy), "(1, (changed))");
    // Assigning a list to itself must keep its elements; clearing the target before copying would
    // lose them.
    auto& itself = copy;
    copy = itself;
    EXPECT_EQ(DescParser::DataElementToString(&copy), "(1, (changed))");
}

TEST_F(DescFixture, DefinesCannotNestWithoutBound)
{
    // Each define wraps the previous one in another list.
    std::string file = "Define D0 (x);\n";
    // The text never goes deeper than one list, so the depth comes from resolving: D0 holds one
    // list, D1 two, and D300 would hold 301.
    for (int i = 1; i <= 300; ++i)
        file += "Define D" + std::to_string(i) + " (D" + std::to_string(i - 1) + ");\n";
    // x has to be defined first, or D0 would already fail as an undefined name.
    EXPECT_FALSE(Load("Define x 1;\n" + file));
    EXPECT_EQ(mParser->mError, "Lists Nested Too Deeply");
}

} // namespace
