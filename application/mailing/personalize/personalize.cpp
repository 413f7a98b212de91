#include "application/mailing/personalize/personalize.h"

#include <QLocale>

namespace karvolin::pellumo {

QStringList Placeholders()
{
    using namespace placeholder;
    return {SenderEmail, SenderName, ReplyEmail, Date, Email, Name, Company, Status, Memo};
}

QString PlaceholderDate(const QDateTime& when)
{
    QLocale locale;
    // The locale's long time format may name the time zone; the placeholder
    // shows the wall-clock time only.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(QLatin1Char('t'));
    timeFormat = timeFormat.trimmed();
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), timeFormat);
}

QString Personalize(const QString& text, const MessageSender& sender,
                    const RecipientFields* recipient, const ServerSender* server,
                    const QDateTime& now)
{
    const bool serverSender = server != nullptr && server->IfSpecifySender;
    QString out = text;
    auto put = [&out](const char* key, const QString& value) {
        out.replace(QLatin1String(key), value, Qt::CaseSensitive);
    };
    put(placeholder::SenderEmail, serverSender ? server->SenderEmail : sender.FromEmail.trimmed());
    put(placeholder::SenderName, serverSender ? server->SenderName : sender.FromName.trimmed());
    put(placeholder::ReplyEmail, serverSender ? server->ReplyEmail : sender.Reply.trimmed());
    if (out.contains(QLatin1String(placeholder::Date))) put(placeholder::Date, PlaceholderDate(now));
    if (recipient != nullptr) {
        put(placeholder::Email, recipient->Email);
        put(placeholder::Name, recipient->Name);
        put(placeholder::Company, recipient->Company);
        put(placeholder::Status, recipient->Status);
        put(placeholder::Memo, recipient->Memo);
    }
    return out;
}

}  // namespace karvolin::pellumo
