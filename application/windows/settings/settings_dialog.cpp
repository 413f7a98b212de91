#include "application/windows/settings/settings_dialog.h"

#include <QVBoxLayout>

#include "application/windows/resources/resources.h"
#include "application/windows/settings/smtp_server_list_dialog.h"
#include "application/windows/settings/text_list_dialog.h"
#include "foundation/framework/xml_storage.h"
#include "foundation/viewmodel/message_service.h"
#include "platform/widgets/drawing/gdi_colors.h"
#include "platform/widgets/forms/tab_control.h"

namespace karvolin::pellumo {

using karvolin::framework::XmlLoadOptions;
using karvolin::framework::XmlStorage;
using karvolin::windows::MessageService;
using karvolin::windows::forms::KButton;
using ::pellumo::platform::DataProtection;
using ::pellumo::platform::DialogResult;
namespace dr = ::pellumo::platform::drawing;
namespace sl = settings::layout;
namespace range = setting_ranges;

namespace {

QPushButton* pageButton(QWidget* parent, const char* name, const QString& text, int x, int y, int w)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, w, 23);
    return b;
}

QLabel* unitLabel(QWidget* parent, int x, int y) { return sl::Label(parent, SettingsDialog::tr("seconds"), x, y); }

// The entries the file itself holds under DNS, without the machine's
// servers that reading puts in front of them.
QStringList storedDnsEntries(const QString& path)
{
    ClassSettings start;
    start.DNS.clear();
    XmlLoadOptions options;
    options.MaxBytes = qint64(64) << 20;
    auto raw = XmlStorage::Load<ClassSettings>(path, ClassSettings::XmlMap(), std::move(start), options);
    return raw.Ok() ? raw.Record->DNS : QStringList();
}

QStringList machineDns()
{
    QStringList out;
    for (const QString& s : DnsServerInfo().Servers)
        if (!out.contains(s))
            out.push_back(s);
    return out;
}

}  // namespace

