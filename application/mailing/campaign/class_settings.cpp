#include "application/mailing/campaign/class_settings.h"

#include "application/mailing/campaign/file_write.h"
#include "application/mailing/campaign/xml_text.h"
#include "foundation/framework/xml_storage.h"
#include "platform/core/data_protection.h"
#include "platform/core/nameserver_source.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <climits>

namespace karvolin::pellumo {

using karvolin::framework::XmlLoadOptions;
using karvolin::framework::XmlLoadStatus;
using karvolin::framework::XmlRecordMap;
using karvolin::framework::XmlStorage;
using ::pellumo::platform::DataProtection;
namespace xd = karvolin::framework::xml_detail;

DnsServerInfo::DnsServerInfo() : Servers(::pellumo::platform::NameserverSource::Nameservers()) {}

ClassSettings::ClassSettings()
{
    for (const QString& s : DnsServerInfo().Servers)
        DNS.push_back(s);
}

void ClassSettings::SetSMTPServers(const std::optional<QList<SmtpServer>>& servers)
{
    if (servers)
        SMTPServerList = *servers;
}

int ClassSettings::AppendServer(const SmtpServer& server)
{
    SMTPServerList.push_back(server);
    return int(SMTPServerList.size() - 1);
}

qint64 SecondsToTimerMs(qint64 seconds)
{
    if (seconds < 1)
        return 1000;
    if (seconds > qint64(INT_MAX) / 1000)
        return INT_MAX;
    return seconds * 1000;
}

qint64 ClassSettings::RetryFailMs() const { return SecondsToTimerMs(RetryFail); }
qint64 ClassSettings::PerConnDelayMs() const { return SecondsToTimerMs(PerConnDelay); }
qint64 ClassSettings::AutoSaveIntervalMs() const { return SecondsToTimerMs(AutoSaveInterval); }

namespace {

// The protection in use by the Load or Save running on this thread.
thread_local const DataProtection* activeProtection = nullptr;

struct ProtectionScope {
    explicit ProtectionScope(const DataProtection& p) : previous(activeProtection) { activeProtection = &p; }
    ~ProtectionScope() { activeProtection = previous; }
    const DataProtection* previous;
};

// Blobs of the Windows data protection start with this version and provider.
bool isWindowsProtected(const QByteArray& bytes)
{
    static const QByteArray header = QByteArray::fromHex("01000000d08c9ddf0115d1118c7a00c04fc297eb");
    return bytes.startsWith(header);
}

void writePassword(const SmtpServer& s, QXmlStreamWriter& w, const QString& el)
{
    if (s.Password.isEmpty()) {
        w.writeTextElement(el, s.UnreadablePassword.isEmpty() ? QStringLiteral("") : s.UnreadablePassword);
        return;
    }
    QByteArray sealed;
    if (activeProtection)
        sealed = activeProtection->Protect(s.Password.toUtf8());
    // Save checks beforehand that protection works; should it fail here
    // anyway, nothing is written rather than the clear password.
    w.writeTextElement(el, sealed.isEmpty() ? QStringLiteral("") : QString::fromLatin1(sealed.toBase64()));
}

bool readPassword(SmtpServer& s, QXmlStreamReader& rd, QString& error)
{
    QString text;
    if (!xd::ReadText(rd, text, error))
        return false;
    s.Password = QStringLiteral("");
    s.UnreadablePassword.clear();
    if (text.isEmpty())
        return true;
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const bool latin1 = QString::fromLatin1(text.toLatin1()) == text;
    if (latin1 && decoded && DataProtection::LooksProtected(decoded.decoded)) {
        std::optional<QByteArray> clear =
            activeProtection ? activeProtection->Unprotect(decoded.decoded) : std::nullopt;
        if (clear)
            s.Password = QString::fromUtf8(*clear);
        else
            s.UnreadablePassword = text;
        return true;
    }
    if (latin1 && decoded && isWindowsProtected(decoded.decoded)) {
        s.UnreadablePassword = text;
        return true;
    }
    // Not a protected form: a password stored in clear, protected at the
    // next save.
    s.Password = text;
    return true;
}

template <class R>
XmlRecordMap<R>& SafeText(XmlRecordMap<R>& map, const char* element, QString R::*field)
{
    return map.Text(QString::fromLatin1(element), field, &XmlSafeText, nullptr);
}

template <class R>
XmlRecordMap<R>& SafeTextList(XmlRecordMap<R>& map, const char* element, QStringList R::*field, bool unique)
{
    return map.Custom(
        QString::fromLatin1(element),
        [field](const R& r, QXmlStreamWriter& w, const QString& el) {
            for (const QString& v : r.*field)
                xd::WriteTextElement(w, el, XmlSafeText(v));
        },
        [field, unique](R& r, QXmlStreamReader& rd, QString& error) {
            QString text;
            if (!xd::ReadText(rd, text, error))
                return false;
            // The machine's servers come first; a stored copy of one of
            // them is not added again, so the list does not grow per save.
            if (!unique || !(r.*field).contains(text))
                (r.*field).push_back(text);
            return true;
        });
}

XmlRecordMap<SmtpServer> makeServerMap()
{
    XmlRecordMap<SmtpServer> m;
    m.Int(QStringLiteral("HostID"), &SmtpServer::HostID);
    SafeText(m, "Host", &SmtpServer::Host);
    m.Int(QStringLiteral("Port"), &SmtpServer::Port);
    m.Bool(QStringLiteral("IfAuth"), &SmtpServer::IfAuth);
    SafeText(m, "UserID", &SmtpServer::UserID);
    m.Custom(QStringLiteral("Password"), &writePassword, &readPassword);
    m.Bool(QStringLiteral("IfLimit"), &SmtpServer::IfLimit);
    m.Int(QStringLiteral("NrPerSession"), &SmtpServer::NrPerSession);
    m.Bool(QStringLiteral("IfSpecifySender"), &SmtpServer::IfSpecifySender);
    SafeText(m, "SenderEmail", &SmtpServer::SenderEmail);
    SafeText(m, "SenderName", &SmtpServer::SenderName);
    SafeText(m, "ReplyEmail", &SmtpServer::ReplyEmail);
    m.Bool(QStringLiteral("Enabled"), &SmtpServer::Enabled);
    return m;
}

XmlRecordMap<ClassSettings> makeSettingsMap()
{
    using S = ClassSettings;
    XmlRecordMap<S> m(QStringLiteral("Settings"));
    m.Bool(QStringLiteral("CheckDuplicate"), &S::CheckDuplicate);
    m.Bool(QStringLiteral("IfRetryFail"), &S::IfRetryFail);
    m.Int(QStringLiteral("RetryFail"), &S::RetryFail);
    m.Bool(QStringLiteral("IfLimitPerConn"), &S::IfLimitPerConn);
    m.Int(QStringLiteral("LimitPerConn"), &S::LimitPerConn);
    m.Int(QStringLiteral("PerConnDelay"), &S::PerConnDelay);
    m.Int(QStringLiteral("MaxThreads"), &S::MaxThreads);
    m.Bool(QStringLiteral("IfSendDirect"), &S::IfSendDirect);
    m.Bool(QStringLiteral("IfSendMAPI"), &S::IfSendMAPI);
    m.Bool(QStringLiteral("IfSMTP"), &S::IfSMTP);
    m.Bool(QStringLiteral("IfReplaceDup"), &S::IfReplaceDup);
    m.Bool(QStringLiteral("IfNoImportDup"), &S::IfNoImportDup);
    m.Bool(QStringLiteral("IfCreateDup"), &S::IfCreateDup);
    m.Bool(QStringLiteral("IfAutoSave"), &S::IfAutoSave);
    m.Int(QStringLiteral("AutoSaveInterval"), &S::AutoSaveInterval);
    SafeTextList(m, "EmailBlackList", &S::EmailBlackList, false);
    SafeTextList(m, "NoSendList", &S::NoSendList, false);
    SafeTextList(m, "NameBlackList", &S::NameBlackList, false);
    SafeTextList(m, "DomainBlackList", &S::DomainBlackList, false);
    SafeTextList(m, "DNS", &S::DNS, true);
    m.RecordList(QStringLiteral("SMTPServers"), &S::SMTPServerList, makeServerMap());
    return m;
}

XmlLoadOptions settingsOptions()
{
    XmlLoadOptions o;
    o.MaxBytes = qint64(64) << 20;
    return o;
}

// Brings every number into the range its dialog field offers.
QList<SettingsFile::LoadResult::Adjustment> clampToRanges(ClassSettings& s)
{
    namespace r = setting_ranges;
    QList<SettingsFile::LoadResult::Adjustment> out;
    auto clamp = [&out](const QString& field, int& value, SettingRange range) {
        const int used = range.Clamp(value);
        if (used != value)
            out.push_back({field, value, used});
        value = used;
    };
    clamp(QStringLiteral("RetryFail"), s.RetryFail, r::RetryFail);
    clamp(QStringLiteral("LimitPerConn"), s.LimitPerConn, r::LimitPerConn);
    clamp(QStringLiteral("PerConnDelay"), s.PerConnDelay, r::PerConnDelay);
    clamp(QStringLiteral("MaxThreads"), s.MaxThreads, r::MaxThreads);
    clamp(QStringLiteral("AutoSaveInterval"), s.AutoSaveInterval, r::AutoSaveInterval);
    for (int i = 0; i < s.SMTPServerList.size(); ++i) {
        SmtpServer& server = s.SMTPServerList[i];
        const QString at = QStringLiteral("SMTPServers[%1].").arg(i + 1);
        clamp(at + QStringLiteral("Port"), server.Port, r::Port);
        clamp(at + QStringLiteral("NrPerSession"), server.NrPerSession, r::NrPerSession);
    }
    return out;
}

QString describeFailure(const QString& path, const QString& message)
{
    // The storage's message names the file, and the line of a parse error.
    return message.isEmpty() ? QStringLiteral("%1: the file cannot be read").arg(QDir::toNativeSeparators(path))
                             : message;
}

}  // namespace

const XmlRecordMap<ClassSettings>& ClassSettings::XmlMap()
{
    static const XmlRecordMap<ClassSettings> map = makeSettingsMap();
    return map;
}

QString SettingsFile::DefaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString version = QCoreApplication::applicationVersion();
    if (!version.isEmpty())
        folder += QLatin1Char('/') + version;
    return folder + QLatin1Char('/') + FileName();
}

