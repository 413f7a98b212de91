#include "application/mailing/mapi/mapi_message.h"

#include "transport/mime/mime_composer.h"

#include <exception>

namespace karvolin::pellumo {

namespace {

std::string mailbox(const MapiRecipDesc& r)
{
    const QString address = r.Address.trimmed();
    if (r.Name.trimmed().isEmpty()) return address.toStdString();
    return (r.Name + QStringLiteral(" <") + address + QLatin1Char('>')).toStdString();
}

}  // namespace

int ComposeMapiMessage(const MapiRecipDesc& originator, const std::vector<MapiRecipDesc>& recipients,
                       const QString& subject, const QString& text, const QStringList& attachments,
                       QByteArray* out)
{
    ostrelan::net::mime::MimeComposer composer;
    std::vector<std::string> to, cc;
    for (const MapiRecipDesc& r : recipients) (r.RecipClass == MAPI_CC ? cc : to).push_back(mailbox(r));
    composer.SetTo(to);
    composer.SetCc(cc);
    // Like a mail client's own identity: the submission program knows the
    // user; a From header is written only when the originator names one.
    if (!originator.Address.isEmpty()) composer.SetFrom(mailbox(originator));
    composer.SetSubject(subject.toStdString());
    composer.SetBody(text.toStdString());
    for (const QString& path : attachments) {
        try {
            composer.Attachments().Add(ostrelan::net::mime::Attachment(path.toStdString()));
        } catch (const std::exception&) {
            return MAPI_E_ATTACHMENT_OPEN_FAILURE;
        }
    }
    try {
        const ostrelan::net::core::MemoryStream stream = composer.ToStream();
        *out = QByteArray::fromStdString(stream.Bytes());
        // The composer always writes a From line; an empty one would stop the
        // submission program from putting in the user's own address.
        const qsizetype headerEnd = out->indexOf("\r\n\r\n");
        const qsizetype emptyFrom = out->indexOf("\r\nFrom: \r\n");
        if (emptyFrom >= 0 && emptyFrom < headerEnd) out->remove(emptyFrom + 2, 8);
    } catch (const std::bad_alloc&) {
        return MAPI_E_INSUFFICIENT_MEMORY;
    } catch (const std::exception&) {
        return MAPI_E_FAILURE;
    }
    return SUCCESS_SUCCESS;
}

}  // namespace karvolin::pellumo
