// Sending a card from the e-card screen's send page with the e-mail service client scripted:
// the outcome shown, the addresses required, the request as the client receives it, the
// private temporary picture in the chosen folder (gone after every send), and the sends that
// do nothing.
#include "tests/game/ecard/screen/ECardFixture.h"

#include "game/dialogs/UText.h"
#include "game/ecard/ECardDesigner.h"
#include "game/ecard/ResultCodes.h"
#include "tests/support/FakeEmailService.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;

// Sixteen characters; the tests that store it pass 17 as the size, to count the terminating null.
const std::string kCertificate = "{0A1B2C3D-4E5F-6";

// Leaves each test on the send page with six filled fields, a scripted service in place of the
// client, and MAIL_TEMP pointing at a folder of its own. A test then sets the service's answer,
// sends, and checks the dialog, the recorded calls and the folder.
class ECardSendTest : public ECardTests::ECardTest
{
protected:
    void SetUp() override
    {
        ECardTest::SetUp();
        MakePlayer(3);
        mScreen = Open();
        // A fatal failure in SetUp keeps the test body from running, so the tests use mScreen
        // without checking it.
        ASSERT_NE(mScreen, nullptr);
        // Swapped in before any send, so no test here reaches the real client.
        mScreen->mEmailService = mService.Functions();
        mScreen->OnButtonReleased(1);
        mScreen->OnButtonReleased(Kite::ECard::kNextButton);
        mScreen->Update();
        // Fill indexes mEdits with no check of its own, so the six fields must exist before it is
        // called.
        ASSERT_EQ(mScreen->mEdits.size(), 6u);
        // The order is recipient's name and address, sender's name and address, then the title;
        // later tests rely on indexes 1 and 3 being the two addresses.
        Fill({"Bea", "bea@example.org", "Ann", "ann@example.org", "For you", "Enjoy!"});
        // Something that is not the send's own, which must stay.
        std::ofstream(mMailTemp.File("image.jpg")) << "not ours";
    }

    // Takes no more texts than there are fields. A shorter list leaves the remaining fields as
    // they were.
    void Fill(const std::vector<std::string>& texts)
    {
        for (size_t i = 0; i < texts.size(); ++i)
            mScreen->mEdits[i]->SetText(texts[i], true);
    }

    // The entries of a folder but the planted "image.jpg".
    static std::vector<std::string> LeftIn(const TestSupport::TempFolder& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().filename() != "image.jpg")
                names.push_back(entry.path().filename().string());
        return names;
    }
    // Checks both sides of the clean-up: no new entry remains, and the planted file is still there
    // unchanged. Had a send deleted it, the stream would not open, the text would stay empty and
    // the comparison would fail.
    void ExpectNothingLeft()
    {
        EXPECT_TRUE(LeftIn(mMailTemp).empty());
        std::ifstream planted(mMailTemp.File("image.jpg"));
        std::string text;
        std::getline(planted, text);
        EXPECT_EQ(text, "not ours");
    }

    // A missing dialog, or one without texts, gives "(closed)", so a comparison with the expected
    // message fails with a readable value instead of dereferencing null.
    std::string DialogText(const Kite::DialogHandle& dialog)
    {
        return dialog && dialog->GetTextCount() > 0 ? dialog->GetText(0)->mText : "(closed)";
    }
    // Closes whichever of the two dialogs is open. Tests that send repeatedly need this between
    // sends, because each round also expects the other dialog to be absent.
    void CloseOutcome()
    {
        if (mScreen->mSentDialog)
            mScreen->mSentDialog->OnButtonReleased(0);
        if (mScreen->mMessageDialog)
            mScreen->mMessageDialog->OnButtonReleased(0);
    }

    // Declared before the variable that takes its path: members are built in this order and
    // destroyed in reverse, so the folder exists for as long as MAIL_TEMP is overridden.
    TestSupport::TempFolder mMailTemp;
    TestSupport::ScopedEnv mMailTempEnv{"MAIL_TEMP", mMailTemp.Path()};
    TestSupport::FakeEmailService mService;
    // Set by SetUp from Open() and never deleted by this class.
    Kite::ECard* mScreen = nullptr;
};

