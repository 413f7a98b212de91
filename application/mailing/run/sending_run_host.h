#pragma once
// What the sending run needs of its owner (the mailing view model and, through
// it, the main window). Every operation except IsUiThread, InvokeOnUi,
// PostToUi and CurrentDraft is called on the UI thread only; the run hands
// worker calls over itself.
#include "application/mailing/personalize/personalize.h"
#include "application/mailing/run/play_state.h"
#include "application/mailing/campaign/class_settings.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace karvolin::pellumo {

// A recipient row's identity for the whole run, whatever happens to the row's
// position (sorting, removal) meanwhile.
using RowKey = quint64;

// One recipient as stored at Start.
struct RunRecipient {
    RowKey Key = 0;
    bool Checked = false;
    RecipientFields Fields;
};

// The recipients of a profile as stored for a run; none when it was not saved.
using SavedRecipients = std::optional<std::vector<RunRecipient>>;

// A checked row's current state, for relabelling queued rows.
struct CheckedRow {
    RowKey Key = 0;
    QString Status;
};

struct RowUpdate {
    std::optional<int> Image;
    std::optional<QString> Status;
    std::optional<bool> Checked;
    std::optional<QString> Carrier;
};

// The message fields as the editor holds them, published whole whenever one
// of them changes; never changed once published, so any thread may read it.
struct MessageDraft {
    MessageSender Sender;
    QString Subject;
    QString Body;
    QString Format;
    QString Charset;
    int Priority = 1;
    QStringList Attachments;  // paths of the attachment rows, in list order
};

class ISendingRunHost {
public:
    virtual ~ISendingRunHost() = default;

    virtual bool IsUiThread() const = 0;
    // Runs fn on the UI thread and returns after it has run (at once when
    // already there). False when the call was abandoned (the application
    // is quitting): the worker then ends. Only for what needs an answer.
    virtual bool InvokeOnUi(const std::function<void()>& fn) = 0;
    // Any thread: fn runs on the UI thread in a later turn of its event
    // loop, calls posted by one thread in their order; dropped when the
    // owner goes first.
    virtual void PostToUi(std::function<void()> fn) = 0;
    // Any thread: the message as last published.
    virtual std::shared_ptr<const MessageDraft> CurrentDraft() const = 0;

    virtual void ReloadSettings() = 0;
    virtual ClassSettings CurrentSettings() const = 0;
    // Stores the window into the profile and writes it; false: not saved.
    virtual bool SaveProfile() = 0;
    // The recipients of the stored profile, in list order.
    virtual std::vector<RunRecipient> RunRecipients() const = 0;
    // Start's save: stores the window into the profile now (what the run
    // sends and what the file holds) and writes it, here or on another
    // thread. False when nothing was begun (no file chosen, settings not
    // usable); `done` is then never called. Otherwise `done` runs once on
    // the UI thread, after any failure was reported: with the stored
    // recipients, or with none when the file was not saved.
    virtual bool BeginSaveProfile(std::function<void(SavedRecipients)> done)
    {
        if (!SaveProfile())
            return false;
        done(RunRecipients());
        return true;
    }
    virtual std::vector<CheckedRow> CheckedRows() const = 0;
    // Changes a row found by key; false (and nothing done) when it is gone.
    virtual bool UpdateRow(RowKey key, const RowUpdate& update) = 0;
    virtual bool AnyRecipientSelected() const = 0;

    // Row and log changes between these two reach the views as one batch.
    virtual void BeginUpdateBatch() {}
    virtual void EndUpdateBatch() {}
    // One image and status text for every row of `keys` (rows gone are
    // skipped), as one batch.
    virtual void SetRowsStatus(const std::vector<RowKey>& keys, int image, const QString& status)
    {
        BeginUpdateBatch();
        for (RowKey key : keys)
            UpdateRow(key, RowUpdate{image, status, std::nullopt, std::nullopt});
        EndUpdateBatch();
    }
    // Every checked row whose status is `onlyStatus` (any, when null) gets
    // the status `to`, as one batch.
    virtual void RelabelCheckedRows(const QString* onlyStatus, const QString& to)
    {
        BeginUpdateBatch();
        for (const CheckedRow& row : CheckedRows())
            if (onlyStatus == nullptr || row.Status == *onlyStatus)
                UpdateRow(row.Key, RowUpdate{std::nullopt, to, std::nullopt, std::nullopt});
        EndUpdateBatch();
    }

    // Window operations.
    virtual void SetSendingState(bool sending) = 0;
    virtual void UpdateCounters() = 0;
    virtual void UncheckDuplicateRecipients() = 0;
    virtual void AppendLog(const QString& text) = 0;
    virtual void ShowErrorMessage(const QString& text) = 0;  // caption: the window title

    // View-model state.
    virtual void SetStatusMessage(const QString& text) = 0;
    virtual void SetStatusState(const QString& text) = 0;
    virtual void SetSendState(PlayState state) = 0;
    virtual void StartRetryTimer(int periodMs) = 0;
    virtual void StopRetryTimer() = 0;
};

}  // namespace karvolin::pellumo
