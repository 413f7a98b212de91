/*
 * Replaces the look of a QTabWidget and shows its tab tips in a self-timed balloon. Attaching a
 * skinner puts a proxy style on the control and its bar; when Qt paints a tab, the style asks the
 * skinner for that tab's state and chooses gradient or bitmap drawing. Bar events take another
 * path: they reach the skinner's WndProc, which turns mouse moves into balloon starts and leaves
 * or presses into stops. Tip texts are moved out of the control into a map keyed by page, and
 * disposal writes them back if the control still exists.
 */
#include "toolkit/skinning/controls/tab_skin.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

#include <stdexcept>

#include "foundation/viewmodel/timer_factory.h"
#include "platform/widgets/system/system_metrics.h"
#include "toolkit/skinning/controls/control_input_state.h"

namespace karvolin::windows::forms {

namespace {

// Searches direct children only, so the bar of another tab control placed on a page is not picked
// up. The result is null for a null control or one without a bar.
QTabBar* BarOf(const QTabWidget* tabs) {
    return tabs != nullptr ? tabs->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QColor WithAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

bool Vertical(QTabBar::Shape s) {
    return s == QTabBar::RoundedWest || s == QTabBar::RoundedEast || s == QTabBar::TriangularWest ||
           s == QTabBar::TriangularEast;
}

enum class Side { Top, Bottom, Left, Right };
// The default branch takes in the two north shapes, so a tab counts as lying above the page unless
// its shape says otherwise.
Side SideOf(QTabBar::Shape s) {
    switch (s) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        return Side::Bottom;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        return Side::Left;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        return Side::Right;
    default:
        return Side::Top;
    }
}

// Both BalloonSize and paintEvent take their fonts from here, which keeps the measured size in
// step with the drawn text.
QFont BalloonFont(bool bold) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    f.setBold(bold);
    return f;
}

}  // namespace

// --- balloon -------------------------------------------------------------

