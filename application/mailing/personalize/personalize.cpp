#include "application/mailing/personalize/personalize.h"

#include <QLocale>

#include <algorithm>
#include <vector>

namespace karvolin::pellumo {

namespace {

// Every placeholder starts with this character; a text without it has
// nothing to replace, and the search runs from one of them to the next.
constexpr char16_t kOpen = u'[';

// The placeholders replaced one after the other, each in the text the
// earlier ones left (as QString::replace does, left to right, without
// looking again at what was put in). The body of a bulk message is long and
// holds few placeholders, so the positions of the opening character are
// found once and carried through the replacements, with those inside each
// value put in, instead of searching the whole text once per placeholder.
class PlaceholderText {
public:
    explicit PlaceholderText(const QString& text) : text_(text)
    {
        for (qsizetype at = text_.indexOf(QChar(kOpen)); at >= 0; at = text_.indexOf(QChar(kOpen), at + 1))
            opens_.push_back(at);
    }

    bool Contains(QLatin1StringView key) const
    {
        const QStringView text(text_);
        for (qsizetype at : opens_)
            if (text.sliced(at).startsWith(key)) return true;
        return false;
    }

    void Replace(QLatin1StringView key, const QString& value)
    {
        if (opens_.empty()) return;
        const QStringView text(text_);
        QString result;
        std::vector<qsizetype> opens;
        qsizetype copied = 0;
        for (qsizetype at : opens_) {
            if (at < copied) continue;  // inside the key just replaced
            if (!text.sliced(at).startsWith(key)) {
                if (!result.isNull()) opens.push_back(result.size() + (at - copied));
                continue;
            }
            if (result.isNull()) {
                result.reserve(text_.size() + value.size());
                opens.assign(opens_.begin(), std::find(opens_.begin(), opens_.end(), at));
            }
            result.append(text.sliced(copied, at - copied));
            for (qsizetype in = value.indexOf(QChar(kOpen)); in >= 0; in = value.indexOf(QChar(kOpen), in + 1))
                opens.push_back(result.size() + in);
            result.append(value);
            copied = at + key.size();
        }
        if (result.isNull()) return;
        result.append(text.sliced(copied));
        text_ = std::move(result);
        opens_ = std::move(opens);
    }

    QString Take() { return std::move(text_); }

private:
    QString text_;
    std::vector<qsizetype> opens_;  // ascending
};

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
    return Personalize(text, sender, recipient, server, [&now] { return now; });
}

QString Personalize(const QString& text, const MessageSender& sender, const RecipientFields* recipient,
                    const ServerSender* server, const std::function<QDateTime()>& clock)
{
    const bool serverSender = server != nullptr && server->IfSpecifySender;
    PlaceholderText out(text);
    auto put = [&out](const char* key, const QString& value) { out.Replace(QLatin1StringView(key), value); };
    put(placeholder::SenderEmail, serverSender ? server->SenderEmail : sender.FromEmail.trimmed());
    put(placeholder::SenderName, serverSender ? server->SenderName : sender.FromName.trimmed());
    put(placeholder::ReplyEmail, serverSender ? server->ReplyEmail : sender.Reply.trimmed());
    if (out.Contains(QLatin1StringView(placeholder::Date))) put(placeholder::Date, PlaceholderDate(clock()));
    if (recipient != nullptr) {
        put(placeholder::Email, recipient->Email);
        put(placeholder::Name, recipient->Name);
        put(placeholder::Company, recipient->Company);
        put(placeholder::Status, recipient->Status);
        put(placeholder::Memo, recipient->Memo);
    }
    return out.Take();
}

}  // namespace karvolin::pellumo
