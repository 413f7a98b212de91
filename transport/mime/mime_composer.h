#pragma once
// Composes one outgoing message into the bytes of an Internet message
// (RFC 5322 with MIME): always multipart/mixed, whose first part is a
// multipart/alternative holding the plain body and, when there is one, the
// HTML body, followed by one part per attachment.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "transport/core/memory_stream.h"
#include "transport/mime/attachment.h"

namespace ostrelan::net::mime {

// Where the composer draws unique identifiers (boundaries, Message-ID).
// Tests put in a source with fixed values to check bytes exactly.
class IdentifierSource {
public:
    virtual ~IdentifierSource() = default;
    // A new GUID in its 36-character form ("xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx").
    virtual std::string NewGuid() = 0;
    // The part after "@" in a Message-ID.
    virtual std::string HostName() = 0;
};

// Random (version 4) GUIDs and this machine's host name. Thread-safe.
std::shared_ptr<IdentifierSource> DefaultIdentifierSource();

class MimeComposer {
public:
    using Clock = std::chrono::system_clock;

    static constexpr const char* kDefaultCharset = "utf-8";

    // Date is taken from the transport's clock; MessageId from `ids`
    // (the default source when null).
    explicit MimeComposer(std::shared_ptr<IdentifierSource> ids = nullptr);

    // Address lists keep a copy of the given entries without the empty ones.
    const std::vector<std::string>& To() const { return to_; }
    void SetTo(const std::vector<std::string>& list) { to_ = WithoutEmpty(list); }
    const std::vector<std::string>& Cc() const { return cc_; }
    void SetCc(const std::vector<std::string>& list) { cc_ = WithoutEmpty(list); }
    // Blind copies are kept for the caller's envelope; they never reach the header.
    const std::vector<std::string>& Bcc() const { return bcc_; }
    void SetBcc(const std::vector<std::string>& list) { bcc_ = WithoutEmpty(list); }

    const std::string& From() const { return from_; }
    void SetFrom(std::string value) { from_ = std::move(value); }
    const std::string& Subject() const { return subject_; }
    void SetSubject(std::string value) { subject_ = std::move(value); }
    const std::string& Body() const { return body_; }
    void SetBody(std::string value) { body_ = std::move(value); }
    // HTML body; empty means no HTML part.
    const std::string& AlternateBody() const { return alternateBody_; }
    void SetAlternateBody(std::string value) { alternateBody_ = std::move(value); }
    const std::string& Charset() const { return charset_; }
    void SetCharset(std::string value) { charset_ = std::move(value); }
    Clock::time_point Date() const { return date_; }
    void SetDate(Clock::time_point value) { date_ = value; }
    const std::string& MessageId() const { return messageId_; }
    void SetMessageId(std::string value) { messageId_ = std::move(value); }

    // The live list, in the order the parts are written.
    mime::Attachments& Attachments() { return attachments_; }
    const mime::Attachments& Attachments() const { return attachments_; }

    // The whole message, with fresh boundaries, positioned at 0. Throws
    // core::UnknownCharsetError when Charset cannot be encoded into.
    core::MemoryStream ToStream() const;
    // The same bytes as text (they are all ASCII).
    std::string ToText() const;

private:
    static std::vector<std::string> WithoutEmpty(const std::vector<std::string>& list);

    std::shared_ptr<IdentifierSource> ids_;
    std::string messageId_;
    std::vector<std::string> to_, cc_, bcc_;
    std::string from_, subject_, body_, alternateBody_;
    std::string charset_ = kDefaultCharset;
    Clock::time_point date_;
    mime::Attachments attachments_;
};

}  // namespace ostrelan::net::mime
