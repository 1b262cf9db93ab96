// The e-mail service client against the stand-in service, reached under the game folder's host
// name: validation, the endpoint, each answer's result and last error, and what the service
// received.
#include "game/ecard/CEmailServiceClientApp.h"
#include "game/ecard/EmailService.h"
#include "platform/files/AtomicFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/ECardServiceStandIn.h"
#include "tests/support/HangGuard.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScriptedHostResolver.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using TestSupport::ECardServiceStandIn;

namespace {

const std::string kNs = "http://test.invalid/em/";
// Exactly sixteen characters, the length the client insists on. The validation cases drop one or
// add one to get 15 and 17.
const std::string kCertificate = "{0A1B2C3D-4E5F-6";
const std::string kPicture = DULCETTA3_TEST_FIXTURES "/images/rgb.jpg";

// What the screen sends: every text set, the e-mail and password empty.
struct Card
{
    std::string mCertificate = kCertificate;
    int mGameId = 2055;
    // The ampersand here and the angle brackets in the title are XML markup, so they reach the
    // service unchanged only if the client escapes them.
    std::string mToName = "Ann & Bo";
    std::string mToAddress = "ann@example.invalid";
    // The name ends in the single byte 0xEB, outside ASCII, and the service must report back the
    // same byte string.
    std::string mFromName = "Zo\xeb";
    std::string mFromAddress = "zoe@example.invalid";
    std::string mTitle = "<Happy day>";
    std::string mImagePath = kPicture;
};

class EmailServiceClient : public testing::Test
{
protected:
    EmailServiceClient()
    {
        // This is the middle part of kKey, between SOFTWARE and ECardService. The two must be
        // changed together, or the client will not find the settings written below.
        mApp.mRegistryKey = "Maker\\Game";
        mApp.mSettings.CreateKey(kKey);
        mApp.mSettings.SetString(kKey, "Namespace", kNs);
        mClient.mCompanyName = "Quillfern Games";
        mClient.mGameFolder = "Dulcetta 3";
    }

    // Points the default endpoint at `port` under the name the client replaces.
    void UsePort(int port)
    {
        mApp.mSettings.SetString(
            kKey, "Endpoint", "http://www.test.invalid:" + std::to_string(port) + "/em/emsv1.asmx");
    }

    ECardServiceStandIn& Start(const std::vector<std::string>& script)
    {
        mService = std::make_unique<ECardServiceStandIn>(kNs, kCertificate, script);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(mService->IsRunning()) << mService->Output();
        UsePort(mService->Port());
        return *mService;
    }

    // Returns only the result; the error code and text stay in mClient until the caller reads
    // them.
    Kite::HRESULT Send(const Card& card)
    {
        return mClient.SendECard(card.mCertificate, card.mGameId, card.mToName, card.mToAddress,
                                 card.mFromName, card.mFromAddress, card.mTitle, card.mImagePath,
                                 "", "");
    }