SettingsDialog::SettingsDialog(QString settingsPath, DataProtection protection)
    : settingsPath_(settingsPath.isEmpty() ? SettingsFile::DefaultPath() : std::move(settingsPath)),
      protection_(std::move(protection))
{
    resize(512, 418);
    SetText(tr("Settings"));
    bannerControl->SetTitle(tr("Settings"));
    bannerControl->SetDescription(tr("How, how fast and to whom mail is sent."));
    bannerControl->SetImage(Resources::Settings_64());
    panelContent->SetBackColor(Qt::white);

    tabControl = new ::pellumo::platform::TabControl(QSize(49, 18), panelContent);
    tabControl->setObjectName(QStringLiteral("tabControl"));
    auto* layout = new QVBoxLayout(panelContent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabControl);
    auto addPage = [this](const QString& title) {
        auto* page = new QWidget;
        sl::WhiteBackground(page);
        tabControl->addTab(page, title);
        return page;
    };
    BuildGeneralPage(addPage(tr("General")));
    BuildDeliveryPage(addPage(tr("Delivery")));
    BuildImportPage(addPage(tr("Import")));

    btnDefaults = new KButton(commandBottomBar->LeftPanel());
    btnDefaults->setObjectName(QStringLiteral("btnDefaults"));
    btnDefaults->resize(111, 23);
    btnDefaults->setText(tr("Restore defaults"));
    btnDefaults->SetGlowColor(dr::Colors::Yellow());
    commandBottomBar->LeftPanel()->PerformLayout();

    // Enter does not confirm this dialog; OK decides in its handler.
    SetAcceptButton(nullptr);
    commandBottomBar->OKButton()->SetDialogResult(DialogResult::None);
    connect(commandBottomBar->OKButton(), &QAbstractButton::clicked, this, [this] { Confirm(); });
    connect(btnDefaults, &QAbstractButton::clicked, this, [this] { RestoreDefaults(); });

    connect(btnEmailBlackList, &QAbstractButton::clicked, this, [this] {
        EditList(&ClassSettings::EmailBlackList, tr("Email blacklist"),
                 tr("Addresses that are never sent to, one per line; letter case does not matter."));
    });
    connect(btnNameBlackList, &QAbstractButton::clicked, this, [this] {
        EditList(&ClassSettings::NameBlackList, tr("Name blacklist"),
                 tr("Local parts (the text before the @) that are never sent to, one per line, "
                    "for example \"abuse\" or \"postmaster\"."));
    });
    connect(btnDomainBlackList, &QAbstractButton::clicked, this, [this] {
        EditList(&ClassSettings::DomainBlackList, tr("Domain blacklist"),
                 tr("Domain endings that are never sent to, one per line; an address whose domain ends "
                    "with one of them is skipped."));
    });
    connect(btnNoSendList, &QAbstractButton::clicked, this, [this] {
        EditList(&ClassSettings::NoSendList, tr("Do-not-send list"),
                 tr("Addresses that are never sent to, one per line; letter case does not matter."));
    });
    connect(btnDns, &QAbstractButton::clicked, this, [this] {
        EditList(&ClassSettings::DNS, tr("DNS servers"),
                 tr("DNS servers asked for each domain's mail exchanger, one address per line. "
                    "The machine's own servers (from /etc/resolv.conf) are always used first and need "
                    "not be kept here."));
    });
    connect(btnSmtpServers, &QAbstractButton::clicked, this, [this] { EditServers(); });

    connect(chkRetryFail, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    connect(chkLimitPerConn, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    connect(optSendDirect, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });
    connect(optSmtp, &QRadioButton::toggled, this, [this] { UpdateEnabling(); });

    optSendDirect->setChecked(true);
    optReplaceDup->setChecked(true);
    UpdateEnabling();
}

void SettingsDialog::BuildGeneralPage(QWidget* page)
{
    btnEmailBlackList = pageButton(page, "btnEmailBlackList", tr("Email blacklist"), 12, 11, 112);
    btnNameBlackList = pageButton(page, "btnNameBlackList", tr("Name blacklist"), 136, 12, 112);
    btnDomainBlackList = pageButton(page, "btnDomainBlackList", tr("Domain blacklist"), 256, 12, 112);
    btnNoSendList = pageButton(page, "btnNoSendList", tr("Do-not-send list"), 380, 12, 112);

    chkCheckDuplicate = sl::CheckBox(page, "chkCheckDuplicate", tr("Skip repeated addresses when sending starts"), 13,
                                     52, 260);
    chkRetryFail = sl::CheckBox(page, "chkRetryFail", tr("Retry failed after"), 13, 84, 135);
    numRetryFail = sl::Number(page, "numRetryFail", 156, 84, 68, range::RetryFail);
    unitLabel(page, 236, 88);

    auto* group = sl::Group(page, "grpLimitPerConn", QRect(5, 115, 487, 83));
    chkLimitPerConn = sl::CheckBox(group, "chkLimitPerConn", tr("Pause after this many messages:"), 8, 18, 244);
    numLimitPerConn = sl::Number(group, "numLimitPerConn", 258, 21, 67, range::LimitPerConn);
    lblPerConnDelay = sl::Label(group, tr("for"), 27, 52);
    numPerConnDelay = sl::Number(group, "numPerConnDelay", 63, 48, 68, range::PerConnDelay);
    lblPerConnDelayUnit = unitLabel(group, 135, 52);

    sl::Label(page, tr("Parallel deliveries, at most:"), 16, 209);
    numMaxThreads = sl::Number(page, "numMaxThreads", 220, 204, 68, range::MaxThreads);
    numMaxThreads->setValue(1);
    sl::Label(page, tr("threads"), 300, 208);

    chkAutoSave = sl::CheckBox(page, "chkAutoSave", tr("Auto-save:"), 16, 229, 104);
    numAutoSaveInterval = sl::Number(page, "numAutoSaveInterval", 124, 233, 76, range::AutoSaveInterval);
    unitLabel(page, 208, 235);

    chkAutoSave->setToolTip(tr("Saves the open campaign profile at this interval."));
    for (QSpinBox* box : {numRetryFail, numAutoSaveInterval})
        box->setToolTip(tr("At least %1 s: a shorter period would fire the timer without pause.")
                            .arg(kMinimumInterval));
    auto hint = [page](const char* name, int x, int y, int w) {
        auto* l = new QLabel(page);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(x, y, w, 30);
        l->setWordWrap(true);
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * 0.9);
        l->setFont(f);
        return l;
    };
    lblRetryHint = hint("lblRetryHint", 300, 81, 192);
    lblAutoSaveHint = hint("lblAutoSaveHint", 276, 229, 216);
}

