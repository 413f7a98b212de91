#pragma once
// Placeholders of subject and body, replaced per recipient just before its
// message is composed, and without a recipient for the preview.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <string_view>

namespace karvolin::pellumo {

// The profile's sender fields as the editor holds them.
struct MessageSender {
    QString FromEmail;
    QString FromName;
    QString Reply;
};

// The recipient columns that placeholders can reach.
struct RecipientFields {
    QString Email;
    QString Name;
    QString Company;
    QString Status;
    QString Memo;
};

// What a relay server may put in place of the profile's sender.
struct ServerSender {
    bool IfSpecifySender = false;
    QString SenderEmail;
    QString SenderName;
    QString ReplyEmail;
};

namespace placeholder {
inline constexpr const char* SenderEmail = "[FROM_EMAIL]";
inline constexpr const char* SenderName = "[FROM_NAME]";
inline constexpr const char* ReplyEmail = "[REPLY_EMAIL]";
inline constexpr const char* Date = "[DATE]";
inline constexpr const char* Email = "[EMAIL]";
inline constexpr const char* Name = "[NAME]";
inline constexpr const char* Company = "[COMPANY]";
inline constexpr const char* Status = "[STATUS]";
inline constexpr const char* Memo = "[MEMO]";
}  // namespace placeholder

// The nine placeholders in replacement order (also what the insert menu offers).
QStringList Placeholders();

// The date text of the date placeholder: short date and long time of the
// current locale.
QString PlaceholderDate(const QDateTime& when);

// Replaces the placeholders in their fixed order; later ones also act on text
// that earlier ones inserted. Recipient placeholders are left alone when no
// recipient is given; the server's sender counts only with IfSpecifySender.
QString Personalize(const QString& text, const MessageSender& sender,
                    const RecipientFields* recipient, const ServerSender* server,
                    const QDateTime& now = QDateTime::currentDateTime());
// As above, the time asked of `clock` only when the date placeholder is met.
QString Personalize(const QString& text, const MessageSender& sender, const RecipientFields* recipient,
                    const ServerSender* server, const std::function<QDateTime()>& clock);
// The same over UTF-8 text, giving UTF-8: what the message composer takes.
std::string PersonalizeUtf8(const std::string& text, const MessageSender& sender, const RecipientFields* recipient,
                            const ServerSender* server, const std::function<QDateTime()>& clock);

}  // namespace karvolin::pellumo
