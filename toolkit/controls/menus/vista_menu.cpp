/*
 * Sizes, places and paints a strip of elements that share one widget. PerformLayout fits the
 * widget to the item count and then gives each item its bounds, which the separators are later
 * drawn from. The caption has no widget of its own, so its setters call back into the menu for a
 * repaint or a new layout. Mouse events go through the controller, and a press that lands on an
 * enabled menu item is then raised as VistaMenuItemClick.
 */
#include "toolkit/controls/menus/vista_menu.h"

#include <QMouseEvent>
#include <QPainter>
#include <stdexcept>

#include "toolkit/skinning/glass_drawing.h"

namespace karvolin::windows::forms {

// --- collection -----------------------------------------------------------

VistaMenuItem* VistaMenuItemCollection::AddNew() {
    auto* item = new VistaMenuItem(host_);
    // The collection holds the item from here on through its ElementPtr; callers get a plain
    // pointer for setting it up and must not delete it.
    Add(ElementPtr(item));
    return item;
}

VistaMenuItem* VistaMenuItemCollection::Add(const QString& text) {
    VistaMenuItem* item = AddNew();
    item->SetText(text);
    return item;
}

VistaMenuItem* VistaMenuItemCollection::Add(const QString& text, const QString& description) {
    // Each longer overload builds on a shorter one, so the item is already in the collection when
    // its description or image is set.
    VistaMenuItem* item = Add(text);
    item->SetDescription(description);
    return item;
}

VistaMenuItem* VistaMenuItemCollection::Add(const QString& text, const QString& description, const QImage& image) {
    VistaMenuItem* item = Add(text, description);
    item->SetImage(image);
    return item;
}

VistaMenuItem* VistaMenuItemCollection::Add(const QString& text, const QImage& image) {
    VistaMenuItem* item = Add(text);
    item->SetImage(image);
    return item;
}

QList<IVisualElement*> VistaMenuController::ActiveElements() const {
    QList<IVisualElement*> out;
    if (Owner)
        for (const ElementPtr& item : Owner->Items())
            out << item.get();
    return out;
}

// --- caption --------------------------------------------------------------

VistaMenuCaption::VistaMenuCaption(VistaMenu* menu)
    : menu_(menu), caption_(QStringLiteral("Pellumo actions")), font_(VistaMenuItem::FontFace(), 12) {}

void VistaMenuCaption::SetVisible(bool on) {
    // Tested for showing and hiding alike, so on a horizontal menu even SetVisible(false) throws.
    if (menu_->Orientation() != VistaMenu::VistaMenuOrientation::Vertical)
        throw std::invalid_argument("Only a vertical menu shows a caption.");
    visible_ = on;
    // The items make room for the bar (or take it back) at once.
    menu_->PerformLayout();
}

void VistaMenuCaption::RepaintWhenVisible() {
    if (visible_)
        menu_->update();
}

void VistaMenuCaption::SetCaption(const QString& t) {
    caption_ = t;
    RepaintWhenVisible();
}

void VistaMenuCaption::SetFont(const QFont& f) {
    font_ = f;
    menu_->update();
}

void VistaMenuCaption::SetForeColor(const QColor& c) {
    foreColor_ = c;
    RepaintWhenVisible();
}

void VistaMenuCaption::SetImage(const QImage& i) {
    image_ = i;
    RepaintWhenVisible();
}

void VistaMenuCaption::SetWidth(int w) {
    // The items beside a visible bar start at this width, so a change needs a new layout and not
    // just a repaint.
    if (w == width_)
        return;
    width_ = w;
    menu_->PerformLayout();
}

void VistaMenuCaption::SetStartColor(const QColor& c) {
    startColor_ = c;
    RepaintWhenVisible();
}

void VistaMenuCaption::SetEndColor(const QColor& c) {
    endColor_ = c;
    RepaintWhenVisible();
}

void VistaMenuCaption::Paint(QPainter& painter, int clientHeight) const {
    Rectangle r(0, 0, width_, clientHeight);
    // Rounded on the left, square on the right where the items begin.
    const GraphicsPath shape = GlassDrawing::CreateRoundedRectangle(r, CornerRadius(7, 0, 7, 0));
    // The shape above keeps the full bar; the gradient, image and text are placed by this smaller
    // rectangle.
    r = r.Inflated(-2, -2);
    {
        Graphics g(painter);
        g.SetSmoothingMode(drawing::SmoothingMode::AntiAlias);
        g.FillPath(LinearGradientBrush(r, startColor_, endColor_, LinearGradientMode::Vertical), shape);
        if (!image_.isNull())
            g.DrawImageUnscaled(image_, r.Width / 2 - 5, r.Bottom() - 2 - image_.height());
    }
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font_);
    painter.setPen(foreColor_);
    // With an image the text starts above it, since the image sits at the foot of the bar.
    const int y = image_.isNull() ? r.Height : r.Height - image_.height();
    // Reading upwards from the bottom, the text's top towards the left edge.
    painter.translate(r.Width / 2 - 5, y);
    // After the turn, local x runs up the bar and local y runs to the right. The ascent passed as
    // y below therefore shifts the baseline rightwards, not down.
    painter.rotate(270);
    painter.drawText(QPointF(0, QFontMetrics(font_).ascent()), caption_);
    painter.restore();
}

