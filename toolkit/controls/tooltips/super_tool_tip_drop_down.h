#pragma once
// The super tool tip window as a drop-down: a Popup in tool-tip mode (no
// grab, no activation, no focus) that carries the content through a named
// control host. It opens next to its item in the tool tip's direction and
// stays on the working area; its fade is the window opacity (seen only with
// a compositor), so the popup's own animations are off.
#include "toolkit/controls/popups/named_control_host.h"
#include "toolkit/controls/popups/popup.h"
#include "toolkit/controls/tooltips/super_tool_tip_content.h"

namespace karvolin::windows::forms {

class SuperToolTipDropDown : public Popup, public ISuperToolTipWindow {
    Q_OBJECT
public:
    SuperToolTipDropDown();

    SuperToolTipContent* Content() const override { return content_; }
    NamedControlHost* Host() const { return host_; }
    // Takes the info; an open window takes its new size at once.
    void SetInfo(std::shared_ptr<SuperToolTipInfo> info) override;
    void ShowRelative(QWidget* relativeTo, QPoint point, SuperToolTipDirection direction) override;
    void CloseWindow() override { hide(); }
    bool IsShown() const override { return isVisible(); }
    double Opacity() const override { return opacity_; }
    void SetOpacity(double opacity) override;
    QWidget* Widget() override { return this; }

    // The anchor area of the popup for a window of the given size opening
    // from anchor (global) in direction: an empty area at the window's
    // top-left corner, below which the popup opens.
    static QRect AnchorArea(QPoint anchor, QSize size, SuperToolTipDirection direction);

protected:
    // The window follows the content's size (which the style's fonts settle
    // only once the window is first shown).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NamedControlHost* host_ = nullptr;
    SuperToolTipContent* content_ = nullptr;
    double opacity_ = 1.0;
};

}  // namespace karvolin::windows::forms
