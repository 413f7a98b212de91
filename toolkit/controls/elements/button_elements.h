// Button elements whose look comes from painters or per-state images.
#pragma once

#include <QImage>
#include <memory>

#include "toolkit/controls/elements/visual_element.h"
#include "toolkit/skinning/painters.h"

namespace karvolin::windows::forms {

// Asks for the state's painter and walks down to Normal when there is none:
// Pressed -> Hot -> Normal, Disabled -> Normal.
class FallbackPainterButtonElement : public ButtonElement {
    Q_OBJECT
public:
    using ButtonElement::ButtonElement;
    virtual PainterPtr GetCurrentPainter();

protected:
    virtual PainterPtr GetStatePainter(ButtonElementState) { return nullptr; }
    void OnPaint(PaintEventArgs& e) override;
};

class ImageButtonElement : public FallbackPainterButtonElement {
    Q_OBJECT
public:
    explicit ImageButtonElement(QWidget* parent = nullptr);
    QImage NormalImage() const { return normal_; }
    void SetNormalImage(const QImage& i) { SetImage(normal_, i); }
    QImage HotImage() const { return hot_; }
    void SetHotImage(const QImage& i) { SetImage(hot_, i); }
    QImage PressedImage() const { return pressed_; }
    void SetPressedImage(const QImage& i) { SetImage(pressed_, i); }
    QImage DisabledImage() const { return disabled_; }
    void SetDisabledImage(const QImage& i) { SetImage(disabled_, i); }
    ImageSizeMode SizeMode() const { return painter_->SizeMode; }
    void SetSizeMode(ImageSizeMode m) { painter_->SizeMode = m; }

protected:
    PainterPtr GetStatePainter(ButtonElementState state) override;

private:
    void SetImage(QImage& slot, const QImage& image);
    QImage normal_, hot_, pressed_, disabled_;
    std::shared_ptr<SizeModeImagePainter> painter_;
};

class PaintedButtonElement : public ButtonElement {
    Q_OBJECT
public:
    using ButtonElement::ButtonElement;
    virtual PainterPtr GetCurrentPainter() { return nullptr; }

protected:
    void OnPaint(PaintEventArgs& e) override;
};

class StatePainterSet {
public:
    virtual ~StatePainterSet() = default;
    PainterPtr Normal;
    PainterPtr Hot;
    PainterPtr Pressed;
    virtual PainterPtr GetPainter(ButtonElementState state) const;
    // The painters that are a T, in the order normal, hot, pressed.
    template <class T>
    QList<std::shared_ptr<T>> ForEachVisual() const {
        QList<std::shared_ptr<T>> out;
        for (const PainterPtr& p : {Normal, Hot, Pressed})
            if (auto t = std::dynamic_pointer_cast<T>(p))
                out << t;
        return out;
    }
};

class StatePainterButtonElement : public PaintedButtonElement {
    Q_OBJECT
public:
    using PaintedButtonElement::PaintedButtonElement;
    PainterPtr NormalPainter() const { return painters_.Normal; }
    void SetNormalPainter(PainterPtr p) { painters_.Normal = std::move(p); }
    PainterPtr HotPainter() const { return painters_.Hot; }
    void SetHotPainter(PainterPtr p) { painters_.Hot = std::move(p); }
    PainterPtr PressedPainter() const { return painters_.Pressed; }
    void SetPressedPainter(PainterPtr p) { painters_.Pressed = std::move(p); }
    StatePainterSet& Painters() { return painters_; }
    // The state's painter, or the normal one (Disabled always ends there).
    PainterPtr GetCurrentPainter() override;

protected:
    virtual PainterPtr GetStatePainter(ButtonElementState state) { return painters_.GetPainter(state); }

private:
    StatePainterSet painters_;
};

// Normal, hot, pressed and checked images.
class StateImageButtonElement : public StatePainterButtonElement {
    Q_OBJECT
public:
    explicit StateImageButtonElement(QWidget* parent = nullptr);
    QImage Image() const { return NormalImage(); }
    void SetImage(const QImage& i) { SetNormalImage(i); }
    QImage NormalImage() const { return normal_->Image(); }
    void SetNormalImage(const QImage& i) { Store(*normal_, i); }
    QImage HotImage() const { return hot_->Image(); }
    void SetHotImage(const QImage& i) { Store(*hot_, i); }
    QImage PressedImage() const { return pressed_->Image(); }
    void SetPressedImage(const QImage& i) { Store(*pressed_, i); }
    QImage CheckedImage() const { return checked_->Image(); }
    void SetCheckedImage(const QImage& i) { Store(*checked_, i); }
    ImageSizeMode SizeMode() const { return normal_->SizeMode; }
    void SetSizeMode(ImageSizeMode m);
    PainterPtr GetCurrentPainter() override;

private:
    void Store(SizeModeImagePainter& p, const QImage& i);
    std::shared_ptr<SizeModeImagePainter> normal_, hot_, pressed_, checked_;
};

// Two image sets: one while checked, one while not.
class CheckImageButtonElement : public PaintedButtonElement {
    Q_OBJECT
public:
    using PaintedButtonElement::PaintedButtonElement;
    StateImageSet CheckedImages;
    StateImageSet UncheckedImages;
    PainterPtr GetCurrentPainter() override;
};

// An image above a centred text on the button element background.
class ImageTextButtonElement : public ButtonElement {
    Q_OBJECT
public:
    using ButtonElement::ButtonElement;
    QImage Image() const { return image_; }
    void SetImage(const QImage& i);
    // Stored only; the layout is always image above text.
    Qt::ToolButtonStyle TextImageRelation() const { return relation_; }
    void SetTextImageRelation(Qt::ToolButtonStyle r);
    int ImageSpacing = 10;

protected:
    void OnPaint(PaintEventArgs& e) override;

private:
    QImage image_;
    Qt::ToolButtonStyle relation_ = Qt::ToolButtonTextUnderIcon;
};

}  // namespace karvolin::windows::forms
