// A web link as drag data that browsers, file managers and the desktop shell
// understand: dropped on a folder it becomes an internet shortcut file.
#pragma once

#include <QString>
#include <optional>

class QMimeData;
class QWidget;

namespace karvolin::windows::forms {

class DataObject;

class WebLinkDragData {
public:
    WebLinkDragData() = default;
    WebLinkDragData(QString url, QString title) : url_(std::move(url)), title_(std::move(title)) {}

    QString URL() const { return url_; }
    void SetURL(const QString& url) { url_ = url; }
    // A null title means none was given.
    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    static Qt::DropActions AllowedEffects() { return Qt::CopyAction | Qt::LinkAction; }

    // Every entry a link carries; the caller owns the result. Throws
    // std::invalid_argument when the title does not fit a file name.
    DataObject* CreateDataObject() const;
    // Writes the shortcut file into a folder of this process and answers a
    // data object listing it. Throws std::invalid_argument when the title
    // gives no usable file name, std::runtime_error when it cannot be written.
    DataObject* CreateFileDropDataObject() const;
    // The path CreateFileDropDataObject writes to.
    QString ShortcutFilePath() const;

    Qt::DropAction DoDragDrop(QWidget* control) const { return DoDragDrop(control, false); }
    // With withImage the control's picture goes along with the drag.
    Qt::DropAction DoDragDrop(QWidget* control, bool withImage) const;

    // The link a drag carries, or none without a URL. destroyDataObject is
    // kept for callers that pass it; the data is not changed by reading.
    static std::optional<WebLinkDragData> Create(const QMimeData* data) { return Create(data, true); }
    static std::optional<WebLinkDragData> Create(const QMimeData* data, bool destroyDataObject);
    static bool IsWebLink(const QMimeData* data);
    static std::optional<WebLinkDragData> ParseLegacy(const QMimeData* data);
    static QString ReadShortcutName(const QMimeData* data);

    // A file name made safe for a folder: '/', '\', NUL and control
    // characters become '_', at most 255 bytes (the end of the stem is cut,
    // the extension kept); none for an empty name, "." or "..".
    static std::optional<QString> SafeFileName(const QString& name);

private:
    QString url_;
    QString title_;
};

}  // namespace karvolin::windows::forms
