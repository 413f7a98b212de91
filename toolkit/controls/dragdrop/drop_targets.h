// Drop handling attached to any control from outside: the target listens to
// the control's drag events through an event filter.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "foundation/framework/collections.h"

class QDragEnterEvent;
class QDropEvent;

namespace karvolin::windows::forms {

class DropTargetBase : public QObject {
    Q_OBJECT
public:
    explicit DropTargetBase(QObject* parent = nullptr) : QObject(parent) {}
    ~DropTargetBase() override;

    QWidget* Target() const { return target_.data(); }
    // Moves the listening to another control (or none); the control is set
    // to accept drops. A destroyed control sets the target to none.
    void SetTarget(QWidget* control);

protected:
    // The event's drop action and acceptance are the answer. Both empty here.
    virtual void OnDragEnter(QDragEnterEvent* e);
    virtual void OnDragDrop(QDropEvent* e);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> target_;
    QMetaObject::Connection destroyed_;
    // The answer to the last enter, repeated while the pointer moves.
    bool accepted_ = false;
    Qt::DropAction action_ = Qt::IgnoreAction;
};

// Takes dropped files. A drop is answered Link, or Copy where the source does
// not offer Link, never Move: after a move the source would delete the
// files the receiver was only handed.
class FileDropTarget : public DropTargetBase {
    Q_OBJECT
public:
    using DropTargetBase::DropTargetBase;

    framework::ItemEventHandler<QStringList> FilesDropped;

    // The action a file drop is taken with, or IgnoreAction.
    static Qt::DropAction FileDropAction(Qt::DropActions offered);

signals:
    void filesDropped(const QStringList& paths);

protected:
    void OnDragEnter(QDragEnterEvent* e) override;
    void OnDragDrop(QDropEvent* e) override;
};

}  // namespace karvolin::windows::forms
