#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include "tests/peers/mime_check.h"
#include "transport/core/charset.h"
#include "transport/core/transport_tuning.h"
#include "transport/mime/mime_composer.h"

namespace {

using namespace ostrelan::net;
using mime::Attachment;
using mime::MimeComposer;
using pellumo::testing::MimeCheck;

// GUIDs 00000000-0000-4000-8000-000000000001, ...2, ... in order of drawing.
class CountingIds : public mime::IdentifierSource {
public:
    std::string NewGuid() override {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "00000000-0000-4000-8000-%012d", ++count_);
        return buffer;
    }
    std::string HostName() override { return "test.invalid"; }

private:
    int count_ = 0;
};

std::string Boundary(int n) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "=_Pellumo_Part_00000000_0000_4000_8000_%012d", n);
    return buffer;
}

// 2026-12-31 08:56:46 UTC
const MimeComposer::Clock::time_point kDate = MimeComposer::Clock::from_time_t(1798707406);

MimeComposer FixedComposer() {
    MimeComposer c(std::make_shared<CountingIds>());
    c.SetDate(kDate);
    return c;
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (char ch : bytes) {
        out += digits[uint8_t(ch) >> 4];
        out += digits[uint8_t(ch) & 15];
    }
    return out;
}

TEST(MimeComposer, SmallestMessageHasTheFixedLayout) {
    MimeComposer c = FixedComposer();
    c.SetFrom("Sender <sender@example.org>");
    c.SetTo({"rcpt@example.net"});
    c.SetSubject("Hello");
    c.SetBody("Hello");
    const std::string b1 = Boundary(2), b2 = Boundary(3);
    const std::string expected =
        "Message-ID: <00000000000040008000000000000001@test.invalid>\r\n"
        "From: Sender <sender@example.org>\r\n"
        "To: rcpt@example.net\r\n"
        "Subject: Hello\r\n"
        "Date: Thu, 31 Dec 2026 08:56:46 GMT\r\n"
        "MIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed;\r\n\tboundary=\"" + b1 + "\"\r\n"
        "\r\nThis message is in MIME format: several parts.\r\n"
        "--" + b1 + "\r\n"
        "Content-Type: multipart/alternative;\r\n\tboundary=\"" + b2 + "\"\r\n\r\n"
        "--" + b2 + "\r\n"
        "Content-Type: text/plain;\r\n\tcharset=\"utf-8\"\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\n"
        "SGVsbG8NCg==\r\n"
        "--" + b2 + "--\r\n"
        "\r\n--" + b1 + "--\r\n";
    core::MemoryStream stream = c.ToStream();
    EXPECT_EQ(stream.Position(), 0u);
    EXPECT_EQ(stream.Bytes(), expected);
}

