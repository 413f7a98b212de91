/*
 * Checks an SMTP client over loopback sockets against a scripted peer, and the splitting of mail
 * addresses into parts. The main test walks a table in which each row gives the peer's script, the
 * recipients and the message, then the exact bytes, events and result expected. The peer hands
 * over its bytes only when a connection ends, so that test waits for the end before it compares
 * them. Smaller tests cover progress blocks, sends refused before connecting, a closed port and
 * the masking of credentials in the transcript.
 */
#include <gtest/gtest.h>

#include "tests/transport/smtp/event_log.h"
#include "tests/support/loopback.h"
#include "tests/transport/smtp/scripted_peer.h"
#include "transport/core/transport_tuning.h"
#include "transport/smtp/mail_address.h"
#include "transport/smtp/smtp_delivery_client.h"

using namespace ostrelan::net;
using namespace ostrelan::net::smtp;
using pellumo::testing::EventLog;
using pellumo::testing::PeerScript;
using pellumo::testing::ScriptedPeer;

namespace {

// Rows fill these fields by position, so a new field or a changed order affects every row in
// cases(). The bytes are compared as a whole, which also catches a surplus command.
struct DialogueCase {
    const char* name;
    PeerScript peer;
    std::vector<std::string> recipients;
    std::string message;
    std::string user, password;
    std::string sent;                  // every byte the peer must receive
    std::vector<std::string> events;   // in order
    bool result;
};

// 21 bytes, the number expected in SIZE=21: 10 for the subject line, 2 and 2 for its line break
// and the blank line, 5 for hello and 2 for the last break. No line starts with a dot and the text
// ends in CRLF, so DATA carries it unchanged.
const std::string kMsg = "Subject: t\r\n\r\nhello\r\n";
const std::string kHello = "EHLO client.test\r\n";

PeerScript withEhlo(std::string ehlo) {
    PeerScript p;
    p.ehlo = std::move(ehlo);
    return p;
}
// Takes the script by value and returns it, so calls can be nested to add several replies. A
// second reply for the same prefix replaces the first.
PeerScript withReply(PeerScript p, std::string prefix, std::string reply) {
    p.replies[prefix] = std::move(reply);
    return p;
}
// Offers none of SIZE, CHUNKING and AUTH, so the client is expected to send a bare MAIL, use DATA
// and skip the login. A default PeerScript, by contrast, offers SIZE.
PeerScript plain() { return withEhlo("250-peer greets you\r\n250 8BITMIME\r\n"); }

// The argument must already have its leading dots doubled and end in CRLF, as the closing dot
// needs a line of its own.
std::string data(const std::string& stuffed) { return "DATA\r\n" + stuffed + ".\r\n"; }

// Every row ends with QUIT but two: the one where the peer stalls and the one where it closes
// after the message. A row with result true has the finished event last, after any errors for
// single recipients; a row with result false has one error event and no finished event. A refused
// recipient therefore fails the whole send only when no other recipient was accepted.
std::vector<DialogueCase> cases() {
    // The form without SIZE. Rows whose peer offers SIZE spell the command out with the number.
    const std::string mail = "MAIL FROM:<s@a.test>\r\n";
    const std::string rcpt = "RCPT TO:<r@b.test>\r\n";
    // The brackets list the refused recipients, here none. The names before them are all
    // recipients given, refused ones included.
    const std::string finished = "finished r@b.test failed []";
    // In UTF-8 the ä takes two bytes, so five bytes are encoded for the four letters. A client
    // using a one-byte character set would send a different line and fail the comparison.
    const std::string auth = "AUTH LOGIN\r\ndXNlcg==\r\ncMOkc3M=\r\n";  // "user", "päss" in UTF-8
    // The refusal rows each override one answer of this script: the one to AUTH LOGIN, or those
    // under #user and #password, the keys by which the peer looks up its replies to the two
    // credential lines.
    PeerScript authPeer = withEhlo("250-peer\r\n250 AUTH PLAIN LOGIN\r\n");
    // In the first row ".dot\r\nx" is 4 + 2 + 1 = 7 bytes, hence SIZE=7 and BDAT 7. BDAT sends the
    // bytes as they are, so the dot stays single and QUIT follows the x directly. Under DATA, in
    // the second row, ".dot" becomes "..dot", "..two" becomes "...two" and "end" gains a CRLF.
    // Error texts keep the line breaks inside a reply but not the last one. A 550 to RCPT is
    // expected as InvalidEmailAddress, a 451 as UnKnown.
    return {
        {"SIZE and CHUNKING give MAIL with SIZE and one BDAT LAST",
         withEhlo("250-peer\r\n250-SIZE 1000\r\n250 CHUNKING\r\n"), {"r@b.test"}, ".dot\r\nx", "", "",
         kHello + "MAIL FROM:<s@a.test> SIZE=7\r\n" + rcpt + "BDAT 7 LAST\r\n.dot\r\nxQUIT\r\n",
         {finished}, true},
        {"DATA doubles leading dots and ends the last line", plain(), {"r@b.test"}, ".dot\r\n..two\r\nend",
         "", "", kHello + mail + rcpt + data("..dot\r\n...two\r\nend\r\n") + "QUIT\r\n", {finished}, true},
        {"capabilities are first words, not substrings",
         withEhlo("250-peer says CHUNKING SIZE\r\n250 X-NOT-SIZE AUTH LOGIN\r\n"), {"r@b.test"}, kMsg,
         "user", "päss", kHello + mail + rcpt + data(kMsg) + "QUIT\r\n", {finished}, true},
        {"HELO after a refused EHLO, no SIZE", withEhlo("502 what\r\n"), {"r@b.test"}, kMsg, "", "",
         kHello + "HELO client.test\r\n" + mail + rcpt + data(kMsg) + "QUIT\r\n", {finished}, true},
        {"HELO refused too", withReply(withEhlo("502 what\r\n"), "HELO", "504 no\r\n"), {"r@b.test"}, kMsg,
         "", "", kHello + "HELO client.test\r\nQUIT\r\n", {"error UnKnown r@b.test: 504 no"}, false},
        {"AUTH LOGIN accepted with UTF-8 credentials", authPeer, {"r@b.test"}, kMsg, "user", "päss",
         kHello + auth + mail + rcpt + data(kMsg) + "QUIT\r\n", {finished}, true},
        {"AUTH LOGIN refused", withReply(authPeer, "AUTH LOGIN", "504 no\r\n"), {"r@b.test"}, kMsg, "user",
         "päss", kHello + "AUTH LOGIN\r\nQUIT\r\n", {"error NotAuthenticated r@b.test: Authentication refused"},
         false},
        {"user name refused", withReply(authPeer, "#user", "535 no\r\n"), {"r@b.test"}, kMsg, "user", "päss",
         kHello + "AUTH LOGIN\r\ndXNlcg==\r\nQUIT\r\n",
         {"error NotAuthenticated r@b.test: Authentication refused"}, false},
        {"password refused", withReply(authPeer, "#password", "535 no\r\n"), {"r@b.test"}, kMsg, "user",
         "päss", kHello + auth + "QUIT\r\n", {"error NotAuthenticated r@b.test: Authentication refused"},
         false},
        {"credentials but no AUTH offered", plain(), {"r@b.test"}, kMsg, "user", "päss",
         kHello + mail + rcpt + data(kMsg) + "QUIT\r\n", {finished}, true},
        {"one of two recipients refused",
         withReply(plain(), "RCPT TO:<x@b.test>", "550 no such user\r\n"), {"x@b.test", "r@b.test"}, kMsg,
         "", "", kHello + mail + "RCPT TO:<x@b.test>\r\n" + rcpt + data(kMsg) + "QUIT\r\n",
         {"error InvalidEmailAddress x@b.test: 550 no such user", "finished x@b.test,r@b.test failed [x@b.test]"},
         true},
        {"every recipient refused", withReply(plain(), "RCPT", "451 later\r\n"), {"r@b.test"}, kMsg, "", "",
         kHello + mail + rcpt + "QUIT\r\n", {"error UnKnown r@b.test: 451 later"}, false},
        {"multi-line replies are read whole",
         withReply(withReply(PeerScript{"220-peer\r\n220 ready\r\n"}, "MAIL", "250-ok\r\n250-still\r\n250 fine\r\n"),
                   "RCPT", "550-no\r\n550 really not\r\n"),
         {"r@b.test"}, kMsg, "", "", kHello + "MAIL FROM:<s@a.test> SIZE=21\r\n" + rcpt + "QUIT\r\n",
         {"error InvalidEmailAddress r@b.test: 550-no\r\n550 really not"}, false},
        {"a refusal quoting 250 is a refusal", withReply(plain(), "MAIL", "550 250 is not for you\r\n"),
         {"r@b.test"}, kMsg, "", "", kHello + mail + "QUIT\r\n",
         {"error UnKnown r@b.test: 550 250 is not for you"}, false},
        {"greeting not 220", PeerScript{"554 go away\r\n"}, {"r@b.test"}, kMsg, "", "", "QUIT\r\n",
         {"error UnKnown r@b.test: 554 go away"}, false},
        {"DATA refused", withReply(plain(), "DATA", "503 no\r\n"), {"r@b.test"}, kMsg, "", "",
         kHello + mail + rcpt + "DATA\r\nQUIT\r\n", {"error UnKnown r@b.test: 503 no"}, false},
        {"end of data refused", [] { auto p = plain(); p.dataEnd = "552 too big\r\n"; return p; }(), {"r@b.test"},
         kMsg, "", "", kHello + mail + rcpt + data(kMsg) + "QUIT\r\n", {"error UnKnown r@b.test: 552 too big"},
         false},
        {"peer closes after the final 250", [] { auto p = plain(); p.closeAfterMessage = true; return p; }(),
         {"r@b.test"}, kMsg, "", "", kHello + mail + rcpt + data(kMsg), {finished}, true},
        {"peer stalls after MAIL", [] { auto p = plain(); p.stallAt = "MAIL"; return p; }(), {"r@b.test"},
         kMsg, "", "", kHello + mail, {"error UnKnown r@b.test: TimeOut"}, false},
        {"display name and brackets become the bare address", plain(), {"\"R\" <r@b.test>"}, kMsg, "", "",
         kHello + mail + rcpt + data(kMsg) + "QUIT\r\n", {finished}, true},
        {"recipient with a line break is refused before any command", plain(),
         {"x@b.test\r\nRSET", "r@b.test"}, kMsg, "", "", kHello + mail + rcpt + data(kMsg) + "QUIT\r\n",
         {"error InvalidEmailAddress x@b.test\r\nRSET: The recipient address contains control characters",
          "finished x@b.test\r\nRSET,r@b.test failed [x@b.test\r\nRSET]"},
         true},
    };
}

}  // namespace

