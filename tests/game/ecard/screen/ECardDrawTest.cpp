// What the e-card screen draws under its widgets: the page's image elements, its texts looked
// up again, and the part of the selected cake's picture in view; and a screen whose send page
// did not load, whose cakes have no pictures. Also its loading on the screen manager's worker
// while the main thread goes on.
#include "tests/game/ecard/screen/ECardFixture.h"

#include "framework/graphics/Font.h"
#include "game/app/GameResources.h"
#include "game/dialogs/UText.h"

#include <chrono>
#include <thread>

namespace {

using ECardTests::ECardTest;

// Whether two colours differ by at most one step in each channel: drawing an opaque picture
// may round each channel down once.
bool Close(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int diff =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (diff < -1 || diff > 1)
            return false;
    }
    return true;
}

uint32_t PixelAt(Kite::MemoryImage& image, int x, int y)
{
    return image.GetBits()[y * image.mWidth + x];
}

// The number of pixels where the two canvases differ.
int Differences(Kite::MemoryImage& a, Kite::MemoryImage& b)
{
    int count = 0;
    for (int i = 0; i < a.mWidth * a.mHeight; ++i)
        count += a.GetBits()[i] != b.GetBits()[i] ? 1 : 0;
    return count;
}

TEST_F(ECardTest, TheSelectedCakeIsDrawnCroppedBesideThePage)
{
    MakePlayer(3);
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->OnButtonReleased(1);
    auto canvas = Canvas();
    Kite::Graphics g(canvas.get());
    screen->Draw(&g);
    int wrong = 0;
    for (int y = 53; y < 53 + 322; ++y)
        for (int x = 393; x < 393 + 356; ++x)
            wrong +=
                Close(PixelAt(*canvas, x, y),
                      TestSupport::FakeZozuRenderer::PixelOf("Cake 1", x - 393 + 74, y - 53 + 58))
                    ? 0
                    : 1;
    EXPECT_EQ(wrong, 0);
    // Nothing of the picture beyond the part in view.
    EXPECT_FALSE(Close(PixelAt(*canvas, 392, 200),
                       TestSupport::FakeZozuRenderer::PixelOf("Cake 1", 73, 205)));
    EXPECT_FALSE(Close(PixelAt(*canvas, 749, 200),
                       TestSupport::FakeZozuRenderer::PixelOf("Cake 1", 430, 205)));
}

TEST_F(ECardTest, ATextIsDrawnAsItsIdIsLookedUp)
{
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->LoadChooseLayout(
        WriteLayout("text.xml", "<UTextTemplates><UText x=\"100\" y=\"100\" red=\"200\" "
                                "green=\"10\" blue=\"10\" text=\"Words\" "
                                "font=\"FONT_DIALOG16\"/></UTextTemplates>")));
    screen->BuildPage(0);
    // A text that is itself a text id: the screen looks it up once more.
    screen->mPageLayouts[0]->GetTextTemplates()[0].text = "ID_TEXT__ECARD_NEXT";
    auto drawn = Canvas();
    Kite::Graphics g(drawn.get());
    screen->Draw(&g);

    auto expected = Canvas();
    Kite::Graphics reference(expected.get());
    Kite::Font* font = Kite::GetFontByName("FONT_DIALOG16");
    ASSERT_NE(font, nullptr);
    font->DrawString(&reference, 100, 100, "Next", Kite::Color(200, 10, 10, 255),
                     reference.mClipRect);
    EXPECT_EQ(Differences(*drawn, *expected), 0);
    EXPECT_GT(Differences(*drawn, *Canvas()), 0) << "nothing was drawn";
}

TEST_F(ECardTest, AMirroredImageElementIsDrawnMirrored)
{
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->LoadChooseLayout(
        WriteLayout("images.xml",
                    "<ImageTemplates>"
                    "<Image image=\"Images/ECard/ornament_tl\" x=\"10\" y=\"20\" mirror=\"true\"/>"
                    "<Image image=\"Images/ECard/ornament_tl\" x=\"300\" y=\"20\"/>"
                    "<Image image=\"Images/No/such_picture\" x=\"500\" y=\"20\"/>"
                    "</ImageTemplates>")));
    screen->BuildPage(0);
    ASSERT_EQ(screen->mPageImages.size(), 3u);
    Kite::MemoryImage* ornament = Kite::LoadTemplateImage("Images/ECard/ornament_tl");
    ASSERT_NE(ornament, nullptr);
    auto drawn = Canvas();
    Kite::Graphics g(drawn.get());
    screen->Draw(&g);

    auto expected = Canvas();
    Kite::Graphics reference(expected.get());
    reference.DrawImageMirror(ornament, 10, 20,
                              Kite::Rect(0, 0, ornament->mWidth, ornament->mHeight));
    reference.DrawImage(ornament, 300, 20);
    EXPECT_EQ(Differences(*drawn, *expected), 0);
    // The picture is not its own mirror image, so the check above says something.
    int unlike = 0;
    for (int y = 0; y < ornament->mHeight; ++y)
        for (int x = 0; x < ornament->mWidth; ++x)
            unlike += PixelAt(*drawn, 10 + x, 20 + y) != PixelAt(*drawn, 300 + x, 20 + y) ? 1 : 0;
    EXPECT_GT(unlike, 0);
}

class NoSendLayoutECard : public Kite::ECard
{
public:
    bool LoadSendLayout(const std::string& path) override
    {
        (void)path;
        return false;
    }
};

