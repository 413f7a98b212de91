/*
 * Keeps a column of buttons laid out, painted and clickable inside one widget. A change to the
 * items or a resize runs PerformLayout, which gives the items their bounds and rebuilds the
 * controller's Elements; painting walks that same list, and the mouse handlers pass their events
 * on with that controller. Elements and the hot element are raw pointers, while the collection
 * holds the owning ones, so an item must be forgotten by the controller before its last reference
 * goes.
 */
#include "toolkit/controls/elements/button_element_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <stdexcept>

#include "foundation/framework/trace_log.h"
#include "toolkit/skinning/drawing_primitives.h"

namespace karvolin::windows::forms {

// --- selection ------------------------------------------------------------

int CheckedIndexOf(const QList<ElementPtr>& items) {
    // Items that are not checkable are passed over but still count, so the result is a position in
    // the full list.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (auto* c = dynamic_cast<framework::ICheckable*>(items.at(i).get()); c && c->Checked())
            return int(i);
    return -1;
}

void SelectCheckedIndex(const QList<ElementPtr>& items, int index) {
    if (index < 0 || index >= items.size())
        throw std::out_of_range("selected index out of range");
    IVisualElement* target = items.at(index).get();
    // Leaves before any item is touched, so the earlier selection survives a click on a disabled
    // item's index.
    if (!target->Enabled())
        return;
    // One pass both checks the target and clears the rest. If the target is not checkable, the
    // others are still cleared and CheckedIndexOf then answers -1.
    for (const ElementPtr& item : items)
        if (auto* c = dynamic_cast<framework::ICheckable*>(item.get()))
            c->SetChecked(item.get() == target);
}

// --- collection -----------------------------------------------------------

GlassButton* ButtonElementCollection::AddFromTemplate() {
    // The new button is owned by the collection from Add on; the returned pointer lasts only as
    // long as the item does. With a host, Add already runs a layout, so callers set text and image
    // after the button has its place.
    GlassButton* b = host_ ? host_->ItemTemplate()->CreateButtonTemplate() : new GlassButton();
    Add(ElementPtr(b));
    return b;
}

GlassButton* ButtonElementCollection::Add(const QString& text) {
    GlassButton* b = AddFromTemplate();
    b->SetText(text);
    return b;
}

// Here the first text becomes the title and the description becomes the button's text, unlike the
// overload with a single string.
GlassButton* ButtonElementCollection::Add(const QString& text, const QString& description) {
    GlassButton* b = AddFromTemplate();
    b->SetTitle(text);
    b->SetText(description);
    return b;
}

GlassButton* ButtonElementCollection::Add(const QString& text, const QString& description, const QImage& image) {
    GlassButton* b = Add(text, description);
    b->SetImage(image);
    return b;
}

GlassButton* ButtonElementCollection::Add(const QString& text, const QImage& image) {
    GlassButton* b = Add(text);
    b->SetImage(image);
    return b;
}

// --- bar ------------------------------------------------------------------

ButtonElementBar::ButtonElementBar(QWidget* parent)
    : QWidget(parent),
      itemTemplate_(std::make_unique<GlassButton>()),
      overflow_(std::make_unique<GlassButton>()),
      items_(this),
      controller_(this) {
    setObjectName(QStringLiteral("buttonElementBar"));
    // These two buttons never enter items_, so OnInserted does not give them their container; it
    // is set by hand.
    itemTemplate_->SetElementContainer(this);
    overflow_->SetElementContainer(this);
    // Widgets without a parent start at the platform's window size; the
    // buttons start at a strip's size instead.
    itemTemplate_->SetBounds(Rectangle(5, 4, 278, 40));
    overflow_->SetBounds(Rectangle(5, 4, 278, 24));
    overflow_->SetText(QStringLiteral("More..."));
    setAttribute(Qt::WA_NoSystemBackground, true);
    // Without tracking, Qt reports moves only while a mouse button is held, and the hot element
    // could not follow the pointer.
    setMouseTracking(true);
    setMinimumSize(100, 46);
    setMaximumSize(300, 400);
    resize(288, 345);
}

// The body runs before the members are destroyed, so the controller lets go of its raw pointers
// while the buttons still exist.
ButtonElementBar::~ButtonElementBar() { controller_.ForgetAll(); }

// Like the setters below, this only asks for a repaint: none of these values affects where the
// items lie.
void ButtonElementBar::SetBackgroundBitmap(const QImage& i) {
    background_ = i;
    update();
}
void ButtonElementBar::SetBackgroundBitmapAlign(ContentAlignment a) {
    backgroundAlign_ = a;
    update();
}
void ButtonElementBar::SetDrawSeparators(bool on) {
    drawSeparators_ = on;
    update();
}
void ButtonElementBar::SetFlatSeparators(bool on) {
    flatSeparators_ = on;
    update();
}
void ButtonElementBar::SetFlatSeparatorColor(const QColor& c) {
    flatSeparatorColor_ = c;
    update();
}
void ButtonElementBar::SetInnerBorderColor(const QColor& c) {
    innerBorderColor_ = c;
    update();
}
void ButtonElementBar::SetOuterBorderColor(const QColor& c) {
    outerBorderColor_ = c;
    update();
}

int ButtonElementBar::SelectedIndex() const { return CheckedIndexOf(items_.Items()); }

void ButtonElementBar::SetSelectedIndex(int index) { SelectCheckedIndex(items_.Items(), index); }

// With a width of 288, height 120 and items 40 high, the tops are 4, 46 and 88. The third would
// end at 128, so the 24 high overflow button takes 88 to 112 below the second. At height 100 that
// does not fit either: the second item is dropped and the button moves up to 46.
void ButtonElementBar::PerformLayout() {
    controller_.Elements.clear();
    const QList<ElementPtr> items = items_.Items();
    if (!items.isEmpty()) {
        const int clientBottom = height();
        Rectangle slot(5, 4, width() - 10, 0);
        const int firstTop = slot.Y;
        for (qsizetype i = 0; i < items.size(); ++i) {
            IVisualElement* item = items.at(i).get();
            // Only the height is the item's own; position and width come from the slot.
            slot.Height = item->Height();
            item->SetBounds(slot);
            if (slot.Bottom() <= clientBottom) {
                controller_.Elements.append(item);
                slot.Y += slot.Height + ItemSpacing;
                continue;
            }
            // Walk back until the overflow button fits below an item.
            GlassButton* more = overflow_.get();
            for (qsizetype j = i - 1;; --j) {
                if (j < 0) {
                    // Not even the first item fits: the overflow button
                    // takes the first slot.
                    more->SetTop(firstTop);
                } else {
                    more->SetTop(items.at(j)->Bottom() + ItemSpacing);
                    // The walk ends at the first item at the latest. The continue below belongs to
                    // this inner loop; the break after it ends the placing of items, so later ones
                    // stay out of Elements.
                    if (more->Bottom() > clientBottom && j > 0) {
                        controller_.Elements.removeAll(items.at(j).get());
                        continue;
                    }
                }
                more->SetWidth(slot.Width);
                controller_.Elements.append(more);
                break;
            }
            break;
        }
    }
    // A hot item that is no longer shown must not stay hot. The pointer is compared here, which is
    // why the collection calls Forget before this method when an item is removed.
    if (IVisualElement* hot = controller_.HotElement(); hot && !controller_.Elements.contains(hot))
        controller_.Forget(hot);
    update();
}

void ButtonElementBar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    PerformLayout();
}