// --- menu -----------------------------------------------------------------

VistaMenu::VistaMenu(QWidget* parent) : QWidget(parent), controller_(this), caption_(this), items_(this) {
    setObjectName(QStringLiteral("vistaMenuControl"));
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // reach the controller.
    setMouseTracking(true);
    // Starting limits: each layout sets the maximum afresh, while a vertical menu carries its
    // minimum on from here.
    setMinimumSize(100, 46);
    setMaximumSize(300, 400);
    resize(288, 345);
}

// Must run while the items still exist: items_ is declared after controller_ and is therefore
// destroyed before it.
VistaMenu::~VistaMenu() { controller_.ForgetAll(); }

void VistaMenu::SetItemWidth(int w) {
    if (w == itemWidth_)
        return;
    itemWidth_ = w;
    PerformLayout();
}

QList<VistaMenuItem*> VistaMenu::MenuItems() const {
    QList<VistaMenuItem*> out;
    for (const ElementPtr& item : items_)
        if (auto* m = dynamic_cast<VistaMenuItem*>(item.get()))
            out << m;
    return out;
}

int VistaMenu::SelectedIndex() const { return CheckedIndexOf(items_.Items()); }

void VistaMenu::SetSelectedIndex(int index) { SelectCheckedIndex(items_.Items(), index); }

void VistaMenu::UncheckOthers(IVisualElement* keep) {
    // Elements that cannot be checked are passed over; a null keep unchecks all the others.
    for (const ElementPtr& item : items_)
        if (auto* c = dynamic_cast<framework::ICheckable*>(item.get()); c && item.get() != keep)
            c->SetChecked(false);
}

void VistaMenu::SetSize() {
    const int n = int(items_.Count());
    QSize minimum = minimumSize();
    QSize maximum;
    if (orientation_ == VistaMenuOrientation::Vertical) {
        // Keeps the present width and fits only the height: three items of 48 give 3 * 51 + 1 =
        // 154. LayoutItems starts them at 4, 54 and 104, so the last one ends at 152, inside the
        // panel.
        maximum = QSize(width(), n * (itemHeight_ + 3) + 1);
    } else {
        minimum = QSize(itemWidth_, itemHeight_);
        // Three items of 150 by 48 give a menu of 463 by 53; the item slots are then 53 - 7 = 46
        // high.
        maximum = QSize(n * (itemWidth_ + 4) + 1, itemHeight_ + 5);
    }
    // With few or no items the maximum falls below the minimum; the minimum
    // follows it down, so the two never contradict each other.
    minimum = minimum.boundedTo(maximum);
    setMinimumSize(minimum);
    setMaximumSize(maximum);
    // Maximum and final size are the same, so a size given from outside does not outlast the next
    // layout.
    resize(maximum);
}

void VistaMenu::LayoutItems() {
    const bool vertical = orientation_ == VistaMenuOrientation::Vertical;
    Rectangle slot = vertical ? Rectangle(5, 4, width() - 10, itemHeight_) : Rectangle(5, 4, itemWidth_, height() - 7);
    // Moves the left edge but keeps the right one. In a vertical menu 288 wide the slot goes from
    // X 5, width 278 to X 25, width 258 with the default bar of 25; both end at 283.
    if (caption_.Visible()) {
        slot.X = caption_.Width();
        slot.Width -= caption_.Width() - 5;
    }
    for (const ElementPtr& item : items_) {
        item->SetBounds(slot);
        if (vertical)
            slot.Y += slot.Height + 2;
        else
            slot.X += slot.Width + 2;
    }
}