SettingsFile::LoadResult SettingsFile::Load(const QString& path, const DataProtection& protection)
{
    ProtectionScope scope(protection);
    LoadResult result;
    auto loaded = XmlStorage::Load<ClassSettings>(path, ClassSettings::XmlMap(), ClassSettings(), settingsOptions());
    if (loaded.Status == XmlLoadStatus::Missing) {
        result.FileStatus = Status::Missing;
        result.Settings = std::make_shared<const ClassSettings>();
        return result;
    }
    if (!loaded.Ok()) {
        result.FileStatus = Status::Failed;
        result.Message = describeFailure(path, loaded.Message);
        return result;
    }
    for (const SmtpServer& s : loaded.Record->SMTPServerList) {
        if (s.PasswordUnreadable())
            result.Notices.push_back(
                QStringLiteral("The password of relay server %1 (%2) was protected for another user or system and "
                               "cannot be read here; enter it again in the settings.")
                    .arg(s.HostID)
                    .arg(s.Host));
    }
    result.Adjusted = clampToRanges(*loaded.Record);
    result.FileStatus = Status::Ok;
    result.Settings = std::make_shared<const ClassSettings>(std::move(*loaded.Record));
    return result;
}

QString SettingsFile::LoadResult::AdjustedText() const
{
    if (Adjusted.isEmpty())
        return {};
    QStringList parts;
    for (const Adjustment& a : Adjusted)
        parts.push_back(QStringLiteral("%1 %2 is used as %3").arg(a.Field).arg(a.Stored).arg(a.Used));
    return QStringLiteral("Settings outside their ranges: %1.").arg(parts.join(QStringLiteral(", ")));
}

