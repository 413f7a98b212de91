#include "application/windows/main/list_images.h"

#include <QPalette>

namespace karvolin::pellumo {

void ImageListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == 0) {
        bool ok = false;
        const int image = index.data(imageRole_).toInt(&ok);
        if (ok && image >= 0 && image < images_.size()) {
            option->icon = images_[image];
            option->decorationSize = imageSize_;
            option->features |= QStyleOptionViewItem::HasDecoration;
        }
    }
    if (grayRole_ != 0 && index.data(grayRole_).toBool())
        option->palette.setColor(QPalette::Text, Qt::gray);
}

}  // namespace karvolin::pellumo
