/*
 * Static helpers for widget strips, list items, dropped files and drag data, followed by the tab
 * order code, which is the one part that keeps state. Null widgets, items and data are mostly
 * answered with an empty or null result. For tab order, TabOrderExtender collects a scheme per
 * control and filters the events of their window; on its Show event it builds a TabOrderManager,
 * adds the overrides and calls SetTabOrder. That call first numbers the widgets recursively
 * through the "tabIndex" property, then reads the numbers back to link Qt's focus chain, so
 * overrides have to be in place before it runs.
 */
#include "toolkit/controls/toolstrips/tool_strip_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QMimeData>
#include <QRandomGenerator>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "toolkit/skinning/toolstrips/tool_strip_items.h"

namespace karvolin::windows::forms {

// ---------------------------------------------------------------- ToolStripHelpers

QRect ToolStripHelpers::ItemBounds(const QWidget* strip, QAction* action) {
    if (auto* bar = qobject_cast<const QToolBar*>(strip))
        return bar->actionGeometry(action);
    if (auto* menuBar = qobject_cast<const QMenuBar*>(strip))
        return menuBar->actionGeometry(action);
    if (auto* menu = qobject_cast<const QMenu*>(strip))
        return menu->actionGeometry(action);
    // Any other kind of widget, or null, gives an empty rectangle, which NearestItem skips.
    return {};
}

int ToolStripHelpers::HorizontalDistance(const QPoint& point, const QRect& r) {
    // QRect::right() is x + width - 1, so the edge is computed here. For x = 10, width = 20 and a
    // point at x = 35 the edges are 10 and 30, and the distance is min(25, 5) = 5.
    const int right = r.x() + r.width();
    return std::min(std::abs(r.x() - point.x()), std::abs(right - point.x()));
}

QAction* ToolStripHelpers::NearestItem(const QWidget* strip, const QPoint& point) {
    if (!strip)
        return nullptr;
    QAction* nearest = nullptr;
    int best = 0;
    for (QAction* a : strip->actions()) {
        if (!a->isVisible())
            continue;
        const QRect r = ItemBounds(strip, a);
        // Actions without a place on the strip have empty geometry and must not compete for
        // nearest.
        if (r.isEmpty())
            continue;
        if (r.contains(point))
            return a;
        const int d = HorizontalDistance(point, r);
        // The strict comparison keeps the earlier item on a tie. best means nothing until nearest
        // is set, hence the first test.
        if (!nearest || d < best)
            nearest = a, best = d;
    }
    return nearest;
}

QAction* ToolStripHelpers::HostControl(QWidget* control, QToolBar* strip) {
    if (!control || !strip)
        return nullptr;
    // Updates are held back while the host is added, so that the strip does not paint in between.
    strip->setUpdatesEnabled(false);
    auto* host = new ToolStripControlHost(control, strip);
    strip->addAction(host);
    strip->setUpdatesEnabled(true);
    return host;
}

void ToolStripHelpers::RefreshEnabled(QAction* item) {
    if (!item)
        return;
    item->setEnabled(!item->isEnabled());
    item->setEnabled(!item->isEnabled());
}

bool ToolStripHelpers::HasOpenSubmenu(const QWidget* dropDown) {
    if (!dropDown)
        return false;
    // Looks at the direct items alone; an action without a menu yields null and is passed over.
    for (QAction* a : dropDown->actions())
        if (QMenu* m = a->menu<QMenu*>(); m && m->isVisible())
            return true;
    return false;
}

void ToolStripHelpers::MoveToolStrips(QWidget* source, QWidget* target, QWidget* menuStrip) {
    MoveChildren(
        source, target,
        [](QObject* o) { return qobject_cast<QMenuBar*>(o) || qobject_cast<QStatusBar*>(o) || qobject_cast<QToolBar*>(o); },
        menuStrip, true);
}

// Walks the direct children of source and moves those that take accepts. A strip goes to its own
// slot when target is a QMainWindow; whatever finds no slot falls through to the plain reparenting
// at the end of the loop. Nothing happens when source and target are the same widget.
void ToolStripHelpers::MoveChildren(QWidget* source, QWidget* target, const std::function<bool(QObject*)>& take,
                                    QWidget* menuStrip, bool mainMenu) {
    if (!source || !target || source == target)
        return;
    auto* window = qobject_cast<QMainWindow*>(target);
    const QObjectList children = source->children();  // a snapshot: strips leave
    for (QObject* o : children) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !take(o))
            continue;
        if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            // menuWidget() is asked because QMainWindow::menuBar() would create a bar when there
            // is none. Once one bar is installed this test fails, so a second menu bar, or one
            // other than menuStrip, becomes an ordinary child.
            if (mainMenu && window && !window->menuWidget() && (!menuStrip || menuStrip == bar)) {
                window->setMenuBar(bar);
                continue;
            }
        } else if (auto* status = qobject_cast<QStatusBar*>(w)) {
            if (window) {
                // Unlike the menu bar case, an existing status bar of the window does not stop
                // this; it is replaced.
                window->setStatusBar(status);
                continue;
            }
        } else if (auto* tools = qobject_cast<QToolBar*>(w)) {
            if (window) {
                window->addToolBar(tools);
                continue;
            }
        }
        w->setParent(target);
        if (target->layout())
            target->layout()->addWidget(w);
        // setParent() hides a widget, so it has to be shown again after the move.
        w->show();
    }
}

