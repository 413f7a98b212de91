#include "toolkit/controls/dragdrop/drag_helpers.h"

#include <QApplication>
#include <QDropEvent>
#include <QImageReader>
#include <QMimeData>
#include <cstdlib>

#include "toolkit/controls/dragdrop/data_object.h"

namespace karvolin::windows::forms {

int DragHelpers::KeyState(const QDropEvent* e) {
    if (e == nullptr)
        return 0;
    int s = 0;
    const Qt::MouseButtons b = e->buttons();
    const Qt::KeyboardModifiers m = e->modifiers();
    if (b & Qt::LeftButton)
        s |= int(DragKeyState::LeftMouse);
    if (b & Qt::RightButton)
        s |= int(DragKeyState::RightMouse);
    if (b & Qt::MiddleButton)
        s |= int(DragKeyState::MiddleMouse);
    if (m & Qt::ShiftModifier)
        s |= int(DragKeyState::ShiftKey);
    if (m & Qt::ControlModifier)
        s |= int(DragKeyState::CtrlKey);
    if (m & Qt::AltModifier)
        s |= int(DragKeyState::AltKey);
    return s;
}

bool DragHelpers::HasAnyData(const QDropEvent* e, const QStringList& typeNames) {
    const auto* data = e ? qobject_cast<const DataObject*>(e->mimeData()) : nullptr;
    if (data == nullptr)
        return false;
    for (const QString& t : typeNames)
        if (data->HasTypedData(t))
            return true;
    return false;
}

QVariant DragHelpers::GetFirstData(const QDropEvent* e, const QStringList& typeNames) {
    const auto* data = e ? qobject_cast<const DataObject*>(e->mimeData()) : nullptr;
    if (data == nullptr)
        return {};
    for (const QString& t : typeNames)
        if (data->HasTypedData(t))
            return data->TypedData(t);
    return {};
}

bool DragHelpers::IsOutsideDragRectangle(const QPoint& a, const QPoint& b) {
    const int distance = QApplication::startDragDistance();
    return std::abs(a.x() - b.x()) > distance || std::abs(a.y() - b.y()) > distance;
}

int DragHelpers::KeyStateFlag(Keys key) {
    switch (key) {
    case Keys::LButton:
        return int(DragKeyState::LeftMouse);
    case Keys::RButton:
        return int(DragKeyState::RightMouse);
    case Keys::MButton:
        return int(DragKeyState::MiddleMouse);
    case Keys::Shift:
        return int(DragKeyState::ShiftKey);
    case Keys::Control:
        return int(DragKeyState::CtrlKey);
    case Keys::Alt:
        return int(DragKeyState::AltKey);
    default:
        return 0;
    }
}

bool DragHelpers::IsKeyDown(Keys key, int keyState) {
    const int flag = KeyStateFlag(key);
    // A key the key state does not carry cannot be reported as held.
    return flag != 0 && (keyState & flag) == flag;
}

bool DragHelpers::IsKeyDown(Keys key, const QDropEvent* e) { return IsKeyDown(key, KeyState(e)); }

Qt::DropAction DragHelpers::EffectFromKeyState(int keyState) {
    if (!(keyState & int(DragKeyState::LeftMouse)))
        return Qt::IgnoreAction;
    return (keyState & int(DragKeyState::CtrlKey)) ? Qt::CopyAction : Qt::MoveAction;
}

Qt::DropAction DragHelpers::EffectFromKeyState(const QDropEvent* e) { return EffectFromKeyState(KeyState(e)); }

bool DragHelpers::HasFiles(const QDropEvent* e) { return e && e->mimeData() && e->mimeData()->hasUrls(); }

QString DragHelpers::FirstFile(const QDropEvent* e) {
    const QStringList files = DataObject::FileDropList(e ? e->mimeData() : nullptr);
    return files.isEmpty() ? QString() : files.first();
}

QList<QImage> DataObjectImages::GetImages(const QMimeData* data) {
    QList<QImage> out;
    if (data == nullptr)
        return out;
    for (const QString& path : DataObject::FileDropList(data)) {
        QImageReader reader(path);
        const QImage image = reader.read();
        if (!image.isNull())
            out << image;
    }
    if (data->hasImage()) {
        const QImage own = qvariant_cast<QImage>(data->imageData());
        if (!own.isNull())
            out << own;
    }
    return out;
}

}  // namespace karvolin::windows::forms
