#include "application/windows/error_report/error_report_details.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

#include "shell/appframework/exception_text.h"

#include <algorithm>
#include <functional>

namespace karvolin::pellumo {

namespace {

const QString kMask = QStringLiteral("***");

using RE = QRegularExpression;

// Replaces, for every match of `pattern`, the text from the end of capture
// group `keep` to where `valueEnd` says the value ends with the mask.
QString maskValues(const QString& text, const RE& pattern, int keep,
                   const std::function<qsizetype(const QString&, qsizetype)>& valueEnd) {
    QString out;
    qsizetype copied = 0;
    qsizetype from = 0;
    while (from <= text.size()) {
        const QRegularExpressionMatch m = pattern.match(text, from);
        if (!m.hasMatch())
            break;
        const qsizetype start = m.capturedEnd(keep);
        const qsizetype end = std::max(start, valueEnd(text, start));
        out += QStringView(text).mid(copied, start - copied);
        if (end > start)
            out += kMask;
        copied = end;
        from = std::max(end, m.capturedEnd(0));
        if (from == m.capturedStart(0))
            ++from;
    }
    out += QStringView(text).mid(copied);
    return out;
}

qsizetype lineEnd(const QString& text, qsizetype at) {
    qsizetype i = at;
    while (i < text.size() && text[i] != QLatin1Char('\n') && text[i] != QLatin1Char('\r'))
        ++i;
    return i;
}

// From just after an opening quote to the closing one (backslash escapes
// skipped), or to the end of the line when it does not close.
qsizetype closingQuote(const QString& text, qsizetype at, QChar quote) {
    for (qsizetype i = at; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (text[i] == quote || text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r'))
            return i;
    }
    return text.size();
}

// scheme://user:password@host: the password may hold @, / or # itself, so
// it runs to the last @ before a blank (rather more than less).
qsizetype urlPasswordEnd(const QString& text, qsizetype at) {
    qsizetype end = at;
    for (qsizetype i = at; i < text.size() && !text[i].isSpace(); ++i)
        if (text[i] == QLatin1Char('@'))
            end = i;
    return end;
}

// <Password>...</Password>: to the closing tag, or without one to the end
// of the line.
QString maskSecretElements(const QString& text) {
    static const RE open(QStringLiteral(R"(<(\w*(?:password|passwd|secret|token)\w*)(?:\s[^<>]*)?>)"),
                         RE::CaseInsensitiveOption);
    QString out;
    qsizetype copied = 0;
    qsizetype from = 0;
    for (;;) {
        const QRegularExpressionMatch m = open.match(text, from);
        if (!m.hasMatch())
            break;
        const qsizetype start = m.capturedEnd(0);
        const QString close = QStringLiteral("</") + m.captured(1) + QLatin1Char('>');
        qsizetype end = text.indexOf(close, start, Qt::CaseInsensitive);
        if (end < 0)
            end = lineEnd(text, start);
        out += QStringView(text).mid(copied, start - copied);
        if (end > start)
            out += kMask;
        copied = end;
        from = std::max(end, start);
    }
    out += QStringView(text).mid(copied);
    return out;
}

// Each client line that answers an SMTP 334 challenge carries credentials.
// Lines come in the forms the program and the usual transcripts write:
// "[session #1] peer 1.2.3.4:25 <<< 334 ..." / ">>> ...", "S:" / "C:",
// "server:" / "client:", "<" / ">", or bare.
enum class Side { Server, Client, Note, Bare };

struct DialogueLine {
    qsizetype contentStart = 0;
    Side side = Side::Bare;
    QString session;
};

DialogueLine parseDialogueLine(const QString& line) {
    static const RE transcript(QStringLiteral(R"(^\[session #([^\]]*)\] peer .*? (<<<|>>>|\*\*\*)(?: |$))"));
    static const RE marked(QStringLiteral(R"(^\s*(S:|C:|server:|client:|<+|>+)\s*)"), RE::CaseInsensitiveOption);
    static const RE bare(QStringLiteral(R"(^\s*)"));
    DialogueLine d;
    if (const auto m = transcript.match(line); m.hasMatch()) {
        d.session = m.captured(1);
        const QString mark = m.captured(2);
        d.side = mark == QLatin1String("<<<") ? Side::Server : mark == QLatin1String(">>>") ? Side::Client : Side::Note;
        d.contentStart = m.capturedEnd(0);
    } else if (const auto m2 = marked.match(line); m2.hasMatch()) {
        const QString mark = m2.captured(1).toLower();
        d.side = mark.startsWith(QLatin1Char('s')) || mark.startsWith(QLatin1Char('<')) ? Side::Server : Side::Client;
        d.contentStart = m2.capturedEnd(0);
    } else {
        d.contentStart = bare.match(line).capturedEnd(0);
    }
    return d;
}

bool isChallenge(QStringView content) {
    return content.startsWith(u"334") && (content.size() == 3 || content[3] == u' ' || content[3] == u'-');
}

QString maskChallengeAnswers(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    QHash<QString, bool> pending;  // per transcript session; "" for the rest
    for (QString& line : lines) {
        const bool cr = line.endsWith(QLatin1Char('\r'));
        const QString body = cr ? line.left(line.size() - 1) : line;
        const DialogueLine d = parseDialogueLine(body);
        const QStringView content = QStringView(body).mid(d.contentStart);
        bool& waiting = pending[d.session];
        if (content.trimmed().isEmpty() || d.side == Side::Note)
            continue;
        if (d.side == Side::Server) {
            waiting = isChallenge(content);
        } else if (waiting) {  // a client line, or a bare one, after a challenge
            line = body.left(d.contentStart) + kMask + (cr ? QStringLiteral("\r") : QString());
            waiting = false;
        } else if (d.side == Side::Bare) {
            waiting = isChallenge(content);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString maskSecrets(QString text) {
    const auto opts = RE::CaseInsensitiveOption;
    text = maskChallengeAnswers(text);
    // scheme://user:password@host
    static const RE url(QStringLiteral(R"([a-z][a-z0-9+.\-]*://[^\s/:@]*:)"), opts);
    text = maskValues(text, url, 0, urlPasswordEnd);
    // Authorization: Basic ... (the whole rest of the line)
    static const RE header(QStringLiteral(R"(\b(?:proxy-)?authorization\s*:[ \t]*)"), opts);
    text = maskValues(text, header, 0, lineEnd);
    // SMTP AUTH with an initial response
    static const RE auth(QStringLiteral(R"(\bAUTH\s+(?:PLAIN|LOGIN|CRAM-MD5|XOAUTH2|OAUTHBEARER)[ \t]+)"), opts);
    text = maskValues(text, auth, 0, lineEnd);
    text = maskSecretElements(text);
    // password=..., "token": "...", secret is ...: to the end of the value
    static const RE key(
        QStringLiteral(R"(\b(?:\w*(?:password|passwd|passphrase|pwd|secret|token|api[_\-]?key|access[_\-]?key|)"
                       R"(private[_\-]?key|credentials?)\w*|pass)["']?(?:\s*[:=]\s*|\s+is\s+)(["']?))"),
        opts);
    text = maskValues(text, key, 1, [](const QString& t, qsizetype at) {
        // A quoted value (the quotes stay) ends at its closing quote, any
        // other at the end of the line: a secret may hold blanks, ; or &.
        const QChar quote = at > 0 ? t[at - 1] : QChar();
        if (quote == QLatin1Char('"') || quote == QLatin1Char('\''))
            return closingQuote(t, at, quote);
        return lineEnd(t, at);
    });
    return text;
}

QString cultureName() {
    QString name = QLocale().name();
    return name.replace(QLatin1Char('_'), QLatin1Char('-'));
}

}  // namespace

QString ErrorReportDetails::RemoveSecrets(const QString& text) { return maskSecrets(text); }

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
