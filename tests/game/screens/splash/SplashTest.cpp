// The splash pictures: reading a "Screen" element (defaults, the pair of x and y, the order in
// which the times override each other), the alpha of a splash update by update, the click
// that skips the hold, the company logo's six seconds, and the list file with its broken and
// missing entries.
#include "tests/game/screens/title/TitleFixture.h"
#include "tests/support/TempFolder.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/FadeTransitions.h"

#include <tinyxml2.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using TitleTests::TitleFixture;

// Relative to the data root and without a file extension, in the form the file attribute takes.
const char* const kPicture = "Images/SplashScreen/sample_splash";

// Adds to the started title the means to read splashes from XML text, either one element directly
// or a whole list file through the title, and to step them without the widget tree.
class SplashFixture : public TitleFixture
{
protected:
    // A splash read from one element; null when the element is refused.
    std::unique_ptr<Kite::FadeTransitions> Read(const std::string& attributes)
    {
        // The attributes are pasted in unescaped, so a caller must write them as valid XML, with
        // &amp; for an ampersand.
        const std::string xml = "<Screen " + attributes + "/>";
        tinyxml2::XMLDocument document;
        EXPECT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        auto splash = std::make_unique<Kite::FadeTransitions>();
        // The document ends with this function, so the splash must have taken what it needs from
        // the element by the time LoadFromXml returns.
        if (!splash->LoadFromXml(document.FirstChildElement()))
            return nullptr;
        return splash;
    }

    // Reads a splash with a picture that loads, so a test has to give only the remaining
    // attributes. A refusal is reported here but null is still returned, which is why callers
    // assert before using the result.
    std::unique_ptr<Kite::FadeTransitions> ReadTimed(const std::string& times)
    {
        auto splash = Read(std::string("file=\"") + kPicture + "\" " + times);
        EXPECT_NE(splash, nullptr) << times;
        if (splash) {
            EXPECT_NE(splash->GetSnapshot(), nullptr) << "the capture of the first frame";
        }
        return splash;
    }

    // The alpha after each update until the splash finishes (at most `bound` updates).
    static std::vector<int> Alphas(Kite::FadeTransitions& splash, int bound = 2000)
    {
        std::vector<int> alphas;
        // The value is stored after the update, so the list includes the update that ends the
        // splash and its size is the splash's length. The bound keeps a splash that never ends
        // from hanging the test.
        while (splash.IsActive() && static_cast<int>(alphas.size()) < bound) {
            splash.Update();
            alphas.push_back(splash.mPictureAlpha);
        }
        return alphas;
    }

    // The splashes of a list file with these lines between its root's tags.
    std::vector<Kite::FadeTransitions*> ReadList(const std::string& body)
    {
        const std::string file = mFolder.File("SplashScreens.xml");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded. The root's name is arbitrary because the loader does not
        // depend on it.
        std::ofstream(file) << "<AnyRoot>" << body << "</AnyRoot>";
        // The title already holds splashes from its start-up and the loader appends to them, so
        // just those past this count come from the file. The title keeps ownership of the returned
        // pointers.
        const size_t before = mTitle->GetSplashes().size();
        Kite::TitleScreen::LoadSplashList(mTitle, file);
        std::vector<Kite::FadeTransitions*> added;
        for (size_t n = before; n < mTitle->GetSplashes().size(); ++n)
            added.push_back(mTitle->GetSplashes()[n].get());
        return added;
    }

    TestSupport::TempFolder mFolder;
};