    static constexpr char kKey[] = "SOFTWARE\\Maker\\Game\\ECardService";
    TestSupport::TestApplication mApp;
    TestSupport::ScriptedHostResolver mResolver{{"dulcetta3.test.invalid"}};
    std::unique_ptr<ECardServiceStandIn> mService;
    CEmailServiceClientApp mClient;
};

TEST_F(EmailServiceClient, ValidationStopsAtTheFirstFailureBeforeAnythingIsSent)
{
    TestSupport::HangGuard guard("validation");
    // The service is running and would answer with success, so a request sent by mistake would
    // arrive and be noticed at the end.
    ECardServiceStandIn& service = Start({"status=0"});
    const struct
    {
        const char* mName;
        std::string mCertificate;
        int mGameId;
        std::string mCompany;
        std::string mFolder;
        Kite::HRESULT mResult;
        int mCode;
        const char* mText;
    } cases[] = {
        {"no certificate", "", 2055, "C", "F", Kite::E_INVALIDARG, 11,
         "certificate cannot be blank"},
        {"15 characters", kCertificate.substr(1), 2055, "C", "F", Kite::E_INVALIDARG, 11,
         "certificate needs to be sixteen bytes"},
        {"17 characters", kCertificate + "7", 2055, "C", "F", Kite::E_INVALIDARG, 11,
         "certificate needs to be sixteen bytes"},
        {"game 0, no company either", kCertificate, 0, "", "", Kite::E_INVALIDARG, 12,
         "game needs to be greater than zero"},
        {"negative game", kCertificate, -1, "C", "F", Kite::E_INVALIDARG, 12,
         "game needs to be greater than zero"},
        {"no company, no folder", kCertificate, 2055, "", "", Kite::E_FAIL, 13,
         "company name needs to be set"},
        {"no folder", kCertificate, 2055, "C", "", Kite::E_FAIL, 14, "game folder needs to be set"},
    };
    for (const auto& c : cases) {
        mClient.mCompanyName = c.mCompany;
        mClient.mGameFolder = c.mFolder;
        Card card;
        card.mCertificate = c.mCertificate;
        card.mGameId = c.mGameId;
        EXPECT_EQ(Send(card), c.mResult) << c.mName;
        EXPECT_EQ(mClient.mLastError, c.mCode) << c.mName;
        EXPECT_EQ(mClient.mLastErrorText, c.mText) << c.mName;
    }
    // One wait after the loop covers all the cases, since a request from any of them would end it.
    EXPECT_FALSE(service.WaitForRequests(1, 200)) << "nothing was sent";
}

TEST(EmailServiceEndpoint, TheFolderTakesThePlaceOfWww)
{
    const struct
    {
        const char* mDefault;
        const char* mFolder;
        const char* mEndpoint;
    } cases[] = {
        {"http://www.test.invalid:81/em/emsv1.asmx", "Dulcetta 3",
         "http://dulcetta3.test.invalid:81/em/emsv1.asmx"},
        {"http://www.a.invalid/em/", " Two  Words ", "http://twowords.a.invalid/em/"},
        {"http://cards.invalid/em/", "Dulcetta 3", "http://cards.invalid/em/"},
        {"http://www.a.invalid/?next=http://www.b.invalid/", "Game",
         "http://game.a.invalid/?next=http://game.b.invalid/"},
        {"http://www.a.invalid/", "\xc9t\xe9", "http://\xc9t\xe9.a.invalid/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CEmailServiceClientApp::ECardEndpoint(c.mDefault, c.mFolder), c.mEndpoint)
            << c.mDefault;
}

struct SendCase
{
    const char* mName;
    std::string mScript;
    Kite::HRESULT mResult;
    int mCode;
    std::string mText;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// SendCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SendCase& c, std::ostream* os)
{
    *os << c.mName;
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class EmailServiceSends : public EmailServiceClient, public testing::WithParamInterface<SendCase>
{
};

TEST_P(EmailServiceSends, GiveTheirResultAndLastError)
{
    const SendCase& c = GetParam();
    TestSupport::HangGuard guard(c.mName);
    ECardServiceStandIn& service = Start({c.mScript});
    EXPECT_EQ(Send(Card()), c.mResult);
    EXPECT_EQ(mClient.mLastError, c.mCode);
    EXPECT_EQ(mClient.mLastErrorText, c.mText);
    // The request must arrive in the failing cases too, which shows that their errors come from
    // the answer and not from a send that never happened.
    EXPECT_TRUE(service.WaitForRequests(1, 5000));
}

// S_OK means only that an answer was understood: status 53 still leaves 53 as the last error. A
// missing or negative status counts as no error, while an empty result and a fault make the send
// itself fail.
INSTANTIATE_TEST_SUITE_P(
    StandIn, EmailServiceSends,
    testing::Values(
        SendCase{"status 0", "status=0", Kite::S_OK, 0, ""},
        SendCase{"status 53", "status=53", Kite::S_OK, 53, "error number: 53"},
        SendCase{"status 53 pretty", "status=53 pretty=1", Kite::S_OK, 53, "error number: 53"},
        SendCase{"no status", "", Kite::S_OK, 0, ""},
        SendCase{"status -4", "status=-4", Kite::S_OK, 0, ""},
        SendCase{"empty result", "answer=", Kite::E_FAIL, 16, "no response"},
        SendCase{"fault", "fault=1", Kite::E_FAIL, 7, "The server returned a SOAP fault."}),
    TestSupport::CaseName());

TEST_F(EmailServiceClient, TheServiceReceivesTheCardUnderTheFoldersHost)
{
    TestSupport::HangGuard guard("a send");
    ECardServiceStandIn& service = Start({"status=0"});
    const Card card;
    ASSERT_EQ(Send(card), Kite::S_OK);
    EXPECT_EQ(mClient.mEndpoint,
              "http://dulcetta3.test.invalid:" + std::to_string(service.Port()) + "/em/emsv1.asmx");
    ASSERT_TRUE(service.WaitForRequests(1, 5000));
    // On failure the message adds the error the service noted for this request.
    EXPECT_EQ(service.FailedChecks(0), std::vector<std::string>{}) << service.Value(0, "error");
    EXPECT_EQ(service.Value(0, "header:Host"),
              "dulcetta3.test.invalid:" + std::to_string(service.Port()));
    EXPECT_EQ(service.Value(0, "field:id"), "2055");
    EXPECT_EQ(service.Value(0, "field:toname"), card.mToName);
    EXPECT_EQ(service.Value(0, "field:toaddr"), card.mToAddress);
    EXPECT_EQ(service.Value(0, "field:fromname"), card.mFromName);
    EXPECT_EQ(service.Value(0, "field:fromaddr"), card.mFromAddress);
    EXPECT_EQ(service.Value(0, "field:title"), card.mTitle);
    EXPECT_EQ(service.Value(0, "field:email"), "");
    EXPECT_EQ(service.Value(0, "field:password"), "");
    std::string picture;
    // The picture is compared with the whole file, so a changed or missing byte anywhere in it
    // fails the test.
    ASSERT_TRUE(Platform::ReadWholeFile(kPicture, picture));
    EXPECT_EQ(service.Value(0, "image"), picture);
    // No host name other than the scripted one was looked up, so the www name was never tried.
    EXPECT_EQ(mResolver.Refused(), std::vector<std::string>{});
}

// A path that does not open stops the send with error 15, but an empty path is a valid card
// without a picture.
TEST_F(EmailServiceClient, PicturesOnlyFromAFileThatOpens)
{
    TestSupport::HangGuard guard("pictures");
    ECardServiceStandIn& service = Start({"status=0"});
    Card card;
    card.mImagePath = kPicture + ".missing";
    EXPECT_EQ(Send(card), Kite::E_INVALIDARG);
    EXPECT_EQ(mClient.mLastError, 15);
    EXPECT_EQ(mClient.mLastErrorText, "cannot open image file");
    // Checked before the second send, which uses the same service. Request 0 below is therefore
    // the card without a picture.
    EXPECT_FALSE(service.WaitForRequests(1, 200)) << "nothing was sent";
    card.mImagePath = "";
    EXPECT_EQ(Send(card), Kite::S_OK);
    ASSERT_TRUE(service.WaitForRequests(1, 5000));
    EXPECT_EQ(service.Value(0, "check:imgin"), "true");
    EXPECT_EQ(service.Value(0, "image"), "");
}

TEST_F(EmailServiceClient, NoServerIsAFailedSendAndTheNextStartsAfresh)
{
    TestSupport::HangGuard guard("no server");
    // Nothing listens on this port, so the card passes validation and the failure comes from the
    // connection.
    UsePort(TestSupport::ClosedLoopbackPort());
    EXPECT_EQ(Send(Card()), Kite::E_FAIL);
    EXPECT_EQ(mClient.mLastError, 5);
    EXPECT_EQ(mClient.mLastErrorText, "Failed to send the message.");
    // The same client is pointed at a running service. Its error must go from 5 back to 0, so
    // nothing of the failed send is carried over.
    Start({"status=0"});
    EXPECT_EQ(Send(Card()), Kite::S_OK);
    EXPECT_EQ(mClient.mLastError, 0);
}

TEST_F(EmailServiceClient, TheFourFunctionsTakeNullPointersAsEmpty)
{
    // The folder and company are kept between calls, so both are emptied first. Each step below
    // then mends one thing and meets the next check: a null request counts as a blank certificate
    // and gives 11, a valid request lacks the company and gives 13, and with the company set the
    // folder is missing and gives 14.
    EmailServiceSetGameFolder(nullptr);
    EmailServiceSetCompanyName(nullptr);
    EXPECT_EQ(EmailServiceSendECard(nullptr), Kite::E_INVALIDARG);
    EXPECT_EQ(EmailServiceGetLastError(), 11);
    Kite::ECardSendRequest request;
    // The request holds a plain pointer, so the string behind it must outlive the calls;
    // kCertificate lasts for the whole run.
    request.certificate = kCertificate.c_str();
    request.gameId = 2055;
    EXPECT_EQ(EmailServiceSendECard(&request), Kite::E_FAIL);
    EXPECT_EQ(EmailServiceGetLastError(), 13);
    EmailServiceSetCompanyName("Quillfern Games");
    EXPECT_EQ(EmailServiceSendECard(&request), Kite::E_FAIL);
    EXPECT_EQ(EmailServiceGetLastError(), 14);
}

} // namespace
