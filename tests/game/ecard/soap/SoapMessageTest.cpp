// The SOAP messages of the web method: the request to the byte, base64, and the readers of the
// answer and of a fault.
#include "game/ecard/SoapMessage.h"
#include "game/ecard/Cemsv1T.h"
#include "platform/files/AtomicFile.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HangGuard.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/XmlShapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the e-card SOAP code in both directions. Outgoing, a proxy posts to a loopback server and
// the recorded request is compared as text; the request, envelope and base64 writers are also
// called directly. Incoming, literal documents go straight to the answer and fault readers, with
// no connection. Most reader checks run from tables whose row names appear in failures, and fill
// the output first to show that a refusal leaves it alone. kMessageNs goes to the envelope writer,
// the sample answers and the reader's expected namespace, so these agree.
const std::string kMessageNs = "http://www.example.invalid/em/";

TEST(SoapMessage, TheRequestIsTheFixtureToTheByteWithItsHeaders)
{
    std::string fixture;
    ASSERT_TRUE(Platform::ReadWholeFile(DULCETTA3_TEST_FIXTURES "/ecard/func1_body.xml", fixture));
    // The reply has no body because only the request matters here: neither what func1 returns nor
    // result is checked.
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
    TestSupport::LoopbackServer server({TestSupport::ScriptedReply{answer}});
    emsv1::Cemsv1T proxy;
    ASSERT_EQ(proxy.SetUrl(server.Url("/em/emsv1.asmx")), Kite::S_OK);
    // The leading zero byte shows that the given size, not a terminator, bounds the picture; in
    // base64 the three bytes are AP8Q.
    const unsigned char picture[] = {0x00, 0xff, 0x10};
    std::string result;
    // The ampersand and angle brackets need escaping inside XML, and the lone byte 0xE9 is not
    // valid UTF-8, the charset the request declares; the fixture settles how they are written.
    proxy.func1("<p>Tom & Jerry, caf\xe9</p>", &result, sizeof picture, picture);
    ASSERT_TRUE(server.WaitForRequests(1, 1000));
    const std::string request = server.Requests()[0];
    // The blank line's four bytes count as headers. Were it missing, npos + 4 would wrap round to
    // 3 and the header comparison would fail.
    const size_t end = request.find("\r\n\r\n") + 4;
    EXPECT_EQ(request.substr(end), fixture);
    // Comparing the whole block fixes the order and spelling of the headers and lets no extra one
    // in. The port comes from the server and the length from the fixture, so neither is written
    // out here.
    EXPECT_EQ(request.substr(0, end), "POST /em/emsv1.asmx HTTP/1.1\r\n"
                                      "Host: 127.0.0.1:" +
                                          std::to_string(server.Port()) +
                                          "\r\n"
                                          "SOAPAction: \"http://www.example.invalid/em/func1\"\r\n"
                                          "Accept: text/xml\r\n"
                                          "Content-Type: text/xml; charset=utf-8\r\n"
                                          "Content-Length: " +
                                          std::to_string(fixture.size()) +
                                          "\r\n"
                                          "Connection: close\r\n\r\n");
}

TEST(SoapMessage, TheHostHeaderNamesAPortOtherThan80)
{
    emsv1::SoapUrl url;
    ASSERT_TRUE(emsv1::ParseSoapUrl("http://www.cards.invalid/em/emsv1.asmx", url));
    // rfind from position 0 can only match at the very start, so a result of 0 means the request
    // begins with this text; later headers are left open.
    EXPECT_EQ(emsv1::WriteSoapRequest(url, "\"a\"", "")
                  .rfind("POST /em/emsv1.asmx HTTP/1.1\r\nHost: www.cards.invalid\r\n", 0),
              0u);
    // The same url is parsed into again, so nothing of the earlier path may remain: an address
    // without a path asks for "/".
    ASSERT_TRUE(emsv1::ParseSoapUrl("http://www.cards.invalid:8080", url));
    EXPECT_EQ(emsv1::WriteSoapRequest(url, "\"a\"", "")
                  .rfind("POST / HTTP/1.1\r\nHost: www.cards.invalid:8080\r\n", 0),
              0u);
}

