/*
 * Keeps the state of one menu item and paints it. Mouse enter, leave, press and release drive the
 * hot, pressed and checked flags, and PaintElement chooses fill, frame and text colours from them.
 * The owning menu supplies the corner radius and the select-on-click rule, so the menu pointer and
 * the element container are set together. Caption and description go through one helper that wraps
 * and cuts text to half of the item.
 */
#include "toolkit/controls/menus/vista_menu_item.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>

#include "toolkit/controls/menus/vista_menu.h"
#include "toolkit/skinning/glass_drawing.h"

namespace karvolin::windows::forms {

namespace {

// Wrapped text that shows whole lines only, the last one cut with an
// ellipsis when more text follows. The first line always shows, so a font
// taller than its band is not lost altogether.
void DrawTrimmed(QPainter& p, const QString& text, const QFont& font, const QColor& colour, const QRect& r,
                 Qt::Alignment horizontal, bool centreVertically) {
    if (text.isEmpty() || r.width() <= 0)
        return;
    const QFontMetrics fm(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    int used = 0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides where the line breaks, so it must be set before the line's text length
        // is read below.
        line.setLineWidth(r.width());
        // With a band 40 high and lines of 18, two lines use 36 and a third would reach 54, so the
        // text is cut at two.
        if (!lines.isEmpty() && used + fm.height() > r.height()) {
            // More text than room: the last line shown ends in an ellipsis.
            const qsizetype start = layout.lineAt(lines.size() - 1).textStart();
            // Takes all text from the start of the last shown line, not just that line's part, so
            // that eliding sees what follows. simplified() turns line breaks into spaces, as the
            // result is drawn as a single line.
            lines.last() = fm.elidedText(text.mid(start).simplified(), Qt::ElideRight, r.width());
            break;
        }
        QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        if (fm.horizontalAdvance(part) > r.width())
            part = fm.elidedText(part, Qt::ElideRight, r.width());
        lines << part;
        used += fm.height();
    }
    layout.endLayout();
    // One line of 18 in a band of 24 moves down by 3. A line of 30 gives -3 and sticks out equally
    // above and below.
    int y = centreVertically ? r.y() + (r.height() - used) / 2 : r.y();
    p.save();
    p.setFont(font);
    p.setPen(colour);
    for (const QString& line : lines) {
        p.drawText(QRect(r.x(), y, r.width(), fm.height()), int(horizontal) | Qt::AlignTop | Qt::TextSingleLine,
                   line);
        y += fm.height();
    }
    p.restore();
}

QImage Greyed(const QImage& image) {
    // Lets the application style make the disabled look. Nothing is cached, so this work is
    // repeated on each paint of a disabled item with an image.
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()
        ->generatedIconPixmap(QIcon::Disabled, QPixmap::fromImage(image), &option)
        .toImage();
}

}  // namespace

VistaMenuItem::VistaMenuItem(VistaMenu* menu)
    : menu_(menu),
      captionFont_(FontFace(), 15),
      descriptionFont_(FontFace(), 9),
      colours_(VistaMenuItemDefaults::Default().Colours) {
    // The base version is enough here, because menu_ is already set; without a menu the item
    // starts with no container.
    if (menu_)
        VisualElementBase::SetElementContainer(menu_);
}

QString VistaMenuItem::FontFace() { return QStringLiteral("DejaVu Sans"); }

void VistaMenuItem::SetElementContainer(IVisualElementContainer* c) {
    VisualElementBase::SetElementContainer(c);
    // A container that is not a VistaMenu leaves menu_ null; the item then uses radius 7 and
    // ignores select-on-click.
    menu_ = dynamic_cast<VistaMenu*>(c);
}

void VistaMenuItem::SetMenu(VistaMenu* menu) {
    menu_ = menu;
    VisualElementBase::SetElementContainer(menu);
}

void VistaMenuItem::ResetColors() {
    colours_ = VistaMenuItemDefaults::Default().Colours;
    Invalidate();
}

int VistaMenuItem::Radius() const { return menu_ ? menu_->Radius : 7; }

void VistaMenuItem::OnMouseEnter(const EventArgs& e) {
    VisualElementBase::OnMouseEnter(e);
    if (Enabled())
        SetHot(true);
}

void VistaMenuItem::OnMouseLeave(const EventArgs& e) {
    VisualElementBase::OnMouseLeave(e);
    // Cleared without asking Enabled(), so an item disabled while hot still loses its highlight.
    SetHot(false);
}

void VistaMenuItem::OnMouseDown(const MouseEventArgs& e) {
    VisualElementBase::OnMouseDown(e);
    if (!Enabled())
        return;
    // Tested before select-on-click can check the item: the first press both presses and checks
    // it, while an item already checked is not shown as pressed.
    if (!checked_)
        SetPressed(true);
    if (menu_ && menu_->SelectOnClick) {
        SetChecked(true);
        menu_->UncheckOthers(this);
    }
}

void VistaMenuItem::OnMouseUp(const MouseEventArgs& e) {
    VisualElementBase::OnMouseUp(e);
    SetPressed(false);
}

void VistaMenuItem::PaintElement(QPainter& painter) {
    const Rectangle b = Bounds();
    const int r = Radius();
    // For an item at Y 4 and 48 high, this half starts at 4 and is 24 high, and the lower one
    // starts at 27.
    const Rectangle upper(b.X, b.Y, b.Width, b.Height / 2);
    // The halves overlap by one row.
    const Rectangle lower(b.X, upper.Bottom() - 1, b.Width, upper.Height);
    const VistaMenuItemColours& c = colours_;
    {
        Graphics g(painter);
        g.SetSmoothingMode(drawing::SmoothingMode::HighQuality);
        bool halves = false;
        const auto fill = [&](const QColor& us, const QColor& ue, const QColor& ls, const QColor& le) {
            g.FillPath(LinearGradientBrush(upper, us, ue, LinearGradientMode::Vertical),
                       GlassDrawing::CreateRoundedRectangle(upper, CornerRadius(r, r, 0, 0)));
            g.FillPath(LinearGradientBrush(lower, ls, le, LinearGradientMode::Vertical),
                       GlassDrawing::CreateRoundedRectangle(lower, CornerRadius(0, 0, r, r)));
            halves = true;
        };
        const auto fillHot = [&] {
            fill(c.HotUpperStartColor, c.HotUpperEndColor, c.HotLowerStartColor, c.HotLowerEndColor);
        };
        if (checked_) {
            fill(c.CheckedUpperStartColor, c.CheckedUpperEndColor, c.CheckedLowerStartColor, c.CheckedLowerEndColor);
            // The hot fill goes over the checked one, so checked colours show through only where
            // the hot colours are translucent.
            if (hot_)
                fillHot();
        } else if (hot_ && Enabled()) {
            fillHot();
        }
        // An item that is neither checked nor hot has no fill and gets no frame either. While
        // pressed, the frame moves in by one, which gives the pushed look.
        if (halves) {
            const Rectangle frame = pressed_ ? b.Inflated(-1, -1) : b;
            g.DrawPath(Pen(c.OuterBorderColor), GlassDrawing::CreateRoundedRectangle(frame, CornerRadius(r)));
            g.DrawPath(Pen(c.InnerBorderColor),
                       GlassDrawing::CreateRoundedRectangle(frame.Inflated(-1, -1), CornerRadius(r)));
        }
        if (!image_.isNull())
            g.DrawImageUnscaled(Enabled() ? image_ : Greyed(image_), b.X + 2, b.Bottom() - image_.height());
    }
    const QColor captionColour = checked_ ? c.CheckedCaptionColor : c.CaptionColor;
    const QColor descriptionColour = checked_ ? c.CheckedDescriptionColor : c.DescriptionColor;
    if (!image_.isNull()) {
        const int w = image_.width();
        // For an item at X 5 with an image 32 wide this is 39, so the caption starts at 41 and the
        // description, set in a little further, at 43.
        const int imageRight = b.X + 2 + w;
        DrawTrimmed(painter, text_, captionFont_, captionColour,
                    QRect(imageRight + 2, upper.Y, upper.Width - w, upper.Height), Qt::AlignLeft, true);
        DrawTrimmed(painter, description_, descriptionFont_, descriptionColour,
                    QRect(imageRight + 4, lower.Y, lower.Width - (w + 4), lower.Height), Qt::AlignLeft, false);
    } else {
        // Without an image, both texts are centred across the full width, the caption also
        // vertically within its half.
        DrawTrimmed(painter, text_, captionFont_, captionColour, upper.toQRect(), Qt::AlignHCenter, true);
        DrawTrimmed(painter, description_, descriptionFont_, descriptionColour, lower.toQRect(), Qt::AlignHCenter,
                    false);
    }
}

}  // namespace karvolin::windows::forms