TEST_F(ECardTest, ALayoutThatFailsLeavesTheCakesWithoutPictures)
{
    Kite::Player* player = MakePlayer(3);
    player->currentWeddingZozu = Cake("New");
    mMakeECard = [] { return new NoSendLayoutECard; };
    Kite::ECard* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsECardLoaded());
    EXPECT_TRUE(screen->mZozuPictures.empty());
    EXPECT_EQ(screen->mSelectedPicture, nullptr);
    EXPECT_FALSE(screen->mAskNewZozuName);
    EXPECT_EQ(Labels(*screen), LabelsWith({"Cake 0", "Cake 1", "Cake 2", "New"}));

    screen->OnButtonReleased(1);
    EXPECT_EQ(Selected(*screen), "Cake 1");
    EXPECT_EQ(screen->mSelectedPicture, nullptr);
    auto canvas = Canvas();
    Kite::Graphics g(canvas.get());
    screen->Draw(&g);

    screen->OnButtonReleased(Kite::ECard::kDeleteButton);
    ASSERT_TRUE(screen->mDeleteZozuDialog);
    screen->mDeleteZozuDialog->OnButtonReleased(0);
    EXPECT_EQ(player->GetWeddingCakes().size(), 3u);
    EXPECT_TRUE(screen->mZozuPictures.empty());
    EXPECT_EQ(Labels(*screen), LabelsWith({"Cake 0", "Cake 2", "New"}));
}

TEST_F(ECardTest, ALoadThatFailsKeepsTheNewCakeInTheSaveOrSaysItCannot)
{
    struct Case
    {
        const char* mName;
        bool mLayoutFails;
        int mSaved;
        bool mKept;
    };
    const Case cases[] = {
        {"the catalogues fail", false, 3, true},
        {"a layout fails", true, 0, true},
        // Five designs fill the profile: the cake cannot join them without a slot chosen.
        {"every slot taken", false, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Kite::Player* player = MakePlayer(c.mSaved);
        ASSERT_NE(player, nullptr);
        player->currentWeddingZozu = Cake("New", 2);
        // A failed layout stops the load before the catalogues are asked for.
        mRenderer->mLoadAnswer = false;
        mMakeECard = [&c]() -> Kite::ECard* {
            return c.mLayoutFails ? new NoSendLayoutECard : new Kite::ECard;
        };
        const int writes = mWrites.load();
        Kite::ECard* screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->IsECardLoaded());
        const size_t expected = static_cast<size_t>(c.mSaved) + (c.mKept ? 1 : 0);
        ASSERT_EQ(player->GetWeddingCakes().size(), expected);
        EXPECT_EQ(player->GetWeddingCakes().back()->name, c.mKept ? "New" : "Cake 4");
        EXPECT_EQ(mWrites.load() - writes, c.mKept ? 1 : 0);

        // The save on disk holds the kept cake.
        if (c.mKept) {
            {
                Kite::PlayerManager reader;
                reader.SetSaveBaseForTesting(mSaves.Path());
                ASSERT_TRUE(reader.Load());
                ASSERT_FALSE(reader.GetPlayers().empty());
                const auto& saved = reader.GetPlayers().back()->GetWeddingCakes();
                ASSERT_EQ(saved.size(), expected);
                EXPECT_EQ(saved.back()->name, "New");
            }
            // A second manager unpublishes the game's one as it goes.
            Kite::gPlayerManager = Kite::PlayerManager::Instance();
        }

        screen->Update();
        ASSERT_TRUE(screen->mMessageDialog);
        Kite::TextManager* texts = Kite::TextManager::Instance();
        std::string message = texts->GetText("ID_TEXT__ECARD_LOAD_FAILED");
        // Kept or not, the player reads what became of the new cake.
        message += texts->GetText(c.mKept ? "ID_TEXT__ECARD_LOAD_FAILED_CAKE_KEPT"
                                          : "ID_TEXT__ECARD_LOAD_FAILED_CAKE_NOT_KEPT");
        ASSERT_GT(screen->mMessageDialog->GetTextCount(), 0);
        EXPECT_EQ(screen->mMessageDialog->GetText(0)->mText, message);
        screen->Update();
        Kite::PlayerManager::Instance()->DeletePlayer(player);
        SwitchTo(Kite::kScreenMainMenu);
    }
    mRenderer->mLoadAnswer = true;
}

class ECardLoadThreads : public ECardTest
{
};

TEST_F(ECardLoadThreads, TheScreenLoadsOnTheWorkerWhileTheMainThreadUpdatesAnother)
{
    Kite::Player* player = MakePlayer(3, true);
    player->currentWeddingZozu = Cake("New");
    SwitchTo(Kite::kScreenMainMenu);
    mScreens->RequestScreen(Kite::kScreenECard);
    auto canvas = Canvas();
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < bound) {
        Step();
        if (Kite::ManagedScreen* current = mScreens->GetCurrentScreen();
            current != nullptr && dynamic_cast<Kite::ECard*>(current) == nullptr) {
            current->Update();
            Kite::Graphics g(canvas.get());
            current->Draw(&g);
        }
        if (mScreens->mBuildingKind == Kite::kScreenKindNone &&
            mScreens->mPendingKind == Kite::kScreenKindNone && mScreens->GetNewScreen() == nullptr)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto* screen = dynamic_cast<Kite::ECard*>(mScreens->GetCurrentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsECardLoaded());
    EXPECT_TRUE(screen->mFirstTimeDialog);
    ExpectPicturesInStep(*screen);
}

} // namespace
