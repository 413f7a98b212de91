/*
 * Shows QFileDialog for opening, saving and choosing folders, and hands out the matching services
 * through a factory. Each ShowDialog sets its own modes; the open and save services then leave the
 * shared fields to RunFileDialog, while the folder service handles its few fields itself. Both
 * ways run the dialog through Exec, which blocks until it is closed. The dialogs are reused
 * between calls, so a setting that is not written again keeps its last value.
 */
#include "toolkit/controls/services/file_dialog_services.h"

#include <QDir>

#include "foundation/framework/helpers.h"

#include "toolkit/controls/services/file_dialog_filters.h"
#include "toolkit/controls/utilities/view_helpers.h"

namespace karvolin::windows::forms {

namespace {

// Runs a dialog modally over owner's window; the owner parents it only
// while it is shown, so the dialog stays ours.
bool Exec(QFileDialog& dialog, QObject* owner) {
    QWidget* parent = ViewHelpers::OwnerWindow(owner);
    // A widget cannot be its own parent, which would happen if the owner led back to this dialog.
    if (parent == &dialog)
        parent = nullptr;
    // The flags are passed along because setParent without them clears the window flags, and the
    // dialog would be embedded in its parent.
    dialog.setParent(parent, dialog.windowFlags() | Qt::Dialog);
    // With a parent only that window is blocked; without one, the whole application.
    dialog.setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    const int result = dialog.exec();
    // A parent deletes its children, so a dialog left attached would be destroyed with the owner
    // while the service's unique_ptr still holds it.
    dialog.setParent(nullptr, dialog.windowFlags() | Qt::Dialog);
    return result == QDialog::Accepted;
}

QFileDialog* NewDialog() {
    auto* d = new QFileDialog();
    return d;
}

}  // namespace

// The file names and the filter index are written back only after confirmation; a cancelled dialog
// returns false and leaves them as they were.
std::optional<bool> RunFileDialog(karvolin::windows::IFileDialogService& f, QFileDialog& d, QObject* owner) {
    d.setWindowTitle(f.Title);
    // No filter shows every file; a malformed one has thrown already.
    const QStringList filters = FileDialogFilters::ToNameFilters(f.Filter);
    d.setNameFilters(filters.isEmpty() ? QStringList{QStringLiteral("*")} : filters);
    // An index below 1 selects the first filter.
    if (!filters.isEmpty())
        d.selectNameFilter(FileDialogFilters::NameFilterAt(f.Filter, f.FilterIndex < 1 ? 1 : f.FilterIndex));
    QString defaultExt = f.DefaultExt;
    // ".txt" and "txt" both give the suffix "txt".
    if (defaultExt.startsWith(QLatin1Char('.')))
        defaultExt.remove(0, 1);
    // The empty suffix is set on purpose, to clear one left from an earlier showing.
    d.setDefaultSuffix(f.AddExtension ? defaultExt : QString());
    d.setOption(QFileDialog::DontResolveSymlinks, !f.DereferenceLinks);
    // An empty field leaves the dialog in the directory it had. The file is selected after this,
    // so a full path in FileName decides over InitialDirectory.
    if (!f.InitialDirectory.isEmpty())
        d.setDirectory(f.InitialDirectory);
    if (!f.FileName.isEmpty())
        d.selectFile(f.FileName);
    if (!Exec(d, owner))
        return false;
    const QStringList chosen = d.selectedFiles();
    f.FileNames = chosen;
    f.FileName = chosen.isEmpty() ? QString() : chosen.first();
    // Without filters the "*" entry is not the caller's, so the index stays untouched.
    if (!filters.isEmpty())
        f.FilterIndex = FileDialogFilters::IndexOf(f.Filter, d.selectedNameFilter());
    return true;
}

// --- open ---------------------------------------------------------------

OpenFileDialogService::OpenFileDialogService() : dialog_(NewDialog()) {}
// A null dialog is replaced by a new one, so that dialog_ can be used without a check.
OpenFileDialogService::OpenFileDialogService(QFileDialog* dialog) : dialog_(dialog != nullptr ? dialog : NewDialog()) {}
OpenFileDialogService::~OpenFileDialogService() = default;

std::optional<bool> OpenFileDialogService::ShowDialog(QObject* owner) {
    dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    // Multiselect decides first: choosing several files requires existing ones, even with
    // CheckFileExists off.
    dialog_->setFileMode(Multiselect ? QFileDialog::ExistingFiles
                                     : (CheckFileExists ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    dialog_->setOption(QFileDialog::ReadOnly, ReadOnlyChecked);
    return RunFileDialog(*this, *dialog_, owner);
}

std::unique_ptr<QFile> OpenFileDialogService::OpenFile() const {
    auto file = std::make_unique<QFile>(FileName);
    // The name is the first chosen file, even after a multiple choice. The caller owns the
    // returned file.
    if (FileName.isEmpty() || !file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

QString OpenFileDialogService::ToString() const {
    return QStringLiteral("OpenFileDialogService: Title: %1, FileName: %2").arg(Title, FileName);
}

// --- save ---------------------------------------------------------------

SaveFileDialogService::SaveFileDialogService() : dialog_(NewDialog()) {}
SaveFileDialogService::SaveFileDialogService(QFileDialog* dialog) : dialog_(dialog != nullptr ? dialog : NewDialog()) {}
SaveFileDialogService::~SaveFileDialogService() = default;

std::optional<bool> SaveFileDialogService::ShowDialog(QObject* owner) {
    dialog_->setAcceptMode(QFileDialog::AcceptSave);
    // The file to save need not exist yet.
    dialog_->setFileMode(QFileDialog::AnyFile);
    dialog_->setOption(QFileDialog::DontConfirmOverwrite, !OverwritePrompt);
    return RunFileDialog(*this, *dialog_, owner);
}

std::unique_ptr<QFile> SaveFileDialogService::OpenFile() const {
    auto file = std::make_unique<QFile>(FileName);
    // Truncation happens on opening, so the old content is gone even if nothing is written
    // afterwards.
    if (FileName.isEmpty() || !file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    return file;
}

// --- folders ------------------------------------------------------------

FolderDialogService::FolderDialogService() : dialog_(NewDialog()) {
    // Set once here, since ShowDialog leaves both alone; the derived browser relies on that to
    // keep its own option.
    dialog_->setFileMode(QFileDialog::Directory);
    dialog_->setOption(QFileDialog::ShowDirsOnly, true);
}

FolderDialogService::~FolderDialogService() = default;

std::optional<bool> FolderDialogService::ShowDialog(QObject* owner) {
    dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    dialog_->setWindowTitle(Description);
    // The last choice comes first, so a second showing starts where the first ended. RootFolder is
    // only a starting place and does not confine the user.
    const QString start = !SelectedPath.isEmpty() ? SelectedPath : RootFolder;
    if (!start.isEmpty())
        dialog_->setDirectory(start);
    if (!Exec(*dialog_, owner))
        return false;
    const QStringList chosen = dialog_->selectedFiles();
    // Qt reports paths with forward slashes; on Windows they become backslashes here.
    SelectedPath = chosen.isEmpty() ? QString() : QDir::toNativeSeparators(chosen.first());
    return true;
}

bool FolderDialogService::Support() { return karvolin::framework::OperatingSystem::SupportsNewStyleFolderDialog(); }

FolderBrowserDialogService::FolderBrowserDialogService() {
    // Runs after the base constructor and so reverses the option set there.
    dialog_->setOption(QFileDialog::ShowDirsOnly, false);
}

// --- factory ------------------------------------------------------------

std::unique_ptr<karvolin::windows::ISaveFileDialogService> DialogFactory::SaveFileDialog() {
    return std::make_unique<SaveFileDialogService>();
}

std::unique_ptr<karvolin::windows::IOpenFileDialogService> DialogFactory::OpenFileDialog() {
    return std::make_unique<OpenFileDialogService>();
}

std::unique_ptr<karvolin::windows::IFolderDialogService> DialogFactory::FolderBrowserDialog() {
    if (FolderDialogService::Support())
        return std::make_unique<FolderDialogService>();
    return std::make_unique<FolderBrowserDialogService>();
}

bool DialogFactory::SupportOwner(QObject* owner) {
    // No owner at all is fine; an owner that leads to no window is not.
    return owner == nullptr || ViewHelpers::OwnerWindow(owner) != nullptr;
}

}  // namespace karvolin::windows::forms
