// Reading dialog templates: the value rules of every attribute kind, the list containers and
// their misspelt names, translated and verbatim texts, and files that cannot be read.
#include "tests/support/WorkingDataFolder.h"

#include "game/app/TextManager.h"
#include "game/dialogs/DU3DialogTemplate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kite::DU3DialogTemplate;

// The tests share one fixture: SetUp fills the text table, Read writes markup to a fixed path and
// loads it into mTemplate, and a test then inspects the reference it gets back. A test that wants
// a template whose load fails makes its own object, because Read expects success.
class DU3DialogTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The paths used below are relative, so the folder must be the current one before anything
        // is written or loaded. A fatal failure in SetUp keeps gtest from running the test body.
        ASSERT_TRUE(mRoot.IsCurrent());
        mRoot.Write("Texts.xml", "<T><Text id=\"TPL_YES\" val=\"Yes\"/>"
                                 "<Text id=\"TPL_BODY\" val=\"Body text\"/></T>");
        // The table goes into the shared TextManager before a template is read, so that TPL_YES
        // and TPL_BODY have texts to turn into.
        Kite::TextManager::Instance()->LoadText("Texts.xml");
    }

    // Loads `text` as a template file; the template is fresh for each call.
    DU3DialogTemplate& Read(const std::string& text)
    {
        mRoot.Write("Resources/Dialogs/t.xml", text);
        // Assigning a default-built template drops the lists and values of the previous call. The
        // flag test calls Read seven times and wants exactly one slider after each, which
        // leftovers would break.
        mTemplate = DU3DialogTemplate();
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a reference. EXPECT records the failure and lets the test go on.
        EXPECT_TRUE(mTemplate.Load("Resources/Dialogs/t.xml"));
        return mTemplate;
    }

    TestSupport::WorkingDataFolder mRoot;
    DU3DialogTemplate mTemplate;
};

// States the defaults in one place, for a root without attributes and for a failed load alike. Two
// of them are not zero or empty: dragging is off (mNoDrag is true) and the pyro index is -1.
void ExpectEmpty(DU3DialogTemplate& t)
{
    EXPECT_EQ(t.mX, 0);
    EXPECT_EQ(t.mY, 0);
    EXPECT_EQ(t.mWidth, 0);
    EXPECT_EQ(t.mHeight, 0);
    EXPECT_TRUE(t.mNoDrag);
    EXPECT_EQ(t.mPyroIndex, -1);
    EXPECT_TRUE(t.GetBackground().empty());
    EXPECT_TRUE(t.GetButtonTemplates().empty());
    EXPECT_TRUE(t.GetHyperlinkTemplates().empty());
    EXPECT_TRUE(t.GetEditTemplates().empty());
    EXPECT_TRUE(t.GetImageTemplates().empty());
    EXPECT_TRUE(t.GetTextTemplates().empty());
    EXPECT_TRUE(t.GetSliderTemplates().empty());
    EXPECT_TRUE(t.GetCheckboxTemplates().empty());
    EXPECT_TRUE(t.GetLineTemplates().empty());
}

TEST_F(DU3DialogTemplateTest, EmptyRootGivesAnEmptyDialogOfSizeZero)
{
    ExpectEmpty(Read("<Dialog/>"));
}

TEST_F(DU3DialogTemplateTest, MissingOrMalformedFileGivesFalseAndKeepsDefaults)
{
    DU3DialogTemplate missing;
    EXPECT_FALSE(missing.Load("Resources/Dialogs/none.xml"));
    ExpectEmpty(missing);
    // The null path goes to the same object that has just failed to load, and must be answered
    // with false as well.
    EXPECT_FALSE(missing.Load(nullptr));

    // The x attribute is well formed and stands before the mismatched closing tag. ExpectEmpty
    // still wants mX to be 0, so nothing from a broken file may reach the template, not even the
    // part ahead of the error.
    mRoot.Write("Resources/Dialogs/bad.xml", "<Dialog x=\"5\"><ButtonTemplates></Dialog>");
    DU3DialogTemplate bad;
    EXPECT_FALSE(bad.Load("Resources/Dialogs/bad.xml"));
    ExpectEmpty(bad);
}