TabToolTipWindow::TabToolTipWindow(QWidget* owner)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      owner_(owner), timer_(windows::TimerFactory::UITimer()) {
    // QWidget gets no parent, so the owner does not delete the balloon; the skinner does that in
    // Dispose. The balloon neither takes focus nor receives mouse events, so the tab bar under it
    // keeps getting the moves that control it.
    setObjectName(QStringLiteral("tabToolTipBalloon"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (::pellumo::platform::WindowsCompose())
        setAttribute(Qt::WA_TranslucentBackground);
    // Tick divides ShowDelay and ShowDuration by the same 100, so the interval and those divisors
    // have to change together.
    timer_->SetInterval(100);
    connect(timer_.get(), &framework::ITimer::Tick, this, &TabToolTipWindow::Tick);
}

TabToolTipWindow::~TabToolTipWindow() = default;

void TabToolTipWindow::Start(const QString& title, const QString& caption, const QImage& image, const QRect& bounds) {
    // The tick count runs on: a restart for the same page keeps its place.
    title_ = title;
    // A caption may be empty, in which case the balloon holds the title line alone. New texts are
    // stored here but not repainted, since ShowTipAt does not call Start while the balloon is
    // shown.
    caption_ = caption;
    image_ = image;
    bounds_ = bounds;
    if (!timer_->Enabled())
        timer_->Start();
}

// Zeroing ticks_ is what gives the next Start a full delay; without it a new page would inherit
// the time already spent on the last one.
void TabToolTipWindow::Stop() {
    timer_->Stop();
    hide();
    title_.clear();
    caption_.clear();
    image_ = QImage();
    bounds_ = QRect();
    behind_ = QPixmap();
    ticks_ = 0;
    shown_ = false;
}

// With the defaults of 1000 and 2000 ms the balloon opens on tick 11 (11 > 10) and Stop runs on
// tick 31 (31 > 30). Both limits are read afresh on each tick, so a changed delay or duration also
// affects a count under way.
void TabToolTipWindow::Tick() {
    ++ticks_;
    if (ticks_ > (ShowDelay + ShowDuration) / 100) {
        Stop();
        return;
    }
    // shown_ limits this to one ShowBalloon call per run; later ticks only count toward the end.
    if (ticks_ > ShowDelay / 100 && !shown_) {
        shown_ = true;
        ShowBalloon();
    }
}

// Example without caption or image: a title of 100 x 13 becomes 104 x 17 and then 112 x 25. A 16
// pixel wide image makes the width 100 + 16 + 8 + 8 = 132. A caption adds its height plus a gap of
// 4, and the wider of the two texts sets the width.
QSize TabToolTipWindow::BalloonSize() const {
    const QFontMetrics regular(BalloonFont(false)), bold(BalloonFont(true));
    const QSize title = regular.size(0, title_);
    QSize text = title;
    if (!caption_.isEmpty()) {
        const QSize caption = bold.size(0, caption_);
        text = QSize(std::max(title.width(), caption.width()), title.height() + caption.height() + 4);
    }
    const bool image = ShowImage && !image_.isNull();
    QSize size = image ? QSize(text.width() + image_.width() + 8, text.height() + 8) : text + QSize(4, 4);
    return size + QSize(8, 8);
}

void TabToolTipWindow::ShowBalloon() {
    // bounds_ supplies only the position; its width and height just have to be positive, while the
    // real size comes from BalloonSize.
    if (title_.isEmpty() || bounds_.width() <= 0 || bounds_.height() <= 0 || !owner_)
        return;
    const QSize size = BalloonSize();
    const QPoint at = owner_->mapToGlobal(QPoint(0, 0)) + bounds_.topLeft();
    setGeometry(QRect(at, size));
    // Without a compositor the shadow is blended over a copy of the screen.
    behind_ = QPixmap();
    // The copy has to be taken before show(), or the balloon itself could be in it. grabWindow
    // wants coordinates relative to the screen: on a screen starting at x = 1920, a global x of
    // 2000 becomes 80.
    if (!::pellumo::platform::WindowsCompose())
        if (QScreen* screen = QGuiApplication::screenAt(at))
            behind_ = screen->grabWindow(0, at.x() - screen->geometry().x(), at.y() - screen->geometry().y(),
                                         size.width(), size.height());
    show();
    raise();
}

void TabToolTipWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!behind_.isNull())
        p.drawPixmap(0, 0, behind_);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width(), h = height();
    // A soft shadow along the bottom and the right.
    QLinearGradient shadow(0, 0, 4, 4);
    shadow.setColorAt(0, QColor(153, 153, 153, 100));
    shadow.setColorAt(1, QColor(68, 68, 68, 60));
    QPainterPath shade;
    shade.addRoundedRect(QRectF(4, 4, w - 4, h - 4), 3, 3);
    p.fillPath(shade, QColor(68, 68, 68, 60));
    // The body ends 4 pixels short of the right and bottom edges, which leaves the shadow visible
    // there. The half-pixel offset centres the one-pixel outline on whole pixels.
    const QRectF body(0.5, 0.5, w - 4.5, h - 4.5);
    QPainterPath path;
    path.addRoundedRect(body, 2, 2);
    QLinearGradient fill(0, 0, 0, h - 4);
    fill.setColorAt(0, BackColor);
    fill.setColorAt(1, BackColor2);
    p.fillPath(path, fill);
    p.setPen(QColor(68, 68, 68, 250));
    p.drawPath(path);
    int x = 4, y = 4;
    if (ShowImage && !image_.isNull()) {
        p.drawImage(4, 4, image_);
        x += image_.width() + 4;
    }
    p.setPen(ForeColor);
    // Qt mirrors AlignLeft under a right-to-left layout direction, so the unchanged flags below
    // then line the texts up on the right.
    const Qt::LayoutDirection dir = RightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    p.setLayoutDirection(dir);
    const QRect textBox(x, y, w - x - 8, h - y - 8);
    if (!caption_.isEmpty()) {
        p.setFont(BalloonFont(true));
        const QRect r = p.boundingRect(textBox, Qt::AlignLeft | Qt::AlignTop, caption_);
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, caption_);
        // bottom() is top + height - 1, so adding 5 leaves the gap of 4 pixels that BalloonSize
        // reserved between caption and title.
        y = r.bottom() + 5;
    }
    p.setFont(BalloonFont(false));
    p.drawText(QRect(x, y, textBox.width(), h - y - 4), Qt::AlignLeft | Qt::AlignTop, title_);
}

