#include "toolkit/controls/tooltips/super_tool_tip_drop_down.h"

#include <algorithm>

#include <QEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace karvolin::windows::forms {

namespace {

// The frame the popup shows: the content, carried by its control host,
// without margins.
QWidget* HostedContent() {
    auto* frame = new QWidget;
    auto* content = new SuperToolTipContent;
    auto* host = new NamedControlHost(content, QStringLiteral("superToolTipContent"), frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // The host keeps its control hidden until it is placed somewhere.
    QWidget* shown = host->requestWidget(frame);
    layout->addWidget(shown);
    shown->show();
    frame->resize(content->size());
    return frame;
}

}  // namespace

SuperToolTipDropDown::SuperToolTipDropDown() : Popup(HostedContent(), PopupMode::ToolTip) {
    host_ = Popup::Content()->findChild<NamedControlHost*>();
    content_ = qobject_cast<SuperToolTipContent*>(host_->Control());
    SetShowingAnimation(PopupAnimations::None);
    SetHidingAnimation(PopupAnimations::None);
    content_->installEventFilter(this);
}

bool SuperToolTipDropDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_ && event->type() == QEvent::Resize && size() != content_->size())
        resize(content_->size());
    return Popup::eventFilter(watched, event);
}

void SuperToolTipDropDown::SetInfo(std::shared_ptr<SuperToolTipInfo> info) {
    content_->SetInfo(std::move(info));
    // The popup gives its own size to what it shows.
    resize(content_->size());
}

QRect SuperToolTipDropDown::AnchorArea(QPoint anchor, QSize size, SuperToolTipDirection direction) {
    return {SuperToolTipWindow::TopLeftFor(anchor, size, direction), QSize(0, 0)};
}

void SuperToolTipDropDown::ShowRelative(QWidget* relativeTo, QPoint point, SuperToolTipDirection direction) {
    resize(content_->size());
    if (relativeTo == nullptr) {
        move(SuperToolTipWindow::TopLeftFor(point, size(), direction));
        show();
        return;
    }
    QRect area = AnchorArea(relativeTo->mapToGlobal(point), size(), direction);
    // The popup keeps the right and bottom edges on the working area; a
    // window opening to the left or upwards keeps the other two.
    if (QScreen* screen = relativeTo->screen()) {
        const QRect work = screen->availableGeometry();
        area.moveTopLeft(QPoint(std::max(area.x(), work.x()), std::max(area.y(), work.y())));
    }
    Show(relativeTo, QRect(relativeTo->mapFromGlobal(area.topLeft()), area.size()));
    raise();
}

void SuperToolTipDropDown::SetOpacity(double opacity) {
    opacity_ = SuperToolTipWindow::SnapOpacity(opacity);
    setWindowOpacity(opacity_);
}

}  // namespace karvolin::windows::forms
