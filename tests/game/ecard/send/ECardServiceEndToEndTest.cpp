// A card sent from the e-card screen through the real e-mail service client to the stand-in
// service on the loopback address: the outcome the player sees for a card that went out, an
// address refused and a service out of reach, and what the service received.
#include "tests/game/ecard/screen/ECardFixture.h"

#include "framework/formats/ImageLib.h"
#include "game/dialogs/UText.h"
#include "game/ecard/ECardDesigner.h"
#include "platform/files/AtomicFile.h"
#include "tests/support/ECardServiceStandIn.h"
#include "tests/support/HangGuard.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScriptedHostResolver.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

const std::string kNs = "http://test.invalid/em/";
const std::string kServiceCertificate = "{0A1B2C3D-4E5F-6";
const char kKey[] = "SOFTWARE\\Quillfern Games\\Dulcetta 3\\ECardService";

class ECardServiceEndToEnd : public ECardTests::ECardTest
{
protected:
    void SetUp() override
    {
        ECardTest::SetUp();
        mApp.mSettings.CreateKey(kKey);
        mApp.mSettings.SetString(kKey, "Namespace", kNs);
        mApp.mSettings.SetString(kKey, "Certificate", kServiceCertificate);
        MakePlayer(3);
        mScreen = Open();
        ASSERT_NE(mScreen, nullptr);
        mScreen->OnButtonReleased(1);
        mScreen->OnButtonReleased(Kite::ECard::kNextButton);
        mScreen->Update();
        ASSERT_EQ(mScreen->mEdits.size(), 6u);
        const char* const texts[] = {"Bea",     "bea@example.invalid", "Ann", "ann@example.invalid",
                                     "For you", "A secret message"};
        for (size_t i = 0; i < 6; ++i)
            mScreen->mEdits[i]->SetText(texts[i], true);
    }

    // Points the client at `port`, under the name it replaces by the game folder's host.
    void UsePort(int port)
    {
        mApp.mSettings.SetString(
            kKey, "Endpoint", "http://www.test.invalid:" + std::to_string(port) + "/em/emsv1.asmx");
    }

    std::string MessageShown()
    {
        return mScreen->mMessageDialog && mScreen->mMessageDialog->GetTextCount() > 0
                   ? mScreen->mMessageDialog->GetText(0)->mText
                   : "(none)";
    }

    TestSupport::TempFolder mMailTemp;
    TestSupport::ScopedEnv mMailTempEnv{"MAIL_TEMP", mMailTemp.Path()};
    TestSupport::ScriptedHostResolver mResolver{{"dulcetta3.test.invalid"}};
    Kite::ECard* mScreen = nullptr;
};

// The mean difference per colour channel between the decoded picture and the card.
double MeanDifference(const ImageLib::Image& decoded, Kite::MemoryImage& card)
{
    const uint32_t* a = decoded.GetBits();
    const uint32_t* b = card.GetBits();
    const size_t count = static_cast<size_t>(card.mWidth) * static_cast<size_t>(card.mHeight);
    double total = 0;
    for (size_t i = 0; i < count; ++i)
        for (int shift = 0; shift < 24; shift += 8)
            total += std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF));
    return total / (3.0 * static_cast<double>(count));
}

