#include "application/mailing/run/message_composition.h"

#include "transport/mime/mime_composer.h"

namespace karvolin::pellumo {

std::string FromHeaderText(const QString& displayName, const QString& address)
{
    if (displayName.isEmpty()) return address.toStdString();
    return (displayName + QStringLiteral(" <") + address + QLatin1Char('>')).toStdString();
}

ostrelan::net::core::MemoryStream ComposeOutgoingMessage(OutgoingMessage message)
{
    ostrelan::net::mime::MimeComposer composer;
    composer.SetTo({message.To.toStdString()});
    composer.SetFrom(FromHeaderText(message.Sender.DisplayName, message.Sender.ShownAddress));
    composer.SetSubject(std::move(message.Subject));
    composer.SetBody(std::move(message.Body));
    composer.SetAlternateBody(std::move(message.AlternateBody));
    for (const QString& path : message.Attachments)
        composer.Attachments().Add(ostrelan::net::mime::Attachment(path.toStdString()));
    return composer.ToStream();
}

}  // namespace karvolin::pellumo
