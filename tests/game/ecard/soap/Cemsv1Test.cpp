// The web method's proxy over scripted servers: how each answer ends the call, redirections,
// time-outs, the endpoint's form and where the endpoint and namespace come from.
#include "game/ecard/Cemsv1T.h"
#include "tests/support/CaseName.h"
#include "tests/support/HangGuard.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RefusingHostResolver.h"
#include "tests/support/ScriptedHostResolver.h"
#include "tests/support/StalledHostResolver.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

using emsv1::Cemsv1T;
using TestSupport::LoopbackServer;
using TestSupport::ScriptedReply;

namespace {

// The servers here answer in the proxy's default namespace because a proxy built without settings
// takes that one; replies in another namespace end as kind 10.
const std::string kNs = Cemsv1T::kDefaultNamespace;
const std::string kPath = "/em/emsv1.asmx";
const std::string kDocument = "<parameters><id>2055</id><data>00</data></parameters>";
const std::string kAnswer = "<response><status>53</status></response>";

// Wraps the given XML in the Body as it stands, without escaping, so the caller has to pass
// well-formed markup.
std::string Envelope(const std::string& response)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body>" +
           response + "</soap:Body></soap:Envelope>";
}

// The answer travels as text inside func1Result, not as child elements, so the caller must escape
// its markup once; the proxy's XML reading undoes that one level.
std::string Func1Response(const std::string& ns, const std::string& escapedAnswer)
{
    return Envelope("<func1Response xmlns=\"" + ns + "\"><func1Result>" + escapedAnswer +
                    "</func1Result></func1Response>");
}

// Once unescaped, the result text equals kAnswer, so the two must be changed together. It is built
// from kNs, which therefore has to stay defined above it.
const std::string kGoodBody =
    Func1Response(kNs, "&lt;response&gt;&lt;status&gt;53&lt;/status&gt;&lt;/response&gt;");
// The entity in the fault string and the child element in the detail are there on purpose: the
// first must come back decoded, the second with its tags kept.
const std::string kFaultBody = Envelope(
    "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Down &amp; out</faultstring>"
    "<faultactor>http://actor/</faultactor><detail><why a=\"1\">late</why>!</detail></soap:Fault>");

ScriptedReply Reply(const std::string& bytes)
{
    // The bytes go out exactly as given, so the caller writes the status line, the headers and the
    // blank line itself; this is what lets a case send a broken response.
    ScriptedReply reply;
    reply.mBytes = bytes;
    return reply;
}

// A whole response with its length.
ScriptedReply Http(const std::string& statusLine, const std::string& body,
                   const std::string& lengthName = "Content-Length: ")
{
    // lengthName brings its own colon and spaces, so a case can vary the header's letter case and
    // spacing while the length stays true to the body.
    return Reply(statusLine + "\r\nContent-Type: text/xml\r\n" + lengthName +
                 std::to_string(body.size()) + "\r\n\r\n" + body);
}

// Cuts the body into chunks of at most 10 bytes, each led by its size in hexadecimal. A 23-byte
// body gives sizes a, a and 3, then the closing 0 chunk; an empty body gives the closing chunk
// alone. Pieces this small split tags and attributes, so the proxy has to join the chunks before
// it parses: the first one of kGoodBody ends inside the word "version".
std::string Chunked(const std::string& body)
{
    std::string chunks;
    for (size_t at = 0; at < body.size(); at += 10) {
        const std::string piece = body.substr(at, 10);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        chunks += size + piece + "\r\n";
    }
    return chunks + "0\r\n\r\n";
}

// mKind is what GetClientError must return after the call, with 0 for success. mAnswer is compared
// only when mKind is 0, so the failing rows leave it empty.
struct OutcomeCase
{
    const char* mName;
    ScriptedReply mReply;
    int mKind;
    std::string mAnswer; // on success
};

// googletest finds this overload through the argument's namespace and prints the case's name in
// its messages; without it the struct would appear as raw bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os)
{
    *os << c.mName;
}

class Cemsv1Outcomes : public testing::TestWithParam<OutcomeCase>
{
};

