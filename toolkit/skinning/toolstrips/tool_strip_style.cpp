/*
 * Draws menus, menu bars, toolbars and status bars through a ToolStripRenderer and leaves other
 * widgets to the Fusion base style. The draw entry points first ask StripOf which strip a widget
 * belongs to; a null answer hands the call to the base. For a strip they take a ToolStripInfo
 * snapshot of the widget, get the renderer from ToolStripManager, describe the item from the Qt
 * option where there is one, and paint it in one Step per layer. Layers go back to front, so the
 * order of the steps is part of the result.
 */
#include "toolkit/skinning/toolstrips/tool_strip_style.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "toolkit/skinning/toolstrips/tool_strip_items.h"
#include "toolkit/skinning/toolstrips/tool_strip_manager.h"

namespace karvolin::windows::forms {

namespace {

// Side of the square menu image in pixels, and the icon size for a tool button whose option gives
// no valid one.
constexpr int kImageSize = 16;
// Width set aside for a drop-down button's arrow. sizeFromContents adds it and DrawToolButton
// takes it off the content rectangle, so both must use this constant.
constexpr int kArrowWidth = 10;

// Runs one step in coordinates whose origin is `origin`, between a save and
// a restore of the painter.
void Step(QPainter* p, const QPoint& origin, const std::function<void(Graphics&)>& step) {
    p->save();
    p->translate(origin);
    {
        // The inner block destroys the Graphics before the restore, so it does not outlive the
        // painter state it was made in.
        Graphics g(*p);
        step(g);
    }
    p->restore();
}

// The strip's face and then its frame, each its own step; a clip keeps
// both inside one part of the strip (an item of a menu bar).
void FaceAndFrame(QPainter* p, const ToolStripInfo& info, ToolStripRenderer& renderer, const QRect& clip = {}) {
    Step(p, {}, [&](Graphics& g) {
        // IntersectClip narrows the clip that the caller has already set instead of replacing it.
        // A null rectangle adds no clip at all. Each step needs its own clip because the restore
        // at the end of a Step drops it.
        if (!clip.isNull())
            g.painter().setClipRect(clip, Qt::IntersectClip);
        ToolStripRenderEventArgs e(g, info);
        renderer.DrawToolStripBackground(e);
    });
    Step(p, {}, [&](Graphics& g) {
        if (!clip.isNull())
            g.painter().setClipRect(clip, Qt::IntersectClip);
        ToolStripRenderEventArgs e(g, info);
        renderer.DrawToolStripBorder(e);
    });
}

// qobject_cast accepts null, so a null widget gives false. StripOf relies on this when a widget
// has no parent.
bool IsStripWidget(const QWidget* w) {
    return qobject_cast<const QMenu*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w) ||
           qobject_cast<const QStatusBar*>(w);
}

// The strip that a widget belongs to: itself, or the strip it sits on.
const QWidget* StripOf(const QWidget* w) {
    if (w == nullptr)
        return nullptr;
    if (IsStripWidget(w))
        return w;
    // Only a direct child of a strip counts, and only these three kinds. Another widget placed on
    // a toolbar, such as a line edit, gives null and keeps the base look. The separator class is
    // private to Qt, so it is matched by name.
    const QWidget* parent = w->parentWidget();
    if ((qobject_cast<const QToolButton*>(w) || qobject_cast<const QSizeGrip*>(w) ||
         w->inherits("QToolBarSeparator")) &&
        IsStripWidget(parent))
        return parent;
    return nullptr;
}

// Reads the cursor at the moment of painting, apart from the state flags in the option. The
// rectangle must be in the widget's own coordinates.
bool PointerOver(const QWidget* w, const QRect& r) {
    return w != nullptr && r.contains(w->mapFromGlobal(QCursor::pos()));
}

// Asks for the Normal, Off pixmap whatever state the item is in; that state reaches the renderer
// through the item description instead. A null icon gives a null image, which the callers read as
// "no image".
QImage IconImage(const QIcon& icon, const QSize& size) {
    if (icon.isNull())
        return {};
    return icon.pixmap(size, QIcon::Normal, QIcon::Off).toImage();
}

// An item's own colour counts only while it is enabled; a disabled item takes the palette's
// Disabled colour even if it has one. The Inactive group is not used, so text keeps its colour
// when the window loses focus.
QColor TextColor(const QPalette& palette, bool enabled, QPalette::ColorRole role, const ToolStripItem* item) {
    if (enabled && item != nullptr && item->ForeColor().isValid())
        return item->ForeColor();
    return palette.color(enabled ? QPalette::Active : QPalette::Disabled, role);
}

// Where a drop-down meets the menu-bar item that opened it, in the drop-down's
// coordinates; empty when it opened elsewhere.
Rectangle ConnectedArea(const QMenu* menu) {
    // A menu embedded in another widget is not a window and has no owner item to join. Otherwise
    // the first visible menu bar that holds the menu's action and touches the menu wins.
    QAction* own = menu->menuAction();
    if (own == nullptr || !menu->isWindow())
        return {};
    for (QObject* o : own->associatedObjects()) {
        const auto* bar = qobject_cast<const QMenuBar*>(o);
        if (bar == nullptr || !bar->isVisible())
            continue;
        const QRect local = bar->actionGeometry(own);
        if (local.isEmpty())
            continue;
        const QRect owner(bar->mapToGlobal(local.topLeft()), local.size());
        // The owner grows by one pixel on each side so that rectangles which only touch still
        // overlap. An item at (100,50) of 60x20 grows to cover y 49 to 70; a menu at (100,70) then
        // overlaps it in a strip 61 wide and 1 high, returned as (0,0,61,1).
        QRect overlap = menu->geometry().intersected(owner.adjusted(-1, -1, 1, 1));
        if (overlap.isEmpty())
            continue;
        overlap.translate(-menu->geometry().topLeft());
        return Rectangle::FromQRect(overlap);
    }
    return {};
}

// The style option carries a rectangle but no action, so the action is found by an exact match on
// its geometry. Pass the option's rectangle unchanged; one pixel of difference gives null.
QAction* MenuActionAt(const QWidget* w, const QRect& r) {
    if (const auto* menu = qobject_cast<const QMenu*>(w)) {
        for (QAction* a : menu->actions())
            if (menu->actionGeometry(a) == r)
                return a;
    } else if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
        for (QAction* a : bar->actions())
            if (bar->actionGeometry(a) == r)
                return a;
    }
    return nullptr;
}