TEST(SoapMessage, AnEmptyPictureGivesAnEmptyElement)
{
    // A null picture is allowed with size 0. Both elements must still appear, each as an opening
    // and a closing tag.
    const std::string envelope = emsv1::WriteFunc1Envelope(kMessageNs, "", nullptr, 0);
    EXPECT_NE(envelope.find("<xml></xml><ImgIn></ImgIn></func1>"), std::string::npos);
}

TEST(SoapMessage, Base64PadsToWholeGroups)
{
    // One leftover byte gives two digits and "==", two give three digits and "=". The bytes FB EF
    // split into 62, 62, 60, hence "++8=", and FF FE into 63, 63, 56, hence "//4=": these rows
    // reach the last two digits of the alphabet.
    const struct
    {
        // A string with its own length can hold the single zero byte of the last row, which a
        // plain literal would turn into an empty input.
        std::string mBytes;
        const char* mText;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"\xfb\xef", "++8="},
        {"\xff\xfe", "//4="},
        {std::string(1, '\0'), "AA=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(emsv1::EncodeBase64(reinterpret_cast<const unsigned char*>(c.mBytes.data()),
                                      c.mBytes.size()),
                  c.mText)
            << c.mText;
    }
}

// The body goes in unescaped, so callers pass finished markup, and may use the soap prefix
// declared here, as the fault rows do.
std::string SoapEnvelope(const std::string& body)
{
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
           body + "</soap:Body></soap:Envelope>";
}

// The default namespace set on func1Response also covers an unprefixed func1Result inside it.
std::string Response(const std::string& result)
{
    return SoapEnvelope("<func1Response xmlns=\"" + kMessageNs + "\">" + result +
                        "</func1Response>");
}

TEST(SoapMessage, TheAnswerReaderTakesOnlyTheFunc1ResponseOfTheNamespace)
{
    // The response is matched by namespace, whatever its prefix, while the envelope row with
    // namespace "x" shows that Envelope and Body go by local name. Text comes back as Latin-1:
    // U+00E9 becomes the byte E9, and U+0100, which has no such byte, becomes "?".
    const struct
    {
        const char* mName;
        std::string mBody;
        bool mRead;
        std::string mAnswer;
    } cases[] = {
        {"escaped markup", Response("<func1Result>&lt;a&gt;&amp;&lt;/a&gt;</func1Result>"), true,
         "<a>&</a>"},
        {"white space kept", Response("<func1Result>\n  &lt;x&gt;\n</func1Result>"), true,
         "\n  <x>\n"},
        {"character data section", Response("<func1Result><![CDATA[<x>]]></func1Result>"), true,
         "<x>"},
        {"Latin-1 and beyond", Response("<func1Result>caf&#xE9; &#x100;</func1Result>"), true,
         "caf\xe9 ?"},
        {"empty result", Response("<func1Result/>"), true, ""},
        {"header before the body",
         "<e:Envelope xmlns:e=\"x\"><e:Header/><e:Body><r:func1Response xmlns:r=\"" + kMessageNs +
             "\"><r:func1Result>ok</r:func1Result></r:func1Response></e:Body></e:Envelope>",
         true, "ok"},
        {"not XML", "<<<", false, ""},
        {"empty", "", false, ""},
        {"another root", "<Body>" + Response("<func1Result/>") + "</Body>", false, ""},
        {"no Body",
         "<soap:Envelope xmlns:soap=\"x\"><func1Response xmlns=\"" + kMessageNs +
             "\"><func1Result/></func1Response></soap:Envelope>",
         false, ""},
        {"no namespace", SoapEnvelope("<func1Response><func1Result/></func1Response>"), false, ""},
        {"undeclared prefix", SoapEnvelope("<m:func1Response><m:func1Result/></m:func1Response>"),
         false, ""},
        {"no result", Response(""), false, ""},
        {"a result holding elements", Response("<func1Result><b/></func1Result>"), false, ""},
        {"a fault",
         SoapEnvelope("<soap:Fault><faultcode>c</faultcode><faultstring>s</faultstring>"
                      "</soap:Fault>"),
         false, ""},
    };
    for (const auto& c : cases) {
        // The old value tells a refusal from an empty result: <func1Result/> must turn "before"
        // into "", a refused document must leave it.
        std::string answer = "before";
        ASSERT_EQ(emsv1::ReadFunc1Answer(c.mBody, kMessageNs, answer), c.mRead) << c.mName;
        EXPECT_EQ(answer, c.mRead ? c.mAnswer : "before") << c.mName;
    }
}