// Each case gets a fresh server with one reply and a fresh proxy, so no error kind carries over
// from the case before.
TEST_P(Cemsv1Outcomes, GiveTheirKindAndAnswer)
{
    const OutcomeCase& c = GetParam();
    LoopbackServer server({c.mReply});
    Cemsv1T proxy;
    ASSERT_EQ(proxy.SetUrl(server.Url(kPath)), Kite::S_OK);
    // A marker no reply contains: a failed call must leave it alone, while a successful one must
    // overwrite it even with an empty answer, as in the case with an empty func1Result.
    std::string answer = "untouched";
    const Kite::HRESULT result =
        proxy.func1(kDocument, &answer, 3, reinterpret_cast<const unsigned char*>("abc"));
    EXPECT_EQ(proxy.GetClientError(), c.mKind);
    EXPECT_EQ(result, c.mKind == 0 ? Kite::S_OK : Kite::E_FAIL);
    EXPECT_EQ(answer, c.mKind == 0 ? c.mAnswer : "untouched");
    // Waits for the server to record the request before the list is indexed; the assertion ends
    // the test rather than let it read element 0 of an empty list.
    ASSERT_TRUE(server.WaitForRequests(1, 1000));
    // rfind with position 0 can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(server.Requests()[0].rfind("POST " + kPath + " HTTP/1.1\r\n", 0), 0u);
}

// The status is judged before the body: 404, 201 and 202 carry a good envelope and still fail.
// Kind 5 covers an exchange that broke down, 404 and a redirection that cannot be followed; 6
// other 2xx statuses; 7 a 500 that is empty or holds a fault; 8 a 500 whose body does not parse; 9
// a 200 without a body; 10 a 202, or a 200 whose envelope lacks the one expected result. In the
// cut-off case the envelope is complete, yet fewer than the promised 900 bytes arrive, which is
// enough for kind 5.
INSTANTIATE_TEST_SUITE_P(
    Loopback, Cemsv1Outcomes,
    testing::Values(
        OutcomeCase{"200 with an envelope", Http("HTTP/1.1 200 OK", kGoodBody), 0, kAnswer},
        OutcomeCase{
            "200 chunked",
            Reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + Chunked(kGoodBody)), 0,
            kAnswer},
        OutcomeCase{"header names in other letter case",
                    Http("HTTP/1.1 200 OK", kGoodBody, "content-LENGTH:   "), 0, kAnswer},
        OutcomeCase{"200 read to the close", Reply("HTTP/1.0 200 OK\r\n\r\n" + kGoodBody), 0,
                    kAnswer},
        OutcomeCase{"prefix declared on an ancestor",
                    Http("HTTP/1.1 200 OK",
                         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                         "xmlns:m=\"" +
                             kNs +
                             "\"><s:Body><m:func1Response><m:func1Result/></m:func1Response>"
                             "</s:Body></s:Envelope>"),
                    0, ""},
        OutcomeCase{"200 with a length of 0", Http("HTTP/1.1 200 OK", ""), 9, ""},
        OutcomeCase{"200 closed before any byte", Reply("HTTP/1.1 200 OK\r\n\r\n"), 9, ""},
        OutcomeCase{"202 has nothing to parse", Http("HTTP/1.1 202 Accepted", kGoodBody), 10, ""},
        OutcomeCase{"201", Http("HTTP/1.1 201 Created", kGoodBody), 6, ""},
        OutcomeCase{"204", Reply("HTTP/1.1 204 No Content\r\n\r\n"), 6, ""},
        OutcomeCase{"404", Http("HTTP/1.1 404 Not Found", kGoodBody), 5, ""},
        OutcomeCase{"500 empty", Http("HTTP/1.1 500 Internal Server Error", ""), 7, ""},
        OutcomeCase{"500 with a fault", Http("HTTP/1.1 500 Internal Server Error", kFaultBody), 7,
                    ""},
        OutcomeCase{"500 with garbage", Http("HTTP/1.1 500 Internal Server Error", "<oops"), 8, ""},
        OutcomeCase{"200 of the wrong form", Http("HTTP/1.1 200 OK", Envelope("<other/>")), 10, ""},
        OutcomeCase{"func1Response in another namespace",
                    Http("HTTP/1.1 200 OK", Func1Response("http://elsewhere/em/", "x")), 10, ""},
        OutcomeCase{"two results",
                    Http("HTTP/1.1 200 OK", Envelope("<func1Response xmlns=\"" + kNs +
                                                     "\"><func1Result/><func1Result/>"
                                                     "</func1Response>")),
                    10, ""},
        OutcomeCase{"body cut off before its length",
                    Reply("HTTP/1.1 200 OK\r\nContent-Length: 900\r\n\r\n" + kGoodBody), 5, ""},
        OutcomeCase{"no status line", Reply("garbage\r\n\r\n" + kGoodBody), 5, ""},
        OutcomeCase{"redirection elsewhere than http",
                    Reply("HTTP/1.1 302 Found\r\nLocation: ftp://host/x\r\n\r\n"), 5, ""}),
    TestSupport::CaseName());

