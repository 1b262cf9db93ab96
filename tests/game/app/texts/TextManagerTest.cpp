// The text table: texts by id from the text files, a missing id read as itself, a later text of
// an id replacing the earlier one, in one file and across two.
#include "game/app/TextManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The closing slash lets the tests append bare file names.
const std::string kFixtures = std::string(DULCETTA3_TEST_FIXTURES) + "/game_texts/";

TEST(TextManager, AMissingIdReadsAsItself)
{
    Kite::TextManager texts;
    // Asked before any file is loaded, so an empty table must answer the same way as a filled one
    // does below.
    EXPECT_EQ(texts.GetText("ID_TEXT__NOWHERE"), "ID_TEXT__NOWHERE");
    texts.LoadText((kFixtures + "texts_main.xml").c_str());
    EXPECT_EQ(texts.GetText(std::string("ID_TEXT__NOWHERE")), "ID_TEXT__NOWHERE");
    // The cast selects the overload for C strings; a null id reads as an empty text.
    EXPECT_EQ(texts.GetText(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(texts.GetText("ID_TEXT__LOADING"), "Loading...");
    EXPECT_EQ(texts.GetTextOf("ID_TEXT__LOADING"), "Loading...");
}

TEST(TextManager, ElementsWithoutIdOrValAndOtherElementsAddNothing)
{
    Kite::TextManager texts;
    texts.LoadText((kFixtures + "texts_main.xml").c_str());
    // Reading as itself shows that the element made no entry; an entry with an empty text would
    // read as "".
    EXPECT_EQ(texts.GetText("ID_TEXT__NO_VAL"), "ID_TEXT__NO_VAL");
    EXPECT_EQ(texts.GetText(""), "");
    EXPECT_EQ(texts.GetText("ID_TEXT__OTHER"), "ID_TEXT__OTHER");
    // XML needs the ampersand escaped in the file, so this also checks that it is decoded.
    EXPECT_EQ(texts.GetText("ID_TEXT__PACKED"), "Main & base");
}

TEST(TextManager, ALaterTextOfAnIdWinsInOneFileAndAcrossFiles)
{
    Kite::TextManager texts;
    texts.LoadText((kFixtures + "texts_main.xml").c_str());
    EXPECT_EQ(texts.GetText("ID_TEXT__TWICE"), "Second");
    // The second file is laid over the first: it replaces one text, adds another and leaves
    // ID_TEXT__LOADING alone.
    texts.LoadText((kFixtures + "texts_pack.xml").c_str());
    EXPECT_EQ(texts.GetText("ID_TEXT__PACKED"), "From the pack");
    EXPECT_EQ(texts.GetText("ID_TEXT__PACK_ONLY"), "New");
    EXPECT_EQ(texts.GetText("ID_TEXT__LOADING"), "Loading...");
}

TEST(TextManager, AMissingOrBrokenFileChangesNothing)
{
    Kite::TextManager texts;
    // The good file goes first, so that the failed loads have a text they could lose.
    texts.LoadText((kFixtures + "texts_pack.xml").c_str());
    texts.LoadText((kFixtures + "no_such_file.xml").c_str());
    texts.LoadText((std::string(DULCETTA3_TEST_FIXTURES) + "/crash_upload_request.bin").c_str());
    EXPECT_EQ(texts.GetText("ID_TEXT__PACK_ONLY"), "New");
}

TEST(TextManager, TheInstanceIsPublishedInTheGlobalPointer)
{
    // Instance is called before the global pointer is read, so the test does not rely on an
    // earlier call.
    Kite::TextManager* texts = Kite::TextManager::Instance();
    EXPECT_EQ(Kite::gTextManager, texts);
    EXPECT_EQ(Kite::TextManager::Instance(), texts);
}

} // namespace