TEST(MimeComposer, FullMessageHasTheFixedLayout) {
    MimeComposer c = FixedComposer();
    c.SetFrom("Jürgen <j@example.org>");
    c.SetTo({"", "a@example.net", "Ännchen <b@example.net>"});
    c.SetCc({"c@example.net"});
    c.SetBcc({"hidden@example.net"});
    c.SetSubject("Grüße");
    c.SetBody("abc");
    c.SetAlternateBody("<p>abc</p>");
    c.Attachments().Add(Attachment("a.bin", std::string(58, 'x')));
    c.Attachments().Add(Attachment("ä.txt", std::string()));
    const std::string b1 = Boundary(2), b2 = Boundary(3);
    const std::string expected =
        "Message-ID: <00000000000040008000000000000001@test.invalid>\r\n"
        "From: =?utf-8?B?SsO8cmdlbg==?= <j@example.org>\r\n"
        "To: a@example.net,\r\n\t=?utf-8?B?w4RubmNoZW4=?= <b@example.net>\r\n"
        "Cc: c@example.net\r\n"
        "Subject: =?utf-8?B?R3LDvMOfZQ==?=\r\n"
        "Date: Thu, 31 Dec 2026 08:56:46 GMT\r\n"
        "MIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed;\r\n\tboundary=\"" + b1 + "\"\r\n"
        "\r\nThis message is in MIME format: several parts.\r\n"
        "--" + b1 + "\r\n"
        "Content-Type: multipart/alternative;\r\n\tboundary=\"" + b2 + "\"\r\n\r\n"
        "--" + b2 + "\r\n"
        "Content-Type: text/plain;\r\n\tcharset=\"utf-8\"\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\n"
        "YWJjDQo=\r\n"
        "--" + b2 + "\r\n"
        "Content-Type: text/html;\r\n\tcharset=\"utf-8\"\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\n"
        "PHA+YWJjPC9wPg==\r\n"
        "--" + b2 + "--\r\n"
        "\r\n--" + b1 + "\r\n"
        "Content-Type: application/octet-stream; name=\"a.bin\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment;\r\n\tfilename=\"a.bin\"\r\n\r\n" +
        std::string(76, 'e').replace(0, 76, [] {
            std::string s;
            for (int i = 0; i < 19; ++i) s += "eHh4";
            return s;
        }()) + "\r\neA==\r\n"
        "\r\n--" + b1 + "\r\n"
        "Content-Type: application/octet-stream; name=\"=?utf-8?B?w6QudHh0?=\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment;\r\n\tfilename=\"=?utf-8?B?w6QudHh0?=\"\r\n\r\n"
        "\r\n--" + b1 + "--\r\n";
    EXPECT_EQ(c.ToText(), expected);
}

// The plain body's Base64 covers the body and its final CRLF as one unit; for
// lengths divisible by 3 that is the body's Base64 followed by "DQo=".
TEST(MimeComposer, PlainBodyBase64IsValidForEveryLength) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "DQo="}, {"a", "YQ0K"}, {"ab", "YWINCg=="}, {"abc", "YWJjDQo="}, {"abcd", "YWJjZA0K"}};
    for (const auto& [body, base64] : cases) {
        MimeComposer c = FixedComposer();
        c.SetBody(body);
        std::string text = c.ToText();
        EXPECT_NE(text.find("base64\r\n\r\n" + base64 + "\r\n--"), std::string::npos) << body;
    }
}

TEST(MimeComposer, RepeatedCallsDifferOnlyInBoundaries) {
    MimeComposer c = FixedComposer();
    c.SetTo({"a@example.net"});
    c.SetBody("body");
    c.Attachments().Add(Attachment("x", std::string("data")));
    std::string first = c.ToText();
    std::string second = c.ToText();
    EXPECT_NE(first, second);
    auto replaceAll = [](std::string s, const std::string& from, const std::string& to) {
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
        return s;
    };
    first = replaceAll(replaceAll(first, Boundary(2), "B1"), Boundary(3), "B2");
    second = replaceAll(replaceAll(second, Boundary(4), "B1"), Boundary(5), "B2");
    EXPECT_EQ(first, second);
}

TEST(MimeComposer, DefaultsAndMessageId) {
    TransportTuning tuning;
    tuning.now = [] { return kDate; };
    std::optional<ScopedTransportTuning> fixedClock(std::in_place, tuning);
    MimeComposer c;
    fixedClock.reset();
    EXPECT_EQ(c.Date(), kDate);
    EXPECT_NE(c.ToText().find("\r\nDate: Thu, 31 Dec 2026 08:56:46 GMT\r\n"), std::string::npos);
    EXPECT_EQ(c.Charset(), "utf-8");
    EXPECT_TRUE(std::regex_match(c.MessageId(), std::regex("<[0-9a-f]{32}@[A-Za-z0-9.-]+>"))) << c.MessageId();
    MimeComposer other;
    EXPECT_NE(c.MessageId(), other.MessageId());
    std::string a = c.ToText(), b = c.ToText();
    EXPECT_NE(a.find("Message-ID: " + c.MessageId() + "\r\n"), std::string::npos);
    EXPECT_NE(b.find("Message-ID: " + c.MessageId() + "\r\n"), std::string::npos);

    c.SetTo({"", ""});
    c.SetCc({""});
    EXPECT_TRUE(c.To().empty());
    std::string text = c.ToText();
    EXPECT_EQ(text.find("\r\nTo:"), std::string::npos);
    EXPECT_EQ(text.find("\r\nCc:"), std::string::npos);
}

