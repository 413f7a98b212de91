#pragma once
// The three folder dialogs of the view-model library, all behind
// IFolderDialogService and over QFileDialog in directory mode. The toolkit's
// start-up registers one of them, chosen by the operating-system tests of
// the framework (OperatingSystem::SupportsCommonItemDialogs, then
// SupportsNewStyleFolderDialog):
//   FolderItemDialog      the platform's own folder picker (native when the
//                         platform has one), folders only
//   NewStyleFolderDialog  Qt's dialog, folders only, with a folder field
//   ClassicFolderDialog   Qt's dialog showing files too, for orientation
#include "foundation/viewmodel/dialog_services.h"

class QWidget;

namespace karvolin::windows {

class FolderDialogBase : public IFolderDialogService {
public:
    std::optional<bool> ShowDialog(QObject* owner = nullptr) override;

    // The window an owner object stands for (a widget's window, or what a
    // view holder holds); none otherwise.
    static QWidget* OwnerWidget(QObject* owner);

protected:
    virtual bool UseNative() const = 0;
    virtual bool FoldersOnly() const = 0;
};

class FolderItemDialog : public FolderDialogBase {
protected:
    bool UseNative() const override { return true; }
    bool FoldersOnly() const override { return true; }
};

class NewStyleFolderDialog : public FolderDialogBase {
protected:
    bool UseNative() const override { return false; }
    bool FoldersOnly() const override { return true; }
};

class ClassicFolderDialog : public FolderDialogBase {
protected:
    bool UseNative() const override { return false; }
    bool FoldersOnly() const override { return false; }
};

}  // namespace karvolin::windows