TEST_F(DU3DialogTemplateTest, RootAttributesFollowTheLenientNumberRules)
{
    // Leading blanks and trailing text are dropped (" 12px" gives 12), a fraction is cut off and
    // not rounded (300.9 gives 300), and text without a number gives 0. The root is called
    // Whatever, which shows that its name does not matter.
    DU3DialogTemplate& t = Read("<Whatever x=\" 12px\" y=\"-7\" width=\"abc\" height=\"300.9\" "
                                "background=\"Images/Dialogs/bg\" pyroIndex=\"3\"/>");
    EXPECT_EQ(t.mX, 12);
    EXPECT_EQ(t.mY, -7);
    EXPECT_EQ(t.mWidth, 0);
    EXPECT_EQ(t.mHeight, 300);
    EXPECT_EQ(t.GetBackground(), "Images/Dialogs/bg");
    EXPECT_EQ(t.mPyroIndex, 3);
}

// Each value of a flag that only one exact spelling changes.
TEST_F(DU3DialogTemplateTest, FlagsChangeOnlyForTheExactLowerCaseWord)
{
    struct Case
    {
        const char* value;
        bool noDrag;      // root "noDrag": only "false" clears it
        bool horizontal;  // slider "horisontal": only "false" clears it
        bool transparent; // button "transparent": only "true" sets it
    };
    // A row equal to the defaults (true, true, false) means that the spelling changed nothing.
    // "false" clears the first two flags, "true" sets the last one, and the other five rows, the
    // empty value among them, keep the defaults.
    const Case cases[] = {
        {"false", false, false, false}, {"FALSE", true, true, false}, {"no", true, true, false},
        {"False", true, true, false},   {"true", true, true, true},   {"True", true, true, false},
        {"", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The markup is joined with +, which needs a std::string on one side; two plain character
        // pointers cannot be added.
        const std::string v = c.value;
        DU3DialogTemplate& t =
            Read("<D noDrag=\"" + v + "\"><SliderTemplates><Slider horisontal=\"" + v +
                 "\"/></SliderTemplates><ButtonTemplates><Button transparent=\"" + v +
                 "\"/></ButtonTemplates></D>");
        EXPECT_EQ(t.mNoDrag, c.noDrag);
        // The size is asserted before the element is read, since indexing an empty vector is
        // undefined.
        ASSERT_EQ(t.GetSliderTemplates().size(), 1u);
        EXPECT_EQ(t.GetSliderTemplates()[0].horizontal, c.horizontal);
        ASSERT_EQ(t.GetButtonTemplates().size(), 1u);
        EXPECT_EQ(t.GetButtonTemplates()[0].transparent, c.transparent);
    }
}

TEST_F(DU3DialogTemplateTest, ButtonCellCountsAndFrameRate)
{
    // A negative count becomes 1, zero is kept and an absent one defaults to 1. So rows -3 gives 1
    // and cols 0 stays 0. The frame rate follows the same lenient reading as the root numbers but
    // keeps its fraction: "7.5fps" gives 7.5.
    DU3DialogTemplate& t = Read("<D><ButtonTemplates>"
                                "<Button rows=\"-3\" cols=\"0\" frameRate=\"7.5fps\"/>"
                                "<Button rows=\"0\" cols=\"-1\"/>"
                                "<Button/>"
                                "</ButtonTemplates></D>");
    const auto& b = t.GetButtonTemplates();
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].rows, 1);
    EXPECT_EQ(b[0].cols, 0);
    EXPECT_FLOAT_EQ(b[0].frameRate, 7.5f);
    EXPECT_EQ(b[1].rows, 0);
    EXPECT_EQ(b[1].cols, 1);
    EXPECT_EQ(b[2].rows, 1);
    EXPECT_EQ(b[2].cols, 1);
    EXPECT_FLOAT_EQ(b[2].frameRate, 12.0f);
    EXPECT_EQ(b[2].fontRed, 255);
    EXPECT_EQ(b[2].hFontBlue, 255);
}

