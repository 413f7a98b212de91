#pragma once
// The tab control skin: tabs drawn in a gradient style from colours or cut
// from a four-state bitmap (normal, hot, selected, disabled) for every tab
// position, the page border, and the tab tool tips replaced by a balloon
// with a caption, a text and the tab's image.
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "foundation/framework/timer.h"
#include "toolkit/skinning/controls/control_skinners.h"

class QTabWidget;

namespace karvolin::windows::forms {

enum class TabRenderStyle { Custom = 0, Graphic = 1 };

// A balloon shown after a delay and hidden after a duration, counted in
// ticks of a 100 ms timer.
class TabToolTipWindow : public QWidget {
    Q_OBJECT
public:
    explicit TabToolTipWindow(QWidget* owner);
    ~TabToolTipWindow() override;

    int ShowDelay = 1000;
    int ShowDuration = 2000;
    QColor ForeColor = Qt::black;
    QColor BackColor = Qt::white;
    QColor BackColor2 = QColor(192, 192, 192);
    bool ShowImage = false;
    bool RightToLeft = false;

    // bounds: relative to the owner's top-left.
    void Start(const QString& title, const QString& caption, const QImage& image, const QRect& bounds);
    void Stop();
    int Ticks() const { return ticks_; }
    bool Shown() const { return shown_; }
    QString Title() const { return title_; }
    QString Caption() const { return caption_; }
    framework::ITimer* Timer() const { return timer_.get(); }
    // The size the balloon takes for its texts and image.
    QSize BalloonSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Tick();
    void ShowBalloon();
    QPointer<QWidget> owner_;
    std::unique_ptr<framework::ITimer> timer_;
    QString title_, caption_;
    QImage image_;
    QRect bounds_;
    QPixmap behind_;
    int ticks_ = 0;
    bool shown_ = false;
};

class TabControlSkinWindow : public StyledSkinner {
    Q_OBJECT
public:
    // Throws std::invalid_argument without a bitmap.
    explicit TabControlSkinWindow(SkinBitmap bitmap);
    TabControlSkinWindow(QTabWidget* tabs, SkinBitmap bitmap);
    TabControlSkinWindow();
    ~TabControlSkinWindow() override;

    // Skins a tab control (none lets go of it).
    void SetTabControl(QTabWidget* tabs);
    QTabWidget* TabControl() const { return tabs_.data(); }

    SkinBitmap SkinBitmapImage() const { return bitmap_; }
    void SetSkinBitmap(SkinBitmap bitmap);
    TabRenderStyle RenderStyle = TabRenderStyle::Custom;
    QColor BorderColor = QColor(169, 169, 169);
    QColor TabLightColor = Qt::white;
    QColor TabDarkColor = QColor(192, 192, 192);
    QColor HotDarkColor = QColor(169, 169, 169);
    QColor SelectedDarkColor = Qt::white;
    QColor TextColor = Qt::black, HotTextColor = Qt::black, SelectedTextColor = Qt::black;
    std::vector<std::pair<double, double>> TabBlend{{0, 0}, {0.3, 0.2}, {0.4, 0.5}, {0.9, 1}, {1, 0.6}};

    bool ToolTipsEnabled() const { return toolTipsEnabled_; }
    bool ToolTipShowImage = false;
    bool ToolTipRightToLeft() const { return rightToLeft_; }
    void SetToolTipRightToLeft(bool value);
    int ToolTipWidth = 200;
    void SetToolTipDelay(int ms);
    void SetToolTipDuration(int ms);
    void SetToolTipColors(QColor back, QColor back2, QColor fore);

    // Takes over the pages' tool tips and shows them in the balloon.
    void AttachToolTips(QTabWidget* tabs);
    void SetToolTipCaption(QWidget* page, const QString& caption);
    // The tool-tip text taken over from a page.
    QString ToolTipOf(QWidget* page) const { return texts_.value(page); }
    TabToolTipWindow* Balloon() const { return balloon_.data(); }
    // State 0 normal, 1 hot, 2 selected, 3 disabled of tab `index`.
    int TabState(int index) const;
    // Shows the balloon for the tab under a point of the tab bar.
    void ShowTipAt(QPoint barPoint);
    void HideTip();
    void Dispose() override;

protected:
    bool WndProc(QObject* watched, QEvent* event) override;

private:
    class Style;
    void TakeOverTexts();
    QPointer<QTabWidget> tabs_;
    SkinBitmap bitmap_;
    QHash<QWidget*, QString> texts_, captions_;
    QPointer<TabToolTipWindow> balloon_;
    QPointer<QWidget> tipPage_;
    bool toolTipsEnabled_ = false;
    bool rightToLeft_ = false;
    int delay_ = 1000, duration_ = 2000;
    bool colorsSet_ = false;
    QColor back_, back2_, fore_;
};

struct TabSkinFactory {
    static std::unique_ptr<TabControlSkinWindow> Create(QTabWidget* tabs);
};

}  // namespace karvolin::windows::forms
