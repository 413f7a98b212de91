#include "toolkit/controls/tooltips/super_tool_tip_drop_down.h"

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
    layout->addWidget(host->requestWidget(frame));
    frame->resize(content->size());
    return frame;
}

}  // namespace

SuperToolTipDropDown::SuperToolTipDropDown() : Popup(HostedContent(), PopupMode::ToolTip) {
    host_ = Popup::Content()->findChild<NamedControlHost*>();
    content_ = qobject_cast<SuperToolTipContent*>(host_->Control());
    SetShowingAnimation(PopupAnimations::None);
    SetHidingAnimation(PopupAnimations::None);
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
    const QRect area = AnchorArea(relativeTo->mapToGlobal(point), size(), direction);
    Show(relativeTo, QRect(relativeTo->mapFromGlobal(area.topLeft()), area.size()));
    raise();
}

void SuperToolTipDropDown::SetOpacity(double opacity) {
    opacity_ = SuperToolTipWindow::SnapOpacity(opacity);
    setWindowOpacity(opacity_);
}

}  // namespace karvolin::windows::forms
