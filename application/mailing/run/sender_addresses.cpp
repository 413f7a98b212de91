#include "application/mailing/run/sender_addresses.h"

namespace karvolin::pellumo {

SenderAddresses RelaySender(const MessageSender& profile, const SmtpServer& server)
{
    if (server.IfSpecifySender) {
        return {server.SenderName,
                server.ReplyEmail.isEmpty() ? server.SenderEmail : server.ReplyEmail,
                server.SenderEmail};
    }
    const QString reply = profile.Reply.trimmed();
    return {profile.FromName.trimmed().isEmpty() ? QString() : profile.FromName,
            reply.isEmpty() ? profile.FromEmail.trimmed() : reply, profile.FromEmail.trimmed()};
}

SenderAddresses DirectSender(const MessageSender& profile)
{
    return {profile.FromName, profile.FromEmail, profile.FromEmail.trimmed()};
}

}  // namespace karvolin::pellumo