TEST_F(SplashFixture, AnElementGivesItsPictureTimesAndCreditWithTheDefaultsForTheRest)
{
    auto plain = ReadTimed("");
    ASSERT_NE(plain, nullptr);
    EXPECT_NE(plain->mPicture, nullptr);
    // The total is the counter value at which the splash ends, fade-in included and hold excluded.
    EXPECT_EQ(plain->mFadeInSteps, 150);
    EXPECT_EQ(plain->mTotalSteps, 300);
    EXPECT_EQ(plain->mHoldSteps, 300);
    EXPECT_EQ(plain->mPictureX, 0);
    EXPECT_EQ(plain->mPictureY, 0);
    EXPECT_TRUE(plain->mProvider.empty());

    // The fade-out time counts from the fade-in read before it; numbers read leniently.
    auto full = ReadTimed("x=\"12\" y=\" 34px\" fade_in=\"70\" fade_out=\"30\" show=\"5\" "
                          "provider=\"Caf\xC3\xA9 Art &amp; Co\"");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->mPictureX, 12);
    EXPECT_EQ(full->mPictureY, 34);
    EXPECT_EQ(full->mFadeInSteps, 70);
    // 70 + 30: fade_out is stored as the end of the fade, not as its length.
    EXPECT_EQ(full->mTotalSteps, 100);
    EXPECT_EQ(full->mHoldSteps, 5);
    // The two UTF-8 bytes C3 A9 become the one wide character U+00E9, and the XML entity becomes a
    // plain ampersand.
    EXPECT_EQ(full->mProvider, L"Caf\u00e9 Art & Co");
}

TEST_F(SplashFixture, TimesBeyondThreeHoursAreHeldThereSoTheirSumsAndStepsStayInRange)
{
    // Each time is clamped to one million steps either way before the sum is formed, so the total
    // is -1000000 - 1000000 = -2000000. Adding the raw values would overflow an int.
    auto low = ReadTimed("fade_in=\"-2147483648\" fade_out=\"-2147483648\" show=\"-99999999999\"");
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->mFadeInSteps, -1000000);
    EXPECT_EQ(low->mTotalSteps, -2000000);
    EXPECT_EQ(low->mHoldSteps, -1000000);
    // A negative fade-in shows the picture at full alpha at once, and the counter is already past
    // the negative total, so the first update also ends the splash.
    low->Update();
    EXPECT_EQ(low->mPictureAlpha, 255);
    EXPECT_FALSE(low->IsActive());

    auto high = ReadTimed("fade_in=\"2147483647\" fade_out=\"2147483647\" show=\"0\"");
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->mFadeInSteps, 1000000);
    EXPECT_EQ(high->mTotalSteps, 2000000);
    // Jumps to the end of the fade-in instead of making a million updates. The next one brings the
    // counter to 1000001, and (2000000 - 1000001) x 255 / 1000000 is 254 in whole numbers. The
    // product, about 255 million, still fits an int.
    high->mStepCounter = high->mFadeInSteps;
    high->Update();
    EXPECT_EQ(high->mPictureAlpha, 254);
    EXPECT_TRUE(high->IsActive());
}

TEST_F(SplashFixture, XAndYAreTakenOnlyAsAPair)
{
    struct Case
    {
        const char* mAttributes;
        int mX;
        int mY;
    };
    // One coordinate alone is ignored and both stay 0. What counts is that the attribute is
    // present: an empty x still completes the pair and reads as 0.
    const Case cases[] = {
        {"x=\"40\"", 0, 0},
        {"y=\"40\"", 0, 0},
        {"x=\"40\" y=\"-7\"", 40, -7},
        {"x=\"\" y=\"9\"", 0, 9},
    };
    for (const Case& c : cases) {
        auto splash = ReadTimed(c.mAttributes);
        ASSERT_NE(splash, nullptr) << c.mAttributes;
        EXPECT_EQ(splash->mPictureX, c.mX) << c.mAttributes;
        EXPECT_EQ(splash->mPictureY, c.mY) << c.mAttributes;
    }
}

TEST_F(SplashFixture, AnElementWithoutALoadablePictureInsideTheDataRootIsRefused)
{
    EXPECT_EQ(Read("fade_in=\"10\""), nullptr);
    EXPECT_EQ(Read("file=\"\""), nullptr);
    EXPECT_EQ(Read("file=\"Images/SplashScreen/no_such_picture\""), nullptr);
    // A picture the loader could read, named by a path that leaves the data root.
    EXPECT_EQ(Read(std::string("file=\"") + DULCETTA3_BUILT_DATA_ROOT + "/" + kPicture + "\""),
              nullptr);
    // This path leads back to the same picture inside the data root, yet the step upwards is
    // enough to have it refused.
    EXPECT_EQ(Read(std::string("file=\"Images/../") + kPicture + "\""), nullptr);
}

