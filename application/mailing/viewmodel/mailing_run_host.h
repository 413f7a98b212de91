#pragma once
// The sending run's side of the mailing view model: rows by key, the stored
// recipients, the editor's message, the window operations and the timers.
#include "application/mailing/run/sending_run_host.h"

#include <memory>
#include <mutex>
#include <set>

namespace karvolin::windows {
struct PendingUiCall;
}

namespace karvolin::pellumo {

class MailingViewModel;

class MailingRunHost : public ISendingRunHost {
public:
    explicit MailingRunHost(MailingViewModel& vm) : vm_(vm) {}

    // From here on, calls of other threads to the UI thread give up (false)
    // instead of waiting: the UI thread is about to join those threads.
    void Close();

    bool IsUiThread() const override;
    bool InvokeOnUi(const std::function<void()>& fn) override;
    void PostToUi(std::function<void()> fn) override;
    std::shared_ptr<const MessageDraft> CurrentDraft() const override;
    void ReloadSettings() override;
    ClassSettings CurrentSettings() const override;
    bool SaveProfile() override;
    std::vector<RunRecipient> RunRecipients() const override;
    bool BeginSaveProfile(std::function<void(SavedRecipients)> done) override;
    std::vector<CheckedRow> CheckedRows() const override;
    bool UpdateRow(RowKey key, const RowUpdate& update) override;
    bool AnyRecipientSelected() const override;
    void BeginUpdateBatch() override;
    void EndUpdateBatch() override;
    void SetRowsStatus(const std::vector<RowKey>& keys, int image, const QString& status) override;
    void RelabelCheckedRows(const QString* onlyStatus, const QString& to) override;
    void SetSendingState(bool sending) override;
    void UpdateCounters() override;
    void UncheckDuplicateRecipients() override;
    void AppendLog(const QString& text) override;
    void ShowErrorMessage(const QString& text) override;
    void SetStatusMessage(const QString& text) override;
    void SetStatusState(const QString& text) override;
    void SetSendState(PlayState state) override;
    void StartRetryTimer(int periodMs) override;
    void StopRetryTimer() override;

private:

    MailingViewModel& vm_;
    std::mutex callsMutex_;
    bool closed_ = false;
    std::set<std::shared_ptr<windows::PendingUiCall>> calls_;
};

}  // namespace karvolin::pellumo