void SettingsDialog::BuildDeliveryPage(QWidget* page)
{
    optSendDirect = sl::Option(page, "optSendDirect", tr("Send directly"), 16, 16, 96, 16);
    grpDns = sl::EdgeGroup(page, "grpDns", optSendDirect, QRect(4, 16, 392, 44));
    btnDns = pageButton(grpDns, "btnDns", tr("DNS servers..."), 116, 16 - sl::EdgeShift(grpDns, 16),
                        140);

    optSendMapi = sl::Option(page, "optSendMapi",
                             tr("Send through the system's mail submission program (sendmail)"), 16, 68, 336, 16);

    optSmtp = sl::Option(page, "optSmtp", tr("Send through relay servers"), 16, 112, 140, 20);
    grpSmtp = sl::EdgeGroup(page, "grpSmtp", optSmtp, QRect(4, 116, 392, 44));
    btnSmtpServers = pageButton(grpSmtp, "btnSmtpServers", tr("Relay servers..."), 116,
                                16 - sl::EdgeShift(grpSmtp, 116), 140);
}

void SettingsDialog::BuildImportPage(QWidget* page)
{
    sl::Label(page, tr("Duplicates:"), 20, 20);
    optReplaceDup = sl::Option(page, "optReplaceDup", tr("Update the existing row"), 124, 16, 172, 24);
    optNoImportDup = sl::Option(page, "optNoImportDup", tr("Do not import"), 124, 40, 172, 24);
    optCreateDup = sl::Option(page, "optCreateDup", tr("Add as a new row"), 124, 64, 172, 24);
}

void SettingsDialog::OnLoad()
{
    const SettingsFile::LoadResult loaded = SettingsFile::Load(settingsPath_, protection_);
    const QStringList machine = machineDns();
    machineOnlyDns_ = machine;
    if (loaded.Usable()) {
        classSettings = *loaded.Settings;
        if (loaded.FileStatus == SettingsFile::Status::Ok) {
            const QStringList stored = storedDnsEntries(settingsPath_);
            machineOnlyDns_.clear();
            for (const QString& s : machine)
                if (!stored.contains(s))
                    machineOnlyDns_.push_back(s);
        }
    } else {
        classSettings = ClassSettings();
        MessageService::Warn(tr("%1\n\nThe dialog shows the default settings. OK replaces the file and keeps the "
                                "old one beside it as a .bak file; Cancel leaves it as it is.")
                                 .arg(loaded.Message),
                             windowTitle(), this);
    }
    if (!loaded.Notices.isEmpty())
        MessageService::Warn(loaded.Notices.join(QLatin1Char('\n')), windowTitle(), this);
    raisedRetry_ = loaded.WasRaised(QStringLiteral("RetryFail"));
    raisedAutoSave_ = loaded.WasRaised(QStringLiteral("AutoSaveInterval"));
    ShowSettings();
    BannerCommandDialog::OnLoad();
}

bool SettingsDialog::ShowInterval(QSpinBox* box, int value, bool raised)
{
    box->setValue(value);
    return raised || value < box->minimum();
}

void SettingsDialog::UpdateIntervalHint(QLabel* hint, const QString& action, bool clamped)
{
    const QString least = kMinimumInterval == 1 ? tr("1 second") : tr("%1 seconds").arg(kMinimumInterval);
    if (clamped) {
        hint->setStyleSheet(QStringLiteral("color: #b00000;"));
        hint->setText(tr("The stored 0 would %1 without pause; set to %2.").arg(action, least));
    } else {
        hint->setStyleSheet(QStringLiteral("color: #6d6d6d;"));
        hint->setText(tr("at least %1").arg(least));
    }
}

void SettingsDialog::ShowSettings()
{
    const ClassSettings& s = classSettings;
    chkCheckDuplicate->setChecked(s.CheckDuplicate);
    chkRetryFail->setChecked(s.IfRetryFail);
    // The numbers of the file are in their fields' ranges already (reading
    // the file brings them in); the fields hold any other value to theirs.
    const bool clampedRetry = ShowInterval(numRetryFail, s.RetryFail, raisedRetry_);
    chkLimitPerConn->setChecked(s.IfLimitPerConn);
    numLimitPerConn->setValue(s.LimitPerConn);
    numPerConnDelay->setValue(s.PerConnDelay);
    numMaxThreads->setValue(s.MaxThreads);
    // Options of one choice: the last flag set in this order wins; with
    // none set the default option stands.
    const bool anyMode = s.IfSendDirect || s.IfSendMAPI || s.IfSMTP;
    if (s.IfSendDirect || !anyMode)
        optSendDirect->setChecked(true);
    if (s.IfSendMAPI)
        optSendMapi->setChecked(true);
    if (s.IfSMTP)
        optSmtp->setChecked(true);
    const bool anyDup = s.IfReplaceDup || s.IfNoImportDup || s.IfCreateDup;
    if (s.IfReplaceDup || !anyDup)
        optReplaceDup->setChecked(true);
    if (s.IfNoImportDup)
        optNoImportDup->setChecked(true);
    if (s.IfCreateDup)
        optCreateDup->setChecked(true);
    chkAutoSave->setChecked(s.IfAutoSave);
    const bool clampedAutoSave = ShowInterval(numAutoSaveInterval, s.AutoSaveInterval, raisedAutoSave_);

    UpdateIntervalHint(lblRetryHint, tr("retry"), clampedRetry);
    UpdateIntervalHint(lblAutoSaveHint, tr("save"), clampedAutoSave);
    UpdateEnabling();
}

