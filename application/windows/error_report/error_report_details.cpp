#include "application/windows/error_report/error_report_details.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

#include "shell/appframework/exception_text.h"

namespace karvolin::pellumo {

namespace {

const QString kMask = QStringLiteral("***");

struct SecretRule {
    QRegularExpression pattern;
    QString replacement;
};

const QList<SecretRule>& secretRules() {
    using RE = QRegularExpression;
    const auto opts = RE::CaseInsensitiveOption | RE::MultilineOption;
    static const QList<SecretRule> rules = {
        // scheme://user:password@host
        {RE(QStringLiteral(R"(([a-z][a-z0-9+.\-]*://[^\s/:@]*):[^\s/@]+@)"), opts), QStringLiteral(R"(\1:***@)")},
        // Authorization: Basic ... (the whole rest of the line)
        {RE(QStringLiteral(R"(\b((?:proxy-)?authorization)\s*:[^\r\n]*)"), opts), QStringLiteral(R"(\1: ***)")},
        // SMTP AUTH with an initial response
        {RE(QStringLiteral(R"(\b(AUTH\s+(?:PLAIN|LOGIN|CRAM-MD5|XOAUTH2|OAUTHBEARER))[ \t]+\S+)"), opts),
         QStringLiteral(R"(\1 ***)")},
        // the line answering an SMTP 334 challenge carries credentials
        {RE(QStringLiteral(R"((^[ \t]*(?:S:|<+|server:)?[ \t]*334(?:[ \-][^\r\n]*)?\r?\n)([ \t]*(?:C:|>+|client:)?[ \t]*)\S[^\r\n]*)"),
            opts),
         QStringLiteral(R"(\1\2***)")},
        // <Password>...</Password> and the like
        {RE(QStringLiteral(R"(<(\w*(?:password|passwd|secret|token)\w*)>[^<]*</\1>)"), opts),
         QStringLiteral(R"(<\1>***</\1>)")},
        // password=..., "token": "...", secret is ...
        {RE(QStringLiteral(R"(\b((?:\w*(?:password|passwd|passphrase|pwd|secret|token|api[_\-]?key|access[_\-]?key|)"
                           R"(private[_\-]?key|credentials?)|pass)["']?)(\s*[:=]\s*|\s+is\s+)("[^"]*"|'[^']*'|[^\s,;&]+))"),
            opts),
         QStringLiteral(R"(\1\2***)")},
    };
    return rules;
}

QString cultureName() {
    QString name = QLocale().name();
    return name.replace(QLatin1Char('_'), QLatin1Char('-'));
}

}  // namespace

QString ErrorReportDetails::RemoveSecrets(const QString& text) {
    QString out = text;
    for (const SecretRule& rule : secretRules())
        out.replace(rule.pattern, rule.replacement);
    return out;
}

QString ErrorReportDetails::ReleaseName() {
    const QString name = QSysInfo::prettyProductName();
    // Qt answers a generic text when the system names no release.
    if (name.isEmpty() || name == QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion())
        return {};
    return name;
}

QString ErrorReportDetails::SystemVersion() {
    QString kernel = QSysInfo::kernelType();
    if (!kernel.isEmpty())
        kernel[0] = kernel[0].toUpper();
    return kernel + QLatin1Char(' ') + QSysInfo::kernelVersion() + QStringLiteral(" (") +
           QSysInfo::currentCpuArchitecture() + QLatin1Char(')');
}

QString ErrorReportDetails::Collect(std::exception_ptr error) {
    const QStringList items = {
        karvolin::appframework::ExceptionText::FullText(error),
        QStringLiteral("Product: ") + QCoreApplication::applicationName(),
        QStringLiteral("Version: ") + QCoreApplication::applicationVersion(),
        QStringLiteral("Program file: ") + QCoreApplication::applicationFilePath(),
        QStringLiteral("Start-up folder: ") + QCoreApplication::applicationDirPath(),
        QStringLiteral("Culture: ") + cultureName(),
        QStringLiteral("OS: ") + ReleaseName(),
        QStringLiteral("OS version: ") + SystemVersion(),
    };
    return RemoveSecrets(items.join(QLatin1Char('\n')));
}

}  // namespace karvolin::pellumo