TEST_F(DU3DialogTemplateTest, ShadowColoursAreReadOnlyWithShadowOn)
{
    // "yes" does not switch the shadow on, so the colours beside it are skipped too. The second
    // list checks the same rule with the shadow attribute left out.
    DU3DialogTemplate& t = Read("<D><ButtonTemplates>"
                                "<Button shadow=\"yes\" sRed=\"10\" sGreen=\"20\" sBlue=\"30\"/>"
                                "<Button shadow=\"true\" sRed=\"10\" sGreen=\"20\" sBlue=\"30\"/>"
                                "</ButtonTemplates><UTextTemplates>"
                                "<UText sRed=\"1\" sGreen=\"2\" sBlue=\"3\"/>"
                                "<UText shadow=\"true\" sRed=\"1\" sGreen=\"2\" sBlue=\"3\"/>"
                                "</UTextTemplates></D>");
    const auto& b = t.GetButtonTemplates();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_FALSE(b[0].shadow);
    // The sum would be 60 if the colours had been read in spite of the shadow being off.
    EXPECT_EQ(b[0].sRed + b[0].sGreen + b[0].sBlue, 0);
    EXPECT_TRUE(b[1].shadow);
    EXPECT_EQ(b[1].sRed, 10);
    EXPECT_EQ(b[1].sGreen, 20);
    EXPECT_EQ(b[1].sBlue, 30);
    const auto& u = t.GetTextTemplates();
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0].sRed + u[0].sGreen + u[0].sBlue, 0);
    EXPECT_EQ(u[1].sRed, 1);
    EXPECT_EQ(u[1].sGreen, 2);
    EXPECT_EQ(u[1].sBlue, 3);
}

TEST_F(DU3DialogTemplateTest, LinesAndImagesKeepTheirDefaultsForAbsentAttributes)
{
    DU3DialogTemplate& t = Read("<D><Lines><Line x1=\"40\" y1=\"50\"/><Line/></Lines>"
                                "<ImageTemplates><Image width=\"0\"/><Image image=\"pic\" "
                                "x=\"-20\" mirror=\"true\" center=\"TRUE\"/></ImageTemplates></D>");
    const auto& l = t.GetLineTemplates();
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].x0, 0);
    EXPECT_EQ(l[0].y0, 0);
    EXPECT_EQ(l[0].x1, 40);
    EXPECT_EQ(l[0].y1, 50);
    EXPECT_EQ(l[1].width, 1);
    EXPECT_EQ(l[1].alpha, 255);
    const auto& i = t.GetImageTemplates();
    ASSERT_EQ(i.size(), 2u);
    // It is the presence of a width that turns useImageSize off, even when the value is 0. The
    // second image gives no size and keeps the flag on.
    EXPECT_FALSE(i[0].useImageSize);
    EXPECT_EQ(i[0].width, 0);
    EXPECT_EQ(i[0].height, 0);
    EXPECT_TRUE(i[0].image.empty());
    EXPECT_TRUE(i[1].useImageSize);
    EXPECT_EQ(i[1].image, "pic");
    EXPECT_EQ(i[1].x, -20);
    EXPECT_TRUE(i[1].mirror);
    // "TRUE" is not the exact lower-case word, so center stays off while mirror, written "true",
    // is set.
    EXPECT_FALSE(i[1].center);
}

