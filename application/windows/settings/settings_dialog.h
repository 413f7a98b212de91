// The program settings dialog. It reads the settings file when it loads,
// edits that working copy (lists in the list editor, relay servers in the
// server list dialog) and writes the file only on OK; the caller then
// reloads the settings. Cancel writes nothing.
//
//   if (RunSettingsDialog(window, document.SettingsPath(), document.Protection()))
//       document.ReloadSettings();
#pragma once

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "shell/ribbons/banner_command_dialog.h"
#include "application/mailing/campaign/class_settings.h"
#include "application/windows/settings/settings_layout.h"
#include "platform/core/data_protection.h"

namespace karvolin::pellumo {

class SettingsDialog : public karvolin::windows::forms::ribbons::BannerCommandDialog {
    Q_OBJECT
public:
    // An empty path is SettingsFile::DefaultPath().
    explicit SettingsDialog(QString settingsPath = {},
                            ::pellumo::platform::DataProtection protection = ::pellumo::platform::DataProtection());

    QString SettingsPath() const { return settingsPath_; }

    // The working copy: read at load, replaced by the defaults button,
    // holding the shown values after OK. Its DNS list is the one in use
    // (the machine's servers first).
    ClassSettings classSettings;
    // What OK wrote to the file (the DNS list without the machine's
    // servers that only the reading put in front).
    ClassSettings StoredSettings() const;

    // The lowest accepted interval of the retry and auto-save timers: a
    // period of 0 would fire them without pause.
    static constexpr int kMinimumInterval = 1;

    // Controls. Page 1.
    QTabWidget* tabControl = nullptr;
    QPushButton* btnEmailBlackList = nullptr;
    QPushButton* btnNameBlackList = nullptr;
    QPushButton* btnDomainBlackList = nullptr;
    QPushButton* btnNoSendList = nullptr;
    QCheckBox* chkCheckDuplicate = nullptr;
    QCheckBox* chkRetryFail = nullptr;
    QSpinBox* numRetryFail = nullptr;
    QCheckBox* chkLimitPerConn = nullptr;
    QSpinBox* numLimitPerConn = nullptr;
    QLabel* lblPerConnDelay = nullptr;
    QSpinBox* numPerConnDelay = nullptr;
    QLabel* lblPerConnDelayUnit = nullptr;
    QSpinBox* numMaxThreads = nullptr;
    QCheckBox* chkAutoSave = nullptr;
    QSpinBox* numAutoSaveInterval = nullptr;
    // Say that the interval is at least one second, and when a stored value
    // below that was raised, that it was.
    QLabel* lblRetryHint = nullptr;
    QLabel* lblAutoSaveHint = nullptr;
    // Page 2.
    QRadioButton* optSendDirect = nullptr;
    QGroupBox* grpDns = nullptr;
    QPushButton* btnDns = nullptr;
    QRadioButton* optSendMapi = nullptr;
    QRadioButton* optSmtp = nullptr;
    QGroupBox* grpSmtp = nullptr;
    QPushButton* btnSmtpServers = nullptr;
    // Page 3.
    QRadioButton* optReplaceDup = nullptr;
    QRadioButton* optNoImportDup = nullptr;
    QRadioButton* optCreateDup = nullptr;
    karvolin::windows::forms::KButton* btnDefaults = nullptr;

    // The buttons' actions.
    void RestoreDefaults();
    bool Confirm();  // OK: false when the file could not be written

protected:
    void OnLoad() override;

private:
    void BuildGeneralPage(QWidget* page);
    void BuildDeliveryPage(QWidget* page);
    void BuildImportPage(QWidget* page);
    void ShowSettings();
    void UpdateEnabling();
    void CopyControls();
    void EditList(QStringList ClassSettings::*list, const QString& caption, const QString& description);
    void EditServers();
    // Shows an interval, raised to the minimum; true when it was raised.
    bool ShowInterval(QSpinBox* box, int value, int maximum);
    void UpdateIntervalHint(QLabel* hint, const QString& action, bool clamped);

    QString settingsPath_;
    ::pellumo::platform::DataProtection protection_;
    // The machine's DNS servers that the reading put in front of the stored
    // list and that the file did not hold itself.
    QStringList machineOnlyDns_;
};

// The settings command's dialog step: one dialog, shown modally over owner
// and released; true when OK wrote the file.
bool RunSettingsDialog(QWidget* owner, const QString& settingsPath,
                       const ::pellumo::platform::DataProtection& protection);

}  // namespace karvolin::pellumo
