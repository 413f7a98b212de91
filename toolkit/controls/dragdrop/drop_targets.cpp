#include "toolkit/controls/dragdrop/drop_targets.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QAbstractScrollArea>
#include <QMimeData>

#include "toolkit/controls/dragdrop/data_object.h"

namespace karvolin::windows::forms {

namespace {
// A scroll area takes drops on its viewport.
QWidget* ViewportOf(QWidget* control) {
    auto* area = qobject_cast<QAbstractScrollArea*>(control);
    return area ? area->viewport() : nullptr;
}
}  // namespace

DropTargetBase::~DropTargetBase() {
    if (target_) {
        target_->removeEventFilter(this);
        if (QWidget* viewport = ViewportOf(target_))
            viewport->removeEventFilter(this);
    }
}

void DropTargetBase::SetTarget(QWidget* control) {
    if (target_.data() == control)
        return;
    if (target_) {
        target_->removeEventFilter(this);
        if (QWidget* viewport = ViewportOf(target_))
            viewport->removeEventFilter(this);
        QObject::disconnect(destroyed_);
    }
    target_ = control;
    if (control == nullptr)
        return;
    control->setAcceptDrops(true);
    control->installEventFilter(this);
    if (QWidget* viewport = ViewportOf(control)) {
        viewport->setAcceptDrops(true);
        viewport->installEventFilter(this);
    }
    destroyed_ = connect(control, &QObject::destroyed, this, [this] { target_ = nullptr; });
}

void DropTargetBase::OnDragEnter(QDragEnterEvent*) {}
void DropTargetBase::OnDragDrop(QDropEvent*) {}

bool DropTargetBase::eventFilter(QObject* watched, QEvent* event) {
    if (!target_ || (watched != target_.data() && watched != ViewportOf(target_)))
        return false;
    switch (event->type()) {
    case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(event);
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        OnDragEnter(e);
        accepted_ = e->isAccepted() && e->dropAction() != Qt::IgnoreAction;
        action_ = e->dropAction();
        if (!accepted_)
            e->ignore();
        return true;
    }
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (accepted_) {
            e->setDropAction(action_);
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        accepted_ = false;
        return true;
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        e->setDropAction(action_);
        e->ignore();
        OnDragDrop(e);
        accepted_ = false;
        return true;
    }
    default:
        return false;
    }
}

Qt::DropAction FileDropTarget::FileDropAction(Qt::DropActions offered) {
    if (offered & Qt::LinkAction)
        return Qt::LinkAction;
    if (offered & Qt::CopyAction)
        return Qt::CopyAction;
    return Qt::IgnoreAction;
}

void FileDropTarget::OnDragEnter(QDragEnterEvent* e) {
    const Qt::DropAction action = e->mimeData()->hasUrls() ? FileDropAction(e->possibleActions()) : Qt::IgnoreAction;
    e->setDropAction(action);
    e->setAccepted(action != Qt::IgnoreAction);
}

void FileDropTarget::OnDragDrop(QDropEvent* e) {
    const Qt::DropAction action = FileDropAction(e->possibleActions());
    const QStringList files = DataObject::FileDropList(e->mimeData());
    if (action == Qt::IgnoreAction || files.isEmpty())
        return;
    e->setDropAction(action);
    e->accept();
    framework::ItemEventArgs<QStringList> args{files};
    FilesDropped.Raise(this, args);
    emit filesDropped(files);
}

}  // namespace karvolin::windows::forms
