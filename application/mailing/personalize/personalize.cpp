#include "application/mailing/personalize/personalize.h"

#include <QLocale>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace karvolin::pellumo {

namespace {

// Every placeholder starts with this character; a text without it has
// nothing to replace, and the search runs from one of them to the next.
constexpr char16_t kOpen = u'[';

// The operations the replacement needs, for UTF-16 text and for UTF-8 bytes
// (the placeholders are ASCII, and '[' never occurs inside a UTF-8
// sequence, so both give the same text).
struct Utf16Text {
    using String = QString;
    using View = QStringView;
    static qsizetype find(View text, qsizetype from) { return text.indexOf(QChar(kOpen), from); }
    static bool startsAt(View text, qsizetype at, QLatin1StringView key) { return text.sliced(at).startsWith(key); }
    static View slice(View text, qsizetype at, qsizetype n) { return text.sliced(at, n); }
    static qsizetype size(View text) { return text.size(); }
    static const String& value(const QString& v, String&) { return v; }
};

struct Utf8Text {
    using String = std::string;
    using View = std::string_view;
    static qsizetype find(View text, qsizetype from)
    {
        const auto at = text.find(char(kOpen), std::size_t(from));
        return at == View::npos ? -1 : qsizetype(at);
    }
    static bool startsAt(View text, qsizetype at, QLatin1StringView key)
    {
        return text.substr(std::size_t(at)).starts_with(View(key.data(), std::size_t(key.size())));
    }
    static View slice(View text, qsizetype at, qsizetype n) { return text.substr(std::size_t(at), std::size_t(n)); }
    static qsizetype size(View text) { return qsizetype(text.size()); }
    static const String& value(const QString& v, String& buffer) { return buffer = v.toStdString(); }
};

// The placeholders replaced one after the other, each in the text the
// earlier ones left (as QString::replace does, left to right, without
// looking again at what was put in). The body of a bulk message is long and
// holds few placeholders, so the positions of the opening character are
// found once and carried through the replacements, with those inside each
// value put in, instead of searching the whole text once per placeholder.
template <class T>
class PlaceholderText {
public:
    using String = typename T::String;
    using View = typename T::View;

    // Read in place until the first replacement: a text without
    // placeholders is copied once, when taken.
    explicit PlaceholderText(const String& text) : source_(&text)
    {
        for (qsizetype at = T::find(text, 0); at >= 0; at = T::find(text, at + 1)) opens_.push_back(at);
    }

    bool Contains(QLatin1StringView key) const
    {
        for (qsizetype at : opens_)
            if (T::startsAt(current(), at, key)) return true;
        return false;
    }

    void Replace(QLatin1StringView key, const QString& text)
    {
        if (opens_.empty()) return;
        const View all = current();
        String result;
        bool replaced = false;
        String converted;
        View value;
        std::vector<qsizetype> opens;
        qsizetype copied = 0;
        for (qsizetype at : opens_) {
            if (at < copied) continue;  // inside the key just replaced
            if (!T::startsAt(all, at, key)) {
                if (replaced) opens.push_back(T::size(result) + (at - copied));
                continue;
            }
            if (!replaced) {
                replaced = true;
                value = T::value(text, converted);
                result.reserve(T::size(all) + T::size(value));
                opens.assign(opens_.begin(), std::find(opens_.begin(), opens_.end(), at));
            }
            result.append(T::slice(all, copied, at - copied));
            for (qsizetype in = T::find(value, 0); in >= 0; in = T::find(value, in + 1))
                opens.push_back(T::size(result) + in);
            result.append(value);
            copied = at + key.size();
        }
        if (!replaced) return;
        result.append(T::slice(all, copied, T::size(all) - copied));
        text_ = std::move(result);
        source_ = nullptr;
        opens_ = std::move(opens);
    }

    String Take() { return source_ ? *source_ : std::move(text_); }

private:
    View current() const { return source_ ? View(*source_) : View(text_); }

    const String* source_;
    String text_;
    std::vector<qsizetype> opens_;  // ascending
};

template <class T>
typename T::String personalize(const typename T::String& text, const MessageSender& sender, const RecipientFields* recipient,
                               const ServerSender* server, const std::function<QDateTime()>& clock)
{
    const bool serverSender = server != nullptr && server->IfSpecifySender;
    PlaceholderText<T> out(text);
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
    return personalize<Utf16Text>(text, sender, recipient, server, clock);
}

std::string PersonalizeUtf8(const std::string& text, const MessageSender& sender, const RecipientFields* recipient,
                            const ServerSender* server, const std::function<QDateTime()>& clock)
{
    return personalize<Utf8Text>(text, sender, recipient, server, clock);
}

}  // namespace karvolin::pellumo
