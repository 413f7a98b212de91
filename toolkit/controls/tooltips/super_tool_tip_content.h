#pragma once
// What a super tool tip window shows (SuperToolTipContent), and the window
// itself behind a small interface: the provider only shows, places, fades
// and closes it, so the drop-down window (SuperToolTipDropDown, the
// provider's default) and the plain tool-tip window below both serve.
#include <QLabel>
#include <QWidget>
#include <memory>

#include "toolkit/controls/tooltips/super_tool_tip_info.h"

namespace karvolin::windows::forms {

class SuperToolTipContent : public QWidget {
    Q_OBJECT
public:
    explicit SuperToolTipContent(QWidget* parent = nullptr);

    std::shared_ptr<SuperToolTipInfo> Info() const { return info_; }
    // A different info updates the content.
    void SetInfo(std::shared_ptr<SuperToolTipInfo> info);
    // Lays the rows out again from the info (none: all empty).
    void UpdateContent();

    QLabel* HeaderLabel() const { return headerLabel_; }
    QWidget* HeaderSeparator() const { return headerSeparator_; }
    QLabel* BodyPicture() const { return bodyPicture_; }
    QLabel* BodyLabel() const { return bodyLabel_; }
    QWidget* FooterSeparator() const { return footerSeparator_; }
    QWidget* FooterRow() const { return footerRow_; }
    QLabel* FooterPicture() const { return footerPicture_; }
    QLabel* FooterLabel() const { return footerLabel_; }
    // The etched lines span 95 % of the content's width.
    int SeparatorWidth() const { return width() * 95 / 100; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::shared_ptr<SuperToolTipInfo> info_;
    QLabel* headerLabel_;
    QWidget* headerSeparator_;
    QLabel* bodyPicture_;
    QLabel* bodyLabel_;
    QWidget* footerSeparator_;
    QWidget* footerRow_;
    QLabel* footerPicture_;
    QLabel* footerLabel_;
};

class ISuperToolTipWindow {
public:
    virtual ~ISuperToolTipWindow() = default;
    virtual SuperToolTipContent* Content() const = 0;
    std::shared_ptr<SuperToolTipInfo> Info() const { return Content()->Info(); }
    virtual void SetInfo(std::shared_ptr<SuperToolTipInfo> info) = 0;
    // Opens next to point (in relativeTo's coordinates) in direction, without
    // taking the focus or grabbing the mouse.
    virtual void ShowRelative(QWidget* relativeTo, QPoint point, SuperToolTipDirection direction) = 0;
    virtual void CloseWindow() = 0;
    virtual bool IsShown() const = 0;
    virtual double Opacity() const = 0;
    virtual void SetOpacity(double opacity) = 0;
    virtual QWidget* Widget() = 0;
};

// A plain top-level window in tool-tip mode: no activation, no grab; the
// fade is its window opacity (seen only with a compositor).
class SuperToolTipWindow : public QWidget, public ISuperToolTipWindow {
    Q_OBJECT
public:
    SuperToolTipWindow();
    SuperToolTipContent* Content() const override { return content_; }
    void SetInfo(std::shared_ptr<SuperToolTipInfo> info) override;
    void ShowRelative(QWidget* relativeTo, QPoint point, SuperToolTipDirection direction) override;
    void CloseWindow() override { hide(); }
    bool IsShown() const override { return isVisible(); }
    double Opacity() const override { return opacity_; }
    void SetOpacity(double opacity) override;
    QWidget* Widget() override { return this; }

    // The window's top-left corner for an anchor point (global) and a direction.
    static QPoint TopLeftFor(QPoint anchor, QSize size, SuperToolTipDirection direction);
    // An opacity on a fixed grid within 0 .. 1, as a window's alpha byte would be.
    static double SnapOpacity(double opacity);

private:
    SuperToolTipContent* content_;
    double opacity_ = 1.0;
};

}  // namespace karvolin::windows::forms