// Expected both when an address field is empty and when the service refuses an address; the other
// failures use the text below.
const char* const kInvalid = "ID__TEXT_ECARD_INVALID_EMAIL";
const char* const kFailed = "ID__TEXT_ECARD_CANT_SEND_FAILED_TO_CONNECT";

TEST_F(ECardSendTest, TheOutcomeIsShownInItsDialog)
{
    struct Case
    {
        const char* name;
        // Both values decide the outcome: a result of 0 counts as sent only with a last error of
        // 0.
        Kite::HRESULT result;
        int32_t lastError;
        bool sent;
        // Null in the row that is sent, where it is not read.
        const char* message;
    };
    // With result 0, a last error of 53 leads to the invalid address text and 7 to the general
    // failure. The two failing results give the general failure too, with 5 and with 11.
    const Case cases[] = {
        {"sent", 0, 0, true, nullptr},
        {"an address refused", 0, 53, false, kInvalid},
        {"another status", 0, 7, false, kFailed},
        {"a failure", Kite::E_FAIL, 5, false, kFailed},
        {"an argument refused", Kite::E_INVALIDARG, 11, false, kFailed},
    };
    Kite::TextManager* texts = Kite::TextManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is set before the button is released, since the send may ask for it as soon
        // as it starts.
        mService.mResult = c.result;
        mService.mLastError = c.lastError;
        mScreen->OnButtonReleased(Kite::ECard::kSendButton);
        WaitForSend(*mScreen);
        if (c.sent) {
            EXPECT_EQ(DialogText(mScreen->mSentDialog), texts->GetText("ID__TEXT_ECARD_SENT"));
            EXPECT_FALSE(mScreen->mMessageDialog);
        } else {
            EXPECT_FALSE(mScreen->mSentDialog);
            EXPECT_EQ(DialogText(mScreen->mMessageDialog), texts->GetText(c.message));
        }
        ExpectNothingLeft();
        CloseOutcome();
    }
    // The refused and failed cards reached the service as well: one record for each of the five
    // rows.
    EXPECT_EQ(mService.mSent.size(), 5u);
    EXPECT_EQ(mScreen->mSendImage, nullptr);
}