TEST(MimeComposer, LineBreaksInAddressesAndSubjectNeverStartAHeader) {
    MimeComposer c = FixedComposer();
    c.SetFrom("a@example.org\r\nBcc: x@example.com");
    c.SetTo({"b@example.org\nX-Injected: 1", "Name\r\nX-Injected: 2 <c@example.org>"});
    c.SetCc({"\"Quo\\\"ted\r\n\" <d@example.org>"});
    c.SetSubject("s\rX-Injected: 3");
    std::string text = c.ToText();
    std::string head = text.substr(0, text.find("\r\n\r\n") + 2);
    for (std::size_t at = 0; at < head.size(); at = head.find("\r\n", at) + 2) {
        std::string line = head.substr(at, head.find("\r\n", at) - at);
        EXPECT_TRUE(line.rfind("Bcc", 0) != 0 && line.rfind("X-Injected", 0) != 0) << line;
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    }
    EXPECT_NE(head.find("=?utf-8?B?TmFtZSAgWC1JbmplY3RlZDogMg==?= <c@example.org>"), std::string::npos) << head;
}

TEST(MimeComposer, UnknownCharsetFailsWithAClearError) {
    MimeComposer c = FixedComposer();
    c.SetCharset("x-no-such-charset");
    c.SetSubject("plain ascii");
    try {
        c.ToStream();
        ADD_FAILURE() << "composed with an unknown charset";
    } catch (const core::UnknownCharsetError& e) {
        EXPECT_NE(std::string(e.what()).find("x-no-such-charset"), std::string::npos);
    }
}

// ---- every sample through Python's email package --------------------------------

struct Mailbox {
    std::string name, address;
};

struct Sample {
    const char* label;
    std::string charset = "utf-8";
    std::string from;
    Mailbox fromParsed;
    std::vector<std::string> to;
    std::vector<Mailbox> toParsed;
    std::vector<std::string> cc;
    std::vector<Mailbox> ccParsed;
    std::string subject;
    std::string body;
    std::string html;
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
};

// Python's address parser puts a space between two adjacent encoded words of
// a display name (RFC 2047 drops it), so names long enough to need several
// words are compared through the RFC 2047 decoding of the whole header.
bool NeedsSeveralWords(const std::string& name) { return name.size() > 45; }

