#include <gtest/gtest.h>

#include <variant>

#include "tests/transport/net/loopback_pair.h"
#include "transport/core/stuff_dots.h"
#include "transport/core/transport_tuning.h"

using namespace ostrelan::net;
using pellumo::testing::LoopbackPair;

namespace {

// What one ReadLine is expected to give: a line or a failure code.
using Outcome = std::variant<std::string, ReadReplyCode>;

struct PeerScript {
    const char* name;
    std::string bytes;     // what the peer writes at once
    bool closeAfter;       // the peer then closes its end
    std::vector<Outcome> reads;
};

std::vector<PeerScript> scripts() {
    return {
        {"two replies in one segment", "250 first\r\n250 second\r\n", false,
         {std::string("250 first"), std::string("250 second")}},
        {"line of 1022 bytes fits the cap", std::string(1022, 'a') + "\r\n", false,
         {std::string(1022, 'a')}},
        // Past the cap the connection is dropped: nothing more is read.
        {"line of 1023 bytes is too long, connection dropped",
         std::string(1023, 'b') + "\r\n250 next\r\n", false,
         {ReadReplyCode::LengthExceeded, ReadReplyCode::UnKnownError}},
        {"over-long line fails without waiting for its end", std::string(1100, 'c'), false,
         {ReadReplyCode::LengthExceeded}},
        {"lone CR stays inside", "250 a\rb\r\n", false, {std::string("250 a\rb")}},
        {"lone LF stays inside", "250 a\nb\r\n", false, {std::string("250 a\nb")}},
        {"white space trimmed", "  250 x \t\r\n", false, {std::string("250 x")}},
        {"peer closes", "", true, {ReadReplyCode::SocketClosed}},
        {"peer closes mid-line", "250 par", true, {ReadReplyCode::SocketClosed}},
        {"peer stays silent", "", false, {ReadReplyCode::TimeOut}},
    };
}

}  // namespace

TEST(LineSocket, ReadsPeerScripts) {
    TransportTuning tuning;
    tuning.smtpReadTimeout = std::chrono::milliseconds(150);
    ScopedTransportTuning scoped(tuning);
    for (const PeerScript& s : scripts()) {
        SCOPED_TRACE(s.name);
        LoopbackPair pair;
        if (!s.bytes.empty()) pair.write(s.bytes);
        if (s.closeAfter) pair.closePeer();
        for (const Outcome& expected : s.reads) {
            if (auto* line = std::get_if<std::string>(&expected)) {
                EXPECT_EQ(pair.client->ReadLine(), *line);
            } else {
                ReadReplyCode code = std::get<ReadReplyCode>(expected);
                try {
                    pair.client->ReadLine();
                    ADD_FAILURE() << "no failure";
                } catch (const ReadException& e) {
                    EXPECT_EQ(e.GetReadReplyCode(), code);
                    EXPECT_STREQ(e.what(), ReadReplyCodeName(code));
                }
            }
        }
    }
}

TEST(LineSocket, SecondReplyOfOneSegmentComesFromTheBuffer) {
    LoopbackPair pair;
    pair.write("250 one\r\n250 two\r\n");
    EXPECT_EQ(pair.client->ReadLine(), "250 one");
    EXPECT_EQ(pair.client->Buffered(), 9u);
    pair.closePeer();
    EXPECT_EQ(pair.client->ReadLine(), "250 two");
}

