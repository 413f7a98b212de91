#include "toolkit/controls/popups/drop_down_presenter.h"

#include <QCursor>
#include <QEvent>

#include "toolkit/controls/popups/named_control_host.h"
#include "toolkit/controls/utilities/control_helpers.h"

namespace karvolin::windows::forms {

// Qt's popup menus never show in the task bar, like a tool window; opening
// this one leaves the owner window active.
ToolWindowDropDown::ToolWindowDropDown(QWidget* parent) : QMenu(parent) {
    setAttribute(Qt::WA_ShowWithoutActivating);
}

DropDownPresenter* DropDownPresenter::Create(QWidget* control, QToolButton* item) {
    if (!item)
        return nullptr;
    DropDownPresenter* presenter = nullptr;
    if (item->popupMode() == QToolButton::MenuButtonPopup)
        presenter = new SplitButtonPresenter(item);
    else if (item->popupMode() == QToolButton::InstantPopup)
        presenter = new DropDownButtonPresenter(item);
    if (presenter)
        presenter->Attach(control, item);
    return presenter;
}

void DropDownPresenter::Attach(QWidget* control, QToolButton* item) {
    item_ = item;
    control_ = control;
    dropDown_ = new ToolWindowDropDown(item);
    host_ = new NamedControlHost(control, dropDown_);
    dropDown_->addAction(host_);
    item->installEventFilter(this);
    control->installEventFilter(this);
    dropDown_->installEventFilter(this);
}

bool DropDownPresenter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == item_) {
        if (event->type() == QEvent::Enter && dropDown_ && !dropDown_->isVisible())
            ShowDropDown();
        else if (event->type() == QEvent::Leave && dropDown_ &&
                 !dropDown_->geometry().contains(QCursor::pos()))
            dropDown_->close();
    } else if ((watched == control_ || watched == dropDown_) && event->type() == QEvent::Leave) {
        OnContentMouseLeave();
    }
    return QObject::eventFilter(watched, event);
}

void DropDownPresenter::CloseIfMouseOutside() {
    if (!dropDown_)
        return;
    const QPoint mouse = QCursor::pos();
    if (ControlHelpers::IsPointOver(item_, mouse) || dropDown_->geometry().contains(mouse))
        return;
    dropDown_->close();
}

void DropDownButtonPresenter::Attach(QWidget* control, QToolButton* item) {
    DropDownPresenter::Attach(control, item);
    item->setMenu(DropDown());
    if (item->popupMode() != QToolButton::MenuButtonPopup)
        connect(item, &QToolButton::clicked, this, [this] { ShowDropDown(); });
}

void DropDownButtonPresenter::ShowDropDown() {
    if (OwnerItem())
        OwnerItem()->showMenu();
}

void SplitButtonPresenter::ShowDropDown() {
    QToolButton* item = OwnerItem();
    if (!item || !DropDown())
        return;
    DropDown()->popup(item->mapToGlobal(QPoint(0, item->height())));
}

}  // namespace karvolin::windows::forms