// --- style ---------------------------------------------------------------

class TabControlSkinWindow::Style : public SkinStyle {
public:
    explicit Style(TabControlSkinWindow* owner) : owner_(owner) {}

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
        const auto* tabs = qobject_cast<const QTabWidget*>(w);
        if (pe == PE_FrameTabWidget && tabs != nullptr) {
            // A control without pages becomes a plain white area with no border.
            if (tabs->count() == 0) {
                p->fillRect(tabs->rect(), Qt::white);
                return;
            }
            p->setPen(owner_->BorderColor);
            p->setBrush(Qt::NoBrush);
            // A one-pixel pen draws a rectangle one pixel larger than its size, hence the -1 on
            // both sides; otherwise the right and bottom lines would fall outside the frame.
            p->drawRect(opt->rect.adjusted(0, 0, -1, -1));
            return;
        }
        // Draws nothing on purpose: the line the base style puts under the bar would compete with
        // the page border above.
        if (pe == PE_FrameTabBarBase && qobject_cast<const QTabBar*>(w) != nullptr)
            return;
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }

    void drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(opt);
        const auto* bar = qobject_cast<const QTabBar*>(w);
        if (tab == nullptr || bar == nullptr) {
            QProxyStyle::drawControl(ce, opt, p, w);
            return;
        }
        // The tab's number is recovered from the middle of its rectangle, because the state lookup
        // works by index.
        const int index = bar->tabAt(tab->rect.center());
        const int state = owner_->TabState(index);
        if (ce == CE_TabBarTabShape) {
            if (owner_->RenderStyle == TabRenderStyle::Graphic && owner_->bitmap_)
                DrawGraphic(p, tab, state);
            else
                DrawCustom(p, tab, state);
            return;
        }
        if (ce == CE_TabBarTabLabel) {
            // The option is const and shared with the caller, so colours are changed on a copy.
            // Both palette roles are set so that the text colour holds whichever one the base
            // style uses. Clearing the focus flag keeps the base style from marking focus on the
            // label. A disabled tab (state 3) uses the normal TextColor.
            QStyleOptionTab label(*tab);
            const QColor c = state == 1 ? owner_->HotTextColor : state == 2 ? owner_->SelectedTextColor : owner_->TextColor;
            label.palette.setColor(QPalette::WindowText, c);
            label.palette.setColor(QPalette::ButtonText, c);
            label.state &= ~State_HasFocus;
            QProxyStyle::drawControl(ce, &label, p, w);
            return;
        }
        QProxyStyle::drawControl(ce, opt, p, w);
    }

