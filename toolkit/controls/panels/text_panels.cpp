#include "toolkit/controls/panels/text_panels.h"

#include <QPainter>

namespace karvolin::windows::forms {

void TextPanel::SetText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    emit TextChanged();
}

RenderedPanel::RenderedPanel(QWidget* parent) : TextPanel(parent) { renderInfo_.SetConsumer(this); }

void RenderedPanel::paintEvent(QPaintEvent* e) {
    TextPanel::paintEvent(e);
    if (auto renderer = renderInfo_.Renderer()) {
        QPainter p(this);
        Graphics g(p);
        renderer->Paint(g, Rectangle::FromQRect(contentsRect()));
    }
}

ImagePanel::ImagePanel(QWidget* parent) : KFlowLayoutPanel(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void ImagePanel::SetImage(const QImage& image) {
    if (image == image_)
        return;
    image_ = image;
    update();
}

void ImagePanel::SetImagePadding(const drawing::Padding& p) {
    ImagePainter.Padding = p;
    update();
}

void ImagePanel::paintEvent(QPaintEvent* e) {
    if (!ShouldSerializeImagePadding()) {
        KFlowLayoutPanel::paintEvent(e);
        return;
    }
    QPainter p(this);
    const QColor back = palette().color(backgroundRole());
    if (autoFillBackground() && back.alpha() == 255)
        p.fillRect(rect(), back);
    else
        KFlowLayoutPanel::paintEvent(e);
    Graphics g(p);
    ImagePainter.PaintImage(g, Rectangle::FromQRect(rect()), image_);
}

void ImagePanel::resizeEvent(QResizeEvent* e) {
    KFlowLayoutPanel::resizeEvent(e);
    update();
}

}  // namespace karvolin::windows::forms
