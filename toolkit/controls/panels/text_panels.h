// Panels whose text is a property of their own, a panel painted by a
// renderer of the render manager, and a flow panel that paints a
// nine-sliced image.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "toolkit/controls/buttons/k_flow_layout_panel.h"
#include "toolkit/skinning/painters.h"
#include "toolkit/skinning/render_manager.h"

namespace karvolin::windows::forms {

class TextPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY TextChanged)
public:
    explicit TextPanel(QWidget* parent = nullptr) : QWidget(parent) {}
    QString Text() const { return text_; }
    void SetText(const QString& text);

signals:
    void TextChanged();

private:
    QString text_;
};

// Qt has one widget base for panels and user controls: the same class.
using TextUserControl = TextPanel;

class RenderedPanel : public TextPanel {
    Q_OBJECT
public:
    explicit RenderedPanel(QWidget* parent = nullptr);
    RenderInfo<EmptyVisual, IPainter>& GetRenderInfo() { return renderInfo_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    RenderInfo<EmptyVisual, IPainter> renderInfo_;
};

class ImagePanel : public KFlowLayoutPanel {
    Q_OBJECT
public:
    explicit ImagePanel(QWidget* parent = nullptr);
    QImage Image() const { return image_; }
    void SetImage(const QImage& image);
    drawing::Padding ImagePadding() const { return ImagePainter.Padding; }
    void SetImagePadding(const drawing::Padding& p);
    // Stored by a designer only when not all zero.
    bool ShouldSerializeImagePadding() const { return !(ImagePainter.Padding == drawing::Padding()); }

    class ImagePainter ImagePainter;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QImage image_;
};

}  // namespace karvolin::windows::forms
