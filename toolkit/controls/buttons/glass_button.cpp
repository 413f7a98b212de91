/*
 * Draws a glass-like button whose colour slides between a base, a hover and a pressed colour.
 * Mouse events and state changes choose the colour and border; GoTo jumps to the colour or enters
 * the button in one animator shared by all buttons, whose timer calls Step until the target is
 * reached. OnPaint turns that state into background, split area, image, text and arrow. A button
 * is either a child widget with its own mask and coordinates or an element painted by a host,
 * which is why several methods test parentWidget().
 */
#include "toolkit/controls/buttons/glass_button.h"

#include <QApplication>
#include <QBitmap>
#include <QPainterPath>
#include <stdexcept>

#include "foundation/framework/trace_log.h"

namespace karvolin::windows::forms {

namespace {
// A weak pointer: it turns null when the application object deletes the animator, so no caller is
// left with a dangling one.
QPointer<ItemsAnimator<GlassButton*>>& SharedAnimatorSlot() {
    static QPointer<ItemsAnimator<GlassButton*>> animator;
    return animator;
}
}  // namespace

ItemsAnimator<GlassButton*>& GlassButton::SharedAnimator() {
    auto& slot = SharedAnimatorSlot();
    if (!slot) {
        // Owned by the application object, so it ends with the application
        // and before the statics.
        slot = new ItemsAnimator<GlassButton*>(QCoreApplication::instance());
        auto timer = std::make_shared<FormsFrameTimer>();
        timer->SetInterval(50);
        slot->SetTimer(timer);
        // Step's result goes back as Done, which is how a button reports that its colour has
        // arrived.
        slot->ItemAnimating.Add([](ItemsAnimator<GlassButton*>*, ItemAnimationEventArgs<GlassButton*>& e) {
            e.Done = e.Item->Step(e.FrameCount);
        });
    }
    return *slot;
}

// Asks without creating, unlike SharedAnimator(). The destructor relies on this: a button that
// outlives the animator, or never needed it, must not make a new one just to remove itself.
bool GlassButton::HasSharedAnimator() { return !SharedAnimatorSlot().isNull(); }

GlassButton::GlassButton(QWidget* parent) : ButtonElement(parent) {
    const auto& d = GlassButtonDefaults::Default();
    baseColor_ = d.BaseColor;
    hoverColor_ = d.HoverColor;
    pressedColor_ = d.PressedColor;
    borderColor_ = d.BorderColor;
    hoverBorderColor_ = d.HoverBorderColor;
    pressedBorderColor_ = d.PressedBorderColor;
    // What the window's creation does elsewhere; an element never gets one.
    glass_ = AnimatedColor(baseColor_);
    currentBorder_ = borderColor_;
    SetForeColor(QColor(0, 0, 0));
}

GlassButton::~GlassButton() {
    // A button destroyed during a colour slide must not stay in the animator.
    if (HasSharedAnimator())
        SharedAnimator().RemoveItemAnimation(this);
}

void GlassButton::SetImageAlignment(ImageAlignment a) {
    imageAlignment_ = a;
    InvalidateElement();
}

void GlassButton::SetShowBackground(bool on) {
    if (on == showBackground_)
        return;
    showBackground_ = on;
    InvalidateElement();
}

void GlassButton::SetRadius(int r) {
    if (r < 0)
        throw std::invalid_argument("Radius");
    radius_ = r;
    InvalidateElement();
}

void GlassButton::SetGroupAlignment(GroupAlignment a) {
    groupAlignment_ = a;
    InvalidateElement();
}

void GlassButton::SetArrowDirection(ArrowDirection a) {
    arrowDirection_ = a;
    InvalidateElement();
}

void GlassButton::SetShowSplitArea(bool on) {
    showSplitArea_ = on;
    InvalidateElement();
}

void GlassButton::SetSplitAreaSize(int s) {
    splitAreaSize_ = s;
    InvalidateElement();
}

void GlassButton::SetTitle(const QString& t) {
    title_ = t;
    InvalidateElement();
}

void GlassButton::SetAnimationSpeed(int s) {
    // Zero is allowed and turns the animation off: GoTo then sets the colour at once.
    if (s < 0)
        throw std::invalid_argument("The animation speed cannot be below 0");
    animationSpeed_ = s;
}

// The alpha is set outright after the adjustment, so the alpha of c has no influence on the
// result; callers pick 0 or 100 themselves.
QColor GlassButton::DerivedBorder(const QColor& c, int amount, int alpha) {
    HslColor h(c);
    h.Adjust(amount);
    QColor out = h.ToColor();
    out.setAlpha(alpha);
    return out;
}

void GlassButton::SetBaseColor(const QColor& c) {
    baseColor_ = c;
    glass_.SetBase(c);
    // A button at rest shows its base colour.
    if (State() == ButtonElementState::Normal && !Checked() && !mouseInside_)
        glass_.SetCurrent(c);
    // A fully transparent base gives a fully transparent border; any other base gives alpha 100.
    // Dark colours are adjusted by 60, others by 30.
    borderColor_ = DerivedBorder(c, HslColor(c).IsDark() ? 60 : 30, c.alpha() == 0 ? 0 : 100);
    InvalidateElement();
}

void GlassButton::SetHoverColor(const QColor& c) {
    hoverColor_ = c;
    // Visibility follows the normal border, so the base colour should be set before the hover and
    // pressed colours: a later SetBaseColor does not derive their borders again.
    hoverBorderColor_ = DerivedBorder(c, HslColor(c).IsDark() ? 60 : 30, borderColor_.alpha() == 0 ? 0 : 100);
    InvalidateElement();
}

void GlassButton::SetPressedColor(const QColor& c) {
    pressedColor_ = c;
    pressedBorderColor_ = DerivedBorder(c, c.blue() < 50 ? 60 : 30, borderColor_.alpha() == 0 ? 0 : 100);
    InvalidateElement();
}

QColor GlassButton::ShiftColor(const QColor& c, int hue, int saturation, int lightness) {
    HslColor h(c);
    h.SetHue(h.Hue() + hue);
    h.SetSaturation(h.Saturation() + saturation);
    h.SetLightness(h.Lightness() + lightness);
    return h.ToColor();
}

// Returns a new button without a parent, which the caller owns. Fields are copied directly because
// the colour setters would derive the borders anew and lose ones set otherwise. The menu is
// shared, not cloned, and text, title and image are not carried over.
GlassButton* GlassButton::CreateButtonTemplate() const {
    auto* b = new GlassButton();
    b->imageAlignment_ = imageAlignment_;
    b->imageMargin_ = imageMargin_;
    b->imageSize_ = imageSize_;
    b->showBackground_ = showBackground_;
    b->radius_ = radius_;
    b->groupAlignment_ = groupAlignment_;
    b->arrowDirection_ = arrowDirection_;
    b->showSplitArea_ = showSplitArea_;
    b->splitAreaSize_ = splitAreaSize_;
    b->animationSpeed_ = animationSpeed_;
    b->menuOffset_ = menuOffset_;
    b->menu_ = menu_;
    b->baseColor_ = baseColor_;
    b->hoverColor_ = hoverColor_;
    b->pressedColor_ = pressedColor_;
    b->borderColor_ = borderColor_;
    b->hoverBorderColor_ = hoverBorderColor_;
    b->pressedBorderColor_ = pressedBorderColor_;
    // The copy starts at rest in the base colour, even if this button is hovered or in the middle
    // of a slide.
    b->glass_ = AnimatedColor(baseColor_);
    b->currentBorder_ = borderColor_;
    b->SetBehaviorMode(BehaviorMode());
    b->SetForeColor(ForeColor());
    b->SetBackColor(BackColor());
    b->setFont(font());
    b->SetSize(GetSize());
    return b;
}

QObject* GlassButton::CreateTemplate() const { return CreateButtonTemplate(); }

void GlassButton::GoTo(const QColor& c) {
    if (animationSpeed_ > 0) {
        // Step reads target_, so it is set before the button joins the animator. A new target
        // during a slide continues from the colour reached so far.
        target_ = c;
        SharedAnimator().AddItemAnimation(this);
    } else {
        glass_.SetCurrent(c);
        InvalidateElement();
    }
}

bool GlassButton::Step(int frameCount) {
    // The step grows with the frames passed since the last call: speed 10 and 3 frames move by 30.
    // The lower limit of 1 keeps the colour moving when the count is 0.
    const bool reached = glass_.StepTowards(target_, animationSpeed_ * std::max(1, frameCount));
    InvalidateElement();
    return reached;
}

void GlassButton::showEvent(QShowEvent* e) {
    ButtonElement::showEvent(e);
    // SetRadius and SetGroupAlignment only repaint, so the mask is built here from the values in
    // force when the button appears.
    OnResize();
}

void GlassButton::OnResize() {
    // Only a child widget has a window shape; an element is painted by its host.
    if (!parentWidget() || width() <= 0 || height() <= 0)
        return;
    GraphicsPath path;
    GlassButtonPainter::AddGroupShape(Rectangle(-1, -1, width() + radius_, height() + radius_), path, radius_,
                                      groupAlignment_);
    setMask(QRegion(path.qpath().toFillPolygon().toPolygon()));
}

void GlassButton::OnMouseEnter(const EventArgs& e) {
    ButtonElement::OnMouseEnter(e);
    currentBorder_ = hoverBorderColor_;
    // A level above 80 makes OnPaint add the shine and the light outline.
    glass_.SetIntensityLevel(200);
    // Only a child widget can map the cursor to its own coordinates; an element keeps its old
    // position until a mouse event brings a new one.
    if (parentWidget())
    {
        const QPoint p = mapFromGlobal(QCursor::pos());
        lastMouse_ = Point(p.x(), p.y());
    }
    GoTo(hoverColor_);
}

void GlassButton::OnStateChanged() {
    ButtonElement::OnStateChanged();
    if (State() == ButtonElementState::Hot) {
        // A checked button that returns to Normal matches neither branch and so keeps its colour
        // and border.
        GoTo(hoverColor_);
    } else if (State() == ButtonElementState::Normal && !Checked()) {
        currentBorder_ = borderColor_;
        GoTo(baseColor_);
    }
}

void GlassButton::OnCheckedChanged() {
    ButtonElement::OnCheckedChanged();
    // Being checked is shown by the hover colour, which therefore stays when the pointer is
    // elsewhere.
    GoTo(Checked() ? hoverColor_ : baseColor_);
}

namespace {
// Mouse positions reach an element in host coordinates.
Point Local(const VisualElementControl& b, const MouseEventArgs& e) {
    // A child widget already gets its own coordinates. For an element at left 40, a host position
    // of X 55 becomes 15.
    if (b.parentWidget() || !b.ElementContainer())
        return e.Location();
    return Point(e.X - b.Left(), e.Y - b.Top());
}
}  // namespace

void GlassButton::OnMouseDown(const MouseEventArgs& e) {
    ButtonElement::OnMouseDown(e);
    // OnMouseUp tests this stored position and not its own event, so a press without a following
    // move still finds the right part of a split button.
    lastMouse_ = Local(*this, e);
    glass_.SetCurrent(pressedColor_);
    currentBorder_ = pressedBorderColor_;
    InvalidateElement();
}

void GlassButton::OnMouseMove(const MouseEventArgs& e) {
    // Apart from the split area nothing painted depends on the pointer's position, so other
    // buttons are spared a repaint at every move.
    if (mouseInside_ && showSplitArea_) {
        lastMouse_ = Local(*this, e);
        InvalidateElement();
    }
    ButtonElement::OnMouseMove(e);
}

bool GlassButton::OpenMenuAt(QPoint local) {
    if (!menu_)
        return false;
    // popup() returns at once, so the callers go on to emit SplitClicked while the menu is open.
    menu_->setWindowOpacity(1.0);
    menu_->popup(MapToScreen(local));
    return true;
}

void GlassButton::OnMouseUp(const MouseEventArgs& e) {
    SetMouseState(ButtonElementState::Hot);
    mouseInside_ = true;
    glass_.SetCurrent(hoverColor_);
    currentBorder_ = hoverBorderColor_;
    const int w = width(), h = height();
    // With the image at the left the split area is the strip at the right edge: for a width of 120
    // and a size of 20, X 101 hits it and X 100 still belongs to the main part. With the image on
    // top it is the strip at the bottom.
    if (showSplitArea_ && imageAlignment_ == ImageAlignment::Left && lastMouse_.X > w - splitAreaSize_) {
        if (arrowDirection_ == ArrowDirection::ToDown)
            OpenMenuAt(QPoint(0, h));
        else if (arrowDirection_ == ArrowDirection::ToRight)
            OpenMenuAt(QPoint(w + 2, menuOffset_.Y != 0 ? menuOffset_.Y : -h));
        // This path returns before the base handler; SplitClicked goes out instead, whether or not
        // a menu was there to open.
        CancelClick();
        emit SplitClicked();
        return;
    }
    if (showSplitArea_ && imageAlignment_ == ImageAlignment::Top && lastMouse_.Y > h - splitAreaSize_) {
        if (arrowDirection_ == ArrowDirection::ToDown)
            OpenMenuAt(QPoint(0, h));
        CancelClick();
        emit SplitClicked();
        return;
    }
    ButtonElement::OnMouseUp(e);
}

void GlassButton::OnRadioChecked() {
    ButtonElement::OnRadioChecked();
    try {
        // Only direct children of the same parent form the radio group. An element without a
        // parent widget unchecks nobody here.
        if (QWidget* p = parentWidget())
            for (auto* sibling : p->findChildren<GlassButton*>(Qt::FindDirectChildrenOnly))
                if (sibling != this && sibling->BehaviorMode() == ButtonBehaviorMode::Radio)
                    sibling->SetChecked(false);
    } catch (...) {
        framework::ExceptionReporter::ReportCurrent();
    }
}

Size GlassButton::ComputeImageSize(Size image) const {
    if (image.Width <= 0 || image.Height <= 0)
        return {};
    const int m = imageMargin_;
    if (imageAlignment_ == ImageAlignment::Left || imageAlignment_ == ImageAlignment::Right) {
        // The side across from the alignment is fixed first and the other follows from the
        // proportions. With height 40 and margin 4, a 64 x 48 image becomes 42 x 32. imageSize_
        // only lowers the limit: a Height of 24 gives 32 x 24. A button smaller than its margins
        // gives a size of zero or less, which OnPaint sorts out.
        int hgt = height() - 2 * m;
        if (imageSize_.Height != 0 && imageSize_.Height < hgt)
            hgt = imageSize_.Height;
        return {int(double(image.Width) * hgt / image.Height), hgt};
    }
    int wid = width() - 2 * m;
    if (imageSize_.Width != 0 && imageSize_.Width < wid)
        wid = imageSize_.Width;
    return {wid, int(double(image.Height) * wid / image.Width)};
}

void GlassButton::OnPaint(PaintEventArgs& e) {
    Graphics g(e.Painter);
    g.SetSmoothingMode(drawing::SmoothingMode::HighQuality);
    g.SetInterpolationMode(drawing::InterpolationMode::High);
    const int w = width(), h = height();
    const ButtonElementState state = State();

    // With the background off, everything in this block appears only while the pointer is inside;
    // image, text and arrow below are drawn regardless.
    if (showBackground_ || mouseInside_) {
        // At rest the plain painter is used, in any other state the glass one. Both are members
        // that keep their settings, so every property is filled in again before Paint.
        GroupShapePainter& painter =
            state == ButtonElementState::Normal ? static_cast<GroupShapePainter&>(normalPainter_) : glassPainter_;
        painter.Radius = radius_;
        painter.BorderColor = currentBorder_;
        painter.GroupAlignment = groupAlignment_;
        painter.GlassColor = &glass_;
        painter.Paint(g, Rectangle(0, 0, w - 1, h - 1));

        if (glass_.IntensityLevel() > 80) {
            GraphicsPath shine;
            GlassButtonPainter::AddGroupShape(Rectangle(0, 0, w, h / 3), shine, std::max(0, radius_ - 1),
                                              groupAlignment_);
            g.FillPath(SolidBrush(QColor(255, 255, 255, 60)), shine);
        }
        // The part the pointer is not on is covered with translucent white, so the other one
        // stands out. With width 100 and size 20, a pointer at X 50 whitens the strip from 81 on;
        // at X 85 the main part is whitened.
        if (showSplitArea_ && mouseInside_ && splitAreaSize_ > 0) {
            Rectangle part;
            if (imageAlignment_ == ImageAlignment::Left)
                part = lastMouse_.X < w - splitAreaSize_ ? Rectangle(w - splitAreaSize_ + 1, 1, w - 2, h - 1)
                                                         : Rectangle(1, 1, w - splitAreaSize_ - 1, h - 1);
            else if (imageAlignment_ == ImageAlignment::Top)
                part = lastMouse_.Y < h - splitAreaSize_ ? Rectangle(1, h - splitAreaSize_ + 1, w - 1, h - 1)
                                                         : Rectangle(1, 1, w - 1, h - splitAreaSize_ - 1);
            if (!part.HasNoArea()) {
                GraphicsPath path;
                GlassButtonPainter::AddGroupShape(part, path, 4, groupAlignment_);
                g.FillPath(SolidBrush(QColor(255, 255, 255, 200)), path);
            }
        }
        if (state == ButtonElementState::Pressed) {
            GraphicsPath path;
            GlassButtonPainter::AddGroupShapeOutline(Rectangle(1, 1, w - 2, h), path, radius_, groupAlignment_);
            g.DrawPath(Pen(QColor(20, 20, 20, 50), 2), path);
        } else if (glass_.IntensityLevel() > 80) {
            GraphicsPath path;
            GlassButtonPainter::AddGroupShapeOutline(Rectangle(1, 1, w - 2, h - 1), path, radius_, groupAlignment_);
            g.DrawPath(Pen(QColor(250, 250, 250, 100), 3), path);
        }
        // The dividing line lies at width or height minus splitAreaSize_, the same limit OnMouseUp
        // tests, so the two must change together.
        if (showSplitArea_ && (state == ButtonElementState::Hot || state == ButtonElementState::Pressed)) {
            const Pen pen(state == ButtonElementState::Hot ? hoverBorderColor_ : pressedBorderColor_);
            if (imageAlignment_ == ImageAlignment::Top)
                g.DrawLine(pen, 1, float(h - splitAreaSize_), float(w - 1), float(h - splitAreaSize_));
            else if (imageAlignment_ == ImageAlignment::Left)
                g.DrawLine(pen, float(w - splitAreaSize_), 0, float(w - splitAreaSize_), float(h));
        }
    }

    imageLocation_ = Point(imageMargin_, imageMargin_);
    // Cleared at every paint, so that the text is laid out for no image when none is drawn this
    // time.
    drawnImageSize_ = {};
    if (!image_.isNull() && imageAlignment_ != ImageAlignment::None) {
        const Size s = ComputeImageSize(Size(image_.width(), image_.height()));
        // Only a positive size is drawn: a button smaller than its margins
        // would otherwise ask for a mirrored image.
        if (s.Width > 0 && s.Height > 0) {
            drawnImageSize_ = s;
            Point at = imageLocation_;
            switch (imageAlignment_) {
            case ImageAlignment::Top:
                // Centred across: width 100 and an image 32 wide give X 34. For Bottom and Right
                // the margin counts from the far edge instead, and Left keeps the plain margins.
                at = Point(w / 2 - s.Width / 2, imageLocation_.Y);
                break;
            case ImageAlignment::Bottom:
                at = Point(imageLocation_.X, h - s.Height - imageLocation_.Y);
                break;
            case ImageAlignment::Right:
                at = Point(w - s.Width - imageLocation_.X, imageLocation_.Y);
                break;
            default:
                break;
            }
            g.DrawImage(image_, RectangleF(float(at.X), float(at.Y), float(s.Width), float(s.Height)));
        }
    }
    // Comes after the image because it needs the size actually drawn, and after the background so
    // that the text lies on top.
    GlassButtonPainter::DrawTitleAndText(g, Text(), title_, font(), imageAlignment_, ForeColor(), glass_,
                                         imageLocation_, drawnImageSize_, Size(w, h));
    GlassButtonPainter::DrawArrow(g, arrowDirection_, splitAreaSize_, glass_, ForeColor(), w, h, imageMargin_,
                                  imageAlignment_);
}

}  // namespace karvolin::windows::forms
