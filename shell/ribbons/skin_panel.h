// A content panel with a back colour; with UseSkin on it shades the colour
// slightly towards the bottom, off it is a plain fill.
#pragma once

#include <QColor>
#include <QWidget>

namespace karvolin::windows::forms::ribbons {

class SkinPanel : public QWidget {
    Q_OBJECT
public:
    explicit SkinPanel(QWidget* parent = nullptr);

    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& c);
    bool UseSkin() const { return useSkin_; }
    void SetUseSkin(bool v);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor backColor_;
    bool useSkin_ = true;
};

}  // namespace karvolin::windows::forms::ribbons