const QStringList& ShellClipboardFormats::Names() {
    // Built on the first call; later calls return a reference to the same list.
    static const QStringList names = {
        QStringLiteral("Shell IDList Array"), QStringLiteral("Shell Object Offsets"), QStringLiteral("Net Resource"),
        QStringLiteral("FileGroupDescriptor"), QStringLiteral("FileGroupDescriptorW"), QStringLiteral("FileContents"),
        QStringLiteral("FileName"), QStringLiteral("FileNameW"), QStringLiteral("PrinterFriendlyName"),
        QStringLiteral("FileNameMap"), QStringLiteral("FileNameMapW"), QStringLiteral("UniformResourceLocator"),
        QStringLiteral("UniformResourceLocator"), QStringLiteral("UniformResourceLocatorW"),
        QStringLiteral("Preferred DropEffect"), QStringLiteral("Performed DropEffect"),
        QStringLiteral("Paste Succeeded"), QStringLiteral("InShellDragLoop"), QStringLiteral("DragContext"),
        QStringLiteral("MountedVolume"), QStringLiteral("PersistedDataObject"), QStringLiteral("TargetCLSID"),
        QStringLiteral("Logical Performed DropEffect"), QStringLiteral("Autoplay Enumerated IDList Array")};
    return names;
}

// ---------------------------------------------------------------- lists

QTreeWidgetItem* ListViewExtensions::ActiveItem(const QTreeWidget* list) {
    if (!list)
        return nullptr;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // With no selection or with several items selected, the current item decides, and that may be
    // null.
    return selected.size() == 1 ? selected.first() : list->currentItem();
}

QVariant ListViewExtensions::ActiveTag(const QTreeWidget* list) { return TagOf(ActiveItem(list)); }

QVariant ListViewExtensions::TagOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole) : QVariant();
}

// Works on top-level items: an item that has a parent gets null, as does one that belongs to no
// tree.
QTreeWidgetItem* ListViewExtensions::NextItem(const QTreeWidgetItem* item) {
    QTreeWidget* list = item ? item->treeWidget() : nullptr;
    if (!list || item->parent())
        return nullptr;
    // indexOfTopLevelItem() takes a non-const pointer although it only searches, hence the cast.
    const int index = list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    return index >= 0 && index + 1 < list->topLevelItemCount() ? list->topLevelItem(index + 1) : nullptr;
}

QTreeWidgetItem* ListViewDropPosition::ParentItem() const {
    return Position == ViewItemRelativePosition::Inside ? Item : nullptr;
}

