#include "application/mailing/personalize/personalize.h"

#include <QLocale>

namespace karvolin::pellumo {

namespace {

// Every placeholder starts with this character; a text without it has
// nothing to replace, and the search runs from one of them to the next.
constexpr char16_t kOpen = u'[';

// Replaces every occurrence of key in out, left to right, without looking
// again at what was put in (as QString::replace does), but finding the
// candidates with a character search instead of a substring matcher: the
// body of a bulk message is long and holds few placeholders.
void replaceAll(QString& out, QLatin1StringView key, const QString& value)
{
    const QStringView text(out);
    qsizetype at = text.indexOf(QChar(kOpen));
    if (at < 0) return;
    QString result;
    qsizetype copied = 0;
    while (at >= 0) {
        if (text.sliced(at).startsWith(key)) {
            if (result.isNull()) result.reserve(out.size() + value.size());
            result.append(text.sliced(copied, at - copied));
            result.append(value);
            at += key.size();
            copied = at;
            at = text.indexOf(QChar(kOpen), at);
        } else {
            at = text.indexOf(QChar(kOpen), at + 1);
        }
    }
    if (copied == 0) return;
    result.append(text.sliced(copied));
    out = std::move(result);
}

}  // namespace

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
    auto put = [&out](const char* key, const QString& value) { replaceAll(out, QLatin1StringView(key), value); };
    put(placeholder::SenderEmail, serverSender ? server->SenderEmail : sender.FromEmail.trimmed());
    put(placeholder::SenderName, serverSender ? server->SenderName : sender.FromName.trimmed());
    put(placeholder::ReplyEmail, serverSender ? server->ReplyEmail : sender.Reply.trimmed());
    if (out.contains(QChar(kOpen)) && out.contains(QLatin1String(placeholder::Date))) put(placeholder::Date, PlaceholderDate(now));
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
