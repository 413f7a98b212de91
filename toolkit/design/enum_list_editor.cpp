#include "toolkit/design/enum_list_editor.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QListWidget>

#include "toolkit/controls/popups/popup.h"

namespace karvolin::windows::forms {

EnumListEditor::EnumListEditor(QMetaEnum enumeration, int value, QObject* parent)
    : QObject(parent), enum_(enumeration), start_(value), value_(value), list_(new QListWidget) {
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setUniformItemSizes(true);
    int widest = 60;
    for (int i = 0; i < enum_.keyCount(); ++i) {
        auto* item = new QListWidgetItem(QString::fromLatin1(enum_.key(i)), list_);
        item->setData(Qt::UserRole, enum_.value(i));
        item->setSizeHint(QSize(0, ItemHeight));
        widest = std::max(widest, list_->fontMetrics().horizontalAdvance(item->text()) + 12);
        if (enum_.value(i) == value)
            list_->setCurrentItem(item);
    }
    list_->setFixedSize(widest, ItemHeight * enum_.keyCount());
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            value_ = item->data(Qt::UserRole).toInt();
    });
    connect(list_, &QListWidget::itemClicked, this, [this] { Commit(); });
    popup_ = new Popup(list_);
    popup_->SetShowingAnimation(PopupAnimations::None);
    // Closed without a commit (an outside click): the starting value stays.
    connect(popup_, &Popup::Closed, this, [this] {
        if (!committed_)
            value_ = start_;
        emit Closed();
    });
}

EnumListEditor::~EnumListEditor() { delete popup_.data(); }

void EnumListEditor::Show(QWidget* anchor) {
    popup_->resize(list_->size());
    popup_->Show(anchor);
    list_->setFocus();
}

int EnumListEditor::Edit(QWidget* anchor) {
    QEventLoop loop;
    connect(this, &EnumListEditor::Closed, &loop, &QEventLoop::quit);
    Show(anchor);
    if (popup_->isVisible())
        loop.exec();
    return value_;
}

bool EnumListEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Commit();
            return true;
        case Qt::Key_Escape:
            Restore();
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void EnumListEditor::Commit() {
    committed_ = true;
    emit ValueCommitted(value_);
    popup_->close();
}

void EnumListEditor::Restore() {
    value_ = start_;
    popup_->close();
}

}  // namespace karvolin::windows::forms
