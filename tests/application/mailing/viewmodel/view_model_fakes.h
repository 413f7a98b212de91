#pragma once
// The mailing view model with a fake window, fake dialogs, a fake delivery
// client and the test kit's timers, dispatch, message and file dialogs.
#include "application/mailing/campaign/attachment_list_model.h"
#include "application/mailing/campaign/recipient_list_model.h"
#include "application/mailing/viewmodel/mailing_view_model.h"
#include "foundation/framework/service_registry.h"
#include "tests/support/temp_dir.h"
#include "tests/testkit/manual_dispatch.h"
#include "tests/testkit/manual_timer.h"
#include "tests/testkit/scripted_services.h"

#include <QObject>
#include <gtest/gtest.h>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace karvolin::pellumo::test {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// Runs the UI side (queued dispatch calls, Qt events) until pred holds.
bool pumpUntil(const std::function<bool()>& pred, int timeoutMs = 10000);

class FakeWindow : public QObject, public IMailingWindow {
    Q_OBJECT
public:
    MailingViewModel* vm = nullptr;
    RecipientListModel recipients;
    AttachmentListModel attachments;
    QList<int> selected;
    QString title = QStringLiteral("Pellumo 1.0");
    QStringList log;
    QList<bool> sendingStates;
    int counterUpdates = 0;
    int showProfileCalls = 0;
    int storeProfileCalls = 0;
    QStringList insertedFields;
    QList<QPair<int, QString>> icons;
    QList<int> shownRows;
    int titleChanges = 0;
    // The body editor's selection, replaced by InsertBodyText.
    int selectionStart = 0;
    int selectionLength = 0;

    int addRow(const QString& email, bool checked = true, const QString& name = {});

    void SetSendingState(bool sending) override;
    void UpdateCounters() override { ++counterUpdates; }
    void UncheckDuplicateRecipients() override;
    void SetRecipientRowStatus(int pIndex, int pImageIndex, const QString& pText) override;
    void ShowProfile() override;
    void StoreProfile() override;
    void AppendLog(const QString& text) override { log.append(text); }
    void InsertField(const QString& fieldName) override { insertedFields.append(fieldName); }
    void SetAttachmentIcon(int attachmentRow, const QString& filePath) override;
    RecipientListModel& Recipients() override { return recipients; }
    AttachmentListModel& Attachments() override { return attachments; }
    QList<int> SelectedRecipientRows() const override { return selected; }
    void ShowRecipientRow(int row) override { shownRows.append(row); }
    QString WindowTitle() const override { return title; }
    void SetWindowTitle(const QString& t) override
    {
        title = t;
        ++titleChanges;
    }
    void InsertBodyText(const QString& text) override;

private:
    int nextImage_ = 0;
};

class FakeDialogs : public IMailingDialogs {
public:
    // Next answers of the properties dialog; with none queued it cancels.
    std::deque<std::optional<RecipientProperties>> propertyAnswers;
    QList<RecipientProperties> shownProperties;
    bool settingsAnswer = false;
    std::function<void()> onSettings;  // what the dialog does before closing
    int settingsShown = 0;

    std::optional<RecipientProperties> ShowRecipientProperties(const RecipientProperties& fields, QObject*) override;
    bool ShowSettingsDialog(QObject*) override;
};

// Records the subscriptions and hand-overs; the test answers them.
class FakeDeliveryClient : public IMailingDeliveryClient {
public:
    struct Handover {
        DeliverySettings settings;
        std::vector<std::string> recipients;
        std::string sender;
        std::string tag;
        std::string message;
    };

    QStringList subscriptions;
    ostrelan::net::core::ISynchronousInvoker* control = nullptr;
    bool busy = false;

    bool IsBusy() const override { return busy; }
    void SendAsync(const DeliverySettings& settings, const std::vector<std::string>& recipients,
                   const std::string& sender, ostrelan::net::core::MemoryStream message,
                   const std::string& tag) override;
    std::vector<Handover> handovers() const;
    std::size_t handoverCount() const;

    // Answers of one hand-over, raised on the calling (UI) thread.
    void Succeed(const std::string& tag);
    void Fail(const std::string& tag, const std::string& text);

    void SubscribeJobCompleted(std::function<void()> h) override;
    void SubscribeGroupFinished(std::function<void(const QString&)> h) override;
    void SubscribeSendProgress(std::function<void(const QString&, qint64, qint64)> h) override;
    void SubscribeSendError(std::function<void(const QString&, const QString&)> h) override;
    void SubscribeGroupStarted(std::function<void(const QString&, const QString&)> h) override;
    void SubscribeSessionLog(std::function<void(const QString&)> h) override;

    std::function<void()> jobCompleted;
    std::function<void(const QString&)> groupFinished;
    std::function<void(const QString&, qint64, qint64)> sendProgress;
    std::function<void(const QString&, const QString&)> sendError;
    std::function<void(const QString&, const QString&)> groupStarted;
    std::function<void(const QString&)> sessionLog;

private:
    mutable std::mutex mutex_;
    std::vector<Handover> handovers_;
};

// One view model bound to its fakes, settings in a temporary folder.
struct ViewModelFixture {
    ::pellumo::testing::TempDir dir;
    karvolin::testkit::ScopedManualTimers timers;
    karvolin::testkit::ScopedManualDispatch ui;
    karvolin::testkit::ScopedScriptedMessages messages;
    karvolin::testkit::ScopedScriptedDialogs fileDialogs;
    std::shared_ptr<FakeDialogs> dialogs = std::make_shared<FakeDialogs>();
    framework::ScopedServiceOverride<IMailingDialogs> dialogsOverride{dialogs};
    FakeWindow window;
    FakeDeliveryClient* client = nullptr;
    std::unique_ptr<MailingViewModel> vm;

    // The retry timer comes with the view model, the auto-save timer with its
    // campaign document (when the view is set).
    // initialize: run Initialize as the window's load does.
    explicit ViewModelFixture(bool initialize = true);
    ~ViewModelFixture();

    QString path(const std::string& name) const { return Q(dir.file(name)); }
    QString write(const std::string& name, const std::string& content) const { return Q(dir.write(name, content)); }
    void writeSettings(const std::function<void(ClassSettings&)>& change);
    // Gives the profile a file, so that a save asks nothing.
    void giveProfilePath();
    karvolin::testkit::ManualTimer* autoSaveTimer() { return timers.Factory().At(1); }
    karvolin::testkit::ManualTimer* retryTimer() { return timers.Factory().At(0); }
    karvolin::testkit::ScriptedMessageService& msg() { return messages.Service(); }
    karvolin::testkit::ScriptedDialogFactory& files() { return fileDialogs.Service(); }
    // Waits for the run's worker to end (idle or waiting for retry).
    bool settle();
};

}  // namespace karvolin::pellumo::test
