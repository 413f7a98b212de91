#include "transport/dns/dns_message.h"

#include <cstdio>

namespace ostrelan::net::dns {
namespace {

constexpr size_t kHeaderSize = 12;
constexpr size_t kMaxLabel = 63;
constexpr size_t kMaxWireName = 255;
constexpr uint16_t kClassIn = 1;

std::vector<std::string_view> SplitLabels(std::string_view name) {
    std::vector<std::string_view> labels;
    size_t start = 0;
    for (;;) {
        size_t dot = name.find('.', start);
        labels.push_back(name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return labels;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t size() const { return bytes_.size(); }

    uint16_t U16(size_t pos) const { return static_cast<uint16_t>(bytes_[pos] << 8 | bytes_[pos + 1]); }

    // Reads the name at `pos` whose uncompressed part must end before `limit`.
    // Every pointer must lead before the start of the part that holds it, so
    // the chain of pointers strictly moves backwards and always ends. On
    // success `next` is the position after the name as it stands at `pos`.
    // On failure `labels` keeps what was read before it.
    bool Name(size_t pos, size_t limit, std::vector<std::string>& labels, size_t& next) const {
        size_t partStart = pos;
        size_t end = std::min(limit, bytes_.size());
        bool jumped = false;
        size_t wireLength = 1;
        for (;;) {
            if (pos >= end) return false;
            uint8_t b = bytes_[pos];
            if (b == 0) {
                if (!jumped) next = pos + 1;
                return true;
            }
            if ((b & 0xC0) == 0xC0) {
                if (pos + 1 >= end) return false;
                size_t target = static_cast<size_t>(b & 0x3F) << 8 | bytes_[pos + 1];
                if (target >= partStart) return false;
                if (!jumped) next = pos + 2;
                jumped = true;
                partStart = target;
                pos = target;
                end = bytes_.size();
                continue;
            }
            // 01 and 10 in the top bits are label types we do not know.
            if ((b & 0xC0) != 0) return false;
            size_t length = b;
            if (pos + 1 + length > end) return false;
            wireLength += 1 + length;
            if (wireLength > kMaxWireName) return false;
            labels.emplace_back(reinterpret_cast<const char*>(bytes_.data() + pos + 1), length);
            pos += 1 + length;
        }
    }

private:
    std::span<const uint8_t> bytes_;
};

std::string Join(const std::vector<std::string>& labels) {
    std::string text;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (i) text += '.';
        text += labels[i];
    }
    return text;
}

std::string Ipv4Text(const uint8_t* p) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", p[0], p[1], p[2], p[3]);
    return buf;
}

std::string Ipv6Text(const uint8_t* p) {
    std::string text;
    for (int i = 0; i < 8; ++i) {
        char buf[6];
        std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(p[2 * i] << 8 | p[2 * i + 1]));
        if (i) text += ':';
        text += buf;
    }
    return text;
}

}  // namespace

std::string NormalizeQueryName(std::string_view name) {
    std::string_view n = name;
    if (!n.empty() && n.back() == '.') n.remove_suffix(1);
    auto invalid = [&](const char* why) {
        return DnsInvalidNameException("Invalid domain name \"" + std::string(name) + "\": " + why);
    };
    if (n.empty()) throw invalid("the name is empty");
    size_t wireLength = 1;
    for (std::string_view label : SplitLabels(n)) {
        if (label.empty()) throw invalid("it has an empty label");
        if (label.size() > kMaxLabel) throw invalid("a label is longer than 63 bytes");
        wireLength += 1 + label.size();
    }
    if (wireLength > kMaxWireName) throw invalid("the name is longer than 255 bytes");
    return std::string(n);
}

std::vector<uint8_t> BuildQuery(uint16_t id, std::string_view name, QTYPE type) {
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + name.size() + 6);
    uint16_t t = static_cast<uint16_t>(type);
    // ID; RD set, OPCODE QUERY; QDCOUNT 1; no other sections.
    out.insert(out.end(), {static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id), 0x01, 0x00,
                           0, 1, 0, 0, 0, 0, 0, 0});
    for (std::string_view label : SplitLabels(name)) {
        out.push_back(static_cast<uint8_t>(label.size()));
        out.insert(out.end(), label.begin(), label.end());
    }
    out.push_back(0);
    out.insert(out.end(), {static_cast<uint8_t>(t >> 8), static_cast<uint8_t>(t), 0, kClassIn});
    return out;
}