// Used while sizes are being worked out, when MenuActionAt cannot help because the item rectangles
// are made from these very sizes. With equal texts the first item in the menu wins, and plain
// actions that are not strip items are skipped.
ToolStripItem* MenuItemByText(const QWidget* w, const QString& text) {
    const auto* menu = qobject_cast<const QMenu*>(w);
    if (menu == nullptr)
        return nullptr;
    for (QAction* a : menu->actions())
        if (auto* item = ToolStripItem::From(a); item && !a->isSeparator() && a->text() == text)
            return item;
    return nullptr;
}

}  // namespace

// QProxyStyle takes ownership of the Fusion style, which handles whatever the overrides below pass
// on.
ToolStripStyle::ToolStripStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// Needs a live QApplication and does nothing without one. A repeated call is harmless because of
// the IsInstalled test. QApplication takes ownership of the new style.
void ToolStripStyle::InstallApplicationStyle() {
    if (qApp == nullptr || IsInstalled())
        return;
    QApplication::setStyle(new ToolStripStyle);
}

// Tests the application's current style object itself, so setting another style later makes this
// false again.
bool ToolStripStyle::IsInstalled() {
    return qApp != nullptr && qobject_cast<ToolStripStyle*>(QApplication::style()) != nullptr;
}

// Centres the image vertically, 4 pixels in from the leading edge. For an item of 200x22, y is (22
// - 16) / 2 = 3, giving x 4 from left to right and x 200 - 4 - 16 = 180 from right to left.
Rectangle ToolStripStyle::MenuImageRectangle(const Size& item, bool rightToLeft) {
    const int y = (item.Height - kImageSize) / 2;
    return rightToLeft ? Rectangle(item.Width - 4 - kImageSize, y, kImageSize, kImageSize)
                       : Rectangle(4, y, kImageSize, kImageSize);
}

// Takes a fresh snapshot at each call, so a resize, a new palette or a change of direction shows
// at the next paint. A null strip gives the default values.
ToolStripInfo ToolStripStyle::StripInfo(const QWidget* strip) {
    ToolStripInfo info;
    if (strip == nullptr)
        return info;
    // A toolbar matches none of these tests and keeps the default Kind, which PE_PanelToolBar
    // later compares with ToolStrip.
    if (qobject_cast<const QMenu*>(strip))
        info.Kind = ToolStripKind::DropDownMenu;
    else if (qobject_cast<const QMenuBar*>(strip))
        info.Kind = ToolStripKind::MenuStrip;
    else if (qobject_cast<const QStatusBar*>(strip))
        info.Kind = ToolStripKind::StatusStrip;
    if (const auto* bar = qobject_cast<const QToolBar*>(strip))
        info.Vertical = bar->orientation() == Qt::Vertical;
    // This is the size of the whole strip even when a single item is being painted, so that a face
    // drawn piece by piece lines up.
    info.StripSize = Size(strip->width(), strip->height());
    info.RightToLeft = strip->layoutDirection() == Qt::RightToLeft;
    info.Palette = strip->palette();
    info.Font = strip->font();
    return info;
}

// WA_Hover makes Qt repaint the button when the pointer enters or leaves. DrawToolButton reads
// State_MouseOver only while painting, so without the attribute the highlight could lag behind the
// pointer.
void ToolStripStyle::polish(QWidget* w) {
    QProxyStyle::polish(w);
    if (qobject_cast<QToolButton*>(w) && StripOf(w) != nullptr)
        w->setAttribute(Qt::WA_Hover, true);
}

