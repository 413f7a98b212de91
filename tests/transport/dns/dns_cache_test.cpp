// The reply cache on a hand-driven clock, and the identifier sequence.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "transport/core/transport_tuning.h"
#include "transport/dns/dns_cache.h"
#include "transport/dns/dns_ex.h"

namespace ostrelan::net::dns {
namespace {

using namespace std::chrono_literals;

// Member order matters here: the constructor passes now_ to MakeTuning, so now_ has to be
// declared, and thus built, before tuning_.
class DnsCacheTest : public ::testing::Test {
protected:
    DnsCacheTest() : tuning_(MakeTuning(now_)) {}

    static TransportTuning MakeTuning(const std::shared_ptr<std::atomic<int64_t>>& ms) {
        TransportTuning t;
        // The lambda holds its own shared_ptr, so the counter lives as long as some copy of the
        // clock does, and a later Advance is seen by the next reading.
        t.now = [ms] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms->load())); };
        return t;
    }
    void Advance(std::chrono::milliseconds by) { *now_ += by.count(); }

    static DnsReply MxReply(std::string host) {
        return DnsReply(true, RCODE::NO_ERROR, {DnsMxRecord{10, std::move(host)}});
    }
    static std::string HostOf(const std::optional<DnsReply>& r) {
        return r ? r->MxRecords().at(0).Host : std::string("(miss)");
    }

    std::shared_ptr<std::atomic<int64_t>> now_ = std::make_shared<std::atomic<int64_t>>(5'000'000'000);
    ScopedTransportTuning tuning_;
    DnsCache cache_;
};

TEST_F(DnsCacheTest, EntryIsFreshForItsLifetimeOnly) {
    cache_.Add("mx.test", QTYPE::MX, MxReply("a"));
    // One millisecond short of Lifetime is still a hit; the next step brings the age to exactly
    // Lifetime, which is already a miss.
    Advance(DnsCache::Lifetime - 1ms);
    EXPECT_EQ(HostOf(cache_.Get("mx.test", QTYPE::MX)), "a");
    Advance(1ms);
    EXPECT_EQ(HostOf(cache_.Get("mx.test", QTYPE::MX)), "(miss)");
    // Storing again replaces the entry and starts its lifetime anew.
    cache_.Add("mx.test", QTYPE::MX, MxReply("b"));
    Advance(DnsCache::Lifetime - 1ms);
    EXPECT_EQ(HostOf(cache_.Get("mx.test", QTYPE::MX)), "b");
}

TEST_F(DnsCacheTest, KeysAreExactNameAndType) {
    cache_.Add("mx.test", QTYPE::MX, MxReply("a"));
    cache_.Add("a1", QTYPE::CNAME, MxReply("c"));
    // Lookup does not fold letter case, so "MX.test" is another key than "mx.test".
    EXPECT_EQ(HostOf(cache_.Get("MX.test", QTYPE::MX)), "(miss)");
    EXPECT_EQ(HostOf(cache_.Get("mx.test", QTYPE::A)), "(miss)");
    // Name and type never run together into one text ("a1" + 5 against "a" + 15).
    EXPECT_EQ(HostOf(cache_.Get("a", QTYPE::MX)), "(miss)");
    EXPECT_EQ(HostOf(cache_.Get("a1", QTYPE::CNAME)), "c");
}

TEST_F(DnsCacheTest, WritingDropsStaleEntries) {
    for (int i = 0; i < 50; ++i) cache_.Add("d" + std::to_string(i) + ".test", QTYPE::MX, MxReply("x"));
    Advance(DnsCache::Lifetime / 2);
    cache_.Add("d0.test", QTYPE::MX, MxReply("again"));  // replaced: its age starts anew
    cache_.Add("young.test", QTYPE::MX, MxReply("y"));
    EXPECT_EQ(cache_.Count(), 51u);
    // The 49 untouched entries reach exactly Lifetime here, while "d0.test" and "young.test" are
    // half as old. The next Add therefore leaves 51 - 49 + 1 = 3 entries. The two halves have to
    // add up to the whole Lifetime for this to hold.
    Advance(DnsCache::Lifetime / 2);
    cache_.Add("late.test", QTYPE::MX, MxReply("z"));
    EXPECT_EQ(cache_.Count(), 3u);
    EXPECT_EQ(HostOf(cache_.Get("d0.test", QTYPE::MX)), "again");
    EXPECT_EQ(HostOf(cache_.Get("young.test", QTYPE::MX)), "y");
    EXPECT_EQ(HostOf(cache_.Get("late.test", QTYPE::MX)), "z");
}

TEST_F(DnsCacheTest, ClockGoingBackMakesEntriesStale) {
    cache_.Add("mx.test", QTYPE::MX, MxReply("a"));
    // The entry now has an age of -1 ms, which must count as a miss and not as very fresh;
    // otherwise it would outlive its Lifetime by the size of the jump.
    Advance(-1ms);
    EXPECT_EQ(HostOf(cache_.Get("mx.test", QTYPE::MX)), "(miss)");
}

TEST(DnsIdSequence, RunsFrom100To65534AndStartsAgain) {
    DnsIdSequence ids;
    EXPECT_EQ(ids.Next(), 100);
    uint16_t last = 100;
    // Draw n yields 99 + n, so the loop, which starts at draw 2, ends with 99 + 65434 = 65533.
    for (int draw = 2; draw <= 65434; ++draw) last = ids.Next();
    EXPECT_EQ(last, 65533);
    EXPECT_EQ(ids.Next(), 65534);  // draw 65435
    EXPECT_EQ(ids.Next(), 100);    // 65535 is never used
    EXPECT_EQ(ids.Next(), 101);
}

}  // namespace
}  // namespace ostrelan::net::dns
