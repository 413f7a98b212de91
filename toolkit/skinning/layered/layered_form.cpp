#include "toolkit/skinning/layered/layered_form.h"

#include <QBitmap>
#include <QPainter>

#include "platform/widgets/system/system_metrics.h"
#include "toolkit/skinning/drawing_types.h"

namespace karvolin::windows::forms {

using ::pellumo::platform::CreateParams;
using ::pellumo::platform::FormBorderStyle;

LayeredForm::LayeredForm() {
    SetFormBorderStyle(FormBorderStyle::None);
    setAcceptDrops(true);
}

CreateParams LayeredForm::GetCreateParams() const {
    CreateParams cp = Form::GetCreateParams();
    cp.ExStyle |= CreateParams::WS_EX_LAYERED;
    return cp;
}

void LayeredForm::SetBitmap(const QImage& bitmap, int width, int height, std::uint8_t opacity) {
    if (bitmap.isNull())
        return;
    QImage picture(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.drawImage(0, 0, bitmap);
    }
    SetBitmapHandle(std::move(picture), width, height, opacity);
}

void LayeredForm::SetBitmapHandle(QImage picture, int width, int height, std::uint8_t opacity) {
    if (picture.isNull() || width <= 0 || height <= 0)
        return;
    picture_ = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    opacity_ = opacity;
    setGeometry(x(), y(), width, height);
    // Without a compositing manager the transparent parts would show
    // black: cut them off with a mask instead.
    if (!::pellumo::platform::WindowsCompose())
        setMask(QBitmap::fromImage(ComposedPicture().createAlphaMask()));
    update();
}

QImage LayeredForm::ComposedPicture() const {
    if (picture_.isNull())
        return {};
    QImage out(size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setOpacity(opacity_ / 255.0);
    p.drawImage(0, 0, picture_);
    return out;
}

void LayeredForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Qt::transparent);
    p.drawImage(0, 0, ComposedPicture());
}

CreateParams NoActivateLayeredForm::GetCreateParams() const {
    CreateParams cp = LayeredForm::GetCreateParams();
    cp.ExStyle |= CreateParams::WS_EX_NOACTIVATE | CreateParams::WS_EX_TOOLWINDOW;
    if (!receivesMouse_)
        cp.ExStyle |= CreateParams::WS_EX_TRANSPARENT;
    return cp;
}

DragImageForm::DragImageForm() { resize(160, 120); }

void DragImageForm::Update(const QWidget* tab, const QImage& content) {
    QImage copy;
    if (!Image.isNull()) {
        copy = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else if (width() > 0 && height() > 0) {
        copy = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        copy.fill(Qt::transparent);
    }
    if (copy.isNull())
        return;
    const int tabHeight = tab != nullptr ? tab->height() : 0;
    const Rectangle box(5, 5 + tabHeight, width() - 10, height() - (5 + tabHeight) - 5);
    if (!box.HasNoArea() && !content.isNull()) {
        QPainter p(&copy);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(box.toQRect(), content);
    }
    SetBitmap(copy, 200);
}

}  // namespace karvolin::windows::forms
