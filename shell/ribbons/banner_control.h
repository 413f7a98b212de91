// The banner across the top of a dialog: a title, a description under it and
// a picture at the right, on a light gradient with an etched line below.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace karvolin::windows::forms::ribbons {

class BannerControl : public QWidget {
    Q_OBJECT
public:
    explicit BannerControl(QWidget* parent = nullptr);

    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    QString Description() const { return description_; }
    void SetDescription(const QString& description);
    QImage Image() const { return image_; }
    void SetImage(const QImage& image);
    void SetImage(const QPixmap& image) { SetImage(image.toImage()); }

    // Where the parts go for the current size (also used by paintEvent).
    QRect ImageRect() const;
    QRect TitleRect() const;
    QRect DescriptionRect() const;

    QSize sizeHint() const override { return {400, 70}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString title_;
    QString description_;
    QImage image_;
};

}  // namespace karvolin::windows::forms::ribbons