// Fixes the menu's frame and margins in place of Fusion's values. Qt lays out the items from these
// numbers, so a change here moves every item rectangle in a menu.
int ToolStripStyle::pixelMetric(PixelMetric pm, const QStyleOption* opt, const QWidget* w) const {
    if (qobject_cast<const QMenu*>(w)) {
        switch (pm) {
        case PM_MenuPanelWidth:
        case PM_MenuHMargin:
            return 1;
        case PM_MenuVMargin:
            return 2;
        default:
            break;
        }
    }
    // With no panel width the items start right at the bar's edge, leaving no frame between them
    // and the border of the strip.
    if (pm == PM_MenuBarPanelWidth && qobject_cast<const QMenuBar*>(w))
        return 0;
    return QProxyStyle::pixelMetric(pm, opt, w);
}

QSize ToolStripStyle::sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& size,
                                       const QWidget* w) const {
    if (ct == CT_MenuItem && qobject_cast<const QMenu*>(w)) {
        const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
        // A separator keeps the width it was offered and only has its height fixed.
        if (mi != nullptr && mi->menuItemType == QStyleOptionMenuItem::Separator)
            return {size.width(), kMenuSeparatorHeight};
        // Other item types, such as scrollers and tear-off handles, fall through to the base
        // style, just as DrawMenuItem declines them.
        if (mi != nullptr && (mi->menuItemType == QStyleOptionMenuItem::Normal ||
                              mi->menuItemType == QStyleOptionMenuItem::DefaultItem ||
                              mi->menuItemType == QStyleOptionMenuItem::SubMenu)) {
            const QFontMetrics fm(mi->font);
            // Qt joins text and shortcut with a tab: "Open\tCtrl+O" gives "Open" here and "Ctrl+O"
            // below.
            const QString text = mi->text.section(QLatin1Char('\t'), 0, 0);
            const QString shortcut = mi->text.section(QLatin1Char('\t'), 1);
            // The mnemonic marks are taken out because they are not drawn as characters. A text 40
            // pixels wide with a shortcut of 30 needs kMenuTextLeft + 40 + 24 + 24 + 30, that is
            // kMenuTextLeft + 118.
            int width = kMenuTextLeft + fm.horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + 24;
            if (!shortcut.isEmpty())
                width += 24 + fm.horizontalAdvance(shortcut);
            // A large font can raise the row above kMenuItemHeight: a font height of 20 asks for
            // at least 28.
            int height = std::max(kMenuItemHeight, fm.height() + 8);
            // A positive ItemHeight replaces the computed height, even when it is smaller; zero or
            // less means automatic.
            if (const ToolStripItem* item = MenuItemByText(w, text); item && item->ItemHeight() > 0)
                height = item->ItemHeight();
            return {width, height};
        }
    }
    if (ct == CT_ToolButton && StripOf(w) != nullptr) {
        // The base size already covers icon and text; padding and arrow room are added to it, not
        // put in its place.
        QSize s = QProxyStyle::sizeFromContents(ct, opt, size, w);
        const auto* button = qobject_cast<const QToolButton*>(w);
        if (const ToolStripItem* item = button ? ToolStripItem::From(button->defaultAction()) : nullptr) {
            const QMargins m = item->Padding();
            s += QSize(m.left() + m.right(), m.top() + m.bottom());
            // The static_cast depends on Kind() reporting DropDownButton for
            // ToolStripDropDownButton objects alone.
            if (item->Kind() == ToolStripItemKind::DropDownButton) {
                const auto* drop = static_cast<const ToolStripDropDownButton*>(item);
                if (drop->ShowDropDownArrow())
                    s.rwidth() += kArrowWidth;
            }
            // Set last, so a fixed height also overrides the vertical padding added above.
            if (item->ItemHeight() > 0)
                s.setHeight(item->ItemHeight());
        }
        return s;
    }
    return QProxyStyle::sizeFromContents(ct, opt, size, w);
}

