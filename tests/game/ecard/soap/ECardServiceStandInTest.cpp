// The proxy against the stand-in e-mail service, which reads every request with its own HTTP,
// XML and AES: its checks hold, the picture and the document arrive unchanged, and a document
// encrypted by the openssl command is decrypted into its eight fields.
#include "tests/support/ECardServiceStandIn.h"
#include "game/ecard/Cemsv1T.h"
#include "platform/files/AtomicFile.h"
#include "tests/support/CaseName.h"
#include "tests/support/HangGuard.h"
#include "tests/support/OpensslCommand.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

using TestSupport::ECardServiceStandIn;

namespace {

const std::string kStandInNs = emsv1::Cemsv1T::kDefaultNamespace;
// Exactly 16 characters, the key length of AES-128, since the text itself serves as the key.
const std::string kCertificate = "{0A1B2C3D-4E5F-6";
const std::vector<std::string> kChecks = {"soapaction", "contenttype", "envelope", "imgin",
                                          "outer",      "hex",         "decrypt",  "inner"};

// `inner` padded with zero bytes to whole blocks, encrypted by the openssl command, in upper
// case hexadecimal; empty when the command failed.
std::string EncryptWithOpenssl(const std::string& inner, const std::string& key)
{
    std::string padded = inner;
    // Rounds the size up to a multiple of 16, as ECB encrypts whole blocks only: 33 bytes become
    // 48, while 32 stay 32 and gain no extra block.
    padded.resize((inner.size() + 15) / 16 * 16, '\0');
    std::string hex = TestSupport::LowerHex(TestSupport::OpensslAes128Ecb(true, key, padded));
    for (char& c : hex)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

TEST(ECardServiceStandIn, ReadsTheRequestAsTheServiceWould)
{
    TestSupport::HangGuard guard("a call to the stand-in");
    ECardServiceStandIn service(kStandInNs, kCertificate, {"status=53"});
    ASSERT_TRUE(service.IsRunning()) << service.Output();
    // The entities, the single byte e9 and the two empty elements test decoding, byte-for-byte
    // transport and empty fields. The escape \xe9 ends at the "<"; a following letter from a to f
    // would be read as part of it.
    const std::string inner = "<parameters><id>2055</id><toname>Ann &amp; Bo</toname>"
                              "<toaddr>ann@example.invalid</toaddr><fromname>Caf\xe9</fromname>"
                              "<fromaddr>c@example.invalid</fromaddr><title>&lt;Hi&gt;</title>"
                              "<email></email><password></password></parameters>";
    // The 227 bytes of the document are padded with 13 zeros to 240 and become 480 hexadecimal
    // digits.
    const std::string data = EncryptWithOpenssl(inner, kCertificate);
    ASSERT_FALSE(data.empty());
    // The proxy sends this document as it is given, so the encryption has to be done before the
    // call.
    const std::string outer = "<parameters><id>2055</id><data>" + data + "</data></parameters>";
    std::string picture;
    ASSERT_TRUE(Platform::ReadWholeFile(DULCETTA3_TEST_FIXTURES "/images/rgb.jpg", picture));

    emsv1::Cemsv1T proxy;
    ASSERT_EQ(proxy.SetUrl(service.Endpoint()), Kite::S_OK);
    std::string answer;
    // The picture goes with its explicit length, so zero bytes inside it do not cut it short.
    EXPECT_EQ(proxy.func1(outer, &answer, static_cast<uint32_t>(picture.size()),
                          reinterpret_cast<const unsigned char*>(picture.data())),
              Kite::S_OK)
        << proxy.GetClientError();
    EXPECT_EQ(answer, "<response><status>53</status></response>");

    ASSERT_TRUE(service.WaitForRequests(1, 5000));
    EXPECT_EQ(service.FailedChecks(0), std::vector<std::string>{}) << service.Value(0, "error");
    for (const std::string& check : kChecks)
        EXPECT_EQ(service.Value(0, "check:" + check), "true") << check;
    EXPECT_EQ(service.Value(0, "path"), "/em/emsv1.asmx");
    EXPECT_EQ(service.Value(0, "image"), picture);
    EXPECT_EQ(service.Value(0, "outer"), outer);
    // Equality here also shows that the 13 padding zeros were taken off after decryption.
    EXPECT_EQ(service.Value(0, "inner"), inner);
    // A list of pairs rather than a map, so the comparison also covers the order of the fields and
    // would notice a duplicate.
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"id", "2055"},
        {"toname", "Ann & Bo"},
        {"toaddr", "ann@example.invalid"},
        {"fromname", "Caf\xe9"},
        {"fromaddr", "c@example.invalid"},
        {"title", "<Hi>"},
        {"email", ""},
        {"password", ""}};
    std::vector<std::pair<std::string, std::string>> logged;
    // Keeps the log entries that start with "field:" and drops those six characters, so
    // "field:toname" becomes "toname".
    for (const auto& item : service.RequestLog(0))
        if (item.first.rfind("field:", 0) == 0)
            logged.emplace_back(item.first.substr(6), item.second);
    EXPECT_EQ(logged, fields);
}