// The item that a drop comes before. After item 2 of 5 this is item 3; after the last item it is
// null. Before and Inside both give Item itself.
QTreeWidgetItem* ListViewDropPosition::PositionItem() const {
    if (Position == ViewItemRelativePosition::After)
        return ListViewExtensions::NextItem(Item);
    return Item;
}

QTreeWidgetItem* ListViewDropPosition::OverItem() const {
    return Position == ViewItemRelativePosition::Inside ? Item : nullptr;
}

// These three wrap the pointer even when it is null, so the variant is valid and the caller has to
// test the pointer in it. ParentObject and its siblings differ: through TagOf they give an invalid
// variant for a null item.
QVariant ListViewDropPosition::GetParent() const { return QVariant::fromValue(ParentItem()); }
QVariant ListViewDropPosition::GetPositionNode() const { return QVariant::fromValue(PositionItem()); }
QVariant ListViewDropPosition::GetOverNode() const { return QVariant::fromValue(OverItem()); }

// ---------------------------------------------------------------- texts and sizes

QString ShortcutText::ToText(const QKeySequence& keys) {
    return keys.isEmpty() ? QString() : keys.toString(QKeySequence::NativeText);
}

int HtmlFontSize::ToPoints(int size) {
    static const int points[] = {8, 10, 12, 18, 24, 36, 48};
    return size >= 1 && size <= 7 ? points[size - 1] : -1;
}

int HtmlFontSize::FromPoints(double points) {
    static const int bounds[] = {8, 10, 12, 18, 24, 36};
    for (int i = 0; i < 6; ++i)
        if (points <= bounds[i])
            return i + 1;
    return 7;
}

// ---------------------------------------------------------------- controls

QRect ControlExtensions::ScreenBounds(const QWidget* control) {
    if (!control)
        return {};
    // The origin and size are those of the widget without its window frame, so a top-level
    // window's title bar lies outside this rectangle.
    return QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
}

bool ControlExtensions::ContainsMouse(const QWidget* control) {
    return control && ScreenBounds(control).contains(QCursor::pos());
}

void ControlExtensions::TryAllowDrop(QWidget* control) {
    if (control)
        control->setAcceptDrops(true);
}

QList<QWidget*> ControlExtensions::SelfAndDescendants(QWidget* control) {
    QList<QWidget*> out;
    if (!control)
        return out;
    out << control;
    // Child windows such as dialogs are left out together with everything below them.
    // TabOrderManager::Number applies the same test, so both see the same widgets.
    for (QObject* child : control->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            out << SelfAndDescendants(w);
    return out;
}

// ---------------------------------------------------------------- dropped files

QStringList FileDropData::Files(const QMimeData* data) {
    QStringList out;
    if (!data || !data->hasUrls())
        return out;
    // Keeps the order of the URLs and drops those that are not local files, so data with web links
    // alone gives an empty list.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            out << url.toLocalFile();
    return out;
}

QString FileDropData::FirstFile(const QMimeData* data) {
    const QStringList files = Files(data);
    return files.isEmpty() ? QString() : files.first();
}

// Looks at the first file only, even if a later one exists. A directory does not count as a file
// and gives an empty string.
QString FileDropData::ExistingFile(const QMimeData* data) {
    const QString first = FirstFile(data);
    return !first.isEmpty() && QFileInfo(first).isFile() ? first : QString();
}

bool FileDropData::HasFiles(const QMimeData* data) { return !Files(data).isEmpty(); }

// ---------------------------------------------------------------- drag data

namespace {
// The static makes the mark constant for the whole run, which the comparison in IsFromControl
// relies on. The random part tells apart two runs that happen to get the same process id.
QByteArray ProcessMark() {
    static const QByteArray mark =
        QByteArray::number(QCoreApplication::applicationPid()) + ':' +
        QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    return mark;
}

// Identifies the control by its address, written as hex; the number is compared as text and never
// turned back into a pointer.
QByteArray ControlMark(const QWidget* control) {
    return ProcessMark() + ':' + QByteArray::number(quintptr(control), 16);
}
}  // namespace

const char* DragDropUtility::SourceMarkFormat() { return "application/x-karvolin-drag-source"; }

// Returns the same data object so that calls can be chained; when either argument is null, no mark
// is set.
QMimeData* DragDropUtility::MarkSource(QMimeData* data, const QWidget* control) {
    if (data && control)
        data->setData(QString::fromLatin1(SourceMarkFormat()), ControlMark(control));
    return data;
}

bool DragDropUtility::IsFromControl(const QMimeData* data, const QWidget* control) {
    const QString format = QString::fromLatin1(SourceMarkFormat());
    return data && control && data->hasFormat(format) && data->data(format) == ControlMark(control);
}

bool DragDropUtility::IsFromControl(const QDropEvent* event, const QWidget* control) {
    return event && IsFromControl(event->mimeData(), control);
}

// Sets the drop action without accepting the event, and returns whether an action was set. With
// Move and Link possible, asking for Copy returns false, or sets Move when fallback is on.
bool DragDropUtility::TrySetEffect(QDropEvent* event, Qt::DropAction effect, bool fallback) {
    if (!event)
        return false;
    if (event->possibleActions().testFlag(effect)) {
        event->setDropAction(effect);
        return true;
    }
    if (!fallback)
        return false;
    // The allowed effects, the first of them as Qt takes one.
    for (Qt::DropAction a : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction})
        if (event->possibleActions().testFlag(a)) {
            event->setDropAction(a);
            return true;
        }
    return false;
}