// A 100 x 50 bitmap in a 288 x 345 client at the origin gives left 2, centre 94, right 186, and
// top 2, middle 147, bottom 293.
Point ButtonElementBar::BackgroundLocation(Size b, const Rectangle& r, ContentAlignment a) {
    const int left = r.Left() + 2, centre = r.Width / 2 - b.Width / 2, right = r.Right() - b.Width - 2;
    const int top = r.Top() + 2, middle = r.Height / 2 - b.Height / 2, bottom = r.Height - b.Height - 2;
    switch (a) {
    case ContentAlignment::TopLeft:
        return {left, top};
    case ContentAlignment::TopCenter:
        return {centre, top};
    case ContentAlignment::TopRight:
        return {right, top};
    case ContentAlignment::MiddleLeft:
        return {left, middle};
    case ContentAlignment::MiddleCenter:
        return {centre, middle};
    case ContentAlignment::MiddleRight:
        return {right, middle};
    case ContentAlignment::BottomLeft:
        return {left, bottom};
    case ContentAlignment::BottomCenter:
        return {centre, bottom};
    case ContentAlignment::BottomRight:
        return {right, bottom};
    }
    return {right, top};
}

// For an item from x 5 to 283 ending at y 44, the lines run from 8 to 280 at y 44 and 45, just
// inside the default gap of 2 before the next item at 46.
void ButtonElementBar::DrawSeparator(Graphics& g, const IVisualElement& e) {
    const float l = float(e.Left() + 3), r = float(e.Right() - 3), b = float(e.Bottom());
    if (flatSeparators_) {
        g.DrawLine(Pen(flatSeparatorColor_), l, b + 1, r, b + 1);
    } else {
        g.DrawLine(Pen(outerBorderColor_), l, b, r, b);
        g.DrawLine(Pen(innerBorderColor_), l, b + 1, r, b + 1);
    }
}