TEST(Cemsv1T, AFaultKeepsItsFourFields)
{
    LoopbackServer server({Http("HTTP/1.1 500 Internal Server Error", kFaultBody)});
    Cemsv1T proxy;
    ASSERT_EQ(proxy.SetUrl(server.Url(kPath)), Kite::S_OK);
    std::string answer;
    // A length of 0 with a null picture is accepted: the request still goes out and the fault
    // comes back.
    EXPECT_EQ(proxy.func1(kDocument, &answer, 0, nullptr), Kite::E_FAIL);
    EXPECT_EQ(proxy.GetClientError(), 7);
    EXPECT_EQ(proxy.GetSoapFault().mCode, "soap:Server");
    EXPECT_EQ(proxy.GetSoapFault().mText, "Down & out");
    EXPECT_EQ(proxy.GetSoapFault().mActor, "http://actor/");
    // The detail keeps its inner markup and the text after it, while the fault string above has
    // its entity decoded.
    EXPECT_EQ(proxy.GetSoapFault().mDetail, "<why a=\"1\">late</why>!");
}

TEST(Cemsv1T, ARedirectionSendsTheSamePostToTheNewPath)
{
    // The Location is a bare path, so the second request must come back to the same host and port.
    // It also stays a POST, although many HTTP clients turn a 302 into a GET.
    LoopbackServer server({Reply("HTTP/1.1 302 Found\r\nLocation: /second\r\n\r\n"),
                           Http("HTTP/1.1 200 OK", kGoodBody)});
    Cemsv1T proxy;
    ASSERT_EQ(proxy.SetUrl(server.Url(kPath)), Kite::S_OK);
    std::string answer;
    EXPECT_EQ(proxy.func1(kDocument, &answer, 0, nullptr), Kite::S_OK);
    EXPECT_EQ(answer, kAnswer);
    ASSERT_TRUE(server.WaitForRequests(2, 1000));
    const std::vector<std::string> requests = server.Requests();
    EXPECT_EQ(requests[1].rfind("POST /second HTTP/1.1\r\n", 0), 0u);
    // Compares from the blank line on, since the request lines differ by their path.
    const auto body = [](const std::string& request) {
        return request.substr(request.find("\r\n\r\n"));
    };
    EXPECT_EQ(body(requests[1]), body(requests[0]));
}