// An empty format list gives false here but true in HasAllFormats, as long as data is not null.
bool DragDropUtility::HasAnyFormat(const QMimeData* data, const QStringList& formats) {
    return data && std::any_of(formats.begin(), formats.end(), [data](const QString& f) { return data->hasFormat(f); });
}

bool DragDropUtility::HasAllFormats(const QMimeData* data, const QStringList& formats) {
    return data && std::all_of(formats.begin(), formats.end(), [data](const QString& f) { return data->hasFormat(f); });
}

// ---------------------------------------------------------------- tab order

TabOrderManager::TabOrderManager(QWidget* container)
    : container_(container), overrides_(std::make_shared<QHash<const QWidget*, TabScheme>>()) {}

// Used for nested containers: it goes on counting at start and shares the override table, so an
// override on a deeply nested control is found as well.
TabOrderManager::TabOrderManager(QWidget* container, int start,
                                 std::shared_ptr<QHash<const QWidget*, TabScheme>> overrides)
    : container_(container), next_(start), overrides_(std::move(overrides)) {}

// The key is the pointer itself. Number looks overrides up for children, so one set on the
// manager's own container has no effect; its scheme is the argument of SetTabOrder.
void TabOrderManager::SetSchemeOverride(QWidget* control, TabScheme scheme) { overrides_->insert(control, scheme); }

