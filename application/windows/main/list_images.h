#pragma once
// Row images of the window's lists: the model gives an image number
// (ImageRole), the view's image list gives the picture.
#include <QIcon>
#include <QList>
#include <QStyledItemDelegate>

namespace karvolin::pellumo {

class ImageListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `imageRole`: the model's role holding the number; `grayRole`, when
    // not 0, a role that makes the row's text gray.
    ImageListDelegate(int imageRole, int grayRole, QObject* parent = nullptr)
        : QStyledItemDelegate(parent), imageRole_(imageRole), grayRole_(grayRole)
    {
    }

    QList<QIcon>& Images() { return images_; }
    const QList<QIcon>& Images() const { return images_; }
    QSize ImageSize() const { return imageSize_; }
    void SetImageSize(QSize size) { imageSize_ = size; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    int imageRole_;
    int grayRole_;
    QList<QIcon> images_;
    QSize imageSize_{16, 16};
};

}  // namespace karvolin::pellumo
