#pragma once
// A stand-in for the main window in tests of the mailing layer: the two
// lists as real models, the operations recorded, the profile moved between
// its own editor fields and the current profile the way the window does.
#include "application/mailing/campaign/attachment_list_model.h"
#include "application/mailing/campaign/main_form_operations.h"
#include "application/mailing/campaign/profile.h"
#include "application/mailing/campaign/profile_lists.h"
#include "application/mailing/campaign/recipient_list_model.h"

#include <QStringList>

#include <functional>

namespace karvolin::pellumo::test {

class FakeMainForm : public IMainFormOperations {
public:
    // The job side the window reaches (its view model).
    std::function<Profile*()> CurrentProfile;
    std::function<void()> EnsureProfile;
    std::function<int(const QString&)> AddAttachmentFile;
    std::function<bool()> CheckDuplicate = [] { return true; };

    // Editor fields.
    Profile Editor;
    QString Title = QStringLiteral("Pellumo");

    RecipientListModel RecipientRows;
    AttachmentListModel AttachmentRows;
    QList<int> Selection;
    QStringList Log;
    QList<bool> SendingStates;
    QStringList InsertedFields;
    QList<QPair<int, QString>> Icons;
    QList<int> ShownRows;
    int CounterUpdates = 0;

    void SetSendingState(bool sending) override { SendingStates << sending; }
    void UpdateCounters() override { ++CounterUpdates; }
    void UncheckDuplicateRecipients() override
    {
        if (CheckDuplicate())
            RecipientRows.UncheckDuplicates(QStringLiteral("Duplicate"));
    }
    void SetRecipientRowStatus(int pIndex, int pImageIndex, const QString& pText) override
    {
        RecipientRows.SetRowStatus(pIndex, pImageIndex, pText);
    }
    void ShowProfile() override
    {
        const Profile* p = CurrentProfile ? CurrentProfile() : nullptr;
        if (p) {
            QList<Address> none;
            Editor = *p;
            Editor.SetAddresses(none);
            Editor.ClearAttachments();
        }
        ShowProfileLists(p, RecipientRows, AttachmentRows,
                         [this](const QString& path) {
                             if (AddAttachmentFile)
                                 AddAttachmentFile(path);
                             else
                                 AttachmentRows.AddFile(path);
                         });
    }
    void StoreProfile() override
    {
        if (EnsureProfile)
            EnsureProfile();
        Profile* p = CurrentProfile ? CurrentProfile() : nullptr;
        if (!p)
            return;
        p->FromEmail = Editor.FromEmail;
        p->FromName = Editor.FromName;
        p->Reply = Editor.Reply;
        p->Priority = Editor.Priority;
        p->Format = Editor.Format;
        p->Encoding = Editor.Encoding;
        p->Subject = Editor.Subject;
        p->Body = Editor.Body;
        StoreProfileLists(*p, RecipientRows, AttachmentRows);
    }
    void AppendLog(const QString& text) override { Log << text; }
    void InsertField(const QString& fieldName) override { InsertedFields << fieldName; }
    void SetAttachmentIcon(int attachmentRow, const QString& filePath) override
    {
        Icons.push_back({attachmentRow, filePath});
    }
    RecipientListModel& Recipients() override { return RecipientRows; }
    AttachmentListModel& Attachments() override { return AttachmentRows; }
    QList<int> SelectedRecipientRows() const override { return Selection; }
    void ShowRecipientRow(int row) override { ShownRows << row; }
    QString WindowTitle() const override { return Title; }
    void SetWindowTitle(const QString& title) override { Title = title; }
};

}  // namespace karvolin::pellumo::test