// Maps Qt's primitives to renderer calls. A case that returns has drawn everything; one that
// breaks, because the strip is of another kind, ends in the base style at the bottom.
void ToolStripStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p,
                                   const QWidget* w) const {
    const QWidget* strip = StripOf(w);
    if (strip == nullptr || opt == nullptr) {
        QProxyStyle::drawPrimitive(pe, opt, p, w);
        return;
    }
    const ToolStripInfo info = StripInfo(strip);
    // The local shared_ptr keeps the renderer alive until the drawing is done.
    const std::shared_ptr<ToolStripRenderer> renderer = ToolStripManager::RendererFor(strip);
    const auto* host = dynamic_cast<const ToolStripRenderHost*>(strip);
    // Such a host gets neither face nor frame, and the base style is not called either, since it
    // would paint over the host's own background.
    if ((pe == PE_PanelMenu || pe == PE_FrameMenu) && host != nullptr && host->PaintsOwnBackground())
        return;
    switch (pe) {
    case PE_PanelMenu:
        if (info.IsMenu()) {
            Step(p, {}, [&](Graphics& g) {
                ToolStripRenderEventArgs e(g, info);
                renderer->DrawToolStripBackground(e);
            });
            // The image margin goes over the face, so it has to come second. It is two pixels
            // wider than ImageMarginWidth and sits on the leading side, which is the right edge in
            // a right-to-left menu.
            Step(p, {}, [&](Graphics& g) {
                ToolStripRenderEventArgs e(g, info);
                const int width = info.ImageMarginWidth + 2;
                e.AffectedBounds = info.RightToLeft ? Rectangle(info.StripSize.Width - width, 0, width,
                                                                info.StripSize.Height)
                                                    : Rectangle(0, 0, width, info.StripSize.Height);
                renderer->DrawImageMargin(e);
            });
            return;
        }
        break;
    // The frame is a separate primitive from the panel, so face and border cannot share one
    // FaceAndFrame call here. The cast to QMenu needs IsMenu() to hold for QMenu strips only.
    case PE_FrameMenu:
        if (info.IsMenu()) {
            Step(p, {}, [&](Graphics& g) {
                ToolStripRenderEventArgs e(g, info);
                e.ConnectedArea = ConnectedArea(static_cast<const QMenu*>(strip));
                renderer->DrawToolStripBorder(e);
            });
            return;
        }
        break;
    case PE_PanelMenuBar:
        if (info.Kind == ToolStripKind::MenuStrip)
            return;  // drawn with the items and the empty area
        break;
    case PE_PanelToolBar:
        if (info.Kind == ToolStripKind::ToolStrip) {
            FaceAndFrame(p, info, *renderer);
            return;
        }
        break;
    case PE_PanelStatusBar:
        if (info.Kind == ToolStripKind::StatusStrip) {
            FaceAndFrame(p, info, *renderer);
            return;
        }
        break;
    case PE_IndicatorToolBarHandle:
        Step(p, {}, [&](Graphics& g) {
            ToolStripGripRenderEventArgs e(g, info);
            e.GripBounds = Rectangle::FromQRect(opt->rect);
            // A horizontal toolbar has an upright grip, so State_Horizontal turns into
            // GripVertical.
            e.GripVertical = (opt->state & State_Horizontal) != 0;
            renderer->DrawGrip(e);
        });
        return;
    case PE_IndicatorToolBarSeparator: {
        ToolStripItemInfo item;
        item.Kind = ToolStripItemKind::Separator;
        item.ItemSize = Size(opt->rect.width(), opt->rect.height());
        // The origin moves to the separator's corner because the item description holds only a
        // size. The last argument is true on a horizontal toolbar; menu separators pass false.
        Step(p, opt->rect.topLeft(), [&](Graphics& g) {
            ToolStripSeparatorRenderEventArgs e(g, info, item, (opt->state & State_Horizontal) != 0);
            renderer->DrawSeparator(e);
        });
        return;
    }
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight: {
        const ToolStripArrowDirection direction = pe == PE_IndicatorArrowDown ? ToolStripArrowDirection::Down
                                                  : pe == PE_IndicatorArrowUp ? ToolStripArrowDirection::Up
                                                  : pe == PE_IndicatorArrowLeft ? ToolStripArrowDirection::Left
                                                                                : ToolStripArrowDirection::Right;
        // These arrows come without an item, so TextColor gets null and the colour depends only on
        // the palette and the enabled flag.
        const bool enabled = (opt->state & State_Enabled) != 0;
        Step(p, {}, [&](Graphics& g) {
            ToolStripArrowRenderEventArgs e(g, info, nullptr, Rectangle::FromQRect(opt->rect),
                                            TextColor(opt->palette, enabled, QPalette::ButtonText, nullptr),
                                            direction);
            renderer->DrawArrow(e);
        });
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawPrimitive(pe, opt, p, w);
}

// Sends whole controls to the helpers below. A helper that returns false has drawn nothing, so the
// break then leads to the base style.
void ToolStripStyle::drawControl(ControlElement ce, const QStyleOption* opt, QPainter* p, const QWidget* w) const {
    const QWidget* strip = StripOf(w);
    if (strip != nullptr && opt != nullptr) {
        switch (ce) {
        case CE_MenuItem:
            if (DrawMenuItem(opt, p, strip))
                return;
            break;
        case CE_MenuEmptyArea:
            if (qobject_cast<const QMenu*>(strip))
                return;  // the panel under the items is the menu's background
            break;
        // The flag tells the helper whether it is painting an item or the bar's remaining area.
        case CE_MenuBarItem:
            if (DrawMenuBarItem(opt, p, strip, false))
                return;
            break;
        case CE_MenuBarEmptyArea:
            if (DrawMenuBarItem(opt, p, strip, true))
                return;
            break;
        // Goes through drawPrimitive with the strip as the widget, so the toolbar's face and frame
        // are drawn in one place only.
        case CE_ToolBar:
            if (qobject_cast<const QToolBar*>(strip)) {
                drawPrimitive(PE_PanelToolBar, opt, p, strip);
                return;
            }
            break;
        case CE_SizeGrip:
            // Here the widget is the grip and the strip is its parent: the info describes the
            // parent, while the bounds are the grip's own rectangle.
            if (qobject_cast<const QSizeGrip*>(w)) {
                const ToolStripInfo info = StripInfo(strip);
                const auto renderer = ToolStripManager::RendererFor(strip);
                Step(p, {}, [&](Graphics& g) {
                    ToolStripRenderEventArgs e(g, info);
                    e.AffectedBounds = Rectangle::FromQRect(opt->rect);
                    renderer->DrawStatusStripSizingGrip(e);
                });
                return;
            }
            break;
        default:
            break;
        }
    }
    QProxyStyle::drawControl(ce, opt, p, w);
}

// Paints one menu row in layers: background, check, image, text, shortcut, arrow. Returns false,
// with nothing painted, for options and item types it does not handle.
bool ToolStripStyle::DrawMenuItem(const QStyleOption* opt, QPainter* p, const QWidget* menu) const {
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
    if (mi == nullptr || !qobject_cast<const QMenu*>(menu))
        return false;
    const ToolStripInfo info = StripInfo(menu);
    const auto renderer = ToolStripManager::RendererFor(menu);
    ToolStripItemInfo item;
    // All item rectangles start at (0,0); the row's place in the menu comes only from the origin
    // given to Step.
    item.ItemSize = Size(opt->rect.width(), opt->rect.height());
    item.RightToLeft = info.RightToLeft;
    if (mi->menuItemType == QStyleOptionMenuItem::Separator) {
        item.Kind = ToolStripItemKind::Separator;
        Step(p, opt->rect.topLeft(), [&](Graphics& g) {
            ToolStripSeparatorRenderEventArgs e(g, info, item, false);
            renderer->DrawSeparator(e);
        });
        return true;
    }
    if (mi->menuItemType != QStyleOptionMenuItem::Normal && mi->menuItemType != QStyleOptionMenuItem::DefaultItem &&
        mi->menuItemType != QStyleOptionMenuItem::SubMenu)
        return false;

    // Both pointers can be null, for instance for a plain QAction, so the uses of own below allow
    // for that.
    QAction* action = MenuActionAt(menu, opt->rect);
    const ToolStripItem* own = ToolStripItem::From(action);
    item.Kind = ToolStripItemKind::MenuItem;
    item.Enabled = (opt->state & State_Enabled) != 0;
    item.Selected = (opt->state & State_Selected) != 0;
    item.HasDropDown = mi->menuItemType == QStyleOptionMenuItem::SubMenu;
    // The checked flag of an item that is not checkable is ignored.
    item.Checked = mi->checkType != QStyleOptionMenuItem::NotCheckable && mi->checked;
    item.CheckState = item.Checked ? CheckState::Checked : CheckState::Unchecked;
    // Qt's option knows only checked or not, so a third state has to come from the item itself.
    // The check layer is still drawn only when item.Checked is true.
    if (const auto* menuItem = qobject_cast<const ToolStripMenuItem*>(own))
        item.CheckState = menuItem->CheckState();
    item.PointerInside = PointerOver(menu, opt->rect);
    item.Font = mi->font;
    item.ForeColor = TextColor(opt->palette, item.Enabled, QPalette::WindowText, own);
    item.Text = mi->text.section(QLatin1Char('\t'), 0, 0);
    // The strip item's own image goes before the action's icon.
    item.Image = own != nullptr && !own->Image().isNull() ? own->Image()
                                                           : IconImage(mi->icon, QSize(kImageSize, kImageSize));
    item.ImageRectangle = MenuImageRectangle(item.ItemSize, item.RightToLeft);
    // Keeps the text clear of the submenu arrow. In a row 200 wide the text ends at 180 and the
    // arrow spans 184 to 196; from right to left the layout is mirrored and the text starts at 20.
    // The space is kept for rows without a submenu too, so shortcuts line up.
    const int arrowSpace = 20;
    item.TextRectangle = item.RightToLeft
                             ? Rectangle(arrowSpace, 0, item.ItemSize.Width - kMenuTextLeft - arrowSpace,
                                         item.ItemSize.Height)
                             : Rectangle(kMenuTextLeft, 0, item.ItemSize.Width - kMenuTextLeft - arrowSpace,
                                         item.ItemSize.Height);
    item.ContentRectangle = item.Bounds();
    const QString shortcut = mi->text.section(QLatin1Char('\t'), 1);
    const QPoint origin = opt->rect.topLeft();

    Step(p, origin, [&](Graphics& g) {
        ToolStripItemRenderEventArgs e(g, info, item);
        renderer->DrawMenuItemBackground(e);
    });
    if (item.Checked) {
        Step(p, origin, [&](Graphics& g) {
            ToolStripItemImageRenderEventArgs e(g, info, item);
            // An item without an image shows the tick; with one, its image
            // on the check background.
            e.Image = !item.Image.isNull()                          ? QImage()
                      : item.CheckState == CheckState::Indeterminate ? ToolStripRenderer::IndeterminateMarkImage()
                                                                     : ToolStripRenderer::CheckMarkImage();
            renderer->DrawItemCheck(e);
        });
    }
    // Comes after the check so that the image lies on top of the check background.
    if (!item.Image.isNull()) {
        Step(p, origin, [&](Graphics& g) {
            ToolStripItemImageRenderEventArgs e(g, info, item);
            renderer->DrawItemImage(e);
        });
    }
    Step(p, origin, [&](Graphics& g) {
        ToolStripItemTextRenderEventArgs e(g, info, item);
        e.TextFormat = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine |
                       (item.RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
        // TextHideMnemonic drops the underline but still treats "&" as a mark, so the character
        // itself does not show up.
        if (!styleHint(SH_UnderlineShortcut, opt, menu))
            e.TextFormat |= Qt::TextHideMnemonic;
        renderer->DrawItemText(e);
    });
    // Shares the text rectangle with the caption but aligns to the far side. TextShowMnemonic is
    // left out so that an "&" in a shortcut is drawn as it is.
    if (!shortcut.isEmpty()) {
        Step(p, origin, [&](Graphics& g) {
            ToolStripItemTextRenderEventArgs e(g, info, item);
            e.Text = shortcut;
            e.TextFormat = Qt::AlignVCenter | Qt::TextSingleLine | (item.RightToLeft ? Qt::AlignLeft : Qt::AlignRight);
            renderer->DrawItemText(e);
        });
    }
    if (item.HasDropDown) {
        Step(p, origin, [&](Graphics& g) {
            const Rectangle arrow = item.RightToLeft ? Rectangle(4, 0, 12, item.ItemSize.Height)
                                                     : Rectangle(item.ItemSize.Width - 16, 0, 12,
                                                                 item.ItemSize.Height);
            ToolStripArrowRenderEventArgs e(g, info, &item, arrow, item.ForeColor,
                                            item.RightToLeft ? ToolStripArrowDirection::Left
                                                             : ToolStripArrowDirection::Right);
            renderer->DrawArrow(e);
        });
    }
    return true;
}

// Paints one item of the bar, or the area that no item covers. Since PE_PanelMenuBar draws nothing
// for a menu bar, this is where its face and frame come from.
bool ToolStripStyle::DrawMenuBarItem(const QStyleOption* opt, QPainter* p, const QWidget* bar, bool emptyArea) const {
    if (!qobject_cast<const QMenuBar*>(bar))
        return false;
    const ToolStripInfo info = StripInfo(bar);
    const auto renderer = ToolStripManager::RendererFor(bar);
    // The strip's face under the item (or the empty area), as one piece
    // with the rest of the bar.
    FaceAndFrame(p, info, *renderer, emptyArea ? QRect() : opt->rect);
    // The empty area has no item to describe. Its face is drawn without an extra clip, so only the
    // clip already set on the painter limits it.
    if (emptyArea)
        return true;
    const auto* mi = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
    // The face is on screen by now, so this returns true; false would let the base style paint
    // over it.
    if (mi == nullptr)
        return true;
    QAction* action = MenuActionAt(bar, opt->rect);
    const ToolStripItem* own = ToolStripItem::From(action);
    ToolStripItemInfo item;
    item.Kind = ToolStripItemKind::MenuItem;
    item.ItemSize = Size(opt->rect.width(), opt->rect.height());
    item.Enabled = (opt->state & State_Enabled) != 0;
    item.Selected = (opt->state & State_Selected) != 0;
    item.Pressed = (opt->state & State_Sunken) != 0;
    // An item whose action cannot be found is taken to open a drop-down.
    item.HasDropDown = action == nullptr || action->menu() != nullptr;
    item.RightToLeft = info.RightToLeft;
    item.PointerInside = PointerOver(bar, opt->rect);
    item.Font = mi->font;
    item.ForeColor = TextColor(opt->palette, item.Enabled, QPalette::ButtonText, own);
    item.Text = mi->text;
    // The text gets the full item and is centred in it; unlike a menu row, no room is kept for an
    // image or an arrow.
    item.TextRectangle = item.Bounds();
    item.ContentRectangle = item.Bounds();
    const QPoint origin = opt->rect.topLeft();
    Step(p, origin, [&](Graphics& g) {
        ToolStripItemRenderEventArgs e(g, info, item);
        renderer->DrawMenuItemBackground(e);
    });
    Step(p, origin, [&](Graphics& g) {
        ToolStripItemTextRenderEventArgs e(g, info, item);
        e.TextFormat = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
        if (!styleHint(SH_UnderlineShortcut, opt, bar))
            e.TextFormat |= Qt::TextHideMnemonic;
        renderer->DrawItemText(e);
    });
    return true;
}

void ToolStripStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                                        const QWidget* w) const {
    // The qobject_cast guards the static_cast in DrawToolButton, so this test has to stay in front
    // of the call.
    if (cc == CC_ToolButton && StripOf(w) != nullptr && qobject_cast<const QToolButton*>(w) &&
        DrawToolButton(opt, p, w))
        return;
    QProxyStyle::drawComplexControl(cc, opt, p, w);
}

// Works out kind, state and layout first and paints afterwards, since each layer reads the
// finished item. Returns false only for an option of the wrong type, before anything is drawn.
bool ToolStripStyle::DrawToolButton(const QStyleOptionComplex* opt, QPainter* p, const QWidget* w) const {
    const auto* tb = qstyleoption_cast<const QStyleOptionToolButton*>(opt);
    if (tb == nullptr)
        return false;
    const auto* button = static_cast<const QToolButton*>(w);
    const QWidget* strip = StripOf(w);
    const ToolStripInfo info = StripInfo(strip);
    const auto renderer = ToolStripManager::RendererFor(strip);
    const ToolStripItem* own = ToolStripItem::From(button->defaultAction());

    ToolStripItemInfo item;
    // Qt gives a toolbar's extension button this object name. A tool button on a menu bar is
    // treated as that bar's overflow button whatever its name.
    const bool overflow = w->objectName() == QLatin1String("qt_toolbar_ext_button") ||
                          qobject_cast<const QMenuBar*>(strip) != nullptr;
    // The order decides: a button with both MenuButtonPopup and HasMenu becomes a split button,
    // and the strip item's own kind counts only when the button has no menu. If nothing matches,
    // Kind keeps its default.
    if (overflow)
        item.Kind = ToolStripItemKind::OverflowButton;
    else if (tb->features & QStyleOptionToolButton::MenuButtonPopup)
        item.Kind = ToolStripItemKind::SplitButton;
    else if (tb->features & QStyleOptionToolButton::HasMenu)
        item.Kind = ToolStripItemKind::DropDownButton;
    else if (own != nullptr && (own->Kind() == ToolStripItemKind::Label || own->Kind() == ToolStripItemKind::StatusLabel))
        item.Kind = own->Kind();
    item.ItemSize = Size(opt->rect.width(), opt->rect.height());
    item.Enabled = (opt->state & State_Enabled) != 0;
    // Keyboard focus highlights the button only when focus moved by keyboard, so a mouse click
    // does not leave it looking selected.
    item.Selected = (opt->state & State_MouseOver) != 0 || (opt->state & State_HasFocus && opt->state & State_KeyboardFocusChange);
    item.Pressed = (opt->state & State_Sunken) != 0;
    item.Checked = (opt->state & State_On) != 0;
    item.CheckState = item.Checked ? CheckState::Checked : CheckState::Unchecked;
    item.CheckOnClick = button->isCheckable();
    item.RightToLeft = info.RightToLeft;
    item.PointerInside = PointerOver(w, opt->rect);
    item.Font = tb->font;
    item.ForeColor = TextColor(opt->palette, item.Enabled, QPalette::ButtonText, own);
    item.Text = tb->text;
    item.ContentRectangle = item.Bounds();
    bool arrow = false;
    // Both halves come from subControlRect, so the drawing agrees with the areas Qt uses for
    // clicks.
    if (item.Kind == ToolStripItemKind::SplitButton) {
        item.ButtonBounds = Rectangle::FromQRect(subControlRect(CC_ToolButton, opt, SC_ToolButton, w));
        item.DropDownButtonBounds = Rectangle::FromQRect(subControlRect(CC_ToolButton, opt, SC_ToolButtonMenu, w));
        item.ButtonSelected = item.Selected;
        // A press belongs to one half only: the menu half if it is the active sub-control,
        // otherwise the button half.
        item.DropDownButtonPressed = (tb->activeSubControls & SC_ToolButtonMenu) && item.Pressed;
        item.ButtonPressed = item.Pressed && !item.DropDownButtonPressed;
        item.ContentRectangle = item.ButtonBounds;
    } else if (item.Kind == ToolStripItemKind::DropDownButton) {
        // A drop-down button without a strip item behind it shows its arrow; only a
        // ToolStripDropDownButton can turn it off.
        const auto* drop = qobject_cast<const ToolStripDropDownButton*>(own);
        arrow = drop == nullptr || drop->ShowDropDownArrow();
        item.HasDropDown = true;
        if (arrow)
            item.ContentRectangle = item.RightToLeft ? Rectangle(kArrowWidth, 0, item.ItemSize.Width - kArrowWidth,
                                                                 item.ItemSize.Height)
                                                     : Rectangle(0, 0, item.ItemSize.Width - kArrowWidth,
                                                                 item.ItemSize.Height);
    }
    // Image and text inside the content rectangle, as the button style says.
    const QSize iconSize = tb->iconSize.isValid() ? tb->iconSize : QSize(kImageSize, kImageSize);
    // The layout below uses iconSize and not the size of the image, so the image rectangle stays
    // the same for any image.
    item.Image = own != nullptr && !own->Image().isNull() ? own->Image() : IconImage(tb->icon, iconSize);
    const Rectangle c = item.ContentRectangle;
    Qt::ToolButtonStyle style = tb->toolButtonStyle;
    // Without an image only text is possible, whatever the style asks for. With an image but no
    // text, or with FollowStyle, only the image is shown.
    if (item.Image.isNull())
        style = Qt::ToolButtonTextOnly;
    else if (item.Text.isEmpty() || style == Qt::ToolButtonFollowStyle)
        style = Qt::ToolButtonIconOnly;
    int textFormat = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    const int iw = iconSize.width(), ih = iconSize.height();
    switch (style) {
    case Qt::ToolButtonIconOnly:
        // Centred both ways: a 16x16 icon in content of 24x24 at (0,0) lands at (4,4).
        item.ImageRectangle = Rectangle(c.X + (c.Width - iw) / 2, c.Y + (c.Height - ih) / 2, iw, ih);
        break;
    case Qt::ToolButtonTextOnly:
        item.TextRectangle = Rectangle(c.X + 3, c.Y, c.Width - 6, c.Height);
        break;
    case Qt::ToolButtonTextUnderIcon:
        // The image starts 3 pixels down and the text takes the rest: with a content height of 42
        // and an icon of 16, the text starts at 19 and is 23 high.
        item.ImageRectangle = Rectangle(c.X + (c.Width - iw) / 2, c.Y + 3, iw, ih);
        item.TextRectangle = Rectangle(c.X + 2, c.Y + 3 + ih, c.Width - 4, c.Height - 3 - ih);
        break;
    default:
        // Image beside text with 3 pixels before, between and after. With a content width of 80
        // and an icon of 16, the image starts at 3 and the text runs from 22 to 77. The text is
        // left-aligned here so that it stays next to the image.
        item.ImageRectangle = Rectangle(c.X + 3, c.Y + (c.Height - ih) / 2, iw, ih);
        item.TextRectangle = Rectangle(c.X + 6 + iw, c.Y, c.Width - 9 - iw, c.Height);
        textFormat = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine | Qt::TextShowMnemonic;
        break;
    }

    // Paints the background without moving the origin, because a tool button paints in its own
    // coordinates, which start at (0,0) like the item's rectangles.
    Step(p, {}, [&](Graphics& g) {
        ToolStripItemRenderEventArgs e(g, info, item);
        switch (item.Kind) {
        case ToolStripItemKind::SplitButton:
            renderer->DrawSplitButton(e);
            break;
        case ToolStripItemKind::DropDownButton:
            renderer->DrawDropDownButtonBackground(e);
            break;
        case ToolStripItemKind::OverflowButton:
            renderer->DrawOverflowButtonBackground(e);
            break;
        case ToolStripItemKind::Label:
        case ToolStripItemKind::StatusLabel:
            renderer->DrawLabelBackground(e);
            break;
        default:
            renderer->DrawButtonBackground(e);
            break;
        }
    });
    // The style switch leaves the rectangle of an unused part unset, so the area test skips it.
    if (!item.ImageRectangle.HasNoArea() && !item.Image.isNull()) {
        Step(p, {}, [&](Graphics& g) {
            ToolStripItemImageRenderEventArgs e(g, info, item);
            renderer->DrawItemImage(e);
        });
    }
    if (!item.TextRectangle.HasNoArea() && !item.Text.isEmpty()) {
        Step(p, {}, [&](Graphics& g) {
            ToolStripItemTextRenderEventArgs e(g, info, item);
            e.TextFormat = textFormat;
            renderer->DrawItemText(e);
        });
    }
    // Drawn last, in the strip that was cut from the content rectangle: the right edge, or the
    // left one from right to left. A button 60 wide has its arrow from 50 to 60.
    if (arrow) {
        Step(p, {}, [&](Graphics& g) {
            const Rectangle r = item.RightToLeft ? Rectangle(0, 0, kArrowWidth, item.ItemSize.Height)
                                                 : Rectangle(item.ItemSize.Width - kArrowWidth, 0, kArrowWidth,
                                                             item.ItemSize.Height);
            ToolStripArrowRenderEventArgs e(g, info, &item, r, item.ForeColor, ToolStripArrowDirection::Down);
            renderer->DrawArrow(e);
        });
    }
    return true;
}

}  // namespace karvolin::windows::forms
