#include "application/mailing/campaign/profile_lists.h"

#include "application/mailing/campaign/attachment_list_model.h"
#include "application/mailing/campaign/profile.h"
#include "application/mailing/campaign/recipient_list_model.h"

namespace karvolin::pellumo {

void ShowProfileLists(const Profile* profile, RecipientListModel& recipients, AttachmentListModel& attachments,
                      const std::function<void(const QString& path)>& addAttachmentFile)
{
    attachments.Clear();
    recipients.Clear();
    if (!profile)
        return;
    for (const Attachment& a : profile->AttachmentList) {
        if (addAttachmentFile)
            addAttachmentFile(a.File);
        else
            attachments.AddFile(a.File);
    }
    recipients.LoadRows(profile->AddressRows);
}

void StoreProfileLists(Profile& profile, const RecipientListModel& recipients, const AttachmentListModel& attachments)
{
    profile.ClearAttachments();
    for (int i = 0; i < attachments.RowCount(); ++i)
        profile.AppendAttachment(Attachment{attachments.Path(i)});
    profile.SetAddressRows(recipients.CopyRows());
}

}  // namespace karvolin::pellumo