std::string Bytes(std::size_t n, unsigned seed) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = char((i * 7 + seed) * 2654435761u >> 13);
    return s;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::vector<Sample> Samples() {
    std::vector<Sample> s;
    s.push_back({"ascii", "utf-8", "Sender <s@example.org>", {"Sender", "s@example.org"},
                 {"r@example.net"}, {{"", "r@example.net"}}, {}, {}, "Hello there", "Just text.\r\nLine 2", "", {}});
    s.push_back({"html same as body", "utf-8", "s@example.org", {"", "s@example.org"},
                 {"A <a@example.net>", "b@example.net"}, {{"A", "a@example.net"}, {"", "b@example.net"}},
                 {"C <c@example.net>"}, {{"C", "c@example.net"}}, "HTML", "<p>Hi</p>", "<p>Hi</p>", {}});
    s.push_back({"utf-8 names and subject", "utf-8", "Jürgen Müller <jm@example.org>",
                 {"Jürgen Müller", "jm@example.org"},
                 {"\"Zoë, Ågren\" <z@example.net>", "Иван <i@example.net>"},
                 {{"Zoë, Ågren", "z@example.net"}, {"Иван", "i@example.net"}},
                 {"日本語 <ja@example.net>"}, {{"日本語", "ja@example.net"}},
                 "Grüße aus Köln – €100 😀", "Schöne Grüße\r\n€", "<b>Grüße</b>", {}});
    s.push_back({"iso-8859-1", "iso-8859-1", "Zoë Ågren <z@example.org>", {"Zoë Ågren", "z@example.org"},
                 {"Café <c@example.net>"}, {{"Café", "c@example.net"}}, {}, {},
                 "Café déjà vu", "Ça va très bien", "<i>déjà</i>", {{"résumé.txt", "r"}}});
    s.push_back({"windows-1251", "windows-1251", "Иван Петров <ivan@example.org>",
                 {"Иван Петров", "ivan@example.org"}, {"Ольга <olga@example.net>"},
                 {{"Ольга", "olga@example.net"}}, {}, {}, "Привет, мир", "Текст письма", "",
                 {{"Отчёт.pdf", Bytes(100, 1)}}});
    s.push_back({"long subjects", "utf-8", Repeat("Ünïcödé ", 20) + "<long@example.org>",
                 {Repeat("Ünïcödé ", 20).substr(0, Repeat("Ünïcödé ", 20).size() - 1), "long@example.org"},
                 {"r@example.net"}, {{"", "r@example.net"}}, {}, {},
                 Repeat("Größere Betreffzeile mit Umlauten äöü und € ", 30), "b", "", {}});
    s.push_back({"long windows-1251 and ascii", "windows-1251", "s@example.org", {"", "s@example.org"},
                 {"r@example.net"}, {{"", "r@example.net"}}, {}, {}, Repeat("Длинная тема письма ", 40), "b", "",
                 {{Repeat("Очень длинное имя файла ", 6) + ".txt", "x"}}});
    s.push_back({"long ascii", "utf-8", "s@example.org", {"", "s@example.org"}, {"r@example.net"},
                 {{"", "r@example.net"}}, {}, {}, Repeat("word ", 300), "b", "", {}});
    s.push_back({"attachment sizes and names", "utf-8", "s@example.org", {"", "s@example.org"},
                 {"r@example.net"}, {{"", "r@example.net"}}, {}, {}, "files", "see files", "<p>see</p>",
                 {{"empty.bin", ""},
                  {"fifty-seven.bin", Bytes(57, 2)},
                  {"fifty-eight.bin", Bytes(58, 3)},
                  {"naïve café.txt", "text"},
                  {"say \"hi\" \\ now.txt", "q"},
                  {Repeat("日本語のファイル名", 8) + ".dat", Bytes(1000, 4)}}});
    s.push_back({"header injection", "utf-8", "Evil\r\nX-Injected: 1 <e@example.org>",
                 {"Evil X-Injected: 1", "e@example.org"}, {"Victim\nBcc: v@example.com <r@example.net>"},
                 {{"Victim Bcc: v@example.com", "r@example.net"}}, {}, {}, "Hello\r\nBcc: victim@example.com", "b", "", {}});
    s.push_back({"empty body and ascii specials", "utf-8", "Smith, John <js@example.org>",
                 {"Smith, John", "js@example.org"}, {"r@example.net"}, {{"", "r@example.net"}}, {}, {}, "", "",
                 "", {}});
    return s;
}

std::string ExpectedTree(const Sample& s) {
    std::string tree = "multipart/mixed(multipart/alternative(text/plain";
    if (!s.html.empty()) tree += ",text/html";
    tree += ")";
    for (std::size_t i = 0; i < s.files.size(); ++i) tree += ",application/octet-stream";
    return tree + ")";
}

void ExpectMailboxes(const MimeCheck& r, const std::string& key, const std::vector<Mailbox>& expected,
                     const std::string& text = "") {
    ASSERT_EQ(r.number(key + ".count"), long(expected.size())) << key;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::string k = key + "." + std::to_string(i);
        if (NeedsSeveralWords(expected[i].name)) {
            EXPECT_EQ(r.text("decoded." + key.substr(key.find('.') + 1)), text) << k;
        } else {
            EXPECT_EQ(r.text(k + ".name"), expected[i].name) << k;
        }
        EXPECT_EQ(r.text(k + ".address"), expected[i].address) << k;
    }
}