TEST_F(ECardServiceEndToEnd, ACardThatWentOutReachesTheServiceWithItsFieldsAndPicture)
{
    TestSupport::HangGuard guard("a send to the stand-in");
    TestSupport::ECardServiceStandIn service(kNs, kServiceCertificate, {"status=0"});
    ASSERT_TRUE(service.IsRunning()) << service.Output();
    UsePort(service.Port());
    mScreen->OnButtonReleased(Kite::ECard::kSendButton);
    WaitForSend(*mScreen);
    EXPECT_TRUE(mScreen->mSentDialog);
    EXPECT_EQ(MessageShown(), "(none)");
    ASSERT_TRUE(service.WaitForRequests(1, 5000));
    EXPECT_EQ(service.FailedChecks(0), std::vector<std::string>{}) << service.Value(0, "error");
    EXPECT_EQ(service.Value(0, "field:id"), "2055");
    EXPECT_EQ(service.Value(0, "field:toname"), "Bea");
    EXPECT_EQ(service.Value(0, "field:toaddr"), "bea@example.invalid");
    EXPECT_EQ(service.Value(0, "field:fromname"), "Ann");
    EXPECT_EQ(service.Value(0, "field:fromaddr"), "ann@example.invalid");
    EXPECT_EQ(service.Value(0, "field:title"), "For you");
    // The message reaches the recipient only inside the picture.
    for (const auto& [name, value] : service.RequestLog(0))
        EXPECT_EQ(value.find("A secret message"), std::string::npos) << name;

    const std::string received = mMailTemp.File("received.bin");
    ASSERT_TRUE(Platform::WriteFileAtomically(received, service.Value(0, "image")));
    std::unique_ptr<ImageLib::Image> decoded = ImageLib::GetJPEGImage(received);
    ASSERT_NE(decoded, nullptr);
    auto* card = dynamic_cast<Kite::MemoryImage*>(mScreen->mDesigner->GetImage());
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(decoded->mWidth, 640);
    ASSERT_EQ(decoded->mHeight, 480);
    ASSERT_EQ(card->mWidth, 640);
    EXPECT_LE(MeanDifference(*decoded, *card), 4.0);
    std::remove(received.c_str());
    EXPECT_TRUE(std::filesystem::is_empty(mMailTemp.Path()));
}

TEST_F(ECardServiceEndToEnd, ARefusedAddressAndAServiceOutOfReachAreTold)
{
    TestSupport::HangGuard guard("sends to the stand-in");
    Kite::TextManager* texts = Kite::TextManager::Instance();
    {
        TestSupport::ECardServiceStandIn service(kNs, kServiceCertificate, {"status=53"});
        ASSERT_TRUE(service.IsRunning()) << service.Output();
        UsePort(service.Port());
        SendAndWait(*mScreen);
        EXPECT_FALSE(mScreen->mSentDialog);
        EXPECT_EQ(MessageShown(), texts->GetText("ID__TEXT_ECARD_INVALID_EMAIL"));
        mScreen->mMessageDialog->OnButtonReleased(0);
    }
    // The stand-in has gone: nothing listens on its port any more.
    SendAndWait(*mScreen);
    EXPECT_FALSE(mScreen->mSentDialog);
    EXPECT_EQ(MessageShown(), texts->GetText("ID__TEXT_ECARD_CANT_SEND_FAILED_TO_CONNECT"));
    EXPECT_TRUE(std::filesystem::is_empty(mMailTemp.Path()));
}

// A service that accepts the card and then trickles its answer holds the send for the whole
// call's time-out; meanwhile the screen goes on: it updates, draws, answers the page's back
// button, and a second press of send starts nothing. Once the service goes, the player is told.
TEST_F(ECardServiceEndToEnd, TheScreenKeepsUpdatingWhileASendWaitsOnAStalledService)
{
    TestSupport::HangGuard guard("a send to a stalled service");
    TestSupport::ScriptedReply stalled;
    stalled.mBytes = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n";
    stalled.mTrickleMs = 200;
    auto server = std::make_unique<TestSupport::LoopbackServer>(
        std::vector<TestSupport::ScriptedReply>{stalled});
    UsePort(server->Port());
    mScreen->OnButtonReleased(Kite::ECard::kSendButton);
    ASSERT_TRUE(server->WaitForRequests(1, 10000));
    std::unique_ptr<Kite::MemoryImage> canvas = Canvas();
    Kite::Graphics g(canvas.get());
    for (int update = 0; update < 20; ++update) {
        mScreen->Update();
        mScreen->Draw(&g);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(mScreen->IsSending());
    mScreen->OnButtonReleased(Kite::ECard::kSendButton);
    mScreen->OnButtonReleased(Kite::ECard::kSendBackButton);
    mScreen->Update();
    EXPECT_EQ(mScreen->mCurrentPage, 0);
    EXPECT_TRUE(mScreen->IsSending());
    EXPECT_FALSE(mScreen->mMessageDialog);
    EXPECT_EQ(server->Requests().size(), 1u);

    server.reset();
    WaitForSend(*mScreen);
    EXPECT_FALSE(mScreen->mSentDialog);
    EXPECT_EQ(MessageShown(),
              Kite::TextManager::Instance()->GetText("ID__TEXT_ECARD_CANT_SEND_FAILED_TO_CONNECT"));
    EXPECT_TRUE(std::filesystem::is_empty(mMailTemp.Path()));
}

} // namespace
