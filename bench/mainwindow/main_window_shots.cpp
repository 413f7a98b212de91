// main_window_shots OUTDIR: the main window with a few recipients in
// different states, grabbed page by page (and the find and properties
// dialogs) to PNG files, to look at under xvfb-run.
#include "application/windows/main/main_form.h"

#include "application/mailing/campaign/attachment_list_model.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "application/mailing/run/run_texts.h"
#include "application/mailing/viewmodel/mailing_view_model.h"
#include "application/windows/recipients/frm_find.h"
#include "application/windows/recipients/frm_properties.h"
#include "toolkit/controls/services/toolkit_startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace karvolin::pellumo;

namespace {

void settle(int ms = 150)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QWidget* w, const QString& file)
{
    settle();
    const bool ok = w->grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);
    karvolin::windows::forms::ToolkitStartup::Startup(false);
    QTemporaryDir dir;

    MainForm form;
    auto* vm = new MailingViewModel(&form);
    vm->SetSettingsFilePath(dir.filePath("settings.xml"));
    vm->SetProtectionKeyFolder(dir.filePath("keys"));
    vm->SetPreviewFolder(dir.path());
    form.SetViewModel(vm);
    form.Show();
    settle();

    vm->SetFromEmail("news@example.org");
    vm->SetFromName("Example News");
    vm->SetReply("reply@example.org");
    vm->SetSubject("Our December letter for [NAME]");
    vm->SetBody("Dear [NAME],\n\nthank you for a good year at [COMPANY].\n"
                "Prices < 10 & offers > 20 are shown as typed.\n\nBest regards\n[FROM_NAME]");

    RecipientListModel& rows = form.Recipients();
    struct R {
        const char* email;
        const char* name;
        const char* company;
        QString status;
        const char* carrier;
        bool checked;
        int image;
    };
    const R list[] = {
        {"anna@example.org", "Anna Berg", "Acme", runtext::Sent(), "SMTP #1", false, 0},
        {"bert@example.net", "Bert Cole", "Bolt Ltd", runtext::Sending(), "", true, 1},
        {"carl@example.com", "Carl Dorn", "Cogs", runtext::Queued(), "", true, 0},
        {"dora@invalid", "Dora Ek", "", QStringLiteral("550 5.1.1 no such user"), "SMTP #1", true, 6},
        {"anna@example.org", "Anna Berg", "Acme", MainForm::DuplicateText(), "", false, 0},
        {"emil@example.org", "Emil Falk", "Falk & Son", runtext::Paused(), "", true, 2},
        {"fay@example.org", "Fay Gray", "Gray Inc", QStringLiteral("Check the address"), "", true, 3},
        {"gus@example.org", "Gus Hale", "", QStringLiteral("Unknown"), "", true, 4},
        {"hal@example.org", "Hal Ives", "Ives", QStringLiteral("Note"), "", true, 5},
    };
    for (const R& r : list)
        rows.AppendRow(r.email, r.name, r.company, r.status, "", r.carrier, r.checked, r.image);

    QFile att(dir.filePath("price-list.pdf"));
    if (att.open(QIODevice::WriteOnly))
        att.write(QByteArray(48 * 1024, 'x'));
    att.close();
    vm->AddAttachmentFile(dir.filePath("price-list.pdf"));
    vm->AddAttachmentFile("/no/such/folder/missing-flyer.png");
    vm->AddAttachmentFile(QString::fromLocal8Bit(argv[0]));

    form.AppendLog("Sending started");
    form.AppendLog("Sending message #0 via 127.0.0.1");
    form.AppendLog("Message sent to #0");
    form.AppendLog("Error on message #3: 550 5.1.1 no such user");
    form.SetSendingState(true);
    form.UpdateCounters();

    const char* names[] = {"recipients", "message", "attachments", "log"};
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        form.tabPages->setCurrentIndex(i);
        ok &= save(&form, QDir(out).filePath(QStringLiteral("main_%1_%2.png").arg(i + 1).arg(names[i])));
    }
    form.tabPages->setCurrentIndex(1);
    form.tabMessage->setCurrentIndex(1);
    ok &= save(&form, QDir(out).filePath("main_2b_preview.png"));
    form.SetSendingState(false);

    FrmProperties props;
    props.textBox1->setText("bert@example.net");
    props.textBox2->setText("Bert Cole");
    props.textBox5->setText("Bolt Ltd");
    props.textBox3->setText(runtext::Sending());
    props.textBox4->setPlainText("Met at the fair");
    props.show();
    ok &= save(&props, QDir(out).filePath("properties.png"));
    props.hide();

    FrmFind find;
    find.textBox1->setText("example");
    find.show();
    ok &= save(&find, QDir(out).filePath("find.png"));
    find.hide();

    vm->SetIsModified(false);
    return ok ? 0 : 1;
}