int TabOrderManager::TabIndex(const QWidget* widget) {
    const QVariant v = widget ? widget->property("tabIndex") : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

// Numbers depth first, a child before its own children. If A holds a1 and a2 and is followed by B,
// counting from 0 gives A 0, a1 1, a2 2, B 3, and returns 4. With scheme None the child order
// stays as it is.
int TabOrderManager::Number(TabScheme scheme) {
    QList<QWidget*> children;
    for (QObject* o : container_->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            children << w;
    if (scheme == TabScheme::AcrossFirst)
        std::stable_sort(children.begin(), children.end(), [](QWidget* a, QWidget* b) {
            // Rows are formed by exactly equal y. A widget at (100, 10) comes before one at (0,
            // 11), although they may look like one row. Equal positions keep their child order
            // because the sort is stable.
            return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
        });
    else if (scheme == TabScheme::DownFirst)
        std::stable_sort(children.begin(), children.end(), [](QWidget* a, QWidget* b) {
            return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
        });
    for (QWidget* child : children) {
        child->setProperty("tabIndex", next_++);
        bool hasChildren = false;
        for (QObject* o : child->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
                hasChildren = true;
        if (hasChildren) {
            TabOrderManager nested(child, next_, overrides_);
            // A child without an override inherits the scheme in use here. The returned count must
            // be taken over, or the next sibling would repeat indexes used inside this child.
            next_ = nested.Number(overrides_->value(child, scheme));
        }
    }
    return next_;
}

int TabOrderManager::SetTabOrder(TabScheme scheme) {
    if (!container_)
        return 0;
    try {
        const int result = Number(scheme);
        // Qt's tab chain in index order over the widgets that take focus.
        QList<QWidget*> stops;
        // Labels, panels and the like have numbers too but take no tab focus; leaving them out
        // makes gaps in the numbers, not in the chain.
        for (QWidget* w : ControlExtensions::SelfAndDescendants(container_))
            if (w != container_ && (w->focusPolicy() & Qt::TabFocus) && TabIndex(w) >= 0)
                stops << w;
        std::stable_sort(stops.begin(), stops.end(),
                         [](QWidget* a, QWidget* b) { return TabIndex(a) < TabIndex(b); });
        // Links neighbours from front to back. setTabOrder() places its second widget right after
        // its first, so each pair has to build on the one before it.
        for (qsizetype i = 1; i < stops.size(); ++i)
            QWidget::setTabOrder(stops[i - 1], stops[i]);
        return result;
    } catch (...) {
        return 0;
    }
}

// ---------------------------------------------------------------- TabOrderExtender

TabOrderExtender::TabOrderExtender(QObject* parent) : QObject(parent) {}

// The cast serves the hash's non-const key type; the control is not changed.
TabOrderManager::TabScheme TabOrderExtender::GetTabScheme(const QWidget* control) const {
    return schemes_.value(const_cast<QWidget*>(control), TabOrderManager::TabScheme::None);
}

void TabOrderExtender::SetTabScheme(QWidget* control, TabOrderManager::TabScheme scheme) {
    if (!control)
        return;
    // None means no entry. When the last entry goes, the window is let go of too, so a later
    // scheme looks up its window afresh.
    if (scheme == TabOrderManager::TabScheme::None) {
        schemes_.remove(control);
        if (schemes_.isEmpty() && form_) {
            form_->removeEventFilter(this);
            form_ = nullptr;
        }
        return;
    }
    schemes_.insert(control, scheme);
    connect(control, &QObject::destroyed, this, [this, control] { schemes_.remove(control); },
            Qt::UniqueConnection);
    if (!form_)
        FindForm(control);
}

void TabOrderExtender::FindForm(QWidget* control) {
    // A widget without parent stands for its window until it gets a parent.
    if (form_)
        form_->removeEventFilter(this);
    form_ = control->window();
    form_->installEventFilter(this);
}

bool TabOrderExtender::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_) {
        if (event->type() == QEvent::ParentChange) {
            // The watched widget was given a parent, so it may no longer be the window; the search
            // starts again from it and moves the filter to the new top.
            FindForm(form_);
        } else if (event->type() == QEvent::Show) {
            // The filter goes before Apply runs, so hiding and showing the window again does not
            // renumber it.
            form_->removeEventFilter(this);
            Apply();
        }
    }
    return QObject::eventFilter(watched, event);
}

void TabOrderExtender::Apply() {
    if (!form_)
        return;
    TabOrderManager manager(form_);
    auto scheme = TabOrderManager::TabScheme::None;
    for (auto it = schemes_.begin(); it != schemes_.end(); ++it) {
        // The window's own scheme is the starting one for the whole tree and the rest become
        // overrides. If only a panel has AcrossFirst, the window is numbered in child order and
        // the panel's content by rows.
        if (it.key() == form_)
            scheme = it.value();
        else
            manager.SetSchemeOverride(it.key(), it.value());
    }
    manager.SetTabOrder(scheme);
}

}  // namespace karvolin::windows::forms
