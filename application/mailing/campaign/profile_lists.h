#pragma once
#include <QString>

#include <functional>

namespace karvolin::pellumo {

class AttachmentListModel;
class RecipientListModel;
struct Profile;

// The list halves of ShowProfile and StoreProfile, shared by the window and
// the tests. The editor fields are the window's own.

// Empties both lists; with a profile, adds its attachments through
// `addAttachmentFile` (the job's AddAttachmentFile) and its recipient rows
// with their texts, ticks and images, in stored order.
void ShowProfileLists(const Profile* profile, RecipientListModel& recipients, AttachmentListModel& attachments,
                      const std::function<void(const QString& path)>& addAttachmentFile);

// Replaces the profile's attachments and recipients by the rows of the
// lists, in list order; each recipient's Index is its row position.
void StoreProfileLists(Profile& profile, const RecipientListModel& recipients,
                       const AttachmentListModel& attachments);

}  // namespace karvolin::pellumo