TEST(SmtpDialogue, ScriptedPeerDialogues) {
    // Every reply of the peer thread must come within this, also on a loaded
    // machine; only the one stalling case waits it out.
    TransportTuning tuning;
    tuning.smtpReadTimeout = std::chrono::seconds(2);
    ScopedTransportTuning scoped(tuning);
    for (const DialogueCase& c : cases()) {
        SCOPED_TRACE(c.name);
        // Peer and client are new for each row, so no connection, error list or recorded byte
        // carries over. The peer listens once it is built, so the client can connect without a
        // wait.
        ScriptedPeer peer(c.peer);
        SmtpDeliveryClient client;
        EventLog log(client);
        client.SetUseRelay(true);
        client.SetRelayHost("127.0.0.1");
        client.SetPort(peer.port());
        client.SetLocalHostName("client.test");
        client.SetAuthUserName(c.user);
        client.SetPassword(c.password);
        core::MemoryStream message(c.message);
        EXPECT_EQ(client.Send(c.recipients, "s@a.test", message), c.result);
        // The peer's thread may see the close only after Send has returned, and until then
        // received() lacks this connection. An assertion, because the comparisons below would mean
        // nothing; a failure ends the test with the remaining rows not run.
        ASSERT_TRUE(peer.waitForConnections(1, std::chrono::seconds(10)));
        EXPECT_EQ(peer.received(), c.sent);
        EXPECT_EQ(log.events(), c.events);
        // A true result brings one finished event, which is no error and is taken off: the row
        // with one of two recipients refused has 2 events and 1 error.
        EXPECT_EQ(client.Errors().size(), c.result ? c.events.size() - 1 : c.events.size());
    }
}

