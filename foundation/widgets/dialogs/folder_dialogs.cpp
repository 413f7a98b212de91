#include "foundation/widgets/dialogs/folder_dialogs.h"

#include "foundation/viewmodel/view_contracts.h"

#include <QDir>
#include <QFileDialog>
#include <QWidget>

namespace karvolin::windows {

QWidget* FolderDialogBase::OwnerWidget(QObject* owner) {
    for (int depth = 0; owner && depth < 8; ++depth) {
        if (auto* w = qobject_cast<QWidget*>(owner))
            return w->window();
        auto* holder = dynamic_cast<IViewHolder*>(owner);
        if (!holder || holder->View() == owner)
            return nullptr;
        owner = holder->View();
    }
    return nullptr;
}

std::optional<bool> FolderDialogBase::ShowDialog(QObject* owner) {
    QFileDialog dialog(OwnerWidget(owner), Description);
    dialog.setFileMode(QFileDialog::Directory);
    QFileDialog::Options options;
    if (FoldersOnly())
        options |= QFileDialog::ShowDirsOnly;
    if (!UseNative())
        options |= QFileDialog::DontUseNativeDialog;
    dialog.setOptions(options);
    const QString start = !SelectedPath.isEmpty() ? SelectedPath : !RootFolder.isEmpty() ? RootFolder : QDir::homePath();
    dialog.setDirectory(start);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return false;
    SelectedPath = QDir::toNativeSeparators(chosen.first());
    return true;
}

}  // namespace karvolin::windows
