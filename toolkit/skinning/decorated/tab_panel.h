// A panel with a rounded body and a curved header tab, in one of five colour
// styles or custom colours.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include "toolkit/skinning/painters.h"

namespace karvolin::windows::forms {

struct TabPanelColors {
    GradientColors Header;
    GradientColors Body;
    QColor Border{190, 190, 190};
    // The set a new panel paints with, shared by every panel.
    static TabPanelColors& Default();
};

class TabPanel : public QWidget {
    Q_OBJECT
public:
    enum class TabPanelCornerStyles { Normal = 0, Small = 1 };
    enum class TabPanelStyles { XP = 0, Vista = 1, AI1 = 2, Business = 3, Ribbon = 4, Custom = 5 };

    explicit TabPanel(QWidget* parent = nullptr);

    ContentAlignment HeaderAlignment() const { return headerAlignment_; }
    void SetHeaderAlignment(ContentAlignment a);
    QFont HeaderFont() const { return headerFont_; }
    void SetHeaderFont(const QFont& f);
    QColor HeaderForeColor() const { return headerFore_; }
    void SetHeaderForeColor(const QColor& c);
    QString HeaderText() const { return headerText_; }
    void SetHeaderText(const QString& t);
    // The size of the top curve panel.
    Size HeaderSize() const { return headerSize_; }
    void SetHeaderSize(Size s);
    // The size of the header curve.
    int HeaderCurve() const { return headerCurve_; }
    void SetHeaderCurve(int c);
    TabPanelColors& CustomColors() { return customColors_; }
    TabPanelCornerStyles CornerStyle() const { return cornerStyle_; }
    void SetCornerStyle(TabPanelCornerStyles s);
    // The DPI of the form design; values below 5 or above 400 become 96.
    float DesignDpi() const { return designDpi_; }
    void SetDesignDpi(float dpi);
    TabPanelStyles Style() const { return style_; }
    // Applies the style's colour set at once.
    void SetStyle(TabPanelStyles s);

    // The colours painted with: the default set, a style's shared set or the
    // custom colours.
    TabPanelColors* Colors;

    // The arc size of the body's corners for a panel height.
    static int CornerSize(int height, TabPanelCornerStyles style);
    // The tab size before DPI scaling: HeaderSize, or the measured text
    // plus the curves when HeaderSize has no width or height.
    Size HeaderTabSize() const;
    static GraphicsPath CreateHeaderPath(const Rectangle& t, int curve);
    // The shared colour set of a style (none for Custom).
    static TabPanelColors* StyleColors(TabPanelStyles s);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void PaintPanel(QPainter& p);

    ContentAlignment headerAlignment_ = ContentAlignment::TopCenter;
    QFont headerFont_;
    QColor headerFore_;
    QString headerText_;
    Size headerSize_;
    int headerCurve_ = 6;
    TabPanelColors customColors_;
    TabPanelCornerStyles cornerStyle_ = TabPanelCornerStyles::Normal;
    float designDpi_ = 96;
    TabPanelStyles style_ = TabPanelStyles::Business;
};

}  // namespace karvolin::windows::forms