void ButtonElementBar::Paint(QPainter& p) {
    const Rectangle client(0, 0, width(), height());
    {
        // The block ends this wrapper before the elements paint with the same QPainter.
        Graphics g(p);
        g.FillRectangle(QColor(255, 255, 255), client.Inflated(-1, -1));
        if (!background_.isNull()) {
            const Point at = BackgroundLocation(Size(background_.width(), background_.height()), client,
                                                backgroundAlign_);
            g.DrawImageUnscaled(background_, at.X, at.Y);
        }
    }
    // Taken from the collection, not from Elements, so the line is left out only below the true
    // final item.
    const IVisualElement* last = items_.Count() > 0 ? items_.Items().last().get() : nullptr;
    for (IVisualElement* e : controller_.Elements) {
        // Whatever an element changes on the painter is undone before the separator and the next
        // element are drawn.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        e->PaintElement(p);
        p.restore();
        if (drawSeparators_ && e != last) {
            Graphics g(p);
            DrawSeparator(g, *e);
        }
    }
    Graphics g(p);
    g.SetSmoothingMode(drawing::SmoothingMode::HighQuality);
    // The borders come last so that they lie over the background and the elements.
    g.DrawPath(Pen(innerBorderColor_), GlassDrawing::CreateRoundedRectangle(client.Inflated(-2, -2), CornerRadius(7)));
    g.DrawPath(Pen(outerBorderColor_), GlassDrawing::CreateRoundedRectangle(client.Inflated(-1, -1), CornerRadius(7)));
}

void ButtonElementBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // An exception must not travel through Qt's event dispatch, so it is reported here. The
    // painter lives outside the try and is still ended normally.
    try {
        Paint(p);
    } catch (...) {
        framework::ExceptionReporter::ReportCurrent();
    }
}

void ButtonElementBar::mouseMoveEvent(QMouseEvent* e) { RouteStripMouse(this, controller_, e); }

void ButtonElementBar::leaveEvent(QEvent* e) { RouteStripMouse(this, controller_, e); }

void ButtonElementBar::mouseReleaseEvent(QMouseEvent* e) { RouteStripMouse(this, controller_, e); }

void ButtonElementBar::mousePressEvent(QMouseEvent* e) {
    // Emitting on the press is the last step: a slot may remove the item, and nothing here uses
    // the pointer afterwards.
    if (IVisualElement* element = RouteStripMouse(this, controller_, e); element && element->Enabled())
        emit VistaMenuItemClick(element);
}

}  // namespace karvolin::windows::forms
