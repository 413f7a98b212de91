#include "transport/mime/mime_composer.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <random>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

#include "transport/core/base64.h"
#include "transport/core/charset.h"
#include "transport/core/header_words.h"
#include "transport/core/transport_tuning.h"

namespace ostrelan::net::mime {

using namespace std::string_view_literals;
using core::CharsetEncoder;

namespace {

// Fixed texts of the layout. Boundaries start with "=_", which Base64 text
// never contains, so no body line can be taken for a delimiter.
constexpr std::string_view kBoundaryPrefix = "=_Pellumo_Part_";
constexpr char kBoundaryHyphen = '_';
constexpr std::string_view kAddressSeparator = ",\r\n\t";
constexpr std::string_view kPreamble = "\r\nThis message is in MIME format: several parts.\r\n";
constexpr std::string_view kMixedType = "Content-Type: multipart/mixed;\r\n\tboundary=\"";
constexpr std::string_view kAlternativeType = "Content-Type: multipart/alternative;\r\n\tboundary=\"";
constexpr std::string_view kPlainType = "Content-Type: text/plain;\r\n";
constexpr std::string_view kHtmlType = "Content-Type: text/html;\r\n";
constexpr std::string_view kCharsetParameter = "\tcharset=\"";
constexpr std::string_view kBodyEncoding = "Content-Transfer-Encoding: base64\r\n\r\n";
constexpr std::string_view kAttachmentType = "Content-Type: application/octet-stream; name=\"";
constexpr std::string_view kAttachmentEncoding = "Content-Transfer-Encoding: base64\r\n";
constexpr std::string_view kAttachmentDisposition = "Content-Disposition: attachment;\r\n\tfilename=\"";
static_assert(kBoundaryPrefix.size() == 15);
static_assert(kPreamble.size() == 50);
static_assert(kMixedType.size() == 43);
static_assert(kAlternativeType.size() == 49);

constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// RFC 1123 form in GMT: "Thu, 31 Dec 2026 08:56:46 GMT".
std::string FormatDate(MimeComposer::Clock::time_point when) {
    std::time_t t = MimeComposer::Clock::to_time_t(when);
    std::tm tm {};
    gmtime_r(&t, &tm);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday % 7],
                  tm.tm_mday, kMonths[tm.tm_mon % 12], tm.tm_year + 1900, tm.tm_hour, tm.tm_min,
                  tm.tm_sec);
    return buffer;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool IsQuoted(std::string_view s) { return s.size() >= 2 && s.front() == '"' && s.back() == '"'; }

std::string Unquote(std::string_view s) {
    std::string out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == '\\' && i + 2 < s.size()) ++i;
        out += s[i];
    }
    return out;
}

std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// A plain display name with one of these would be read as several
// addresses or a broken one; it needs quotes.
bool NeedsQuotes(std::string_view name) {
    return !IsQuoted(name) && name.find_first_of("()<>[]:;@\\,\"") != std::string_view::npos;
}

bool HasControls(std::string_view s) {
    for (char c : s) {
        auto b = static_cast<unsigned char>(c);
        if ((b < 32 && b != '\t') || b == 127) return true;
    }
    return false;
}

// One address text: a display name followed by "<address>" keeps the address
// as it is and encodes (or quotes) only the name; any other text follows the
// header-word rule as a whole. A mailbox cannot carry line breaks, so control
// characters in an address text become spaces inside the encoded words.
std::string EncodeAddress(std::string_view text, const std::string& charset, CharsetEncoder& encoder) {
    std::string cleaned(text);
    bool controls = HasControls(text);
    if (controls)
        for (char& c : cleaned)
            if ((static_cast<unsigned char>(c) < 32 && c != '\t') || c == 127) c = ' ';
    std::string_view trimmed = Trim(cleaned);
    std::size_t open = trimmed.rfind('<');
    if (!trimmed.empty() && trimmed.back() == '>' && open != std::string_view::npos) {
        std::string_view address = trimmed.substr(open);
        std::string_view name = Trim(trimmed.substr(0, open));
        std::string_view original = text.substr(std::size_t(address.data() - cleaned.data()), address.size());
        bool cleanAddress = !HasControls(original) && core::IsPlainHeaderValue(address) &&
                            address.find_first_of("<>", 1) == address.size() - 1;
        if (cleanAddress) {
            if (name.empty()) return std::string(address);
            if (!controls && core::IsPlainHeaderValue(name)) {
                if (!NeedsQuotes(name)) return core::EncodeHeaderValue(text, charset, encoder);
                return Quote(name) + " " + std::string(address);
            }
            std::string bare = IsQuoted(name) ? Unquote(name) : std::string(name);
            return core::EncodeWords(bare, charset, encoder) + " " + std::string(address);
        }
    }
    if (controls) return core::EncodeWords(cleaned, charset, encoder);
    return core::EncodeHeaderValue(text, charset, encoder);
}

void AppendAddressList(std::string& out, std::string_view header, const std::vector<std::string>& list,
                       const std::string& charset, CharsetEncoder& encoder) {
    if (list.empty()) return;
    out += header;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += kAddressSeparator;
        out += EncodeAddress(list[i], charset, encoder);
    }
    out += "\r\n";
}

// The file name as it stands inside a quoted parameter.
std::string FileNameParameter(std::string_view name, const std::string& charset, CharsetEncoder& encoder) {
    if (core::IsPlainHeaderValue(name)) {
        std::string quoted = Quote(name);
        return quoted.substr(1, quoted.size() - 2);
    }
    return core::EncodeWords(name, charset, encoder);
}

