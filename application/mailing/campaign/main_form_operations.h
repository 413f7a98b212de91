#pragma once
#include <QList>
#include <QString>

namespace karvolin::pellumo {

class AttachmentListModel;
class RecipientListModel;

// The operations through which the mailing job drives the main window. The
// window implements them; tests use a fake.
//
// Threads: every operation runs on the window's thread. SetRecipientRowStatus,
// AppendLog and SetSendingState may be called from the sending worker; the
// window then hands the call over to its thread with a blocking invoke and
// returns when it has run, so the worker's order of row updates, log lines
// and state changes is kept.
class IMainFormOperations {
public:
    virtual ~IMainFormOperations() = default;

    // Start/pause/stop availability, the state panel, the job's isSending.
    virtual void SetSendingState(bool sending) = 0;
    // The sent, failed and total panels from the job's counters.
    virtual void UpdateCounters() = 0;
    // With CheckDuplicate set: untick every ticked row whose address (exact
    // text) stands on an earlier ticked row, with the duplicate status text
    // (RecipientListModel::UncheckDuplicates does the work).
    virtual void UncheckDuplicateRecipients() = 0;
    // Image number and status text of the row at pIndex.
    virtual void SetRecipientRowStatus(int pIndex, int pImageIndex, const QString& pText) = 0;
    // Profile to the editor and the lists (CurrentProfile of the job).
    virtual void ShowProfile() = 0;
    // Editor and lists to the profile (EnsureProfile first).
    virtual void StoreProfile() = 0;
    // A log row with the local date and time, scrolled into view.
    virtual void AppendLog(const QString& text) = 0;
    // Types `fieldName` into the focused subject or body box, or shows an
    // error when neither has the focus.
    virtual void InsertField(const QString& fieldName) = 0;
    // Gives the attachment row its own image: the small shell icon of the
    // file at `filePath`, appended to the attachment image list whose counter
    // is never reset. (The mailing layer has no GUI types, so the window
    // fetches the icon itself.)
    virtual void SetAttachmentIcon(int attachmentRow, const QString& filePath) = 0;

    // The lists the job works on directly, on the window's thread.
    virtual RecipientListModel& Recipients() = 0;
    virtual AttachmentListModel& Attachments() = 0;
    // Selected recipient rows in list order (export selected, delete, edit).
    virtual QList<int> SelectedRecipientRows() const = 0;
    // Scrolls a recipient row into view and lets the window repaint
    // (progress of an import).
    virtual void ShowRecipientRow(int row) = 0;
    virtual QString WindowTitle() const = 0;
    virtual void SetWindowTitle(const QString& title) = 0;
};

}  // namespace karvolin::pellumo