// An answer crowded with attributes, within the client's size limit, is refused at once and
// logged, where the parser alone would take minutes; a bound for a hang, not a timing.
TEST(SoapMessage, AnAnswerCrowdedWithAttributesIsRefusedWithoutStalling)
{
    // 400 times 1,000 makes 400,000 attributes, yet each element stays below the limit of 1024, so
    // only the limit on the total can refuse this document.
    const std::string manyElements = TestSupport::CrowdedElements(400, 1000);
    const struct
    {
        const char* mName;
        std::string mBody;
        // The logged text shows which of the two limits refused the document, which the return
        // value alone can't tell.
        std::string mLogged;
    } cases[] = {
        {"one element of 200,000", Response(TestSupport::CrowdedXml(200000)),
         "E-card service answer, line 1: element <e> has more than 1024 attributes"},
        {"400 elements of 1,000", Response("<func1Result>" + manyElements + "</func1Result>"),
         "E-card service answer, line 1: too many attributes in all"},
    };
    for (const auto& c : cases) {
        const TestSupport::HangGuard guard(c.mName);
        // A fresh log for each row keeps the message of one row from satisfying the next.
        TestSupport::CapturedLog log;
        std::string answer = "before";
        EXPECT_FALSE(emsv1::ReadFunc1Answer(c.mBody, kMessageNs, answer)) << c.mName;
        EXPECT_EQ(answer, "before") << c.mName;
        EXPECT_NE(log.Text().find(c.mLogged), std::string::npos) << c.mName << ": " << log.Text();
    }
}

TEST(SoapMessage, ADocumentTypeDeclaresNoEntity)
{
    std::string answer;
    // The return value is left open: the reader may refuse the document or drop the entity, as
    // long as its declared text never reaches the answer.
    emsv1::ReadFunc1Answer("<!DOCTYPE e [<!ENTITY boom \"bang\">]>" +
                               Response("<func1Result>&boom;</func1Result>"),
                           kMessageNs, answer);
    EXPECT_EQ(answer.find("bang"), std::string::npos) << answer;
}

TEST(SoapMessage, TheFaultReaderNeedsCodeAndText)
{
    // The text is unescaped, so "&lt;" reads as "<", but the detail keeps its inner tags as
    // markup. The second row puts the text before the code to show that their order is free.
    const struct
    {
        const char* mName;
        std::string mBody;
        bool mRead;
        emsv1::SoapFault mFault;
    } cases[] = {
        {"all four",
         SoapEnvelope(
             "<soap:Fault><faultcode>soap:Client</faultcode><faultstring>No &lt;</faultstring>"
             "<faultactor>me</faultactor><detail>x<y>z</y></detail></soap:Fault>"),
         true,
         {"soap:Client", "No <", "me", "x<y>z</y>"}},
        {"code and text only",
         SoapEnvelope(
             "<soap:Fault><faultstring>s</faultstring><faultcode>c</faultcode></soap:Fault>"),
         true,
         {"c", "s", "", ""}},
        {"no text", SoapEnvelope("<soap:Fault><faultcode>c</faultcode></soap:Fault>"), false, {}},
        {"no code",
         SoapEnvelope("<soap:Fault><faultstring>s</faultstring></soap:Fault>"),
         false,
         {}},
        {"no fault", SoapEnvelope("<other/>"), false, {}},
        {"not XML", "HTTP 500", false, {}},
    };
    for (const auto& c : cases) {
        // Filling all four fields shows two rules: a refused fault changes none of them, and a
        // fault that is read empties the optional ones it lacks, so "old" must become "" for the
        // actor and detail of the second row.
        emsv1::SoapFault fault{"old", "old", "old", "old"};
        ASSERT_EQ(emsv1::ReadSoapFault(c.mBody, fault), c.mRead) << c.mName;
        const emsv1::SoapFault expected =
            c.mRead ? c.mFault : emsv1::SoapFault{"old", "old", "old", "old"};
        EXPECT_EQ(fault.mCode, expected.mCode) << c.mName;
        EXPECT_EQ(fault.mText, expected.mText) << c.mName;
        EXPECT_EQ(fault.mActor, expected.mActor) << c.mName;
        EXPECT_EQ(fault.mDetail, expected.mDetail) << c.mName;
    }
}

} // namespace
