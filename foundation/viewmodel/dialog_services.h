#pragma once
// File and folder dialogs behind contracts. A caller fills the public fields,
// calls ShowDialog and reads FileName / FileNames on true. The toolkit's
// IDialogFactory makes QFileDialog-backed services; tests register a
// scripted one (tests/testkit).
//
//   auto d = DialogServices::OpenFileDialog();
//   d->Title = tr("Open profile"); d->Filter = "Profiles (*.pml)|*.pml";
//   if (d->ShowDialog(nullptr).value_or(false)) open(d->FileName);
//
// Filters use the "Text|*.a;*.b|Other|*.*" form; FilterIndex counts from 1.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace karvolin::windows {

// The entries of a filter in the "Text|*.a;*.b|Other|*.*" form. Every
// dialog service reads filters through this, so one notation holds from the
// callers to the dialog.
class FileFilter {
public:
    struct Entry {
        QString Label;
        QStringList Patterns;  // as written: "*.a", "*.*"
    };
    // The entries in order; none for an empty filter. A filter that is not
    // text|patterns pairs (another notation, a label without patterns) is a
    // programming error: std::invalid_argument, never a silent "all files".
    static QList<Entry> Entries(const QString& filter);
    // One pattern list ("*.a;*.b", "*.a *.b") split into its patterns.
    static QStringList SplitPatterns(const QString& patterns);
};

class IFileDialogService {
public:
    virtual ~IFileDialogService() = default;

    QString Title;
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    QString InitialDirectory;
    QString FileName;
    QStringList FileNames;
    bool AddExtension = true;
    bool CheckFileExists = false;
    bool CheckPathExists = true;
    bool DereferenceLinks = true;
    bool RestoreDirectory = false;
    bool ValidateNames = true;
    QVariant Tag;

    virtual std::optional<bool> ShowDialog(QObject* owner = nullptr) = 0;
    // Back to the defaults above.
    virtual void Reset();
};

class IOpenFileDialogService : public IFileDialogService {
public:
    IOpenFileDialogService() { CheckFileExists = true; }
    bool Multiselect = false;
    bool ReadOnlyChecked = false;
    bool ShowReadOnly = false;
    // The chosen names without their folders.
    QString SafeFileName() const;
    QStringList SafeFileNames() const;
    void Reset() override;
};

class ISaveFileDialogService : public IFileDialogService {
public:
    bool CreatePrompt = false;
    bool OverwritePrompt = true;
    void Reset() override;
};

class IFolderDialogService {
public:
    virtual ~IFolderDialogService() = default;
    QString SelectedPath;
    QString Description;
    QString RootFolder;  // empty for the whole file system
    virtual std::optional<bool> ShowDialog(QObject* owner = nullptr) = 0;
};

class IDialogFactory {
public:
    virtual ~IDialogFactory() = default;
    virtual std::unique_ptr<ISaveFileDialogService> SaveFileDialog() = 0;
    virtual std::unique_ptr<IOpenFileDialogService> OpenFileDialog() = 0;
    virtual std::unique_ptr<IFolderDialogService> FolderBrowserDialog() = 0;
    // Whether owner can own a dialog (none, or something resolving to a window).
    virtual bool SupportOwner(QObject* owner) = 0;
};

class DialogServices {
public:
    // New dialog services from the registered factory; empty when none.
    static std::unique_ptr<IOpenFileDialogService> OpenFileDialog();
    static std::unique_ptr<ISaveFileDialogService> SaveFileDialog();
    static std::unique_ptr<IFolderDialogService> FolderBrowserDialog();

    // Shortcuts: the chosen path, or an empty text when cancelled (or no
    // dialog factory is registered).
    static QString AskOpenFile(const QString& filter, const QString& title = {}, const QString& defaultExt = {},
                               QObject* owner = nullptr);
    static QStringList AskOpenFiles(const QString& filter, const QString& title = {}, QObject* owner = nullptr);
    static QString AskSaveFile(const QString& filter, const QString& title = {}, const QString& defaultExt = {},
                               const QString& fileName = {}, QObject* owner = nullptr);
    static QString AskFolder(const QString& description = {}, const QString& selectedPath = {},
                             QObject* owner = nullptr);
};

}  // namespace karvolin::windows