TEST(LineSocket, SendLineAddsCrlfOnceAndRefusesInnerBreaks) {
    LoopbackPair pair;
    pair.client->SendLine("NOOP");
    pair.client->SendLine("QUIT\r\n");
    EXPECT_EQ(pair.read(12), "NOOP\r\nQUIT\r\n");
    for (const char* bad : {"RCPT TO:<a@b>\r\nDATA", "MAIL FROM:<a\n>", "X\rY\r\n", "\r\n\r\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(pair.client->SendLine(bad), std::invalid_argument);
    }
}

TEST(LineSocket, SendToClosedPeerFailsWithoutSigpipe) {
    LoopbackPair pair;
    pair.closePeer();
    std::string block(65536, 'x');
    bool failed = false;
    // The first sends may still be buffered; the reset shows within a few.
    for (int i = 0; i < 100 && !failed; ++i) {
        try {
            pair.client->Send(block.data(), block.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } catch (const SocketError&) {
            failed = true;
        }
    }
    EXPECT_TRUE(failed);
}

TEST(LineSocket, SendToPeerThatStopsReadingTimesOut) {
    TransportTuning tuning;
    tuning.smtpSendTimeout = std::chrono::milliseconds(100);
    ScopedTransportTuning scoped(tuning);
    LoopbackPair pair;
    std::string block(1 << 20, 'x');
    bool timedOut = false;
    for (int i = 0; i < 200 && !timedOut; ++i) {
        try {
            pair.client->Send(block.data(), block.size());
        } catch (const SocketError& e) {
            timedOut = e.TimedOut();
            break;
        }
    }
    EXPECT_TRUE(timedOut);
}

TEST(LineSocket, ConnectToClosedPortFails) {
    LineSocket s;
    // Port 1 on loopback has no listener in the test environment.
    EXPECT_THROW(s.Connect("127.0.0.1", 1), SocketError);
    EXPECT_FALSE(s.Connected());
}

TEST(LineSocket, TranscriptHoldsShortLinesAndSummarisesLongOnes) {
    LoopbackPair pair;
    std::string received;
    SessionLogWriter log([&] { return pair.client->RemoteAddress(); },
                         [&](SessionLogWriter&, const LogTextEventArgs& e) { received = e.Text; });
    log.SetSessionID("7");
    pair.client->SetLogger(&log);
    std::string l199(199, 'c'), l200(200, 'd');
    pair.write(l199 + "\r\n" + l200 + "\r\n");
    pair.client->ReadLine();
    pair.client->ReadLine();
    pair.client->SendLine("QUIT");
    log.Flush();
    EXPECT_NE(received.find("127.0.0.1 <<< " + l199 + "\r\n"), std::string::npos) << received;
    EXPECT_EQ(received.find(l200), std::string::npos);
    EXPECT_NE(received.find("202 bytes"), std::string::npos);
    EXPECT_NE(received.find(">>> QUIT\r\n"), std::string::npos);
    EXPECT_TRUE(log.Text().empty());
}

TEST(SessionLogWriter, NotesBeforeConnectShowPlaceholderAndFlushNeedsCallback) {
    std::string address;
    SessionLogWriter log([&] { return address; }, nullptr);
    log.SetSessionID("12");
    log.AddText("trying mx.example.test");
    address = "127.0.0.5";
    log.AddReceived("220 hi\r\n");
    log.AddSent("EHLO a\r\nMAIL");  // split at every line break
    const std::string text = log.Text();
    EXPECT_EQ(text.rfind("--- SMTP session #12 begins ", 0), 0u);
    EXPECT_NE(text.find("(not connected) *** trying mx.example.test\r\n"), std::string::npos);
    EXPECT_NE(text.find("127.0.0.5 <<< 220 hi\r\n"), std::string::npos);
    EXPECT_NE(text.find(">>> EHLO a\r\n"), std::string::npos);
    EXPECT_NE(text.find(">>> MAIL\r\n"), std::string::npos);
    log.Flush();  // no callback: nothing happens
    EXPECT_EQ(log.Text(), text);
}

TEST(TerminatorMatcher, AsksForTwoBytesUntilCrIsSeen) {
    TerminatorMatcher m("\r\n");
    EXPECT_EQ(m.Feed("ab", 2, 2), 2u);
    EXPECT_EQ(m.Feed("c\r", 2, 2), 1u);
    EXPECT_EQ(m.Feed("\n", 1, 1), 0u);
    EXPECT_THROW(m.Feed("abc", 3, 2), std::invalid_argument);
    EXPECT_THROW(m.Feed("ab", 2, 3), std::invalid_argument);
}

TEST(StuffDots, Table) {
    struct Case {
        std::string in;
        bool add;
        std::string out;
    };
    const Case cases[] = {
        {".x\r\ny", true, "..x\r\ny\r\n"},
        {"", true, ""},
        {"..x\r\n.\r\n", false, ".x\r\n\r\n"},
        {".\r\n", true, "..\r\n"},
        {"\r\n\r\n", true, "\r\n\r\n"},
        {"a\rb\nc", true, "a\rb\nc\r\n"},
        {"a\r\n.b\r\n", true, "a\r\n..b\r\n"},
        {"\n.b\r\n", true, "\n.b\r\n"},  // the dot does not start a CRLF line
        {".\r\n.x", false, "\r\nx\r\n"},
        {".", false, "\r\n"},
        {"a\r\n\r\n.b", true, "a\r\n\r\n..b\r\n"},
        {"a\r", true, "a\r\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        ostrelan::net::core::MemoryStream src(c.in);
        auto out = ostrelan::net::core::StuffDots(src, c.add, false);
        EXPECT_EQ(out.Bytes(), c.out);
        EXPECT_EQ(out.Position(), 0u);
        // A message that stuffing leaves alone is sent without the copy.
        if (c.add) {
            EXPECT_EQ(ostrelan::net::core::NeedsDotStuffing(c.in), c.out != c.in);
        }
    }
}

TEST(StuffDots, StartsAtPositionUnlessRewound) {
    ostrelan::net::core::MemoryStream src(std::string("skip\r\n.a"));
    src.SetPosition(6);
    EXPECT_EQ(ostrelan::net::core::StuffDots(src, true, false).Bytes(), "..a\r\n");
    EXPECT_EQ(ostrelan::net::core::StuffDots(src, true, true).Bytes(), "skip\r\n..a\r\n");
}

TEST(LineSocket, ConnectToAListenerThatNeverAcceptsTimesOut) {
    // A listener with a full queue drops further SYNs: the connect waits.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    const uint16_t port = ntohs(addr.sin_port);

    TransportTuning tuning;
    tuning.smtpConnectTimeout = std::chrono::milliseconds(200);
    ScopedTransportTuning scoped(tuning);
    std::vector<std::unique_ptr<LineSocket>> queued;
    bool timedOut = false;
    for (int i = 0; i < 8 && !timedOut; ++i) {
        auto s = std::make_unique<LineSocket>();
        try {
            s->Connect("127.0.0.1", port);
            queued.push_back(std::move(s));
        } catch (const SocketError& e) {
            timedOut = e.TimedOut();
            break;
        }
    }
    EXPECT_TRUE(timedOut);
    ::close(listener);
}

TEST(LineSocket, LoopbackAddresses) {
    EXPECT_TRUE(IsLoopbackAddress("127.0.0.1"));
    EXPECT_TRUE(IsLoopbackAddress("127.255.1.2"));
    EXPECT_FALSE(IsLoopbackAddress("128.0.0.1"));
    EXPECT_FALSE(IsLoopbackAddress("10.127.0.1"));
    EXPECT_FALSE(IsLoopbackAddress("localhost"));
}

TEST(StreamLineReader, SplitsAtCrlfOnly) {
    ostrelan::net::core::MemoryStream src(std::string("a\rb\r\n\r\nc\nd"));
    ostrelan::net::core::StreamLineReader reader(src);
    EXPECT_EQ(reader.ReadLine(), std::optional<std::string>("a\rb"));
    EXPECT_EQ(reader.ReadLine(), std::optional<std::string>(""));
    EXPECT_EQ(reader.ReadLine(), std::optional<std::string>("c\nd"));
    EXPECT_EQ(reader.ReadLine(), std::nullopt);
}