private:
    // The tab as drawn: the selected one reaches 2 pixels further out.
    static QRect ShapeRect(const QStyleOptionTab* tab, bool selected) {
        if (selected)
            return tab->rect;
        switch (SideOf(tab->shape)) {
        case Side::Bottom:
            return tab->rect.adjusted(0, 0, 0, -2);
        case Side::Left:
            return tab->rect.adjusted(2, 0, 0, 0);
        case Side::Right:
            return tab->rect.adjusted(0, 0, -2, 0);
        case Side::Top:
        default:
            return tab->rect.adjusted(0, 2, 0, 0);
        }
    }

    // The bitmap holds four equally wide frames side by side: at 64 pixels a frame is 16 wide and
    // the hot one (state 1) starts at x = 16. The tab is first composed as if it lay on top of the
    // page, with length along the bar and thickness across it, then turned to its real side. A
    // bitmap narrower than 4 pixels gives f = 0 and draws nothing.
    void DrawGraphic(QPainter* p, const QStyleOptionTab* tab, int state) const {
        const QImage& bitmap = *owner_->bitmap_;
        const int f = bitmap.width() / 4;
        const int x = state * f;
        const int bh = bitmap.height();
        const QRect dest = ShapeRect(tab, state == 2);
        const bool vertical = Vertical(tab->shape);
        const int length = vertical ? dest.height() : dest.width();
        const int thick = vertical ? dest.width() : dest.height();
        if (f <= 0 || bh <= 0 || length <= 0 || thick <= 0)
            return;
        QImage tile(length, thick, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so it is cleared first; whatever the pieces leave
        // uncovered lets the bar show through.
        tile.fill(Qt::transparent);
        {
            QPainter t(&tile);
            t.setRenderHint(QPainter::SmoothPixmapTransform);
            // Pieces without area (a bitmap under 16 pixels) are left out.
            auto piece = [&](QRect to, QRect from) {
                if (to.width() > 0 && to.height() > 0 && from.width() > 0 && from.height() > 0)
                    t.drawImage(to, bitmap, from);
            };
            // The middle is stretched while the left, top and right strips keep their thickness of
            // 2 pixels, so borders do not grow with the tab. No strip is cut for the bottom, the
            // side that meets the page.
            piece(QRect(2, 2, length, thick), QRect(x + 2, 2, f - 4, bh - 2));
            piece(QRect(0, 0, 2, thick), QRect(x, 0, 2, bh));
            piece(QRect(2, 0, length - 4, 2), QRect(x + 2, 0, f - 4, 2));
            piece(QRect(length - 2, 0, 2, thick), QRect(x + f - 2, 0, 2, bh));
        }
        QImage turned;
        switch (SideOf(tab->shape)) {
        case Side::Bottom:
            turned = tile.mirrored(false, true);
            break;
        case Side::Left:
            // A clockwise quarter turn moves the tile's top edge to the right, which already suits
            // right-hand tabs; left-hand ones need the extra horizontal flip.
            turned = tile.transformed(QTransform().rotate(90)).mirrored(true, false);
            break;
        case Side::Right:
            turned = tile.transformed(QTransform().rotate(90));
            break;
        case Side::Top:
        default:
            turned = tile;
            break;
        }
        p->drawImage(dest.topLeft(), turned);
    }

    void DrawCustom(QPainter* p, const QStyleOptionTab* tab, int state) const {
        const TabControlSkinWindow& o = *owner_;
        QColor start = o.TabLightColor;
        QColor end = state == 2 ? o.SelectedDarkColor : o.TabDarkColor;
        if (state == 1)
            end = o.HotDarkColor;
        // With equal ends the blend factors have no effect, so a disabled tab is one flat grey.
        if (state == 3)
            start = end = QColor(211, 211, 211);
        const QRect r = ShapeRect(tab, state == 2).adjusted(0, 0, -1, -1);
        const bool vertical = Vertical(tab->shape);
        // The gradient runs across the bar, left to right for side tabs and top to bottom
        // otherwise.
        QLinearGradient g(r.topLeft(), vertical ? r.topRight() : r.bottomLeft());
        // Each TabBlend entry is a position and the share of the end colour there. Between 255 and
        // 192, the entry {0.4, 0.5} gives about 223.5 at 40 % of the way. Factors from 0 to 1 keep
        // the result between the two colours.
        for (const auto& [pos, factor] : o.TabBlend)
            g.setColorAt(pos, QColor::fromRgbF(start.redF() + (end.redF() - start.redF()) * factor,
                                               start.greenF() + (end.greenF() - start.greenF()) * factor,
                                               start.blueF() + (end.blueF() - start.blueF()) * factor));
        p->save();
        p->fillRect(r, g);
        // The hot tab gets a faint shine over its gradient; antialiasing is switched off again so
        // that the straight border below stays sharp.
        if (state == 1) {
            p->setRenderHint(QPainter::Antialiasing);
            QPainterPath glow;
            glow.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 1, 1);
            QLinearGradient shine(r.topLeft(), r.bottomLeft());
            shine.setColorAt(0, QColor(255, 255, 255, 50));
            shine.setColorAt(1, WithAlpha(o.TabDarkColor, 50));
            p->fillPath(glow, shine);
            p->setPen(QPen(QColor(112, 128, 144, 50), 1));
            p->drawPath(glow);
            p->setRenderHint(QPainter::Antialiasing, false);
        }
        p->setPen(state == 2 ? o.BorderColor : WithAlpha(o.BorderColor, 100));
        p->drawRect(r);
        if (state == 2) {
            // The edge toward the page is opened in the light colour.
            p->setPen(o.TabLightColor);
            switch (SideOf(tab->shape)) {
            case Side::Top:
                // The line stops one pixel short at both ends, which keeps the side borders whole
                // down to the page.
                p->drawLine(r.left() + 1, r.bottom(), r.right() - 1, r.bottom());
                break;
            case Side::Bottom:
                p->drawLine(r.left() + 1, r.top(), r.right() - 1, r.top());
                break;
            case Side::Left:
                p->drawLine(r.right(), r.top() + 1, r.right(), r.bottom() - 1);
                break;
            case Side::Right:
                p->drawLine(r.left(), r.top() + 1, r.left(), r.bottom() - 1);
                break;
            }
        }
        p->restore();
    }

    TabControlSkinWindow* owner_;
};