void SettingsDialog::UpdateEnabling()
{
    numRetryFail->setEnabled(chkRetryFail->isChecked());
    const bool limit = chkLimitPerConn->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{numLimitPerConn, lblPerConnDelay, numPerConnDelay,
                                                      lblPerConnDelayUnit})
        w->setEnabled(limit);
    grpDns->setEnabled(optSendDirect->isChecked());
    grpSmtp->setEnabled(optSmtp->isChecked());
}

void SettingsDialog::CopyControls()
{
    ClassSettings& s = classSettings;
    s.CheckDuplicate = chkCheckDuplicate->isChecked();
    s.IfRetryFail = chkRetryFail->isChecked();
    s.RetryFail = std::max(kMinimumInterval, numRetryFail->value());
    s.IfLimitPerConn = chkLimitPerConn->isChecked();
    s.LimitPerConn = numLimitPerConn->value();
    s.PerConnDelay = numPerConnDelay->value();
    s.MaxThreads = numMaxThreads->value();
    s.IfSendDirect = optSendDirect->isChecked();
    s.IfSendMAPI = optSendMapi->isChecked();
    s.IfSMTP = optSmtp->isChecked();
    s.IfReplaceDup = optReplaceDup->isChecked();
    s.IfNoImportDup = optNoImportDup->isChecked();
    s.IfCreateDup = optCreateDup->isChecked();
    s.IfAutoSave = chkAutoSave->isChecked();
    s.AutoSaveInterval = std::max(kMinimumInterval, numAutoSaveInterval->value());
}

ClassSettings SettingsDialog::StoredSettings() const
{
    ClassSettings stored = classSettings;
    for (const QString& s : machineOnlyDns_)
        stored.DNS.removeAll(s);
    return stored;
}

void SettingsDialog::RestoreDefaults()
{
    classSettings = ClassSettings();
    machineOnlyDns_ = machineDns();
    raisedRetry_ = raisedAutoSave_ = false;
    ShowSettings();
}

bool SettingsDialog::Confirm()
{
    CopyControls();
    const SettingsFile::SaveResult saved = SettingsFile::Save(settingsPath_, StoredSettings(), protection_);
    if (!saved.Ok) {
        MessageService::Error(tr("The settings were not saved.\n\n%1").arg(saved.Message), windowTitle(), this);
        return false;
    }
    if (!saved.BackupPath.isEmpty())
        MessageService::Info(tr("The old settings file could not be read; it was kept as %1.").arg(saved.BackupPath),
                             windowTitle(), this);
    if (saved.RemovedCharacters > 0)
        MessageService::Warn(tr("Characters that a settings file cannot hold were left out: %1.")
                                 .arg(saved.RemovedCharacters),
                             windowTitle(), this);
    SetDialogResult(DialogResult::OK);
    if (!Modal())
        Close();
    return true;
}

void SettingsDialog::EditList(QStringList ClassSettings::*list, const QString& caption, const QString& description)
{
    TextListDialog dialog;
    dialog.SetText(caption);
    dialog.SetDescription(description);
    dialog.textBox1->setPlainText(TextListDialog::JoinEntries(classSettings.*list));
    if (dialog.ShowDialog(this) == DialogResult::OK)
        classSettings.*list = dialog.entries;
}

void SettingsDialog::EditServers()
{
    SmtpServerListDialog dialog;
    // The server dialog edits its own copy; only OK brings it back.
    dialog.serverList = classSettings.SMTPServerList;
    if (dialog.ShowDialog(this) == DialogResult::OK)
        classSettings.SMTPServerList = dialog.serverList;
}

bool RunSettingsDialog(QWidget* owner, const QString& settingsPath, const DataProtection& protection)
{
    SettingsDialog dialog(settingsPath, protection);
    return dialog.ShowDialog(owner) == DialogResult::OK;
}

}  // namespace karvolin::pellumo
