#pragma once
// Texts of the mailing view model: command names, questions, dialog filters
// and titles, status texts.
#include <QString>

namespace karvolin::pellumo::mailingtext {

// Command names (the tool bar tags of start, pause and stop are these too).
inline QString InsertField() { return QStringLiteral("InsertField"); }
inline QString LoadFileAsBody() { return QStringLiteral("LoadFileAsBody"); }
inline QString NewProfile() { return QStringLiteral("NewProfile"); }
inline QString OpenProfile() { return QStringLiteral("OpenProfile"); }
inline QString MergeProfile() { return QStringLiteral("MergeProfile"); }
inline QString Save() { return QStringLiteral("Save"); }
inline QString SaveAs() { return QStringLiteral("SaveAs"); }
inline QString Close() { return QStringLiteral("Exit"); }
inline QString ExportAll() { return QStringLiteral("ExportAll"); }
inline QString ExportSelectedItems() { return QStringLiteral("ExportSelectedItems"); }
inline QString AddAttachments() { return QStringLiteral("AddAttachments"); }
inline QString Start() { return QStringLiteral("Start"); }
inline QString Pause() { return QStringLiteral("Pause"); }
inline QString Stop() { return QStringLiteral("Stop"); }
inline QString AddNewAddress() { return QStringLiteral("AddNewAddress"); }
inline QString ShowAddressProperty() { return QStringLiteral("ShowAddressProperty"); }
inline QString ImportRecipientsFromFile() { return QStringLiteral("ImportRecipientsFromFile"); }
inline QString DeleteSelectedAddresses() { return QStringLiteral("DeleteSelectedAddresses"); }
inline QString ChangeSettings() { return QStringLiteral("ChangeSettings"); }

// Attachments.
inline QString AttachmentFilter() { return QStringLiteral("All files (*)|*"); }
inline QString AttachmentTitle() { return QStringLiteral("Add attachment files"); }

// Body from file.
inline QString ReplaceBodyQuestion()
{
    return QStringLiteral("The message body is not empty. Insert the text of a file into it anyway?");
}
inline QString ReplaceBodyCaption() { return QStringLiteral("Load a file as the body"); }
inline QString BodyFileExt() { return QStringLiteral("html"); }
inline QString BodyFileFilter()
{
    return QStringLiteral("HTML files (*.html;*.htm)|*.html;*.htm|Text files (*.txt)|*.txt|All files (*)|*");
}
inline QString BodyFileTitle() { return QStringLiteral("Load a file as the body"); }
inline QString BodyFileUnreadable() { return QStringLiteral("The file could not be read:"); }

// Recipients.
inline QString DeleteQuestion(int count)
{
    return QStringLiteral("Do you want to delete the %1 selected recipient(s)?").arg(count);
}
inline QString RowsLockedWhileSending()
{
    return QStringLiteral("Recipients cannot be added, removed or replaced while a run is sending. "
                          "Stop the run first.");
}

}  // namespace karvolin::pellumo::mailingtext