void VistaMenu::PerformLayout() {
    // SetSize resizes the widget, and resizeEvent can come straight back here in the middle of a
    // layout; the flag turns that inner call away.
    if (inLayout_)
        return;
    inLayout_ = true;
    // Has to come before LayoutItems, which reads the width and height set here.
    SetSize();
    LayoutItems();
    inLayout_ = false;
    // sizeHint() returns the current size, so an enclosing layout must be told that it may have
    // changed.
    updateGeometry();
    update();
}

void VistaMenu::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    PerformLayout();
}

void VistaMenu::DrawSeparator(Graphics& g, const IVisualElement& e) const {
    const bool vertical = orientation_ == VistaMenuOrientation::Vertical;
    const float l = float(e.Left()), t = float(e.Top()), r = float(e.Right()), b = float(e.Bottom());
    const auto line = [&](const QColor& c, float shift) {
        if (vertical)
            g.DrawLine(Pen(c), l + 3, b + shift, r - 3, b + shift);
        else
            g.DrawLine(Pen(c), r + shift, t, r + shift, b);
    };
    // LayoutItems leaves a gap of 2 after each item. The two-colour separator draws at shifts 0
    // and 1 in that gap, the flat one only at shift 1.
    if (flatSeparators_) {
        line(flatSeparatorColor_, 1);
    } else {
        line(outerBorderColor_, 0);
        line(innerBorderColor_, 1);
    }
}

void VistaMenu::Paint(QPainter& p) {
    const Rectangle client(0, 0, width(), height());
    {
        Graphics g(p);
        g.SetSmoothingMode(drawing::SmoothingMode::HighQuality);
        const Rectangle back = client.Inflated(-1, -1);
        const GraphicsPath shape = GlassDrawing::CreateRoundedRectangle(back, CornerRadius(7));
        g.FillPath(LinearGradientBrush(back, startColor_, endColor_, 90.0f), shape);
        if (caption_.Visible()) {
            // The clip keeps the bar inside the rounded corners of the panel, and is lifted before
            // the background image is drawn.
            g.SetClip(shape);
            caption_.Paint(p, height());
            g.ResetClip();
        }
        if (!background_.isNull()) {
            const Point at = ButtonElementBar::BackgroundLocation(Size(background_.width(), background_.height()),
                                                                 client, backgroundAlign_);
            g.DrawImageUnscaled(background_, at.X, at.Y);
        }
    }
    const QList<ElementPtr>& items = items_.Items();
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Saving and restoring around each element keeps its pen, font or clip from leaking into
        // the next one.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        items.at(i)->PaintElement(p);
        p.restore();
        // Separators stand only between items: three items get two, a single item none.
        if (drawSeparators_ && i + 1 < items.size()) {
            Graphics g(p);
            DrawSeparator(g, *items.at(i));
        }
    }
    Graphics g(p);
    g.SetSmoothingMode(drawing::SmoothingMode::HighQuality);
    // The borders come last so that items, caption and background image cannot cover them.
    g.DrawPath(Pen(innerBorderColor_), GlassDrawing::CreateRoundedRectangle(client.Inflated(-2, -2), CornerRadius(7)));
    g.DrawPath(Pen(outerBorderColor_), GlassDrawing::CreateRoundedRectangle(client.Inflated(-1, -1), CornerRadius(7)));
}

void VistaMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Qt does not support exceptions that leave an event handler, so they are stopped here.
    try {
        Paint(p);
    } catch (...) {
        // A failing paint pass ends here; the next one starts afresh.
    }
}

void VistaMenu::mouseMoveEvent(QMouseEvent* e) { RouteStripMouse(this, controller_, e); }

void VistaMenu::leaveEvent(QEvent* e) { RouteStripMouse(this, controller_, e); }

void VistaMenu::mouseReleaseEvent(QMouseEvent* e) { RouteStripMouse(this, controller_, e); }

void VistaMenu::mousePressEvent(QMouseEvent* e) {
    // The cast gives null when the press hit no menu item, and then no click is raised. Routing
    // comes first, so the click handlers run after the controller has dealt with the press.
    auto* item = dynamic_cast<VistaMenuItem*>(RouteStripMouse(this, controller_, e));
    if (item && item->Enabled() && !VistaMenuItemClick.Empty()) {
        framework::ItemEventArgs<VistaMenuItem*> args{item};
        VistaMenuItemClick.Raise(args);
    }
}

}  // namespace karvolin::windows::forms