bool IsTruncated(std::span<const uint8_t> reply) {
    return reply.size() >= kHeaderSize && (reply[2] & 0x80) != 0 && (reply[2] & 0x02) != 0;
}

DnsReply ParseReply(std::span<const uint8_t> datagram, uint16_t id, std::string_view name, QTYPE type) {
    Reader in(datagram);
    if (in.size() < kHeaderSize) throw DnsReplyException("The DNS reply is shorter than its header.");
    if (in.U16(0) != id) throw DnsReplyException("The DNS reply does not carry our query's ID.");
    if ((datagram[2] & 0x80) == 0) throw DnsReplyException("The DNS datagram is not a reply.");
    auto code = static_cast<RCODE>(datagram[3] & 0x0F);
    uint16_t questions = in.U16(4);
    uint16_t answers = in.U16(6);

    const DnsReplyException otherQuestion("The DNS reply answers another question.");
    const DnsReplyException truncated("The DNS reply ends inside a record.");
    if (questions != 1) throw otherQuestion;
    std::vector<std::string> labels;
    size_t pos = kHeaderSize;
    if (!in.Name(pos, in.size(), labels, pos)) throw DnsReplyException("The DNS reply has an unreadable question.");
    if (pos + 4 > in.size()) throw truncated;
    std::vector<std::string_view> ours = SplitLabels(name);
    bool sameName = labels.size() == ours.size();
    for (size_t i = 0; sameName && i < labels.size(); ++i) sameName = EqualIgnoringCase(labels[i], ours[i]);
    if (!sameName || in.U16(pos) != static_cast<uint16_t>(type) || in.U16(pos + 2) != kClassIn) throw otherQuestion;
    pos += 4;

    std::vector<DnsRecord> records;
    for (uint16_t i = 0; i < answers; ++i) {
        labels.clear();
        if (!in.Name(pos, in.size(), labels, pos)) throw DnsReplyException("Unreadable answer name.");
        if (pos + 10 > in.size()) throw truncated;
        uint16_t rtype = in.U16(pos);
        uint16_t length = in.U16(pos + 8);
        size_t data = pos + 10;
        size_t dataEnd = data + length;
        if (dataEnd > in.size()) throw truncated;
        const uint8_t* bytes = datagram.data() + data;
        size_t ignored = 0;
        labels.clear();
        switch (static_cast<QTYPE>(rtype)) {
        case QTYPE::A:
            records.push_back(DnsARecord{length >= 4 ? Ipv4Text(bytes) : std::string()});
            break;
        case QTYPE::AAAA:
            records.push_back(DnsARecord{length == 16 ? Ipv6Text(bytes) : std::string()});
            break;
        case QTYPE::NS:
            if (in.Name(data, dataEnd, labels, ignored)) records.push_back(DnsNsRecord{Join(labels)});
            break;
        case QTYPE::CNAME:
            if (in.Name(data, dataEnd, labels, ignored)) records.push_back(DnsCnameRecord{Join(labels)});
            break;
        case QTYPE::PTR:
            // What could be read of the name is kept even when the rest is broken.
            in.Name(data, dataEnd, labels, ignored);
            records.push_back(DnsPtrRecord{Join(labels)});
            break;
        case QTYPE::MX:
            if (length >= 2 && in.Name(data + 2, dataEnd, labels, ignored)) {
                records.push_back(DnsMxRecord{in.U16(data), Join(labels)});
            }
            break;
        case QTYPE::TXT:
            records.push_back(DnsTxtRecord{std::string(reinterpret_cast<const char*>(bytes), length)});
            break;
        default:
            break;
        }
        pos = dataEnd;
    }
    return DnsReply(true, code, std::move(records));
}

}  // namespace ostrelan::net::dns
