#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace karvolin::framework {
template <class R>
class XmlRecordMap;
}
namespace pellumo::platform {
class DataProtection;
}

namespace karvolin::pellumo {

// The machine's DNS servers, from the nameserver lines of the resolver
// configuration (through the replaceable source of the platform layer).
struct DnsServerInfo {
    DnsServerInfo();
    QStringList Servers;
};

// The range of a numeric setting. The settings dialogs offer exactly these
// ranges, and a value read from the settings file is brought into them.
struct SettingRange {
    int Minimum;
    int Maximum;
    constexpr int Clamp(int value) const { return value < Minimum ? Minimum : value > Maximum ? Maximum : value; }
};

namespace setting_ranges {
// Timer periods in seconds start at 1: a period of 0 would fire without pause.
inline constexpr SettingRange RetryFail{1, 100};
inline constexpr SettingRange LimitPerConn{0, 999999};
inline constexpr SettingRange PerConnDelay{0, 999999};
inline constexpr SettingRange MaxThreads{1, 512};
inline constexpr SettingRange AutoSaveInterval{1, 999999};
// Of each relay server.
inline constexpr SettingRange Port{0, 65535};
inline constexpr SettingRange NrPerSession{0, 100};
}  // namespace setting_ranges

// One relay server of the settings.
struct SmtpServer {
    int HostID = 0;
    QString Host = QStringLiteral("");
    int Port = 25;
    bool IfAuth = false;
    QString UserID = QStringLiteral("");
    // Clear only in memory; the file holds it protected.
    QString Password = QStringLiteral("");
    bool IfLimit = false;
    int NrPerSession = 0;
    bool IfSpecifySender = false;
    QString SenderEmail = QStringLiteral("");
    QString SenderName = QStringLiteral("");
    QString ReplyEmail = QStringLiteral("");
    bool Enabled = true;

    // Not stored as such: the protected text of a password that does not
    // open for this user (another account's file, a Windows-protected
    // value). `Password` is then empty; the text is written back unchanged
    // until the user enters a new password, so nothing is lost.
    QString UnreadablePassword;
    bool PasswordUnreadable() const { return !UnreadablePassword.isEmpty() && Password.isEmpty(); }
};

// The program settings; XML root `Settings`.
struct ClassSettings {
    ClassSettings();  // defaults, DNS from DnsServerInfo

    bool CheckDuplicate = true;
    bool IfRetryFail = false;
    int RetryFail = 60;
    bool IfLimitPerConn = false;
    int LimitPerConn = 5;
    int PerConnDelay = 2;
    int MaxThreads = 1;
    bool IfSendDirect = true;
    bool IfSendMAPI = false;
    bool IfSMTP = false;
    bool IfReplaceDup = true;
    bool IfNoImportDup = false;
    bool IfCreateDup = false;
    bool IfAutoSave = false;
    int AutoSaveInterval = 120;
    QStringList EmailBlackList;
    QStringList NoSendList;
    QStringList NameBlackList;
    QStringList DomainBlackList;
    QStringList DNS;
    QList<SmtpServer> SMTPServerList;

    // The server list as a copy; assigning nothing changes nothing.
    QList<SmtpServer> SMTPServers() const { return SMTPServerList; }
    void SetSMTPServers(const std::optional<QList<SmtpServer>>& servers);
    int ServerCount() const { return int(SMTPServerList.size()); }
    int AppendServer(const SmtpServer& server);
    void ClearServers() { SMTPServerList.clear(); }

    // Periods in milliseconds, computed in 64 bits so that no value
    // overflows, at least one second and at most what a timer takes.
    qint64 RetryFailMs() const;
    qint64 PerConnDelayMs() const;
    qint64 AutoSaveIntervalMs() const;
    // A value below 1 acts as 1, one above the dialog's range as its top.
    int EffectiveMaxThreads() const { return setting_ranges::MaxThreads.Clamp(MaxThreads); }

    static const karvolin::framework::XmlRecordMap<ClassSettings>& XmlMap();
};

// Seconds to a timer period: at least 1000 ms, at most INT_MAX ms.
qint64 SecondsToTimerMs(qint64 seconds);

// Reading and writing the settings file.
class SettingsFile {
public:
    enum class Status { Ok, Missing, Failed };
    struct LoadResult {
        Status FileStatus = Status::Missing;
        // The record read (Ok) or the defaults (Missing); none on Failed.
        std::shared_ptr<const ClassSettings> Settings;
        QString Message;      // why the file could not be read (Failed)
        QStringList Notices;  // passwords that could not be unprotected
        // Numbers of the file outside their ranges, as read and as used.
        struct Adjustment {
            QString Field;  // "MaxThreads", "SMTPServers[2].Port"
            qint64 Stored = 0;
            int Used = 0;
        };
        QList<Adjustment> Adjusted;
        // One line naming every adjusted number; empty when none was.
        QString AdjustedText() const;
        bool WasRaised(const QString& field) const;
        bool Usable() const { return FileStatus != Status::Failed; }
    };
    struct SaveResult {
        bool Ok = false;
        QString Message;
        QString BackupPath;   // set when an unreadable old file was copied aside
        qsizetype RemovedCharacters = 0;
    };

    // <application data folder>/MailSettings.xml
    static QString DefaultPath();
    static QString FileName() { return QStringLiteral("MailSettings.xml"); }

    static LoadResult Load(const QString& path, const ::pellumo::platform::DataProtection& protection);
    // Whole record, passwords protected, mode 0600, written atomically. An
    // existing file that does not load is first copied to <path>.bak.
    static SaveResult Save(const QString& path, const ClassSettings& settings,
                           const ::pellumo::platform::DataProtection& protection);
};

}  // namespace karvolin::pellumo
