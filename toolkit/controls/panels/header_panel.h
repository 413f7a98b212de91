// A bordered panel with a gradient caption bar, its text and an icon. Its
// contents margins keep children (and layouts) inside the frame and below
// the caption bar.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace karvolin::windows::forms {

class HeaderPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int HeaderHeight READ HeaderHeight WRITE SetHeaderHeight)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(QString HeaderText READ HeaderText WRITE SetHeaderText)
    Q_PROPERTY(QColor HeaderStartColor READ HeaderStartColor WRITE SetHeaderStartColor)
    Q_PROPERTY(QColor HeaderEndColor READ HeaderEndColor WRITE SetHeaderEndColor)
public:
    explicit HeaderPanel(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {224, 172}; }

    int HeaderHeight() const { return headerHeight_; }
    void SetHeaderHeight(int h);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int w);
    QString HeaderText() const { return headerText_; }
    void SetHeaderText(const QString& t);
    QColor HeaderStartColor() const { return startColor_; }
    void SetHeaderStartColor(const QColor& c);
    // Also the border colour.
    QColor HeaderEndColor() const { return endColor_; }
    void SetHeaderEndColor(const QColor& c);
    QImage Icon() const { return icon_; }
    void SetIcon(const QImage& icon);
    QColor IconTransparentColor() const { return iconTransparent_; }
    void SetIconTransparentColor(const QColor& c);

    // The area inside the frame and below the caption bar.
    QRect DisplayRectangle() const { return contentsRect(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void UpdateMargins();

    int headerHeight_ = 25;
    int borderWidth_ = 1;
    QString headerText_ = QStringLiteral("Header title");
    QColor startColor_{89, 135, 214};
    QColor endColor_{3, 56, 147};
    QImage icon_;
    QColor iconTransparent_{255, 255, 255};
};

}  // namespace karvolin::windows::forms
