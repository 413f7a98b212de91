// Helpers for strips, shortcut texts, HTML font sizes, controls, dropped
// files and drag data, and the automatic tab order of a window.
#pragma once

#include <functional>

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "foundation/viewmodel/view_contracts.h"
#include "toolkit/controls/dragdrop/drag_helpers.h"

class QAction;
class QDropEvent;
class QMimeData;
class QWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace karvolin::windows::forms {

class ToolStripHelpers {
public:
    // The item geometry of an action on a tool bar, menu bar or menu.
    static QRect ItemBounds(const QWidget* strip, QAction* action);
    // The item at point, else the one with the horizontally nearest edge
    // (the first of equals); none for an empty strip.
    static QAction* NearestItem(const QWidget* strip, const QPoint& point);
    static int HorizontalDistance(const QPoint& point, const QRect& rectangle);
    // Puts control on the strip in a new control host.
    static QAction* HostControl(QWidget* control, QToolBar* strip);
    // Flips the enabled state twice, so the item repaints in its state.
    static void RefreshEnabled(QAction* item);
    // Whether one of the menu's items has its own menu open.
    static bool HasOpenSubmenu(const QWidget* dropDown);
    // Moves every strip among source's children into target: into a main
    // window as its tool bars, status bar and (unless it has one) menu bar;
    // into any other widget as children. With menuStrip set only that menu
    // bar may become the window's.
    static void MoveToolStrips(QWidget* source, QWidget* target, QWidget* menuStrip = nullptr);
    // Moves the widgets of type T among source's children into target, a
    // strip as MoveToolStrips places it; a menu bar becomes the window's
    // as there (menuStrip none: any).
    template <class T>
    static void Move(QWidget* source, QWidget* target, QWidget* menuStrip) {
        MoveChildren(source, target, [](QObject* o) { return qobject_cast<T*>(o) != nullptr; }, menuStrip, true);
    }
    // The same, with a menu bar placed as any other child.
    template <class T>
    static void Move(QWidget* source, QWidget* target) {
        MoveChildren(source, target, [](QObject* o) { return qobject_cast<T*>(o) != nullptr; }, nullptr, false);
    }

private:
    static void MoveChildren(QWidget* source, QWidget* target, const std::function<bool(QObject*)>& take,
                             QWidget* menuStrip, bool mainMenu);
};

// The shell's clipboard format names, in the shell's order.
struct ShellClipboardFormats {
    static const QStringList& Names();
};

// The active item of a list (a QTreeWidget shown as a list): the single
// selected item, else the current one.
class ListViewExtensions {
public:
    static QTreeWidgetItem* ActiveItem(const QTreeWidget* list);
    static QVariant ActiveTag(const QTreeWidget* list);
    // An item's tag: its data at column 0 in Qt::UserRole.
    static QVariant TagOf(const QTreeWidgetItem* item);
    // The item after item in its list; none at the end or without a list.
    static QTreeWidgetItem* NextItem(const QTreeWidgetItem* item);
};

// Where a drop lands in a list: inside, before or after an item.
class ListViewDropPosition : public IDropPositionProvider {
public:
    ListViewDropPosition(QTreeWidgetItem* item, ViewItemRelativePosition position)
        : Item(item), Position(position) {}
    QTreeWidgetItem* Item;
    ViewItemRelativePosition Position;

    QTreeWidgetItem* ParentItem() const;
    QTreeWidgetItem* PositionItem() const;
    QTreeWidgetItem* OverItem() const;
    QVariant ParentObject() const { return ListViewExtensions::TagOf(ParentItem()); }
    QVariant PositionObject() const { return ListViewExtensions::TagOf(PositionItem()); }
    QVariant OverObject() const { return ListViewExtensions::TagOf(OverItem()); }

    QVariant GetParent() const override;
    QVariant GetPositionNode() const override;
    QVariant GetOverNode() const override;
};

class ShortcutText {
public:
    // Empty for no keys; the platform's native text otherwise.
    static QString ToText(const QKeySequence& keys);
    static QString ToText(int keys) { return ToText(QKeySequence(keys)); }
};

class HtmlFontSize {
public:
    // HTML sizes 1..7 in points; -1 for anything else.
    static int ToPoints(int size);
    static int FromPoints(double points);
};

class ControlExtensions {
public:
    static QRect ScreenBounds(const QWidget* control);
    static bool ContainsMouse(const QWidget* control);
    static void TryAllowDrop(QWidget* control);
    // The control, then every descendant depth first in child order.
    static QList<QWidget*> SelfAndDescendants(QWidget* control);
};

class FileDropData {
public:
    // The local files of the data; empty when it holds none.
    static QStringList Files(const QMimeData* data);
    static QString FirstFile(const QMimeData* data);
    // The first file when it exists, else empty.
    static QString ExistingFile(const QMimeData* data);
    static bool HasFiles(const QMimeData* data);
};

// Marks drag data with the control it came from. The mark holds this
// process and a token drawn at start besides the control, so data from
// another program never passes as coming from one of ours.
class DragDropUtility {
public:
    static const char* SourceMarkFormat();
    static QMimeData* MarkSource(QMimeData* data, const QWidget* control);
    static bool IsFromControl(const QMimeData* data, const QWidget* control);
    static bool IsFromControl(const QDropEvent* event, const QWidget* control);
    // The effect when allowed; else with fallback the allowed effects.
    static bool TrySetEffect(QDropEvent* event, Qt::DropAction effect, bool fallback = false);
    static bool HasAnyFormat(const QMimeData* data, const QStringList& formats);
    static bool HasAllFormats(const QMimeData* data, const QStringList& formats);
};

// Numbers the tab stops of a container by position and sets Qt's tab
// chain in that order. The index of each widget is kept in its "tabIndex"
// property.
class TabOrderManager {
public:
    enum class TabScheme { None = 0, AcrossFirst = 1, DownFirst = 2 };

    explicit TabOrderManager(QWidget* container);
    void SetSchemeOverride(QWidget* control, TabScheme scheme);
    // Numbers the container's children and their children; returns the
    // next free index (0 after an error).
    int SetTabOrder(TabScheme scheme);
    static int TabIndex(const QWidget* widget);

private:
    TabOrderManager(QWidget* container, int start, std::shared_ptr<QHash<const QWidget*, TabScheme>> overrides);
    int Number(TabScheme scheme);
    QPointer<QWidget> container_;
    int next_ = 0;
    std::shared_ptr<QHash<const QWidget*, TabScheme>> overrides_;
};

// Gives controls a tab scheme; when their window is first shown, its tab
// order is set with the window's own scheme and the others as overrides.
class TabOrderExtender : public QObject {
    Q_OBJECT
public:
    explicit TabOrderExtender(QObject* parent = nullptr);
    TabOrderManager::TabScheme GetTabScheme(const QWidget* control) const;
    void SetTabScheme(QWidget* control, TabOrderManager::TabScheme scheme);
    QWidget* Form() const { return form_.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FindForm(QWidget* control);
    void Apply();
    QHash<QWidget*, TabOrderManager::TabScheme> schemes_;
    QPointer<QWidget> form_;
};

}  // namespace karvolin::windows::forms
