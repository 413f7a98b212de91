#include "foundation/viewmodel/dialog_services.h"

#include "foundation/framework/service_registry.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <stdexcept>

namespace karvolin::windows {

using framework::ServiceRegistry;

QList<FileFilter::Entry> FileFilter::Entries(const QString& filter) {
    QList<Entry> out;
    if (filter.isEmpty())
        return out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    auto fail = [&filter](const char* why) {
        throw std::invalid_argument(std::string("file dialog filter \"") + filter.toStdString() + "\": " + why);
    };
    if (parts.size() % 2 != 0)
        fail("not text|patterns pairs");
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        Entry e{parts[i].trimmed(), SplitPatterns(parts[i + 1])};
        if (e.Patterns.isEmpty())
            fail("an entry without patterns");
        out << e;
    }
    return out;
}

QStringList FileFilter::SplitPatterns(const QString& patterns) {
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    return patterns.split(separators, Qt::SkipEmptyParts);
}

void IFileDialogService::Reset() {
    Title.clear();
    Filter.clear();
    FilterIndex = 1;
    DefaultExt.clear();
    InitialDirectory.clear();
    FileName.clear();
    FileNames.clear();
    AddExtension = true;
    CheckFileExists = false;
    CheckPathExists = true;
    DereferenceLinks = true;
    RestoreDirectory = false;
    ValidateNames = true;
    Tag.clear();
}

void IOpenFileDialogService::Reset() {
    IFileDialogService::Reset();
    CheckFileExists = true;
    Multiselect = false;
    ReadOnlyChecked = false;
    ShowReadOnly = false;
}

QString IOpenFileDialogService::SafeFileName() const { return QFileInfo(FileName).fileName(); }

QStringList IOpenFileDialogService::SafeFileNames() const {
    QStringList out;
    for (const QString& f : FileNames)
        out << QFileInfo(f).fileName();
    return out;
}

void ISaveFileDialogService::Reset() {
    IFileDialogService::Reset();
    CreatePrompt = false;
    OverwritePrompt = true;
}

namespace {
std::shared_ptr<IDialogFactory> factory() { return ServiceRegistry::Get<IDialogFactory>(); }
}  // namespace

std::unique_ptr<IOpenFileDialogService> DialogServices::OpenFileDialog() {
    auto f = factory();
    return f ? f->OpenFileDialog() : nullptr;
}

std::unique_ptr<ISaveFileDialogService> DialogServices::SaveFileDialog() {
    auto f = factory();
    return f ? f->SaveFileDialog() : nullptr;
}

std::unique_ptr<IFolderDialogService> DialogServices::FolderBrowserDialog() {
    auto f = factory();
    return f ? f->FolderBrowserDialog() : nullptr;
}

QString DialogServices::AskOpenFile(const QString& filter, const QString& title, const QString& defaultExt,
                                    QObject* owner) {
    auto d = OpenFileDialog();
    if (!d)
        return {};
    d->Filter = filter;
    d->Title = title;
    d->DefaultExt = defaultExt;
    return d->ShowDialog(owner).value_or(false) ? d->FileName : QString();
}

QStringList DialogServices::AskOpenFiles(const QString& filter, const QString& title, QObject* owner) {
    auto d = OpenFileDialog();
    if (!d)
        return {};
    d->Filter = filter;
    d->Title = title;
    d->Multiselect = true;
    return d->ShowDialog(owner).value_or(false) ? d->FileNames : QStringList();
}

QString DialogServices::AskSaveFile(const QString& filter, const QString& title, const QString& defaultExt,
                                    const QString& fileName, QObject* owner) {
    auto d = SaveFileDialog();
    if (!d)
        return {};
    d->Filter = filter;
    d->Title = title;
    d->DefaultExt = defaultExt;
    d->FileName = fileName;
    return d->ShowDialog(owner).value_or(false) ? d->FileName : QString();
}

QString DialogServices::AskFolder(const QString& description, const QString& selectedPath, QObject* owner) {
    auto d = FolderBrowserDialog();
    if (!d)
        return {};
    d->Description = description;
    d->SelectedPath = selectedPath;
    return d->ShowDialog(owner).value_or(false) ? d->SelectedPath : QString();
}

}  // namespace karvolin::windows