TEST_F(SplashFixture, TheAlphaRisesHoldsAndFallsUpdateByUpdate)
{
    // 100 / 50 / 0: full after 100 updates, then (150 - counter) x 255 / 100 clamped.
    auto splash = ReadTimed("fade_in=\"100\" fade_out=\"50\" show=\"0\"");
    ASSERT_NE(splash, nullptr);
    const std::vector<int> alphas = Alphas(*splash);
    ASSERT_EQ(alphas.size(), 150u);
    // With no hold, entry n belongs to counter n + 1. The rise is counter x 255 / 100 rounded
    // down: 2 at 1, 127 at 50 and 252 at 99.
    EXPECT_EQ(alphas[0], 2);
    EXPECT_EQ(alphas[49], 127);
    EXPECT_EQ(alphas[98], 252);
    EXPECT_EQ(alphas[99], 255) << "counter 100: (150 - 100) x 255 / 100 is clamped";
    // The fall is also divided by the fade-in of 100, so a fade-out of 50 starts about half way
    // down: (150 - 101) x 255 / 100 = 124 directly after 255.
    EXPECT_EQ(alphas[100], 124);
    EXPECT_EQ(alphas[124], 63);
    EXPECT_EQ(alphas[149], 0);
    EXPECT_FALSE(splash->IsActive());
}

TEST_F(SplashFixture, AFadeOutShorterThanTheFadeInEndsTheSplashDuringItsFadeIn)
{
    // No fade_out: the fade-out time stays 300 whatever the fade-in.
    auto splash = ReadTimed("fade_in=\"400\"");
    ASSERT_NE(splash, nullptr);
    const std::vector<int> alphas = Alphas(*splash);
    // The counter reaches the total of 300 before the fade-in of 400 is complete, so neither the
    // hold nor the fall is reached. The last alpha is 300 x 255 / 400 = 191.
    ASSERT_EQ(alphas.size(), 300u);
    EXPECT_EQ(alphas.back(), 191);
}

TEST_F(SplashFixture, AFadeInOfZeroOrBelowShowsThePictureAtFullAlphaAtOnce)
{
    // Zero and a negative fade-in both leave no rise to step through. The totals are 0 + 20 = 20
    // and -5 + 30 = 25, so both splashes still have a fall that must end at 0.
    const std::vector<Kite::FadeTransitions*> splashes =
        ReadList(std::string("<Screen file=\"") + kPicture +
                 "\" fade_in=\"0\" fade_out=\"20\" show=\"10\"/><Screen file=\"" + kPicture +
                 "\" fade_in=\"-5\" fade_out=\"30\" show=\"10\"/>");
    ASSERT_EQ(splashes.size(), 2u);
    for (Kite::FadeTransitions* splash : splashes) {
        splash->Update();
        EXPECT_EQ(splash->mPictureAlpha, 255);
        const std::vector<int> rest = Alphas(*splash);
        ASSERT_FALSE(rest.empty());
        EXPECT_EQ(rest.back(), 0);
    }
}

TEST_F(SplashFixture, AClickDuringTheHoldStartsTheFadeOutAtTheNextUpdate)
{
    auto splash = ReadTimed("fade_in=\"10\" fade_out=\"10\" show=\"100\"");
    ASSERT_NE(splash, nullptr);
    // Ten updates complete the fade-in and the other twenty are taken from the hold, 100 - 20 =
    // 80. The step counter stands at 10 meanwhile.
    for (int n = 0; n < 30; ++n)
        splash->Update();
    EXPECT_EQ(splash->mPictureAlpha, 255);
    EXPECT_EQ(splash->mHoldSteps, 80);
    splash->MouseDown(400, 300, 1);
    EXPECT_EQ(splash->mHoldSteps, 0);
    // The click only empties the hold. This update moves the counter on to 11, giving (20 - 11) x
    // 255 / 10 = 229, and counters 12 to 20 are the nine updates left.
    splash->Update();
    EXPECT_EQ(splash->mStepCounter, 11);
    EXPECT_EQ(splash->mPictureAlpha, 229);
    EXPECT_EQ(Alphas(*splash).size(), 9u);
}

