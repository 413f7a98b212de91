/*
 * Offers a web link as drag data, runs the drag and reads links back from dropped data. The data
 * formats are left to WebLinkPayload. For a file drop the title becomes a file name, a shortcut
 * file of that name is written to a temporary folder of the process, and its path goes into the
 * data object.
 */
#include "toolkit/controls/dragdrop/web_link_drag_data.h"

#include <QDir>
#include <QDrag>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <stdexcept>

#include "toolkit/controls/dragdrop/data_object.h"
#include "toolkit/controls/dragdrop/web_link_payload.h"

namespace karvolin::windows::forms {

namespace {

// One folder for the whole process, readable by the user only, removed when
// the process ends.
QString PrivateFolder() {
    static std::unique_ptr<QTemporaryDir> dir;
    // A folder that could not be made is tried again on the next call.
    if (!dir || !dir->isValid())
        dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/karvolin-links-XXXXXX"));
    if (!dir->isValid())
        throw std::runtime_error("No folder for link files could be made");
    return dir->path();
}

WebLinkDragData FromLink(const WebLink& link) { return WebLinkDragData(link.Url, link.Title); }

}  // namespace

std::optional<QString> WebLinkDragData::SafeFileName(const QString& name) {
    QString clean;
    clean.reserve(name.size());
    for (QChar c : name) {
        // Separators and control characters become underscores, so the title "a/b" gives "a_b" and
        // cannot name a subfolder.
        const bool bad = c == QChar('/') || c == QChar('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F;
        clean.append(bad ? QChar('_') : c);
    }
    if (clean.isEmpty() || clean == QStringLiteral(".") || clean == QStringLiteral(".."))
        return std::nullopt;
    // Counted in UTF-8 bytes, not characters: 100 characters of three bytes each are already too
    // long.
    constexpr int kMaxBytes = 255;
    if (clean.toUtf8().size() <= kMaxBytes)
        return clean;
    const qsizetype dot = clean.lastIndexOf(QChar('.'));
    // A dot in first place does not start an extension, so such a name is shortened as a whole.
    const QString extension = dot > 0 ? clean.mid(dot) : QString();
    QString stem = dot > 0 ? clean.left(dot) : clean;
    while (!stem.isEmpty() && (stem + extension).toUtf8().size() > kMaxBytes) {
        stem.chop(1);
        // Cutting one unit can split a surrogate pair; the half left over goes too.
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    if (stem.isEmpty())
        return std::nullopt;
    return stem + extension;
}

DataObject* WebLinkDragData::CreateDataObject() const {
    auto data = std::make_unique<DataObject>();
    WebLinkPayload::Fill(*data, url_, title_);
    // The caller takes ownership. Until here the smart pointer frees the object if filling it
    // throws.
    return data.release();
}

QString WebLinkDragData::ShortcutFilePath() const {
    // The extension is added before the check, so the length limit includes it and shortening
    // keeps it.
    const std::optional<QString> name = SafeFileName(title_ + WebLinkPayload::ShortcutExtension());
    if (!name)
        throw std::invalid_argument("The link title gives no usable file name");
    return QDir(PrivateFolder()).filePath(*name);
}

DataObject* WebLinkDragData::CreateFileDropDataObject() const {
    const QString path = ShortcutFilePath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("The link file cannot be written");
    file.write(WebLinkPayload::ShortcutText(url_));
    // QSaveFile remembers a failed write and then refuses to commit, so write needs no check of
    // its own. A file already at that path is replaced on success.
    if (!file.commit())
        throw std::runtime_error("The link file cannot be written");
    auto data = std::make_unique<DataObject>();
    data->SetFileDropList({path});
    return data.release();
}

Qt::DropAction WebLinkDragData::DoDragDrop(QWidget* control, bool withImage) const {
    auto* drag = new QDrag(control);
    drag->setMimeData(CreateDataObject());
    if (withImage && control != nullptr) {
        const QPixmap picture = control->grab();
        if (!picture.isNull()) {
            drag->setPixmap(picture);
            drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
        }
    }
    // Returns once the drag has ended, with the action the target took.
    return drag->exec(AllowedEffects(), Qt::CopyAction);
}

std::optional<WebLinkDragData> WebLinkDragData::Create(const QMimeData* data, bool) {
    if (data == nullptr)
        return std::nullopt;
    const std::optional<WebLink> link = WebLinkPayload::Read(*data);
    if (!link)
        return std::nullopt;
    return FromLink(*link);
}

bool WebLinkDragData::IsWebLink(const QMimeData* data) { return data != nullptr && WebLinkPayload::IsWebLink(*data); }

std::optional<WebLinkDragData> WebLinkDragData::ParseLegacy(const QMimeData* data) {
    if (data == nullptr)
        return std::nullopt;
    const std::optional<WebLink> link = WebLinkPayload::ParseLegacy(*data);
    if (!link)
        return std::nullopt;
    return FromLink(*link);
}

QString WebLinkDragData::ReadShortcutName(const QMimeData* data) {
    // Unlike the readers above, which return an empty optional, this one throws on null.
    if (data == nullptr)
        throw std::runtime_error("The data holds no internet link");
    return WebLinkPayload::ReadShortcutName(*data);
}

}  // namespace karvolin::windows::forms
