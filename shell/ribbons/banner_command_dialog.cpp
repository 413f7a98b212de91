#include "shell/ribbons/banner_command_dialog.h"

#include <QResizeEvent>

namespace karvolin::windows::forms::ribbons {

BannerCommandDialog::BannerCommandDialog() {
    bannerControl = new BannerControl(this);
    panelContent = new SkinPanel(this);
    commandBottomBar = new CommandBottomBar(this);
    SetStartPosition(::pellumo::platform::FormStartPosition::CenterScreen);
    resize(450, 321);
    ArrangeParts();
    // Tab order: the content first, then the bar.
    setTabOrder(panelContent, commandBottomBar);
}

void BannerCommandDialog::ArrangeParts() {
    const int w = width(), h = height();
    bannerControl->setGeometry(0, 0, w, kBannerHeight);
    commandBottomBar->setGeometry(0, std::max(kBannerHeight, h - kBarHeight), w, kBarHeight);
    panelContent->setGeometry(0, kBannerHeight, w, std::max(0, h - kBannerHeight - kBarHeight));
}

void BannerCommandDialog::resizeEvent(QResizeEvent* e) {
    ViewModelForm::resizeEvent(e);
    ArrangeParts();
}

}  // namespace karvolin::windows::forms::ribbons
