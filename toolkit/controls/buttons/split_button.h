// A push button with a drop-down part: the button draws a small arrow image
// at its image alignment, and a press on that image opens the context menu
// instead of clicking. ButtonClick tells a click of the main part from the
// platform's clicked().
#pragma once

#include <QImage>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

class SplitButton : public QPushButton {
    Q_OBJECT
public:
    explicit SplitButton(QWidget* parent = nullptr);

    bool DoubleClickEnabled = false;
    bool AlwaysDropDown() const { return alwaysDropDown_; }
    void SetAlwaysDropDown(bool on) { alwaysDropDown_ = on; }
    bool AlwaysHoverChange = false;
    bool CalculateSplitRect() const { return calculateSplitRect_; }
    void SetCalculateSplitRect(bool on);
    bool FillSplitHeight = true;
    int SplitHeight() const { return splitHeight_; }
    void SetSplitHeight(int h);
    int SplitWidth() const { return splitWidth_; }
    void SetSplitWidth(int w);

    QString NormalImageKey, HoverImageKey, ClickedImageKey, DisabledImageKey, FocusedImageKey;

    // Where the button's image sits (the image list's images all have one size).
    ContentAlignment ImageAlign() const { return imageAlign_; }
    void SetImageAlign(ContentAlignment a);
    QMenu* ContextMenu() const { return menu_.data(); }
    void SetContextMenu(QMenu* m) { menu_ = m; }

    // The button's own arrow images by key, all of ImageListSize.
    const QMap<QString, QImage>& ImageList() const { return images_; }
    Size ImageListSize() const { return imageListSize_; }
    // The key of the image shown now.
    QString ImageKey() const { return imageKey_; }

    // Draws the five arrow images (again when forced or when there are none).
    void BuildImages(bool force);
    Rectangle SplitRectangle() const;
    // The area whose press opens the menu.
    Rectangle SplitHitRectangle() const;
    bool IsMouseInSplit() const;

signals:
    void ButtonClick();
    void ButtonDoubleClick();
    void SplitClick();
    void DoubleClick();

protected:
    virtual void OnSplitClick() { emit SplitClick(); }
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void ShowImage(const QString& key);
    void ShowHoverOrNormal();
    Point AlignedLocation(Size s) const;

    QMap<QString, QImage> images_;
    Size imageListSize_;
    QString imageKey_;
    QPointer<QMenu> menu_;
    ContentAlignment imageAlign_ = ContentAlignment::MiddleCenter;
    bool alwaysDropDown_ = false;
    bool calculateSplitRect_ = true;
    int splitHeight_ = 0;
    int splitWidth_ = 0;
    bool built_ = false;
    QPoint mouse_{-1, -1};
};

}  // namespace karvolin::windows::forms