// --- skinner -------------------------------------------------------------

TabControlSkinWindow::TabControlSkinWindow() = default;

// Passing a bitmap does not select it: RenderStyle stays Custom until the caller changes it.
TabControlSkinWindow::TabControlSkinWindow(SkinBitmap bitmap) {
    if (!bitmap)
        throw std::invalid_argument("The tab control bitmap is missing");
    bitmap_ = std::move(bitmap);
}

TabControlSkinWindow::TabControlSkinWindow(QTabWidget* tabs, SkinBitmap bitmap) : TabControlSkinWindow(std::move(bitmap)) {
    SetTabControl(tabs);
}

TabControlSkinWindow::~TabControlSkinWindow() { Dispose(); }

// A null bitmap is accepted here, unlike in the constructor; drawControl then falls back to the
// gradient even in Graphic style.
void TabControlSkinWindow::SetSkinBitmap(SkinBitmap bitmap) {
    bitmap_ = std::move(bitmap);
    if (tabs_)
        tabs_->update();
}

// Setting the same control again does nothing, so the style is not applied twice. The old control
// and its bar are released before tabs_ changes, because the bar is looked up through it.
void TabControlSkinWindow::SetTabControl(QTabWidget* tabs) {
    if (tabs == tabs_)
        return;
    if (tabs_) {
        Release(BarOf(tabs_));
        Release(tabs_);
    }
    tabs_ = tabs;
    if (tabs == nullptr)
        return;
    Attach(tabs, std::make_unique<Style>(this));
    if (QTabBar* bar = BarOf(tabs)) {
        // The bar is a widget of its own and needs the style and the event watch too. Mouse
        // tracking makes Qt send moves with no button held, and ShowTipAt depends on those.
        ApplyStyle(bar, SkinStyleObject());
        bar->setMouseTracking(true);
        Watch(bar);
    }
    // Pages are children of this inner stack, not of the tab control, so their arrival and removal
    // are seen only here.
    if (auto* stack = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        Watch(stack);
}

// The order of the tests is the precedence: disabled beats selected, and selected beats hot, so
// the current tab stays 2 under the cursor. Hot is worked out from the cursor position at the time
// of the call and is not stored.
int TabControlSkinWindow::TabState(int index) const {
    if (!tabs_)
        return 0;
    if (!tabs_->isEnabled())
        return 3;
    if (index == tabs_->currentIndex())
        return 2;
    QTabBar* bar = BarOf(tabs_);
    if (bar != nullptr && index >= 0 && bar->isVisible() &&
        bar->tabRect(index).contains(bar->mapFromGlobal(ControlInputState::Current().CursorPosition())))
        return 1;
    return 0;
}

void TabControlSkinWindow::SetToolTipRightToLeft(bool value) {
    rightToLeft_ = value;
    if (balloon_)
        balloon_->RightToLeft = value;
}

// The value is kept even without a balloon, since TakeOverTexts creates one later and copies the
// settings into it.
void TabControlSkinWindow::SetToolTipDelay(int ms) {
    delay_ = ms;
    if (balloon_)
        balloon_->ShowDelay = ms;
}

void TabControlSkinWindow::SetToolTipDuration(int ms) {
    duration_ = ms;
    if (balloon_)
        balloon_->ShowDuration = ms;
}

void TabControlSkinWindow::SetToolTipColors(QColor back, QColor back2, QColor fore) {
    // Records that colours were given, so that a balloon created later otherwise keeps its own
    // defaults.
    colorsSet_ = true;
    back_ = back;
    back2_ = back2;
    fore_ = fore;
    if (balloon_) {
        balloon_->BackColor = back;
        balloon_->BackColor2 = back2;
        balloon_->ForeColor = fore;
    }
}

// Can run repeatedly: a new tip replaces the stored text, while an empty one is skipped, as it may
// simply have been taken earlier. The map keys can be pointers to deleted pages; indexOf only
// compares them, so they are not dereferenced.
void TabControlSkinWindow::TakeOverTexts() {
    if (!tabs_)
        return;
    // Pages gone from the control take their texts with them.
    for (auto it = texts_.begin(); it != texts_.end();)
        it = tabs_->indexOf(it.key()) < 0 ? texts_.erase(it) : std::next(it);
    for (auto it = captions_.begin(); it != captions_.end();)
        it = tabs_->indexOf(it.key()) < 0 ? captions_.erase(it) : std::next(it);
    bool taken = false;
    for (int i = 0; i < tabs_->count(); ++i) {
        const QString tip = tabs_->tabToolTip(i);
        if (tip.isEmpty())
            continue;
        texts_.insert(tabs_->widget(i), tip);
        // The page's own tip is cleared so that no other tip shows.
        tabs_->setTabToolTip(i, QString());
        taken = true;
    }
    // The balloon is created with the first text found, and that also switches on the tip handling
    // in WndProc.
    if (taken && !balloon_) {
        balloon_ = new TabToolTipWindow(tabs_);
        balloon_->ShowDelay = delay_;
        balloon_->ShowDuration = duration_;
        balloon_->RightToLeft = rightToLeft_;
        if (colorsSet_) {
            balloon_->BackColor = back_;
            balloon_->BackColor2 = back2_;
            balloon_->ForeColor = fore_;
        }
        toolTipsEnabled_ = true;
    }
}

void TabControlSkinWindow::AttachToolTips(QTabWidget* tabs) {
    if (tabs != tabs_)
        SetTabControl(tabs);
    TakeOverTexts();
}

void TabControlSkinWindow::SetToolTipCaption(QWidget* page, const QString& caption) {
    if (page != nullptr && !caption.isEmpty())
        captions_.insert(page, caption);
}

// Forgetting the page matters as much as stopping: the next move over the same tab then counts as
// a new visit with a full delay.
void TabControlSkinWindow::HideTip() {
    if (balloon_)
        balloon_->Stop();
    tipPage_.clear();
}

// Runs on each mouse move over the bar. A new page resets the count through HideTip; the same page
// with the balloon open is left alone; the same page still waiting calls Start again, which keeps
// the count.
void TabControlSkinWindow::ShowTipAt(QPoint barPoint) {
    if (!tabs_ || !balloon_)
        return;
    QTabBar* bar = BarOf(tabs_);
    const int index = bar != nullptr ? bar->tabAt(barPoint) : -1;
    if (index < 0) {
        HideTip();
        return;
    }
    QWidget* page = tabs_->widget(index);
    if (page != tipPage_) {
        // HideTip clears tipPage_, so the new page has to be stored after it.
        HideTip();
        tipPage_ = page;
    } else if (balloon_->Shown()) {
        return;
    }
    const QString text = texts_.value(page);
    if (text.isEmpty())
        return;
    // The balloon places itself relative to the tab control, so the bar's coordinates are mapped
    // to it. A tab at (20, 0) of 80 x 22 has bottom() = 21, which puts the balloon at (30, 31).
    const QRect tab(bar->mapTo(tabs_, bar->tabRect(index).topLeft()), bar->tabRect(index).size());
    QImage image;
    if (ToolTipShowImage && !tabs_->tabIcon(index).isNull())
        image = tabs_->tabIcon(index).pixmap(bar->iconSize()).toImage();
    balloon_->ShowImage = ToolTipShowImage && !image.isNull();
    balloon_->Start(text, captions_.value(page), image, QRect(tab.left() + 10, tab.bottom() + 10, ToolTipWidth, 20));
}

bool TabControlSkinWindow::WndProc(QObject* watched, QEvent* event) {
    if (!tabs_)
        return false;
    QTabBar* bar = BarOf(tabs_);
    const QEvent::Type t = event->type();
    // Moves, leaves and presses are not consumed here and go on to the base class; only Qt's own
    // tip request ends with true.
    if (watched == bar && toolTipsEnabled_) {
        if (t == QEvent::MouseMove)
            ShowTipAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (t == QEvent::Leave || t == QEvent::MouseButtonPress)
            HideTip();
        else if (t == QEvent::ToolTip)
            return true;  // the balloon shows instead
    }
    // With bar and control ruled out, the sender is the page stack watched in SetTabControl.
    if (watched != bar && watched != tabs_ && (t == QEvent::ChildAdded || t == QEvent::ChildRemoved) && toolTipsEnabled_) {
        // A page's tip is set after it is added: take it over afterwards.
        QMetaObject::invokeMethod(this, &TabControlSkinWindow::TakeOverTexts, Qt::QueuedConnection);
    }
    return StyledSkinner::WndProc(watched, event);
}

// Tips are restored before the base class disposes and before texts_ is cleared, as both the
// control and the map are needed for it. Pages since removed give index -1 and are skipped. The
// IsDisposed check lets the destructor follow an explicit call.
void TabControlSkinWindow::Dispose() {
    if (IsDisposed())
        return;
    delete balloon_.data();
    if (ControlAlive() && tabs_) {
        // The pages get their own tips back.
        for (auto it = texts_.cbegin(); it != texts_.cend(); ++it)
            if (const int i = tabs_->indexOf(it.key()); i >= 0)
                tabs_->setTabToolTip(i, it.value());
    }
    texts_.clear();
    StyledSkinner::Dispose();
    bitmap_.reset();
}

// The skin starts without a bitmap, so it draws gradients, and without balloon tips until
// AttachToolTips is called. The caller owns it, and destroying it disposes the skin.
std::unique_ptr<TabControlSkinWindow> TabSkinFactory::Create(QTabWidget* tabs) {
    auto skin = std::make_unique<TabControlSkinWindow>();
    skin->SetTabControl(tabs);
    return skin;
}

}  // namespace karvolin::windows::forms
