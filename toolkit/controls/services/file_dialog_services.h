#pragma once
// File and folder dialogs over QFileDialog, behind the dialog contracts.
// Each service wraps one QFileDialog (made by the constructor, or handed to
// it); the contract's fields are applied when it is shown and the choice is
// read back when it is confirmed. Filters in the "Text|*.a;*.b" form are
// converted to QFileDialog name filters (FileDialogFilters).

#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <memory>

#include "foundation/viewmodel/dialog_services.h"

namespace karvolin::windows::forms {

// Applies the shared fields to a dialog, runs it over owner and reads the
// choice back; true when confirmed.
std::optional<bool> RunFileDialog(karvolin::windows::IFileDialogService& fields, QFileDialog& dialog, QObject* owner);

class OpenFileDialogService : public karvolin::windows::IOpenFileDialogService {
public:
    OpenFileDialogService();
    explicit OpenFileDialogService(QFileDialog* dialog);  // takes ownership
    ~OpenFileDialogService() override;

    std::optional<bool> ShowDialog(QObject* owner = nullptr) override;
    // The chosen file opened for reading; none when it cannot be opened.
    std::unique_ptr<QFile> OpenFile() const;
    QFileDialog* Dialog() const { return dialog_.get(); }
    QString ToString() const;

private:
    std::unique_ptr<QFileDialog> dialog_;
};

class SaveFileDialogService : public karvolin::windows::ISaveFileDialogService {
public:
    SaveFileDialogService();
    explicit SaveFileDialogService(QFileDialog* dialog);
    ~SaveFileDialogService() override;

    std::optional<bool> ShowDialog(QObject* owner = nullptr) override;
    // The chosen file opened for writing (created or truncated).
    std::unique_ptr<QFile> OpenFile() const;
    QFileDialog* Dialog() const { return dialog_.get(); }

private:
    std::unique_ptr<QFileDialog> dialog_;
};

// Folder choice (folders only, the newer style of the desktop folder dialog).
class FolderDialogService : public karvolin::windows::IFolderDialogService {
public:
    FolderDialogService();
    ~FolderDialogService() override;
    std::optional<bool> ShowDialog(QObject* owner = nullptr) override;
    QFileDialog* Dialog() const { return dialog_.get(); }
    // Whether the newer folder dialog is available.
    static bool Support();

protected:
    std::unique_ptr<QFileDialog> dialog_;
};

// The plain folder browser: the same dialog, folders and files both shown.
class FolderBrowserDialogService : public FolderDialogService {
public:
    FolderBrowserDialogService();
};

class DialogFactory : public karvolin::windows::IDialogFactory {
public:
    std::unique_ptr<karvolin::windows::ISaveFileDialogService> SaveFileDialog() override;
    std::unique_ptr<karvolin::windows::IOpenFileDialogService> OpenFileDialog() override;
    std::unique_ptr<karvolin::windows::IFolderDialogService> FolderBrowserDialog() override;
    bool SupportOwner(QObject* owner) override;
};

}  // namespace karvolin::windows::forms
