// The wire format: query names, the query datagram, and the reply parser on
// hand-made datagrams.
#include <gtest/gtest.h>

#include <functional>

#include "tests/transport/dns/dns_bytes.h"
#include "transport/dns/dns_message.h"

namespace ostrelan::net::dns {
namespace {

using pellumo::testing::DnsBytes;

// The two bytes differ, so reading the ID in the wrong byte order would not match it.
constexpr uint16_t kId = 0x1234;
// The header is six 16-bit fields, 12 bytes, so the question's name starts at offset 12 and
// Pointer(kQuestionOffset) writes C0 0C.
constexpr uint16_t kQuestionOffset = 12;

// A reply to "mx.test" MX with the given answers; the owner names point at
// the question.
DnsBytes Reply(uint16_t answers, uint8_t rcode = 0) {
    // Only the answer count goes into the header; the caller has to append that many records
    // itself, or fewer where the shortage is the point of the test.
    DnsBytes b;
    b.Header(kId, answers, rcode).Question("mx.test", 15);
    return b;
}

// The defaults repeat the question that Reply writes, so a test that passes nothing else gets a
// matching ID, name and type.
DnsReply Parse(const DnsBytes& b, std::string_view name = "mx.test", QTYPE type = QTYPE::MX) {
    return ParseReply(b.bytes, kId, name, type);
}

TEST(DnsQueryName, ChecksNamesBeforeUse) {
    // For valid names, wire is the normalized text and not the length-prefixed bytes; for the
    // others it is unused because the call has to throw.
    struct Case {
        std::string name;
        bool valid;
        std::string wire;
    };
    const std::string label63(63, 'a');
    // 3 x (1 + 63) + (1 + 61) + the root byte: the longest wire form, 255.
    const std::string longest = label63 + "." + label63 + "." + label63 + "." + std::string(61, 'd');
    // Limits are tested from both sides: a label of 63 letters passes and one of 64 fails, and one
    // more letter on the longest name makes 256 bytes on the wire.
    const Case cases[] = {
        {"mx.test", true, "mx.test"},
        {"mx.test.", true, "mx.test"},  // one trailing dot is dropped
        {"MX.Test", true, "MX.Test"},   // case is kept
        {label63 + ".test", true, label63 + ".test"},
        {longest, true, longest},
        {longest + "d", false, ""},
        {label63 + "a.test", false, ""},
        {"", false, ""},
        {".", false, ""},
        {"mx.test..", false, ""},
        {"mx..test", false, ""},
        {".mx.test", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.valid) {
            EXPECT_EQ(NormalizeQueryName(c.name), c.wire);
        } else {
            EXPECT_THROW(NormalizeQueryName(c.name), DnsInvalidNameException);
        }
    }
}

TEST(DnsQueryName, QueryHoldsHeaderAndQuestionOnly) {
    DnsBytes expected;
    // The flag bytes 01 00 set only RD. The counts are one question and zero for the other three
    // sections, so the query carries no additional record.
    expected.U16(0xABCD).Raw({0x01, 0x00}).U16(1).U16(0).U16(0).U16(0).Question("mx.test", 15);
    EXPECT_EQ(BuildQuery(0xABCD, "mx.test", QTYPE::MX), expected.bytes);
}

TEST(DnsParse, ReadsEveryRecordType) {
    // Nine answers are announced but eight are kept: the record of type 99 is stepped over by its
    // length and still counts towards the nine.
    DnsBytes b = Reply(9);
    b.Pointer(kQuestionOffset).RecordHead(1, 4).Raw({192, 0, 2, 7});
    // The expected text drops leading zeros within a group (0d b8 gives "db8", 00 ab gives "ab")
    // but writes out each zero group instead of shortening the run to "::".
    b.Pointer(kQuestionOffset).RecordHead(28, 16).Raw({0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xab, 0, 1});
    b.Pointer(kQuestionOffset).RecordHead(28, 4).Raw({1, 2, 3, 4});  // not 16 bytes: empty text
    // The length 5 is the label "ns" (1 + 2) plus a two-byte pointer. The pointer leads out of the
    // record to the question, so the name reads "ns.mx.test".
    b.Pointer(kQuestionOffset).RecordHead(2, 5).Labels("ns").Pointer(kQuestionOffset);
    b.Pointer(kQuestionOffset).RecordHead(5, 12).Name("alias.test");
    b.Pointer(kQuestionOffset).RecordHead(12, 10).Name("ptr.test");
    b.Pointer(kQuestionOffset).RecordHead(16, 6).Raw({5}).Text("hello");
    b.Pointer(kQuestionOffset).RecordHead(99, 3).Raw({1, 2, 3});  // unknown type: skipped
    b.Pointer(kQuestionOffset).RecordHead(15, 6).U16(10).Labels("a").Pointer(kQuestionOffset);

    DnsReply reply = Parse(b);
    EXPECT_TRUE(reply.ConnectionOk());
    EXPECT_EQ(reply.ResponseCode(), RCODE::NO_ERROR);
    EXPECT_EQ(reply.Records().size(), 8u);
    // Types 1 and 28 share one list in the order of arrival, and the malformed type 28 record
    // keeps its place in it with an empty text.
    EXPECT_EQ(reply.AddressRecords(),
              (std::vector<DnsARecord>{{"192.0.2.7"}, {"2001:db8:0:0:0:0:ab:1"}, {""}}));
    EXPECT_EQ(reply.NsRecords(), std::vector<DnsNsRecord>{{"ns.mx.test"}});
    EXPECT_EQ(reply.CnameRecords(), std::vector<DnsCnameRecord>{{"alias.test"}});
    EXPECT_EQ(reply.PtrRecords(), std::vector<DnsPtrRecord>{{"ptr.test"}});
    // The whole data, length byte included.
    EXPECT_EQ(reply.TxtRecords(), std::vector<DnsTxtRecord>{{"\x05hello"}});
    EXPECT_EQ(reply.MxRecords(), (std::vector<DnsMxRecord>{{10, "a.mx.test"}}));
}

TEST(DnsParse, FollowsCompressionPointers) {
    DnsBytes b = Reply(2);
    // First exchanger written out in full; the second points into its middle.
    b.Pointer(kQuestionOffset).RecordHead(15, 2 + 17).U16(10).Name("mail.other.test");
    // "other.test" takes 1 + 5 + 1 + 4 + 1 = 12 bytes and ends the datagram so far, so it starts
    // 12 bytes before the end. This has to be computed before the next record is appended.
    const uint16_t otherOffset = static_cast<uint16_t>(b.size() - 12);  // "other.test"
    b.Pointer(kQuestionOffset).RecordHead(15, 2 + 7).U16(20).Labels("smtp").Pointer(otherOffset);
    EXPECT_EQ(Parse(b).MxRecords(),
              (std::vector<DnsMxRecord>{{10, "mail.other.test"}, {20, "smtp.other.test"}}));
}

TEST(DnsParse, OrdersExchangersByFirstPreferenceThenRepeats) {
    DnsBytes b = Reply(5);
    // This is not a plain sort, which would give b, c, a, e, d. The first host of each preference
    // comes first, in rising order (b 10, a 20, d 30), and then the hosts whose preference was
    // already taken (c, e).
    const std::pair<uint16_t, const char*> mx[] = {{20, "a"}, {10, "b"}, {10, "c"}, {30, "d"}, {20, "e"}};
    // The length 5 is the preference (2) plus a one-letter name (1 + 1 + 1), so longer host names
    // in the table would need another length.
    for (auto [pref, host] : mx) b.Pointer(kQuestionOffset).RecordHead(15, 5).U16(pref).Name(host);
    EXPECT_EQ(Parse(b).MxRecords(),
              (std::vector<DnsMxRecord>{{10, "b"}, {20, "a"}, {30, "d"}, {10, "c"}, {20, "e"}}));
}

TEST(DnsParse, KeepsAnswersAfterOtherTypesAndCarriesTheCode) {
    // Code 3 arrives here as NAME_ERROR, and it must not make the parser throw or discard the
    // answers that came with it.
    DnsBytes b = Reply(2, 3);
    b.Pointer(kQuestionOffset).RecordHead(16, 3).Raw({2}).Text("hi");
    b.Pointer(kQuestionOffset).RecordHead(15, 5).U16(5).Name("x");
    DnsReply reply = Parse(b);
    EXPECT_EQ(reply.ResponseCode(), RCODE::NAME_ERROR);
    EXPECT_EQ(reply.MxRecords(), (std::vector<DnsMxRecord>{{5, "x"}}));
}

// Names compare without regard to letter case when a reply is matched to its question, unlike
// cache keys, which are exact.
TEST(DnsParse, AcceptsTheQuestionInAnyCase) {
    DnsBytes b;
    b.Header(kId, 0).Question("Mx.TEST", 15);
    EXPECT_TRUE(Parse(b, "mx.test").ConnectionOk());
}

// Replies that must be refused as a whole.
TEST(DnsParse, RefusesUnacceptableReplies) {
    // Each entry builds its own datagram, meant to be wrong in the one respect that "what" names,
    // so a failure points at a single check.
    struct Case {
        const char* what;
        std::function<DnsBytes()> make;
    };
    const Case cases[] = {
        {"wrong id", [] { DnsBytes b; b.Header(kId + 1, 0).Question("mx.test", 15); return b; }},
        {"a query, not a response",
         [] { DnsBytes b; b.Header(kId, 0, 0, 0x01).Question("mx.test", 15); return b; }},
        {"other name", [] { DnsBytes b; b.Header(kId, 0).Question("mx.tesu", 15); return b; }},
        {"longer name", [] { DnsBytes b; b.Header(kId, 0).Question("a.mx.test", 15); return b; }},
        {"other type", [] { DnsBytes b; b.Header(kId, 0).Question("mx.test", 1); return b; }},
        {"other class", [] { DnsBytes b; b.Header(kId, 0).Question("mx.test", 15, 3); return b; }},
        {"no question", [] { DnsBytes b; b.U16(kId).Raw({0x81, 0x80}).U16(0).U16(0).U16(0).U16(0); return b; }},
        {"two questions",
         [] {
             // Both questions equal ours, so it is the count of two that has to cause the refusal.
             DnsBytes b;
             b.U16(kId).Raw({0x81, 0x80}).U16(2).U16(0).U16(0).U16(0);
             b.Question("mx.test", 15).Question("mx.test", 15);
             return b;
         }},
        {"short header", [] { DnsBytes b; b.U16(kId).Raw({0x81, 0x80, 0, 1}); return b; }},
        {"owner name points to itself",
         [] { DnsBytes b = Reply(1); b.Pointer(static_cast<uint16_t>(b.size())).RecordHead(1, 4).U32(0); return b; }},
        {"owner name loops through two pointers",
         [] {
             DnsBytes b = Reply(1);
             const uint16_t here = static_cast<uint16_t>(b.size());
             // The pointer leads back to the label just before it. It points backwards, so a rule
             // that merely forbids forward pointers would not end this loop; each round would add
             // another "a" to the name.
             b.Labels("a").Pointer(here).RecordHead(1, 4).U32(0);
             return b;
         }},
        {"pointer past the end",
         [] { DnsBytes b = Reply(1); b.Pointer(0x3FFF).RecordHead(1, 4).U32(0); return b; }},
        {"pointer cut in half", [] { DnsBytes b = Reply(1); b.U8(0xC0); return b; }},
        {"label runs past the end", [] { DnsBytes b = Reply(1); b.U8(10).Text("abc"); return b; }},
        {"unknown label type",
         [] { DnsBytes b = Reply(1); b.U8(0x41).U8(0).RecordHead(1, 4).U32(0); return b; }},
        {"more answers than sent",
         [] { DnsBytes b = Reply(2); b.Pointer(kQuestionOffset).RecordHead(1, 4).U32(0); return b; }},
        {"data longer than the datagram",
         [] { DnsBytes b = Reply(1); b.Pointer(kQuestionOffset).RecordHead(1, 40).U32(0); return b; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(Parse(c.make()), DnsReplyException);
    }
}

TEST(DnsParse, RefusesEveryTruncationOfAGoodReply) {
    DnsBytes b = Reply(3);
    b.Pointer(kQuestionOffset).RecordHead(15, 2 + 7).U16(10).Name("mx1.a");
    b.Pointer(kQuestionOffset).RecordHead(1, 4).Raw({127, 0, 0, 1});
    b.Pointer(kQuestionOffset).RecordHead(16, 3).Raw({2}).Text("ok");
    // The whole datagram has to parse first; otherwise the exceptions below could come from a
    // mistake in the fixture instead of from the cut.
    ASSERT_EQ(Parse(b).Records().size(), 3u);
    // Each length from 0 to one byte short of the full 77 is tried. Cuts that fall exactly between
    // two records, such as at 46 after the first one, must fail too, because the header still
    // announces three answers.
    for (size_t n = 0; n < b.size(); ++n) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> cut(b.bytes.begin(), b.bytes.begin() + static_cast<long>(n));
        EXPECT_THROW(ParseReply(cut, kId, "mx.test", QTYPE::MX), DnsReplyException);
    }
}

// A broken name inside a record's data drops that record only, and reads
// never leave the record's data except through a pointer.
TEST(DnsParse, DropsRecordsWhoseDataHoldsABrokenName) {
    DnsBytes b = Reply(6);
    // The record about to be written has a 2-byte owner pointer and a 10-byte head, then a 2-byte
    // preference, so its label "a" lands 12 + 2 bytes past the current end.
    const uint16_t loopAt = static_cast<uint16_t>(b.size() + 12 + 2);
    b.Pointer(kQuestionOffset).RecordHead(15, 2 + 4).U16(10).Labels("a").Pointer(loopAt);    // loop
    b.Pointer(kQuestionOffset).RecordHead(15, 1).U8(0);                                      // no room for preference
    // The bytes right after this data are the next record's owner, a pointer to the question. A
    // reader that ignored the length would go on into it and report "ns.mx.test", so the empty
    // NsRecords below proves the bound.
    b.Pointer(kQuestionOffset).RecordHead(2, 3).Labels("ns");                                // name runs out of its data
    b.Pointer(kQuestionOffset).RecordHead(5, 2).Pointer(0x3FFF);                             // pointer past the end
    b.Pointer(kQuestionOffset).RecordHead(12, 6).Labels("part").U8(0xC0);                    // half pointer: part kept
    // A good record at the end shows that parsing goes on at the position given by each record's
    // length, wherever the broken name stopped.
    b.Pointer(kQuestionOffset).RecordHead(15, 5).U16(20).Name("b");
    DnsReply reply = Parse(b);
    EXPECT_EQ(reply.MxRecords(), (std::vector<DnsMxRecord>{{20, "b"}}));
    EXPECT_TRUE(reply.NsRecords().empty());
    EXPECT_TRUE(reply.CnameRecords().empty());
    EXPECT_EQ(reply.PtrRecords(), std::vector<DnsPtrRecord>{{"part"}});
}

TEST(DnsParse, NoServerAnsweredReply) {
    DnsReply reply = DnsReply::NoServerAnswered();
    // The response code alone would not tell that nobody answered; callers have to look at
    // ConnectionOk for that.
    EXPECT_FALSE(reply.ConnectionOk());
    EXPECT_EQ(reply.ResponseCode(), RCODE::SERVER_FAILURE);
    EXPECT_TRUE(reply.Records().empty());
}

}  // namespace
}  // namespace ostrelan::net::dns