TEST(MimeComposer, EverySampleParsesCleanlyWithPythonsEmailPackage) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.label);
        MimeComposer c;
        c.SetCharset(s.charset);
        c.SetFrom(s.from);
        c.SetTo(s.to);
        c.SetCc(s.cc);
        c.SetBcc({"blind@example.net"});
        c.SetSubject(s.subject);
        c.SetBody(s.body);
        c.SetAlternateBody(s.html);
        for (const auto& [name, data] : s.files) c.Attachments().Add(Attachment(name, data));
        MimeCheck r = pellumo::testing::checkMime(c.ToText());
        ASSERT_TRUE(r.ran) << r.error;

        EXPECT_EQ(r.number("defects.count"), 0) << r.raw("defects.0");
        // Python notes encoded words inside the quoted file name parameters;
        // nothing else may draw a remark.
        for (long i = 0; i < r.number("header_defects.count"); ++i) {
            std::string k = "header_defects." + std::to_string(i);
            std::string header = r.text(k + ".header"), defect = r.text(k + ".defect");
            bool fileName = header == "Content-Type" || header == "Content-Disposition";
            bool known = defect.find("encoded word inside quoted string") != std::string::npos ||
                         defect.find("missing trailing whitespace after encoded-word") != std::string::npos;
            EXPECT_TRUE(fileName && known && r.text(k + ".part") != "0") << header << ": " << defect;
        }
        EXPECT_EQ(r.text("tree"), ExpectedTree(s));
        EXPECT_LE(r.number("lines.max_length"), 998);
        EXPECT_TRUE(r.flag("lines.all_ascii"));
        EXPECT_FALSE(r.flag("lines.bare_line_ends"));

        // Blind copies and injected lines never become headers.
        for (long i = 0; i < r.number("header_names.count"); ++i) {
            std::string name = r.text("header_names." + std::to_string(i));
            EXPECT_TRUE(name != "Bcc" && name != "X-Injected") << name;
        }
        EXPECT_EQ(r.number("header_names.count"), 6 + (s.to.empty() ? 0 : 1) + (s.cc.empty() ? 0 : 1));

        EXPECT_EQ(r.text("headers.subject"), s.subject);
        ExpectMailboxes(r, "headers.from", {s.fromParsed}, s.from);
        ExpectMailboxes(r, "headers.to", s.toParsed);
        if (!s.cc.empty()) ExpectMailboxes(r, "headers.cc", s.ccParsed);
        EXPECT_EQ(r.text("headers.message-id"), c.MessageId());

        ASSERT_EQ(r.number("leaves.count"), long((s.html.empty() ? 1 : 2) + s.files.size()));
        std::string charsetBytes = core::CharsetEncoder(s.charset).Encode(s.body) + "\r\n";
        EXPECT_EQ(r.text("leaves.0.payload_hex"), Hex(charsetBytes));
        EXPECT_EQ(r.text("leaves.0.text"), s.body + "\r\n");
        EXPECT_EQ(r.text("leaves.0.charset"), s.charset);
        std::size_t next = 1;
        if (!s.html.empty()) {
            EXPECT_EQ(r.text("leaves.1.text"), s.html);
            ++next;
        }
        for (const auto& [name, data] : s.files) {
            std::string k = "leaves." + std::to_string(next++);
            EXPECT_EQ(r.text(k + ".filename"), name);
            EXPECT_EQ(r.text(k + ".disposition"), "attachment");
            EXPECT_EQ(r.number(k + ".size"), long(data.size()));
            EXPECT_EQ(r.text(k + ".payload_hex"), Hex(data)) << name;
        }
    }
}

}  // namespace
