#include "transport/smtp/mail_address.h"

namespace ostrelan::net::smtp {
namespace {
constexpr char kNameSeparator = '<';
constexpr char kQuote = '"';
}  // namespace

std::string TrimSpace(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    std::size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

MailAddress::MailAddress(const std::string& text) : text_(TrimSpace(text)) {
    std::size_t sep = text_.rfind(kNameSeparator);
    std::string e = sep == std::string::npos ? text_ : text_.substr(sep + 1);
    std::string stripped;
    stripped.reserve(e.size());
    for (char c : e)
        if (c != '<' && c != '>') stripped += c;
    email_ = TrimSpace(stripped);
}

std::string MailAddress::Mailbox() const {
    std::size_t at = email_.find('@');
    return at == std::string::npos ? email_ : email_.substr(0, at);
}

std::string MailAddress::Domain() const {
    std::size_t at = email_.find('@');
    return at == std::string::npos ? std::string() : email_.substr(at + 1);
}

std::string MailAddress::Name() const {
    std::size_t first = text_.find(kQuote), last = text_.rfind(kQuote);
    if (first == std::string::npos || first == last) return {};
    return text_.substr(first + 1, last - first - 1);
}

}  // namespace ostrelan::net::smtp
