// The certificates file: records by table, their defaults, the credentials that come from the
// settings only, and the shipped sample.
#include "game/app/HSDB.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fstream>
#include <set>
#include <string>

namespace {

// Writes small certificate files into a temporary folder, loads them through HSDB and checks the
// records that come back by id. Login and password take another route: they are read from the
// application's settings, so a test that expects them has to create a TestApplication and fill its
// settings before it calls LoadCertificates. The captured log and the demo buffer are then
// searched for traces of those values. The last test runs the sample from the source tree through
// the same loader and then walks its raw XML.
const char kAppKey[] = "SOFTWARE\\Maker\\Game";

class CertificatesTest : public ::testing::Test
{
protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement and the
    // loader finds the whole text. The file name is fixed: a second call within a test overwrites
    // the first file.
    std::string Write(const std::string& text)
    {
        const std::string path = mFolder.File("HighScoreCertificates.xml");
        std::ofstream(path) << text;
        return path;
    }

    TestSupport::TempFolder mFolder;
    Kite::HSDB mScores;
};

TEST_F(CertificatesTest, ALaterRecordOfAnIdReplacesTheEarlierAndAbsentFieldsKeepDefaults)
{
    ASSERT_TRUE(mScores.LoadCertificates(
        Write("<Certificates>"
              "<ScoreData id=\"1\" gameFolder=\"Old\" gameID=\"7\"/>"
              "<ScoreData id=\"2\" gameFolder=\"F\" companyName=\"C\" certificate=\"X\" "
              "gameID=\"12abc\" count=\"30\"/>"
              "<Other id=\"3\"/>"
              "<ScoreData id=\"1\" companyName=\"New\"/>"
              "</Certificates>")
            .c_str()));
    const Kite::CertificateData& one = mScores.GetCertificate(1);
    EXPECT_EQ(one.companyName, "New");
    EXPECT_EQ(one.gameFolder, "") << "the whole record is replaced";
    // Id 1 was first given gameID 7; the later record has none, so the number falls back to the
    // default 2055 and does not survive from the earlier record.
    EXPECT_EQ(one.gameID, 2055);
    EXPECT_EQ(one.count, 100);
    const Kite::CertificateData& two = mScores.GetCertificate(2);
    EXPECT_EQ(two.gameFolder, "F");
    EXPECT_EQ(two.companyName, "C");
    EXPECT_EQ(two.certificate, "X");
    // The leading digits are taken and the rest is dropped: "12abc" gives 12, not the default.
    EXPECT_EQ(two.gameID, 12);
    EXPECT_EQ(two.count, 30);
    EXPECT_EQ(mScores.GetCertificate(3).gameID, 2055) << "only ScoreData elements count";
}

TEST_F(CertificatesTest, AFileThatDoesNotLoadGivesFalseAndTheDefaults)
{
    EXPECT_FALSE(mScores.LoadCertificates(mFolder.File("missing.xml").c_str()));
    // The XML breaks off inside an element that already names id 0, so the defaults checked below
    // also show that nothing of a half-read file is kept.
    EXPECT_FALSE(mScores.LoadCertificates(Write("<Certificates><ScoreData id=\"0\"").c_str()));
    EXPECT_FALSE(mScores.LoadCertificates(nullptr));
    const Kite::CertificateData& record = mScores.GetCertificate(0);
    EXPECT_EQ(record.id, 0);
    EXPECT_EQ(record.gameID, 2055);
    EXPECT_EQ(record.count, 100);
    // The joined text is empty only if each of the five strings is empty.
    EXPECT_EQ(record.certificate + record.login + record.password + record.gameFolder +
                  record.companyName,
              "");
}

TEST_F(CertificatesTest, CredentialsComeFromTheSettingsOnlyAndAreNeverLogged)
{
    TestSupport::TestApplication app;
    // The application's key lacks the "SOFTWARE\\" prefix that kAppKey carries; the credentials
    // are looked up below the full key, in a subkey named after the record's id.
    app.mRegistryKey = "Maker\\Game";
    const std::string two = std::string(kAppKey) + "\\HighScoreService\\2";
    const std::string three = std::string(kAppKey) + "\\HighScoreService\\3";
    ASSERT_TRUE(app.mSettings.CreateKey(two) && app.mSettings.CreateKey(three));
    app.mSettings.SetString(two, "login", "ann");
    app.mSettings.SetString(two, "password", "pw");
    app.mSettings.SetDWord(three, "login", 5);
    // The capture has to exist before the load, which is when the warning is written.
    TestSupport::CapturedLog log;
    ASSERT_TRUE(mScores.LoadCertificates(
        Write("<Certificates><ScoreData id=\"2\"/>"
              "<ScoreData id=\"3\" login=\"filelogin\" password=\"filepassword\"/>"
              "<ScoreData id=\"1\" password=\"other\"/></Certificates>")
            .c_str()));
    EXPECT_EQ(mScores.GetCertificate(2).login, "ann");
    EXPECT_EQ(mScores.GetCertificate(2).password, "pw");
    EXPECT_EQ(mScores.GetCertificate(3).login, "") << "a number is no login";
    EXPECT_EQ(mScores.GetCertificate(3).password, "") << "the file's value is ignored";
    EXPECT_EQ(mScores.GetCertificate(1).password, "");
    const std::string text = log.Text();
    EXPECT_NE(text.find("carries service credentials"), std::string::npos);
    // First and last occurrence are the same only if the text occurs once, although two records, 3
    // and 1, carry credentials.
    EXPECT_EQ(text.find("carries service credentials"), text.rfind("carries service credentials"))
        << "one warning for the file";
    for (const char* secret : {"ann", "pw", "filelogin", "filepassword", "other"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST_F(CertificatesTest, CredentialsStayOutOfARecordedDemo)
{
    TestSupport::TestApplication app;
    app.mRegistryKey = "Maker\\Game";
    const std::string key = std::string(kAppKey) + "\\HighScoreService\\0";
    ASSERT_TRUE(app.mSettings.CreateKey(key));
    app.mSettings.SetString(key, "login", "ann");
    app.mSettings.SetString(key, "password", "secret");
    // Recording is on just for the load, the moment at which the settings are read.
    app.mRecordingDemo = true;
    ASSERT_TRUE(mScores.LoadCertificates(Write("<C><ScoreData id=\"0\"/></C>").c_str()));
    app.mRecordingDemo = false;
    // Proves that the password really was read while recording; without this, an empty demo buffer
    // would also fit a load that never reached the settings.
    EXPECT_EQ(mScores.GetCertificate(0).password, "secret");
    // The demo stream is bit-packed, so a recorded value need not sit on byte boundaries: no
    // record at all is the check.
    EXPECT_EQ(app.mDemoBuffer.GetDataByteCount(), 0);
}

TEST_F(CertificatesTest, WithoutAnApplicationTheCredentialsAreEmpty)
{
    ASSERT_TRUE(mScores.LoadCertificates(Write("<C><ScoreData id=\"0\"/></C>").c_str()));
    EXPECT_EQ(mScores.GetCertificate(0).login, "");
}

TEST(ShippedCertificates, TheSampleFileLoadsAndCarriesNoCredentials)
{
    const std::string path =
        DULCETTA3_SOURCE_DIR "/data/Resources/HighScoreCertificates/HighScoreCertificates.xml";
    TestSupport::CapturedLog log;
    Kite::HSDB scores;
    ASSERT_TRUE(scores.LoadCertificates(path.c_str()));
    EXPECT_EQ(log.Text().find("credentials"), std::string::npos);
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(scores.GetCertificate(id).id, id);
        // An unknown id also gets a record, but one with an empty folder, so these two checks show
        // that the id came from the file.
        EXPECT_FALSE(scores.GetCertificate(id).gameFolder.empty()) << id;
        EXPECT_FALSE(scores.GetCertificate(id).companyName.empty()) << id;
    }

    // The loader ignores credentials in the file, so only the raw XML can show which attributes
    // are there. The permitted set leaves out login, password and certificate, and a new attribute
    // in the sample has to be added to it.
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
    const std::set<std::string> kShipped = {"id", "gameFolder", "companyName", "gameID", "count"};
    int records = 0;
    for (const tinyxml2::XMLElement* element = document.RootElement()->FirstChildElement();
         element != nullptr; element = element->NextSiblingElement(), ++records) {
        EXPECT_STREQ(element->Name(), "ScoreData");
        for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute();
             attribute != nullptr; attribute = attribute->Next())
            EXPECT_EQ(kShipped.count(attribute->Name()), 1u) << attribute->Name();
    }
    // Four elements for the four ids found above mean that no id is given twice.
    EXPECT_EQ(records, 4);
}

} // namespace