TEST_F(SplashFixture, TheCompanyLogoComesFirstAndLastsSixHundredUpdates)
{
    ASSERT_FALSE(mTitle->GetSplashes().empty());
    Kite::FadeTransitions& company = *mTitle->GetSplashes().front();
    EXPECT_NE(company.mPicture, nullptr) << "images/Logo/quillfern_logo.png";
    ASSERT_NE(company.GetSnapshot(), nullptr);
    // The top byte of a pixel is its alpha, so the captured frame is still opaque, unlike the
    // captures of splashes from the list.
    EXPECT_EQ(company.GetSnapshot()->GetBits()[0] >> 24, 0xFFu) << "it keeps its capture";
    const std::vector<int> alphas = Alphas(company);
    // The 600 updates are 120 of fade-in, 300 of hold and 180 of further counting up to 300. The
    // alpha stays clamped at 255 until counter 180, where (300 - 180) x 255 / 120 is exactly 255.
    // At 240 it is 127.
    ASSERT_EQ(alphas.size(), 600u);
    EXPECT_EQ(alphas[119], 255);
    EXPECT_EQ(alphas[419], 255);
    EXPECT_EQ(alphas[479], 255) << "counter 180";
    EXPECT_EQ(alphas[539], 127);
    EXPECT_EQ(alphas[599], 0);
}

TEST_F(SplashFixture, TheListKeepsItsOrderSkipsBrokenScreensAndClearsTheirCaptures)
{
    // The fade-in times serve as marks. The screen with 11 has no file, the element named Other is
    // passed over despite its good picture, and Images/none does not load, so 22 and 33 remain in
    // file order.
    const std::vector<Kite::FadeTransitions*> splashes = ReadList(
        std::string("<Screen fade_in=\"11\"/>") + "<Screen file=\"" + kPicture +
        "\" fade_in=\"22\"/><Other file=\"" + kPicture + "\"/><Screen file=\"Images/none\"/>" +
        "<Screen file=\"" + kPicture + "\" fade_in=\"33\" provider=\"credit\"/>");
    ASSERT_EQ(splashes.size(), 2u);
    EXPECT_EQ(splashes[0]->mFadeInSteps, 22);
    EXPECT_EQ(splashes[1]->mFadeInSteps, 33);
    for (Kite::FadeTransitions* splash : splashes) {
        Kite::MemoryImage* capture = splash->GetSnapshot();
        ASSERT_NE(capture, nullptr);
        const uint32_t* bits = capture->GetBits();
        size_t opaque = 0;
        // Counts the pixels that are not entirely zero, since a cleared capture keeps its size and
        // its bits.
        for (size_t n = 0; n < capture->GetPixelCount(); ++n)
            opaque += bits[n] != 0;
        EXPECT_EQ(opaque, 0u) << "cleared to transparent";
    }
}

TEST_F(SplashFixture, AMissingOrBrokenListFileAddsNothing)
{
    const size_t before = mTitle->GetSplashes().size();
    Kite::TitleScreen::LoadSplashList(mTitle, mFolder.File("missing.xml"));
    EXPECT_EQ(mTitle->GetSplashes().size(), before);
    const std::string broken = mFolder.File("broken.xml");
    // The element is cut off before its closing bracket. Although it names a picture that loads,
    // the parse error must keep it from being added.
    std::ofstream(broken) << "<SplashScreens><Screen file=\"" << kPicture << "\"";
    Kite::TitleScreen::LoadSplashList(mTitle, broken);
    EXPECT_EQ(mTitle->GetSplashes().size(), before);
}

} // namespace