TEST_F(ECardSendTest, BothAddressesAreNeededBeforeAnythingIsWritten)
{
    struct Case
    {
        const char* name;
        std::string to, from;
    };
    const Case cases[] = {
        {"no recipient's address", "", "ann@example.org"},
        {"no sender's address", "bea@example.org", ""},
        {"neither", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the two address fields change; the names and texts stay filled, so an empty address
        // is the sole reason for the refusal.
        mScreen->mEdits[1]->SetText(c.to, true);
        mScreen->mEdits[3]->SetText(c.from, true);
        SendAndWait(*mScreen);
        EXPECT_EQ(DialogText(mScreen->mMessageDialog),
                  Kite::TextManager::Instance()->GetText(kInvalid));
        // The list is not cleared between rows, so it stays empty only if no row so far has called
        // the service.
        EXPECT_TRUE(mService.mCalls.empty());
        ExpectNothingLeft();
        CloseOutcome();
    }
}

TEST_F(ECardSendTest, TheRequestCarriesTheFieldsAndAPrivatePicture)
{
    // The pass without a certificate has to come first, because the value written in the second
    // pass stays in the store.
    for (bool withCertificate : {false, true}) {
        SCOPED_TRACE(withCertificate ? "with a certificate" : "without one");
        if (withCertificate)
            ASSERT_TRUE(mApp.WriteRegistryValue("ECardService\\Certificate", Kite::REG_SZ,
                                                kCertificate.c_str(),
                                                static_cast<int>(kCertificate.size() + 1)));
        // Forgets the previous pass, so the exact list of calls and the single record below belong
        // to this send.
        mService.mCalls.clear();
        mService.mSent.clear();
        SendAndWait(*mScreen);
        // Compares order as well as content: the folder and company are set before the card goes
        // out, and the last error is asked for afterwards, even on success.
        EXPECT_EQ(mService.mCalls, (std::vector<std::string>{"SetGameFolder(dulcetta3)",
                                                             "SetCompanyName(Quillfern Games)",
                                                             "SendECard", "GetLastError"}));
        ASSERT_EQ(mService.mSent.size(), 1u);
        const auto& sent = mService.mSent[0];
        EXPECT_EQ(sent.certificate, withCertificate ? kCertificate : "");
        EXPECT_EQ(sent.gameId, 2055);
        EXPECT_EQ(sent.toName, "Bea");
        EXPECT_EQ(sent.toAddress, "bea@example.org");
        EXPECT_EQ(sent.fromName, "Ann");
        EXPECT_EQ(sent.fromAddress, "ann@example.org");
        EXPECT_EQ(sent.title, "For you");
        EXPECT_EQ(sent.email, "");
        EXPECT_EQ(sent.password, "");
        // For a path ending in a separator, parent_path() drops only that separator: "/tmp/a/"
        // gives "/tmp/a", the same as the parent of "/tmp/a/x.jpg".
        EXPECT_EQ(fs::path(sent.imagePath).parent_path(), fs::path(mMailTemp.Path()).parent_path());
        EXPECT_EQ(fs::path(sent.imagePath).extension(), ".jpg");
        // A fixed name would have hit the planted file, so the picture needs a name of its own.
        EXPECT_NE(fs::path(sent.imagePath).filename(), "image.jpg");
        // Noted by the service during the call, since the picture is gone by the time the test
        // could look for it.
        EXPECT_TRUE(sent.fileExisted);
        // The mask keeps the nine read, write and execute bits; of these only the owner's read and
        // write may be set, so group and others have no access.
        EXPECT_EQ(sent.permissions & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_NE(mScreen->mDesigner->GetImage(), nullptr);
        EXPECT_EQ(sent.width, mScreen->mDesigner->GetImage()->GetWidth());
        EXPECT_EQ(sent.height, mScreen->mDesigner->GetImage()->GetHeight());
        // Pins the width itself; the two checks above would also pass if the designer's image and
        // the sent picture were wrong together.
        EXPECT_EQ(sent.width, 640);
        ExpectNothingLeft();
        CloseOutcome();
    }
}

// The certificate is read from the settings store itself, never through the reads a recorded
// demo copies: a send recorded into a demo leaves no record of it. The demo stream is
// bit-packed, so a copied value need not sit on byte boundaries: no record at all is the check.
TEST_F(ECardSendTest, ARecordedDemoHoldsNoneOfTheCertificate)
{
    ASSERT_TRUE(mApp.WriteRegistryValue("ECardService\\Certificate", Kite::REG_SZ,
                                        kCertificate.c_str(),
                                        static_cast<int>(kCertificate.size() + 1)));
    // The buffer's size is compared before and after, with recording switched on only around the
    // send, so any record the send made would show as growth.
    const int recordedBefore = mApp.mDemoBuffer.GetDataByteCount();
    mApp.mRecordingDemo = true;
    SendAndWait(*mScreen);
    mApp.mRecordingDemo = false;
    ASSERT_EQ(mService.mSent.size(), 1u);
    // Shows that the certificate really was read during the recording; without this, an unchanged
    // buffer would prove nothing.
    EXPECT_EQ(mService.mSent[0].certificate, kCertificate);
    EXPECT_EQ(mApp.mDemoBuffer.GetDataByteCount(), recordedBefore);
    CloseOutcome();
    ExpectNothingLeft();
}

TEST_F(ECardSendTest, ThePictureGoesToTheFirstFolderSetThatTakesAFile)
{
    struct Case
    {
        const char* name;
        int mailTemp, temp, tmp; // -1 empty, 0 the folder, 1 a missing folder
        int expected;            // the folder used: 0 MAIL_TEMP, 1 TEMP, 2 TMP, 3 TMPDIR, -1 none
    };
    // Each row is read from left to right and the first usable folder wins. In the row -1, 0, 0
    // the first variable is empty, so TEMP's folder, number 1, is expected.
    const Case cases[] = {
        {"MAIL_TEMP", 0, 0, 0, 0},
        {"MAIL_TEMP empty, TEMP set", -1, 0, 0, 1},
        {"only TMP", -1, -1, 0, 2},
        {"none: TMPDIR", -1, -1, -1, 3},
        // A folder where no file can be made passes the turn to the next.
        {"MAIL_TEMP naming a missing folder", 1, 0, 0, 1},
        {"every named folder missing: TMPDIR", 1, 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder folders[4];
        // Turns a row's number into the variable's value. The missing folder is a path inside a
        // real temporary folder that nothing creates, so making a file there fails.
        const auto value = [&](int kind, int index) {
            return kind < 0    ? std::string()
                   : kind == 0 ? folders[index].Path()
                               : folders[index].File("missing");
        };
        // Overrides the fixture's own MAIL_TEMP for this row. These objects are declared after the
        // folders and so are destroyed before them at the end of each pass.
        TestSupport::ScopedEnv mailTemp("MAIL_TEMP", value(c.mailTemp, 0));
        TestSupport::ScopedEnv temp("TEMP", value(c.temp, 1));
        TestSupport::ScopedEnv tmp("TMP", value(c.tmp, 2));
        // Set in every row, as the last resort when none of the other three can be used.
        TestSupport::ScopedEnv tmpdir("TMPDIR", folders[3].Path());
        mService.mSent.clear();
        SendAndWait(*mScreen);
        if (c.expected < 0) {
            EXPECT_TRUE(mService.mSent.empty());
            EXPECT_FALSE(mScreen->mMessageDialog);
            EXPECT_FALSE(mScreen->mSentDialog);
        } else {
            ASSERT_EQ(mService.mSent.size(), 1u);
            EXPECT_EQ(fs::path(mService.mSent[0].imagePath).parent_path(),
                      fs::path(folders[c.expected].Path()).parent_path());
            EXPECT_TRUE(mService.mSent[0].fileExisted);
        }
        // All four folders are searched, not just the chosen one, so a file left by an attempt
        // that was passed over would be found too.
        for (const auto& folder : folders)
            EXPECT_TRUE(LeftIn(folder).empty());
        CloseOutcome();
    }
}

TEST_F(ECardSendTest, SendsThatDoNothing)
{
    // No cake selected.
    Kite::MemoryImage* picture = mScreen->mSelectedPicture;
    // Only the picture is taken away, and it is put back below, so the second half tests the
    // missing field alone.
    mScreen->mSelectedPicture = nullptr;
    SendAndWait(*mScreen);
    EXPECT_TRUE(mService.mCalls.empty());
    // Unlike a missing address, this case shows no message at all.
    EXPECT_FALSE(mScreen->mMessageDialog);
    mScreen->mSelectedPicture = picture;

    // A send page of five fields.
    std::shared_ptr<Kite::DU3Edit> last = mScreen->mEdits.back();
    mScreen->mEdits.pop_back();
    SendAndWait(*mScreen);
    EXPECT_TRUE(mService.mCalls.empty());
    EXPECT_FALSE(mScreen->mMessageDialog);
    // Restores the page to its six fields.
    mScreen->mEdits.push_back(last);
    ExpectNothingLeft();
}

// A card of size 0 (a designer whose layout did not load) cannot be written as a picture: the
// card does not go out, and the player is told so instead of a send button that does nothing.
TEST_F(ECardSendTest, APictureThatCannotBeWrittenIsToldAsAFailedSend)
{
    mScreen->mDesigner = std::make_shared<Kite::ECardDesigner>();
    mScreen->OnButtonReleased(Kite::ECard::kSendButton);
    // Checked straight after the button, with no wait: the failure is settled within the press and
    // no send is left running.
    EXPECT_FALSE(mScreen->IsSending());
    EXPECT_TRUE(mService.mCalls.empty());
    EXPECT_FALSE(mScreen->mSentDialog);
    EXPECT_EQ(DialogText(mScreen->mMessageDialog), Kite::TextManager::Instance()->GetText(kFailed));
    EXPECT_EQ(mScreen->mSendImage, nullptr);
    ExpectNothingLeft();
}

TEST_F(ECardSendTest, TwoSendsInARowRenderTwice)
{
    SendAndWait(*mScreen);
    // The first outcome is closed before the send button is used again.
    CloseOutcome();
    SendAndWait(*mScreen);
    // The records are not cleared in between, so two means that each press sent a card of its own.
    EXPECT_EQ(mService.mSent.size(), 2u);
    EXPECT_NE(mScreen->mDesigner->GetImage(), nullptr);
    ExpectNothingLeft();
}

} // namespace