TEST(Cemsv1T, ARedirectionToAnAddressIsFollowed)
{
    // The second server is made first because its port is part of the first one's reply.
    LoopbackServer second({Http("HTTP/1.1 200 OK", kGoodBody)});
    LoopbackServer first({Reply("HTTP/1.1 301 Moved\r\nLocation: " + second.Url("/moved") +
                                "\r\nContent-Length: 0\r\n\r\n")});
    Cemsv1T proxy;
    ASSERT_EQ(proxy.SetUrl(first.Url(kPath)), Kite::S_OK);
    std::string answer;
    EXPECT_EQ(proxy.func1(kDocument, &answer, 0, nullptr), Kite::S_OK);
    ASSERT_TRUE(second.WaitForRequests(1, 1000));
    const std::string request = second.Requests()[0];
    // The Host header must name the new server's port; a header kept from the first request would
    // carry the old one.
    EXPECT_EQ(
        request.rfind(
            "POST /moved HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(second.Port()) + "\r\n", 0),
        0u);
}

TEST(Cemsv1T, ASixthRedirectionFailsTheExchange)
{
    // One reply more than the proxy may ask for: a seventh request would be answered.
    std::vector<ScriptedReply> replies(
        7, Reply("HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n"));
    LoopbackServer server(replies);
    Cemsv1T proxy;
    ASSERT_EQ(proxy.SetUrl(server.Url(kPath)), Kite::S_OK);
    std::string answer;
    EXPECT_EQ(proxy.func1(kDocument, &answer, 0, nullptr), Kite::E_FAIL);
    EXPECT_EQ(proxy.GetClientError(), 5);
    // The first post and five followed redirections make 6 requests; the sixth redirection ends
    // the call with kind 5 and no further request.
    EXPECT_EQ(server.Requests().size(), 6u);
}

TEST(Cemsv1T, NoConnectionFailsTheExchangeAndAMissingAnswerChangesNothing)
{
    Cemsv1T proxy;
    // A port on which nothing listens, so the connection is refused.
    ASSERT_EQ(proxy.SetUrl("http://127.0.0.1:" + std::to_string(TestSupport::ClosedLoopbackPort()) +
                           kPath),
              Kite::S_OK);
    std::string answer;
    EXPECT_EQ(proxy.func1(kDocument, &answer, 0, nullptr), Kite::E_FAIL);
    EXPECT_EQ(proxy.GetClientError(), 5);
    // This call must come second: the kind 5 left by the failed call shows that E_POINTER returns
    // without resetting the error, which a new proxy's 0 could not show.
    EXPECT_EQ(proxy.func1(kDocument, nullptr, 0, nullptr), Kite::E_POINTER);
    EXPECT_EQ(proxy.GetClientError(), 5);
}

TEST(Cemsv1T, NamesResolveOnlyThroughTheInstalledResolver)
{
    {
        // The scripted resolver knows another name only, so the service's name is refused and
        // recorded. The inner block ends its life before the second half, which relies on the test
        // binary's own resolver.
        TestSupport::ScriptedHostResolver resolver({"other.test.invalid"});
        Cemsv1T proxy;
        ASSERT_EQ(proxy.SetUrl("http://service.test.invalid/em/emsv1.asmx"), Kite::S_OK);
        std::string answer;
        EXPECT_EQ(proxy.func1(kDocument, &answer, 0, nullptr), Kite::E_FAIL);
        EXPECT_EQ(proxy.GetClientError(), 5);
        EXPECT_EQ(resolver.Refused(), std::vector<std::string>{"service.test.invalid"});
    }
    // With no scripted resolver, the test binary's own refuses and records the name.
    Cemsv1T proxy;
    ASSERT_EQ(proxy.SetUrl("http://dulcetta3.test.invalid/em/emsv1.asmx"), Kite::S_OK);
    std::string answer;
    EXPECT_EQ(proxy.func1(kDocument, &answer, 0, nullptr), Kite::E_FAIL);
    EXPECT_EQ(proxy.GetClientError(), 5);
    EXPECT_TRUE(TestSupport::TestBinaryResolver().WasRefused("dulcetta3.test.invalid"));
}

TEST(Cemsv1T, AScriptedNameReachesTheLoopbackServer)
{
    LoopbackServer server({Http("HTTP/1.1 200 OK", kGoodBody)});
    TestSupport::ScriptedHostResolver resolver({"www.test.invalid"});
    Cemsv1T proxy;
    ASSERT_EQ(proxy.SetUrl("http://www.test.invalid:" + std::to_string(server.Port()) + kPath),
              Kite::S_OK);
    std::string answer;
    EXPECT_EQ(proxy.func1(kDocument, &answer, 0, nullptr), Kite::S_OK);
    ASSERT_TRUE(server.WaitForRequests(1, 1000));
    // Only the connection goes to the loopback address; the header keeps the name and port of the
    // URL. The line breaks on both sides make the search match a whole header line.
    EXPECT_NE(server.Requests()[0].find(
                  "\r\nHost: www.test.invalid:" + std::to_string(server.Port()) + "\r\n"),
              std::string::npos);
}

// Time-outs run on real time although the application's clock is the test's fake one.
class Cemsv1Timeouts : public testing::Test
{
protected:
    // The call's kind and how long it took, in real milliseconds.
    std::pair<int, long long> Call(LoopbackServer& server) { return Call(server.Url(kPath)); }
    // Makes one call with a 300 ms time-out and returns its error kind with the time spent in
    // func1 alone, as the proxy is set up before the clock starts.
    std::pair<int, long long> Call(const std::string& url)
    {
        TestSupport::HangGuard guard("a call with a time-out");
        Cemsv1T proxy;
        proxy.mTimeout = 300;
        // EXPECT rather than ASSERT, because googletest's fatal assertions work only in functions
        // returning void.
        EXPECT_EQ(proxy.SetUrl(url), Kite::S_OK);
        std::string answer;
        const auto start = std::chrono::steady_clock::now();
        proxy.func1(kDocument, &answer, 0, nullptr);
        const auto took = std::chrono::steady_clock::now() - start;
        return {proxy.GetClientError(),
                std::chrono::duration_cast<std::chrono::milliseconds>(took).count()};
    }

    TestSupport::TestApplication mApp;
};

TEST_F(Cemsv1Timeouts, AServerThatNeverAnswersFailsAfterTheTimeout)
{
    ScriptedReply silent;
    // The connection stays open with nothing sent, so no close can end the call early. Kind 5
    // alone would also fit a dropped connection; the elapsed time tells the two apart.
    silent.mKeepOpen = true;
    LoopbackServer server({silent});
    const auto [kind, ms] = Call(server);
    EXPECT_EQ(kind, 5);
    // The waits count on the platform's millisecond tick, which may step just after the wait
    // begins: a time-out ends up to a millisecond before the real time it names.
    EXPECT_GE(ms, 300 - 1);
}

// A byte well within every wait's time-out, even on a loaded machine, meets no wait's bound:
// the whole call has one time-out.
TEST_F(Cemsv1Timeouts, ATricklingAnswerEndsAtTheWholeCallTimeout)
{
    ScriptedReply trickle = Reply("HTTP/1.1 200 OK\r\n\r\n");
    // About twelve intervals of 25 ms fit into 300 ms, so a time-out that started afresh with each
    // byte would not run out while bytes keep coming.
    trickle.mTrickleMs = 25;
    LoopbackServer server({trickle});
    const auto [kind, ms] = Call(server);
    EXPECT_EQ(kind, 5);
    EXPECT_GE(ms, 300 - 1);
    // The upper bound of 1800 ms leaves room for a slow machine.
    EXPECT_LT(ms, 6 * 300) << "one time-out for the call, not one for each wait";
}

// The name service may stall for a minute: the call gives up at its time-out all the same.
TEST_F(Cemsv1Timeouts, AStalledNameLookupEndsAtTheTimeout)
{
    TestSupport::StalledHostResolver resolver;
    const auto [kind, ms] = Call("http://service.test.invalid" + kPath);
    EXPECT_EQ(kind, 5);
    EXPECT_GE(ms, 300 - 1);
    // One lookup is still blocked after func1 has returned, so the call cannot be doing the lookup
    // on its own thread.
    EXPECT_EQ(resolver.Stalled(), 1) << "the call ended while the lookup still stalls";
}

// Host, port and path are compared only when mParses is true.
struct UrlCase
{
    const char* mUrl;
    bool mParses;
    const char* mHost;
    int mPort;
    const char* mPath;
};

TEST(SoapUrl, OnlyPlainHttpAddressesParse)
{
    // The scheme matches in either letter case and the host keeps its own; the port defaults to 80
    // and the path to "/", and a query stays part of the path. Refused are ports outside 1 to
    // 65535 or left empty, blanks and tabs, a user part, an empty host, and a query straight after
    // the host.
    const UrlCase cases[] = {
        {"http://www.example.invalid/em/emsv1.asmx", true, "www.example.invalid", 80,
         "/em/emsv1.asmx"},
        {"HTTP://Host-1.example:8080/a/b?c=d", true, "Host-1.example", 8080, "/a/b?c=d"},
        {"http://host", true, "host", 80, "/"},
        {"http://host:65535", true, "host", 65535, "/"},
        {"https://host/em/", false, "", 0, ""},
        {"http://host/a b", false, "", 0, ""},
        {"http://host/a\tb", false, "", 0, ""},
        {"http://host:0/", false, "", 0, ""},
        {"http://host:70000/", false, "", 0, ""},
        {"http://host:/", false, "", 0, ""},
        {"http:///path", false, "", 0, ""},
        {"http://", false, "", 0, ""},
        {"host/path", false, "", 0, ""},
        {"http://user@host/", false, "", 0, ""},
        {"http://host?x", false, "", 0, ""},
        {"", false, "", 0, ""},
    };
    for (const UrlCase& c : cases) {
        emsv1::SoapUrl url;
        // A marker that shows a refused address leaves the output's host unwritten.
        url.mHost = "kept";
        ASSERT_EQ(emsv1::ParseSoapUrl(c.mUrl, url), c.mParses) << c.mUrl;
        if (!c.mParses) {
            EXPECT_EQ(url.mHost, "kept") << c.mUrl;
            continue;
        }
        EXPECT_EQ(url.mHost, c.mHost) << c.mUrl;
        EXPECT_EQ(url.mPort, c.mPort) << c.mUrl;
        EXPECT_EQ(url.mPath, c.mPath) << c.mUrl;
    }
}

// The first address has to be accepted so that there is an endpoint to keep; its port 81 differs
// from the default, so a fall back to the placeholder would show.
TEST(Cemsv1T, AnAddressThatDoesNotParseLeavesTheEndpoint)
{
    Cemsv1T proxy;
    ASSERT_EQ(proxy.SetUrl("http://first.invalid:81/em/"), Kite::S_OK);
    EXPECT_EQ(proxy.SetUrl("https://second.invalid/em/"), Kite::E_FAIL);
    EXPECT_EQ(proxy.GetUrl(), "http://first.invalid:81/em/");
}

// No application is set up here, so there are no settings to read, and the error kind is 0 before
// the first call.
TEST(Cemsv1T, WithoutSettingsThePlaceholdersStand)
{
    Cemsv1T proxy;
    EXPECT_EQ(proxy.GetUrl(), "http://www.example.invalid/em/emsv1.asmx");
    EXPECT_EQ(proxy.GetNamespace(), "http://www.example.invalid/em/");
    EXPECT_EQ(proxy.GetClientError(), 0);
    EXPECT_EQ(proxy.mTimeout, 0u);
}

TEST(Cemsv1T, TheSettingsNameTheEndpointAndTheNamespace)
{
    TestSupport::TestApplication app;
    app.mRegistryKey = "Maker\\Game";
    // The key is the application's registry key between "SOFTWARE\" and "\ECardService"; a change
    // to mRegistryKey above has to be repeated here.
    const std::string key = "SOFTWARE\\Maker\\Game\\ECardService";
    ASSERT_TRUE(app.mSettings.CreateKey(key));
    app.mSettings.SetString(key, "Endpoint", "http://www.cards.test.invalid:8081/em/emsv1.asmx");
    app.mSettings.SetString(key, "Namespace", "http://cards.test.invalid/em/");
    Cemsv1T proxy;
    EXPECT_EQ(proxy.GetUrl(), "http://www.cards.test.invalid:8081/em/emsv1.asmx");
    EXPECT_EQ(proxy.GetNamespace(), "http://cards.test.invalid/em/");
}

} // namespace