// A message of many megabytes is written once, front to back, into fresh
// memory; large pages save most of the page faults of that first touch.
void PreferLargePages(std::string& buffer) {
    constexpr std::size_t kLargePage = 2u << 20;
    if (buffer.capacity() < 4 * kLargePage) return;
    auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
    std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
    std::uintptr_t last = (begin + buffer.capacity()) & ~(kLargePage - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

std::string NewBoundary(IdentifierSource& ids) {
    std::string guid = ids.NewGuid();
    for (char& c : guid)
        if (c == '-') c = kBoundaryHyphen;
    return std::string(kBoundaryPrefix) + guid;
}

class RandomIdentifierSource : public IdentifierSource {
public:
    std::string NewGuid() override {
        std::array<unsigned char, 16> b {};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (std::size_t i = 0; i < b.size(); i += 8) {
                uint64_t v = engine_();
                for (std::size_t k = 0; k < 8; ++k) b[i + k] = static_cast<unsigned char>(v >> (8 * k));
            }
        }
        b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
        b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
        static constexpr char kHex[] = "0123456789abcdef";
        std::string out;
        out.reserve(36);
        for (std::size_t i = 0; i < 16; ++i) {
            if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
            out += kHex[b[i] >> 4];
            out += kHex[b[i] & 15];
        }
        return out;
    }

    std::string HostName() override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (host_.empty()) host_ = LocalHostName();
        return host_;
    }

private:
    // The machine's name when it is a valid dot-atom, else "localhost".
    static std::string LocalHostName() {
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
        std::string_view s(name);
        for (char c : s) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.';
            if (!ok) return "localhost";
        }
        if (s.front() == '.' || s.back() == '.' || s.find("..") != std::string_view::npos)
            return "localhost";
        return std::string(s);
    }

    std::mutex mutex_;
    std::mt19937_64 engine_ {std::random_device {}()};
    std::string host_;
};

}  // namespace

std::shared_ptr<IdentifierSource> DefaultIdentifierSource() {
    static const std::shared_ptr<IdentifierSource> source = std::make_shared<RandomIdentifierSource>();
    return source;
}

MimeComposer::MimeComposer(std::shared_ptr<IdentifierSource> ids)
    : ids_(ids ? std::move(ids) : DefaultIdentifierSource()),
      date_(CurrentTransportTuning().now()) {
    std::string guid = ids_->NewGuid();
    std::string hex;
    for (char c : guid)
        if (c != '-') hex += c;
    messageId_ = "<" + hex + "@" + ids_->HostName() + ">";
}

std::vector<std::string> MimeComposer::WithoutEmpty(const std::vector<std::string>& list) {
    std::vector<std::string> out;
    for (const std::string& s : list)
        if (!s.empty()) out.push_back(s);
    return out;
}

core::MemoryStream MimeComposer::ToStream() const {
    CharsetEncoder encoder(charset_);  // fails first on an unknown charset
    const std::string b1 = NewBoundary(*ids_);
    const std::string b2 = NewBoundary(*ids_);

    // UTF-8 text is encoded from where it is, without a converted copy.
    std::string plainCopy, htmlCopy;
    std::string_view plain = body_, html = alternateBody_;
    if (!encoder.KeepsUtf8()) {
        plain = plainCopy = encoder.Encode(body_);
        if (!alternateBody_.empty()) html = htmlCopy = encoder.Encode(alternateBody_);
    }

    // The plain part ends with a line break inside its Base64.
    std::size_t size = 4096 + core::Base64LinesLength(plain.size() + 2) + core::Base64LinesLength(html.size());
    for (const Attachment& a : attachments_)
        size += 512 + 4 * a.FileName.size() + core::Base64LinesLength(a.Data.size());
    std::string out;
    out.reserve(size);
    PreferLargePages(out);

    out += "Message-ID: "sv;
    out += messageId_;
    out += "\r\nFrom: "sv;
    out += EncodeAddress(from_, charset_, encoder);
    out += "\r\n"sv;
    AppendAddressList(out, "To: "sv, to_, charset_, encoder);
    AppendAddressList(out, "Cc: "sv, cc_, charset_, encoder);
    out += "Subject: "sv;
    out += core::EncodeHeaderValue(subject_, charset_, encoder);
    out += "\r\nDate: "sv;
    out += FormatDate(date_);
    out += "\r\nMIME-Version: 1.0\r\n"sv;
    out += kMixedType;
    out += b1;
    out += "\"\r\n"sv;
    out += kPreamble;

    out += "--"sv;
    out += b1;
    out += "\r\n"sv;
    out += kAlternativeType;
    out += b2;
    out += "\"\r\n\r\n"sv;

    auto textPart = [&](std::string_view type, std::string_view bytes, std::string_view tail) {
        out += "--"sv;
        out += b2;
        out += "\r\n"sv;
        out += type;
        out += kCharsetParameter;
        out += charset_;
        out += "\"\r\n"sv;
        out += kBodyEncoding;
        core::AppendBase64Lines(out, bytes, tail);
    };
    textPart(kPlainType, plain, "\r\n"sv);
    if (!alternateBody_.empty()) textPart(kHtmlType, html, {});
    out += "--"sv;
    out += b2;
    out += "--\r\n"sv;

    for (const Attachment& a : attachments_) {
        std::string name = FileNameParameter(a.FileName, charset_, encoder);
        out += "\r\n--"sv;
        out += b1;
        out += "\r\n"sv;
        out += kAttachmentType;
        out += name;
        out += "\"\r\n"sv;
        out += kAttachmentEncoding;
        out += kAttachmentDisposition;
        out += name;
        out += "\"\r\n\r\n"sv;
        core::AppendBase64Lines(out, a.Data);
    }
    out += "\r\n--"sv;
    out += b1;
    out += "--\r\n"sv;
    return core::MemoryStream(std::move(out));
}

std::string MimeComposer::ToText() const { return ToStream().Bytes(); }

}  // namespace ostrelan::net::mime
