/*
 * Carries transfer data whose bytes or files can be made when a target asks for them. A lazy
 * format is announced by hasFormat and formats without running its producer; retrieveData runs it
 * and stores the result as ordinary data. The deferred file variant announces its paths at once
 * and creates the files on a request for the URI list.
 */
#include "toolkit/controls/dragdrop/data_object.h"

#include <QUrl>
#include <fcntl.h>
#include <unistd.h>

#include "foundation/framework/trace_log.h"
#include "toolkit/controls/dragdrop/shell_formats.h"

namespace karvolin::windows::forms {

void DataObject::SetTypedData(const QString& typeName, const QVariant& value) { typed_.insert(typeName, value); }

void DataObject::SetLazyData(const QString& format, Producer producer) {
    // Setting a format again replaces its producer but keeps its place in the announced order.
    if (!lazy_.contains(format))
        lazyOrder_ << format;
    lazy_.insert(format, std::move(producer));
}

void DataObject::SetFileDropList(const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    setUrls(urls);
}

QStringList DataObject::FileDropList(const QMimeData* data) {
    QStringList out;
    if (data == nullptr || !data->hasUrls())
        return out;
    for (const QUrl& u : data->urls())
        if (u.isLocalFile())
            out << u.toLocalFile();
    return out;
}

bool DataObject::hasFormat(const QString& format) const {
    return lazy_.contains(format) || QMimeData::hasFormat(format);
}

QStringList DataObject::formats() const {
    QStringList out = QMimeData::formats();
    // A produced format is also in the base list by now, so it is skipped here to avoid naming it
    // twice.
    for (const QString& f : lazyOrder_)
        if (!out.contains(f))
            out << f;
    return out;
}

QVariant DataObject::retrieveData(const QString& format, QMetaType type) const {
    // Asks the base class on purpose: this class's hasFormat is also true for formats not yet
    // produced, and the producer would never run.
    if (!QMimeData::formats().contains(format)) {
        if (auto it = lazy_.constFind(format); it != lazy_.constEnd()) {
            QByteArray bytes;
            try {
                bytes = (*it)();
            } catch (...) {
                // Keeps the exception from passing through the Qt code that called. The empty
                // bytes are then stored, so a failed producer is not tried again.
                framework::ExceptionReporter::ReportCurrent();
            }
            // Made once; later asks read the stored bytes.
            const_cast<DataObject*>(this)->setData(format, bytes);
        }
    }
    return QMimeData::retrieveData(format, type);
}

DeferredFileDataObject::DeferredFileDataObject(const QStringList& paths) { SetFileDropList(paths); }

QVariant DeferredFileDataObject::retrieveData(const QString& format, QMetaType type) const {
    // While the drag loop marker is present the target is only looking, so the paths are returned
    // without creating files.
    if (format == ShellFormats::UriList() && !written_ && !hasFormat(ShellFormats::InShellDragLoop()))
        WriteFiles();
    return DataObject::retrieveData(format, type);
}

void DeferredFileDataObject::WriteFiles() const {
    // Set before the loop because FileDropList reads the URLs back through retrieveData, which
    // would otherwise call WriteFiles again without end.
    written_ = true;
    for (const QString& path : FileDropList(this)) {
        const QByteArray native = path.toLocal8Bit();
        // Only a file that is not there yet is made: an existing file (or a
        // link planted in its place) is never written through.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // One path that cannot be created is logged and skipped; the remaining ones are still
        // tried.
        if (fd < 0) {
            framework::TraceLog::Write(QStringLiteral("Deferred file {0} not created: it exists or cannot be made"), {path});
            continue;
        }
        const QByteArray line = native + "\n";
        qsizetype done = 0;
        // write may take fewer bytes than asked: if 25 of 40 are taken, the next round sends the
        // other 15.
        while (done < line.size()) {
            const ssize_t n = ::write(fd, line.constData() + done, size_t(line.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::close(fd);
    }
}

}  // namespace karvolin::windows::forms