// Progress is expected in blocks of 4000 bytes, so 10000 bytes give 4000, 4000 and a rest of 2000.
// The numbers in each event are this block, the sum so far and the total. The message has no
// leading dot, so DATA adds no stuffing that could change them.
TEST(SmtpDialogue, ProgressBlocksOfBdatAndData) {
    for (bool chunking : {true, false}) {
        SCOPED_TRACE(chunking ? "BDAT" : "DATA");
        // Only the CHUNKING offer differs between the two runs; it makes the client choose BDAT
        // over DATA.
        ScriptedPeer peer(withEhlo(chunking ? "250-peer\r\n250 CHUNKING\r\n" : "250 peer\r\n"));
        SmtpDeliveryClient client;
        EventLog log(client, true);
        client.SetUseRelay(true);
        client.SetRelayHost("127.0.0.1");
        client.SetPort(peer.port());
        // 9998 bytes and a final CRLF: the same 10000 bytes under both.
        core::MemoryStream message(std::string(9998, 'm') + "\r\n");
        EXPECT_TRUE(client.Send({"r@b.test"}, "s@a.test", message));
        const std::vector<std::string> expected = {"progress 4000/4000/10000", "progress 4000/8000/10000",
                                                   "progress 2000/10000/10000", "finished r@b.test failed []"};
        EXPECT_EQ(log.events(), expected);
    }
}

