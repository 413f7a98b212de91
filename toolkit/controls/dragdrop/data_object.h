// The data of a drag: a QMimeData that also carries typed in-process entries
// (any value, keyed by its type's name), files as text/uri-list, and data
// made only when a target asks for it.
#pragma once

#include <QHash>
#include <QMimeData>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace karvolin::windows::forms {

class DataObject : public QMimeData {
    Q_OBJECT
public:
    using Producer = std::function<QByteArray()>;

    DataObject() = default;

    // Typed entries stay inside the process: a drop in another program
    // sees only the byte formats.
    template <class T>
    void SetTypedData(const T& value) {
        SetTypedData(QString::fromLatin1(QMetaType::fromType<T>().name()), QVariant::fromValue(value));
    }
    void SetTypedData(const QString& typeName, const QVariant& value);
    bool HasTypedData(const QString& typeName) const { return typed_.contains(typeName); }
    QVariant TypedData(const QString& typeName) const { return typed_.value(typeName); }
    QStringList TypeNames() const { return typed_.keys(); }

    // A format whose bytes producer makes when they are first asked for.
    void SetLazyData(const QString& format, Producer producer);

    // The file-drop list, as text/uri-list of local files.
    void SetFileDropList(const QStringList& paths);
    static QStringList FileDropList(const QMimeData* data);

    bool hasFormat(const QString& format) const override;
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override;

private:
    QHash<QString, QVariant> typed_;
    QHash<QString, Producer> lazy_;
    QStringList lazyOrder_;
};

// A data object listing files that exist only once a drop target asks for
// them: each missing listed file is then created, as a text file holding its
// own path. Existing files are left as they are, and links are not followed.
class DeferredFileDataObject : public DataObject {
    Q_OBJECT
public:
    explicit DeferredFileDataObject(const QStringList& paths = {});
    bool FilesWritten() const { return written_; }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override;

private:
    void WriteFiles() const;
    mutable bool written_ = false;
};

}  // namespace karvolin::windows::forms
