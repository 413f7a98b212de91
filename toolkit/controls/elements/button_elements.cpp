/*
 * Chooses and draws the picture for a button's current state. The OnPaint methods that work with
 * painters ask the virtual-style GetCurrentPainter for one and hand it to PaintOver; the classes
 * differ mainly in what they fall back to when a state has no picture. A null painter means
 * nothing is drawn for it, and setters that change a picture invalidate the element so that the
 * choice is made again. ImageTextButtonElement draws its image and text directly instead.
 */
#include "toolkit/controls/elements/button_elements.h"

namespace karvolin::windows::forms {

namespace {
// False for a null painter and for one that is not an image painter, so callers that need
// something to draw must test for null as well.
bool HasNoImage(const PainterPtr& p) {
    auto* image = dynamic_cast<ImagePainterBase*>(p.get());
    return image && !image->HasImage();
}

void PaintOver(PaintEventArgs& e, const PainterPtr& painter, int width, int height) {
    Graphics g(e.Painter);
    painter->Paint(g, Rectangle(0, 0, width, height));
}
}  // namespace

// Pressed falls back to Hot, then Normal; Disabled goes straight to Normal. A pressed button with
// only a normal picture therefore shows that one, and the loop ends at Normal with null at the
// latest.
PainterPtr FallbackPainterButtonElement::GetCurrentPainter() {
    ButtonElementState s = State();
    while (true) {
        if (PainterPtr p = GetStatePainter(s))
            return p;
        switch (s) {
        case ButtonElementState::Disabled:
            s = ButtonElementState::Normal;
            break;
        case ButtonElementState::Pressed:
            s = ButtonElementState::Hot;
            break;
        case ButtonElementState::Hot:
            s = ButtonElementState::Normal;
            break;
        default:
            return nullptr;
        }
    }
}

void FallbackPainterButtonElement::OnPaint(PaintEventArgs& e) {
    // The base look is painted first and the picture goes on top; PaintedButtonElement leaves the
    // base look out.
    ButtonElement::OnPaint(e);
    if (PainterPtr p = GetCurrentPainter())
        PaintOver(e, p, width(), height());
}

ImageButtonElement::ImageButtonElement(QWidget* parent)
    : FallbackPainterButtonElement(parent), painter_(std::make_shared<SizeModeImagePainter>()) {}

void ImageButtonElement::SetImage(QImage& slot, const QImage& image) {
    // QImage compares pixels here, so setting an equal picture causes no repaint.
    if (slot == image)
        return;
    slot = image;
    InvalidateElement();
}

PainterPtr ImageButtonElement::GetStatePainter(ButtonElementState state) {
    const QImage* image = nullptr;
    switch (state) {
    case ButtonElementState::Normal:
        image = &normal_;
        break;
    case ButtonElementState::Hot:
        image = &hot_;
        break;
    case ButtonElementState::Pressed:
        image = &pressed_;
        break;
    case ButtonElementState::Disabled:
        image = &disabled_;
        break;
    default:
        break;
    }
    // Null tells the fallback loop to try the next state.
    if (!image || image->isNull())
        return nullptr;
    // One painter serves all states, so the result shows the picture of the latest request and
    // should be used before asking for another state.
    painter_->SetImage(*image);
    return painter_;
}

void PaintedButtonElement::OnPaint(PaintEventArgs& e) {
    if (PainterPtr p = GetCurrentPainter())
        PaintOver(e, p, width(), height());
}

// Disabled has no entry and gives null, leaving the choice to the caller.
PainterPtr StatePainterSet::GetPainter(ButtonElementState state) const {
    switch (state) {
    case ButtonElementState::Normal:
        return Normal;
    case ButtonElementState::Hot:
        return Hot;
    case ButtonElementState::Pressed:
        return Pressed;
    default:
        return nullptr;
    }
}

// A single step back to the normal painter: a pressed button without its own does not try Hot
// first.
PainterPtr StatePainterButtonElement::GetCurrentPainter() {
    if (PainterPtr p = GetStatePainter(State()))
        return p;
    return NormalPainter();
}

StateImageButtonElement::StateImageButtonElement(QWidget* parent)
    : StatePainterButtonElement(parent),
      normal_(std::make_shared<SizeModeImagePainter>()),
      hot_(std::make_shared<SizeModeImagePainter>()),
      pressed_(std::make_shared<SizeModeImagePainter>()),
      checked_(std::make_shared<SizeModeImagePainter>()) {
    // checked_ is not registered as a state painter; GetCurrentPainter picks it itself.
    SetNormalPainter(normal_);
    SetHotPainter(hot_);
    SetPressedPainter(pressed_);
}

void StateImageButtonElement::Store(SizeModeImagePainter& p, const QImage& i) {
    if (p.Image() == i)
        return;
    p.SetImage(i);
    InvalidateElement();
}

void StateImageButtonElement::SetSizeMode(ImageSizeMode m) {
    normal_->SizeMode = hot_->SizeMode = pressed_->SizeMode = checked_->SizeMode = m;
    InvalidateElement();
}

// A checked picture wins over every state. The state painters exist even without a picture, so a
// null test is not enough: hovering with only a normal picture set finds hot_ empty and returns
// normal_.
PainterPtr StateImageButtonElement::GetCurrentPainter() {
    if (Checked() && checked_->HasImage())
        return checked_;
    PainterPtr p = StatePainterButtonElement::GetCurrentPainter();
    if (HasNoImage(p))
        return normal_;
    return p;
}

// Falls back between the sets, not between states: checked and hot without a checked hot picture
// tries the unchecked hot one, and then gives null.
PainterPtr CheckImageButtonElement::GetCurrentPainter() {
    const auto usable = [](const PainterPtr& p) { return p && !HasNoImage(p); };
    if (Checked()) {
        if (PainterPtr p = CheckedImages.GetPainter(State()); usable(p))
            return p;
    }
    PainterPtr p = UncheckedImages.GetPainter(State());
    return usable(p) ? p : nullptr;
}

void ImageTextButtonElement::SetImage(const QImage& i) {
    if (i == image_)
        return;
    image_ = i;
    InvalidateElement();
}

void ImageTextButtonElement::SetTextImageRelation(Qt::ToolButtonStyle r) {
    if (r == relation_)
        return;
    relation_ = r;
    InvalidateElement();
}

void ImageTextButtonElement::OnPaint(PaintEventArgs& e) {
    Graphics g(e.Painter);
    const Rectangle client(0, 0, width(), height());
    ButtonElementPainter::Default().FillBackground(g, State(), client);
    if (!image_.isNull())
        g.DrawImageUnscaled(image_, width() / 2 - image_.width() / 2, ImageSpacing);
    if (!Text().isEmpty()) {
        const auto measured = g.MeasureString(Text(), font());
        // Centred: a text 40 wide in a width of 100 starts at 30, and one 120 wide starts at -10,
        // cut on both sides. The line sits one spacing below the image; a null image counts as
        // height 0.
        const float x = (float(width()) - measured.Width) / 2;
        g.DrawString(Text(), font(), QColor(0, 0, 0), PointF(x, float(image_.height() + 2 * ImageSpacing)));
    }
    // Painted last, so it lies over the image and the text.
    ButtonElementPainter::Default().PaintButton(g, State(), client);
}

}  // namespace karvolin::windows::forms
