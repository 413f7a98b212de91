// settings_dialog_shots OUTDIR: shows the settings dialog (each page), the
// list editor and the relay server list dialog on sample settings kept in a
// temporary folder, and writes each window's picture to OUTDIR.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "application/windows/settings/settings_dialog.h"
#include "application/windows/settings/smtp_server_list_dialog.h"
#include "application/windows/settings/text_list_dialog.h"
#include "platform/core/nameserver_source.h"

using namespace karvolin::pellumo;

namespace {

void settle(int ms = 150)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool shoot(QWidget& w, const QString& file)
{
    settle();
    const bool ok = w.grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(file));
    return ok;
}

ClassSettings sample()
{
    ClassSettings s;
    s.IfRetryFail = true;
    s.RetryFail = 0;  // shows the interval hint
    s.IfLimitPerConn = true;
    s.LimitPerConn = 50;
    s.PerConnDelay = 10;
    s.MaxThreads = 4;
    s.IfSendDirect = false;
    s.IfSMTP = true;
    s.IfAutoSave = true;
    s.EmailBlackList = {"nobody@example.com", "abuse@example.net"};
    s.DNS = {"127.0.0.1"};
    for (int i = 0; i < 3; ++i) {
        SmtpServer v;
        v.Host = QStringLiteral("relay%1.example.com").arg(i + 1);
        v.Port = i == 0 ? 587 : 25;
        v.IfAuth = i == 0;
        v.UserID = QStringLiteral("mailer");
        v.Password = QStringLiteral("sample-password");
        v.IfLimit = true;
        v.NrPerSession = 20;
        v.IfSpecifySender = i == 0;
        v.SenderEmail = QStringLiteral("news@example.com");
        v.SenderName = QStringLiteral("Example News");
        v.ReplyEmail = QStringLiteral("reply@example.com");
        s.SMTPServerList.push_back(v);
    }
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: settings_dialog_shots OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir temp;
    ::pellumo::platform::ScopedNameserverFixture dns("nameserver 192.0.2.53\n");
    const ::pellumo::platform::DataProtection protection(temp.filePath(QStringLiteral("keys")));
    const QString path = temp.filePath(QStringLiteral("MailSettings.xml"));
    if (!SettingsFile::Save(path, sample(), protection).Ok)
        return 1;
    bool ok = true;

    {
        SettingsDialog d(path, protection);
        d.Show();
        const char* pages[] = {"settings_general.png", "settings_delivery.png", "settings_import.png"};
        for (int i = 0; i < 3; ++i) {
            d.tabControl->setCurrentIndex(i);
            ok &= shoot(d, out + QLatin1Char('/') + QLatin1String(pages[i]));
        }
        d.Close();
    }
    {
        TextListDialog d;
        d.SetText(QStringLiteral("Email blacklist"));
        d.SetDescription(QStringLiteral("Addresses that are never sent to, one per line; letter case does not matter."));
        d.textBox1->setPlainText(TextListDialog::JoinEntries(sample().EmailBlackList));
        d.Show();
        ok &= shoot(d, out + QStringLiteral("/text_list.png"));
        d.Close();
    }
    {
        SmtpServerListDialog d;
        d.serverList = sample().SMTPServerList;
        d.Show();
        ok &= shoot(d, out + QStringLiteral("/servers_none.png"));
        d.SelectRow(0);
        ok &= shoot(d, out + QStringLiteral("/servers_selected.png"));
        d.Close();
    }
    return ok ? 0 : 1;
}