TEST_F(DU3DialogTemplateTest, ContainersAppendInDocumentOrderAndOnlyTheFirstSegmentsCounts)
{
    DU3DialogTemplate& t =
        Read("<D><Segments left_top=\"lt\" right=\"r\" red=\"9\" green=\"8\"/>"
             "<ButtonTemplates><Button id=\"1\"/><Other id=\"7\"/><Button id=\"2\"/>"
             "</ButtonTemplates>"
             "<Segments left_top=\"other\" center_bottom=\"cb\" blue=\"7\"/>"
             "<ButtonTemplates><Button id=\"3\"/></ButtonTemplates></D>");
    EXPECT_EQ(t.mFrame[DU3DialogTemplate::kLeftTop], "lt");
    EXPECT_EQ(t.mFrame[DU3DialogTemplate::kRight], "r");
    // The second Segments element is skipped as a whole. Its center_bottom and blue are not merged
    // in, although the first one leaves both unset.
    EXPECT_TRUE(t.mFrame[DU3DialogTemplate::kCenterBottom].empty());
    EXPECT_EQ(t.mRed, 9);
    EXPECT_EQ(t.mGreen, 8);
    EXPECT_EQ(t.mBlue, 0);
    const auto& b = t.GetButtonTemplates();
    // The two button lists are joined into one, and the Other element between the buttons adds
    // nothing: the ids come out as 1, 2, 3 without the 7.
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].id, 1);
    EXPECT_EQ(b[1].id, 2);
    EXPECT_EQ(b[2].id, 3);
}

TEST_F(DU3DialogTemplateTest, TextIdsAreTranslatedExceptTheHyperlinks)
{
    DU3DialogTemplate& t =
        Read("<D><ButtonTemplates><Button text=\"TPL_YES\"/><Button text=\"NOT_AN_ID\"/>"
             "</ButtonTemplates><HyperlinkTemplates><Hyperlink text=\"TPL_YES\" "
             "link=\"https://www.example.com/\"/></HyperlinkTemplates>"
             "<EditTemplates><Edit defaultText=\"TPL_BODY\" maxChars=\"12\"/></EditTemplates>"
             "<UTextTemplates><UText text=\"TPL_BODY\"/></UTextTemplates>"
             "<ChecboxesTemplates><Checkbox text=\"TPL_YES\" checked=\"true\"/>"
             "</ChecboxesTemplates></D>");
    ASSERT_EQ(t.GetButtonTemplates().size(), 2u);
    EXPECT_EQ(t.GetButtonTemplates()[0].text, "Yes");
    // A text that is no known id is kept as it stands, so literal wording can be put in a
    // template.
    EXPECT_EQ(t.GetButtonTemplates()[1].text, "NOT_AN_ID");
    ASSERT_EQ(t.GetHyperlinkTemplates().size(), 1u);
    // TPL_YES is in the table and becomes "Yes" on the button and the checkbox, but the hyperlink
    // keeps the raw id.
    EXPECT_EQ(t.GetHyperlinkTemplates()[0].text, "TPL_YES");
    EXPECT_EQ(t.GetHyperlinkTemplates()[0].link, "https://www.example.com/");
    ASSERT_EQ(t.GetEditTemplates().size(), 1u);
    EXPECT_EQ(t.GetEditTemplates()[0].defaultText, "Body text");
    EXPECT_EQ(t.GetEditTemplates()[0].maxChars, 12);
    ASSERT_EQ(t.GetTextTemplates().size(), 1u);
    EXPECT_EQ(t.GetTextTemplates()[0].text, "Body text");
    ASSERT_EQ(t.GetCheckboxTemplates().size(), 1u);
    EXPECT_EQ(t.GetCheckboxTemplates()[0].text, "Yes");
    EXPECT_TRUE(t.GetCheckboxTemplates()[0].checked);
}

// The correct spellings name no container or attribute of the format.
TEST_F(DU3DialogTemplateTest, CorrectlySpeltNamesAreIgnored)
{
    DU3DialogTemplate& t = Read("<D><CheckboxesTemplates><Checkbox id=\"1\"/>"
                                "</CheckboxesTemplates><SliderTemplates>"
                                "<Slider horizontal=\"false\"/></SliderTemplates></D>");
    EXPECT_TRUE(t.GetCheckboxTemplates().empty());
    ASSERT_EQ(t.GetSliderTemplates().size(), 1u);
    // True is the default here. Had the attribute been read under this spelling, "false" would
    // have cleared it.
    EXPECT_TRUE(t.GetSliderTemplates()[0].horizontal);
}

} // namespace
