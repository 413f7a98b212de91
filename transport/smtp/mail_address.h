#pragma once
// One address text as users write it ("Name" <box@domain> or box@domain).
#include <string>

namespace ostrelan::net::smtp {

class MailAddress {
public:
    explicit MailAddress(const std::string& text);

    // The bare address: after the last '<' if any, angle brackets removed.
    const std::string& Email() const { return email_; }
    std::string Mailbox() const;
    std::string Domain() const;
    // Between the first and the last '"', when they differ.
    std::string Name() const;

private:
    std::string text_;
    std::string email_;
};

std::string TrimSpace(const std::string& s);

}  // namespace ostrelan::net::smtp