// The sender in the first case would close the angle bracket of MAIL FROM and put a second command
// on its own line, so it has to be refused before anything is sent.
TEST(SmtpDialogue, RefusedBeforeConnecting) {
    ScriptedPeer peer(plain());
    struct Case {
        const char* name;
        std::string sender;
        // Wider than the uint16_t of a real port, in which 65536 would wrap to 0 and repeat the
        // case before it.
        int32_t port;
        std::string event;
    } const cases[] = {
        {"sender with a line break", "s@a.test>\r\nRCPT TO:<x@y", peer.port(),
         "error InvalidEmailAddress r@b.test: The sender address contains control characters"},
        {"port 0", "s@a.test", 0, "error UnKnown r@b.test: The port 0 is not a valid TCP port (1 to 65535)"},
        {"port 65536", "s@a.test", 65536,
         "error UnKnown r@b.test: The port 65536 is not a valid TCP port (1 to 65535)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpDeliveryClient client;
        EventLog log(client);
        client.SetUseRelay(true);
        client.SetRelayHost("127.0.0.1");
        client.SetPort(c.port);
        core::MemoryStream message(kMsg);
        EXPECT_FALSE(client.Send({"r@b.test"}, c.sender, message));
        // Exactly one event is expected, and it names the recipient even though the sender or the
        // port is at fault.
        EXPECT_EQ(log.events(), std::vector<std::string>{c.event});
    }
    EXPECT_EQ(peer.connections(), 0);
}

TEST(SmtpDialogue, FailuresWithoutServerReply) {
    TransportTuning tuning;
    tuning.smtpReadTimeout = std::chrono::milliseconds(300);
    ScopedTransportTuning scoped(tuning);
    const std::string relay = "127.0.0.1";
    // With nothing listening on this port the system refuses the connection, so the event has to
    // carry the connect error instead of a server reply.
    uint16_t closedPort = pellumo::testing::freeTcpPort();
    SmtpDeliveryClient client;
    EventLog log(client);
    client.SetUseRelay(true);
    client.SetRelayHost(relay);
    client.SetPort(closedPort);
    core::MemoryStream message(kMsg);
    EXPECT_FALSE(client.Send({"r@b.test"}, "s@a.test", message));
    // Asserted first, since events()[0] would be out of range on an empty list.
    ASSERT_EQ(log.events().size(), 1u);
    // rfind from position 0 tests how the text starts; whatever follows "Connection refused" is
    // left open.
    EXPECT_EQ(log.events()[0].rfind("error UnKnown r@b.test: connect: Connection refused", 0), 0u)
        << log.events()[0];
}

// The login is accepted, so both credential lines are really sent. The search has to be for the
// Base64 form, because that is what goes over the wire: a search for the plain password would
// succeed even with no masking at all.
TEST(SmtpDialogue, TranscriptMasksThePassword) {
    ScriptedPeer peer(withEhlo("250-peer\r\n250 AUTH LOGIN\r\n"));
    SmtpDeliveryClient client;
    std::string transcript;
    client.SessionLog.Add([&](SessionLogWriter&, const LogTextEventArgs& e) { transcript += e.Text; });
    client.SetLoggingEnabled(true);
    client.SetUseRelay(true);
    client.SetRelayHost("127.0.0.1");
    client.SetPort(peer.port());
    client.SetAuthUserName("user");
    client.SetPassword("secret");
    core::MemoryStream message(kMsg);
    EXPECT_TRUE(client.Send({"r@b.test"}, "s@a.test", message));
    EXPECT_NE(transcript.find(">>> AUTH LOGIN\r\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find(">>> ********\r\n"), std::string::npos);
    EXPECT_EQ(transcript.find("c2VjcmV0"), std::string::npos);  // Base64 of the password
    EXPECT_NE(transcript.find("<<< 250 queued\r\n"), std::string::npos);
    EXPECT_NE(transcript.find(">>> .\r\n"), std::string::npos);
    EXPECT_NE(transcript.find(">>> QUIT\r\n"), std::string::npos);
    EXPECT_NE(transcript.find(" ends "), std::string::npos);
}

TEST(MailAddress, Parts) {
    // The rows fix the edge cases: blanks around the address go, and quotes around the name go.
    // With two bracketed parts the last is the address and the name stays empty. Only the first @
    // splits, so "a@b@c" has the domain "b@c"; without an @ the whole text is the mailbox.
    struct Case {
        std::string text, email, mailbox, domain, name;
    } const cases[] = {
        {" a@b.test ", "a@b.test", "a", "b.test", ""},
        {"\"Ann Lee\" <ann@b.test>", "ann@b.test", "ann", "b.test", "Ann Lee"},
        {"Ann <x> <ann@b.test>", "ann@b.test", "ann", "b.test", ""},
        {"nobody", "nobody", "nobody", "", ""},
        {"a@b@c", "a@b@c", "a", "b@c", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MailAddress a(c.text);
        EXPECT_EQ(a.Email(), c.email);
        EXPECT_EQ(a.Mailbox(), c.mailbox);
        EXPECT_EQ(a.Domain(), c.domain);
        EXPECT_EQ(a.Name(), c.name);
    }
}
