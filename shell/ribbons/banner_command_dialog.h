// The frame of the application's dialogs: a banner across the top, a content
// panel in the middle and the command bar at the bottom. Derived dialogs put
// their controls into panelContent, set the banner's texts and picture and
// add buttons to the bar's panels. The bar makes its OK button the accept
// button (Enter) and Cancel the cancel button (Escape). The frame is a
// view-model form over the view-model base; a dialog without a view model
// simply never gets one.
#pragma once

#include "shell/ribbons/banner_control.h"
#include "shell/ribbons/skin_panel.h"
#include "toolkit/controls/buttons/command_bottom_bar.h"
#include "toolkit/controls/views/view_model_form.h"

namespace karvolin::windows::forms::ribbons {

class BannerCommandDialog : public ViewModelForm<karvolin::windows::ViewModelBase> {
    Q_OBJECT
public:
    static constexpr int kBannerHeight = 70;
    static constexpr int kBarHeight = 53;

    BannerCommandDialog();

    BannerControl* Banner() const { return bannerControl; }
    SkinPanel* Content() const { return panelContent; }
    CommandBottomBar* Bar() const { return commandBottomBar; }

protected:
    void resizeEvent(QResizeEvent* e) override;

    BannerControl* bannerControl = nullptr;
    SkinPanel* panelContent = nullptr;
    CommandBottomBar* commandBottomBar = nullptr;

private:
    void ArrangeParts();
};

}  // namespace karvolin::windows::forms::ribbons
