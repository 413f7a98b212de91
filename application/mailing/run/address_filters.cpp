#include "application/mailing/run/address_filters.h"

#include <QRegularExpression>

namespace karvolin::pellumo {

namespace {

bool equalsAny(const QString& value, const QStringList& list)
{
    if (list.isEmpty()) return false;
    const QString upper = value.toUpper();
    for (const QString& entry : list)
        if (entry.toUpper() == upper) return true;
    return false;
}

QString localPart(const QString& email)
{
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    return at <= 0 ? email : email.left(at);
}

QString domainPart(const QString& email)
{
    const qsizetype at = email.indexOf(QLatin1Char('@'));
    if (at < 0 || at == email.size() - 1) return email;
    return email.mid(at + 1);
}

}  // namespace

bool EmailAddressHelper::IsValidEmail(const QString& email)
{
    // Wrapped in \A...\z: "$" alone would also accept a trailing line break.
    static const QRegularExpression pattern(QStringLiteral(
        R"(\A(?:^([a-zA-Z0-9_\-\.]+)@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.)|(([a-zA-Z0-9\-]+\.)+))([a-zA-Z]{2,4}|[0-9]{1,3})(\]?)$)\z)"));
    return pattern.match(email).hasMatch();
}

FilterResult CheckAddressFilters(const QString& email, const ClassSettings& settings)
{
    if (equalsAny(email, settings.EmailBlackList)) return FilterResult::EmailBlackListed;
    if (!settings.NameBlackList.isEmpty() && equalsAny(localPart(email), settings.NameBlackList))
        return FilterResult::NameBlackListed;
    if (equalsAny(email, settings.NoSendList)) return FilterResult::OnNoSendList;
    if (!settings.DomainBlackList.isEmpty()) {
        const QString domain = domainPart(email).toUpper();
        for (const QString& entry : settings.DomainBlackList)
            if (domain.endsWith(entry.toUpper())) return FilterResult::DomainBlackListed;
    }
    if (email.isEmpty() || !EmailAddressHelper::IsValidEmail(email)) return FilterResult::InvalidAddress;
    return FilterResult::Pass;
}

QString FilterFailureText(FilterResult result)
{
    switch (result) {
    case FilterResult::Pass: return {};
    case FilterResult::EmailBlackListed: return QStringLiteral("Black-listed address");
    case FilterResult::NameBlackListed: return QStringLiteral("Black-listed name");
    case FilterResult::OnNoSendList: return QStringLiteral("On the do-not-send list");
    case FilterResult::DomainBlackListed: return QStringLiteral("Black-listed domain");
    case FilterResult::InvalidAddress: return QStringLiteral("Not a valid e-mail address");
    }
    return {};
}

}  // namespace karvolin::pellumo