// mScript holds one entry for each request in turn: the redirected case answers the first with a
// new path and the second with status 7. mAnswer is compared for failures too, where the string
// must still be empty.
struct ScriptCase
{
    const char* mName;
    std::vector<std::string> mScript;
    int mKind;
    std::string mAnswer;
};

void PrintTo(const ScriptCase& c, std::ostream* os)
{
    *os << c.mName;
}

class ECardServiceScripts : public testing::TestWithParam<ScriptCase>
{
};

TEST_P(ECardServiceScripts, AnswerAsScripted)
{
    const ScriptCase& c = GetParam();
    TestSupport::HangGuard guard(c.mName);
    ECardServiceStandIn service(kStandInNs, kCertificate, c.mScript);
    ASSERT_TRUE(service.IsRunning()) << service.Output();
    emsv1::Cemsv1T proxy;
    // Keeps the silent case short: nothing arrives, and the call ends as kind 5 after 300 ms.
    proxy.mTimeout = 300;
    ASSERT_EQ(proxy.SetUrl(service.Endpoint()), Kite::S_OK);
    std::string answer;
    proxy.func1("<parameters/>", &answer, 1, reinterpret_cast<const unsigned char*>("x"));
    EXPECT_EQ(proxy.GetClientError(), c.mKind);
    EXPECT_EQ(answer, c.mAnswer);
    ASSERT_TRUE(service.WaitForRequests(1, 5000));
    EXPECT_EQ(service.Value(0, "check:envelope"), "true");
    EXPECT_EQ(service.Value(0, "check:outer"), "false") << "no id and data";
}

// The pretty case shows that func1 hands over the answer with its line breaks and indentation
// untouched. A 404 and a silent server both end as kind 5, a fault as 7 and an unparsable 500 as
// 8, the same kinds as over the plain loopback server.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ECardServiceScripts,
    testing::Values(ScriptCase{"no status element", {""}, 0, "<response></response>"},
                    ScriptCase{"pretty and chunked",
                               {"status=0 pretty=1 chunked=1"},
                               0,
                               "<response>\n  <status>0</status>\n</response>\n"},
                    ScriptCase{"raw answer document", {"answer=3c613e263c2f613e"}, 0, "<a>&</a>"},
                    ScriptCase{"redirected once",
                               {"redirect=/em/other", "status=7"},
                               0,
                               "<response><status>7</status></response>"},
                    ScriptCase{"fault", {"fault=1"}, 7, ""},
                    ScriptCase{"raw body", {"http=500 body=3c6f6f7073"}, 8, ""},
                    ScriptCase{"status line", {"http=404"}, 5, ""},
                    ScriptCase{"silent", {"silent=1"}, 5, ""}),
    TestSupport::CaseName());

} // namespace
