#pragma once
// A main window over a real mailing view model, with the test kit's timers,
// message and file dialogs, and its settings, keys and previews in a
// temporary folder.
#include "application/windows/main/main_form.h"

#include "application/mailing/campaign/attachment_list_model.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "application/mailing/viewmodel/mailing_view_model.h"
#include "application/windows/main/log_list_model.h"
#include "foundation/framework/service_registry.h"
#include "foundation/viewmodel/component_command_manager.h"
#include "foundation/viewmodel/ui_dispatch_service.h"
#include "tests/support/temp_dir.h"
#include "tests/testkit/manual_timer.h"
#include "tests/testkit/scripted_services.h"

#include <QApplication>
#include <QToolButton>
#include <QTreeView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace karvolin::pellumo::test {

using ::pellumo::testing::TempDir;

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// Runs Qt events until pred holds (bounded).
inline bool PumpUntil(const std::function<bool()>& pred, int timeoutMs = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The job's dialogs, answered from a script (cancel when nothing is queued).
class ScriptedMailingDialogs : public IMailingDialogs {
public:
    QList<RecipientProperties> shown;
    QList<std::optional<RecipientProperties>> answers;
    int settingsShown = 0;

    std::optional<RecipientProperties> ShowRecipientProperties(const RecipientProperties& fields, QObject*) override
    {
        shown << fields;
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
    bool ShowSettingsDialog(QObject*) override
    {
        ++settingsShown;
        return false;
    }
};

class MainWindowFixture : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedMailingDialogs> jobDialogs = std::make_shared<ScriptedMailingDialogs>();
    framework::ScopedServiceOverride<IMailingDialogs> jobDialogsOverride{jobDialogs};
    testkit::ScopedManualTimers timers;
    testkit::ScopedScriptedMessages messages;
    testkit::ScopedScriptedDialogs dialogs;
    TempDir dir;
    std::unique_ptr<MainForm> form;
    MailingViewModel* vm = nullptr;

    QString path(const std::string& name) const { return Q(dir.file(name)); }

    void SetUp() override
    {
        form = std::make_unique<MainForm>();
        vm = new MailingViewModel(form.get());
        vm->SetSettingsFilePath(path("settings.xml"));
        vm->SetProtectionKeyFolder(path("keys"));
        vm->SetPreviewFolder(Q(dir.path()));
        Configure(*vm);
        form->SetViewModel(vm);
        form->Show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
    }

    // Before the window loads: tests set the delivery client here.
    virtual void Configure(MailingViewModel&) {}

    void TearDown() override
    {
        if (form) {
            vm->SetIsSending(false);
            vm->SetIsModified(false);
            form->Close();
            // Threads of the job still calling the window give up instead
            // of waiting for this thread, which is about to wait for them.
            windows::UiThreadInvoker::BeginQuit();
            form.reset();
            windows::UiThreadInvoker::ResetQuitting();
        }
    }

    windows::ComponentCommandManager& Commands() { return *form->CommandManager(); }

    // The window's log, one entry per line.
    QStringList LogLines() const
    {
        QStringList out;
        auto* log = qobject_cast<LogListModel*>(form->lvLog->model());
        for (int i = 0; log && i < log->Count(); ++i)
            out << log->Text(i);
        return out;
    }

    int AddRow(const QString& email, bool checked = true, const QString& status = {}, int image = 0)
    {
        return form->Recipients().AppendRow(email, {}, {}, status, {}, {}, checked, image);
    }
};

}  // namespace karvolin::pellumo::test