bool SettingsFile::LoadResult::WasRaised(const QString& field) const
{
    for (const Adjustment& a : Adjusted)
        if (a.Field == field && a.Stored < a.Used)
            return true;
    return false;
}

SettingsFile::SaveResult SettingsFile::Save(const QString& path, const ClassSettings& settings,
                                            const DataProtection& protection)
{
    SaveResult result;
    ProtectionScope scope(protection);
    for (const SmtpServer& s : settings.SMTPServerList) {
        if (s.Password.isEmpty())
            continue;
        QString why;
        if (protection.Protect(QByteArray("probe"), &why).isEmpty()) {
            result.Message = QStringLiteral("The passwords cannot be protected, so the settings were not saved: %1")
                                 .arg(why);
            return result;
        }
        break;
    }
    if (QFileInfo::exists(path)) {
        auto old = XmlStorage::Load<ClassSettings>(path, ClassSettings::XmlMap(), ClassSettings(), settingsOptions());
        if (!old.Ok()) {
            const QString why = CopyAside(path, &result.BackupPath);
            if (!why.isEmpty()) {
                result.Message = QStringLiteral("%1 The old settings file was left as it is.").arg(why);
                result.BackupPath.clear();
                return result;
            }
        }
    }
    QString error;
    QByteArray doc;
    {
        XmlCleanCount cleaned;
        doc = XmlStorage::Serialize(settings, ClassSettings::XmlMap(), &error);
        result.RemovedCharacters = cleaned.Removed();
    }
    if (doc.isEmpty()) {
        result.Message = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), error);
        return result;
    }
    const FileWriteResult w =
        WriteFileAtomically(path, doc, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    result.Ok = w.Ok;
    result.Message = w.Message;
    return result;
}

}  // namespace karvolin::pellumo
