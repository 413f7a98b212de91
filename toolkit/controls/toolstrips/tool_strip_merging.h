// Merging the items of one strip into another and taking them back.
// A strip's own context menu is its "contextMenuStrip" property (a QMenu*).
//
// Qt strips have no merging, so the engine works on the action lists of any
// two widgets (tool bars, menu bars, menus). Each source action says how it
// merges through two properties: "mergeAction" (Append by default) and
// "mergeIndex" (-1). Matching is by text without mnemonic ampersands; a match
// of two actions with menus merges the menus into each other. Every step is
// written to an undo record, and reverting it restores the order of both
// lists and which widget holds each action.
//
//   MergeActions::SetAction(saveItem, MergeAction::Insert);
//   MergeActions::SetIndex(saveItem, 1);
//   auto record = MergeActions::Merge(viewStrip, mainStrip);
//   ...
//   MergeActions::Revert(*record);
#pragma once

#include <QList>
#include <QMap>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/skinning/toolstrips/tool_strips.h"

class QAction;
class QMenu;
class QWidget;

namespace karvolin::windows::forms {

enum class MergeAction { Append = 0, Insert = 1, Replace = 2, Remove = 3, MatchOnly = 4 };

class MergeRecord;

class MergeActions {
public:
    static MergeAction Action(const QAction* action);
    static void SetAction(QAction* action, MergeAction mergeAction);
    static int Index(const QAction* action);
    static void SetIndex(QAction* action, int index);
    // The text actions are matched by: the text without mnemonic ampersands.
    static QString MatchText(const QAction* action);
    // The first action of target matching source's text, or none.
    static QAction* FindMatch(const QWidget* target, const QAction* source);

    // Merges source's actions into target's; never null for two widgets.
    static std::shared_ptr<MergeRecord> Merge(QWidget* source, QWidget* target);
    // Undoes a merge step by step, last first. Actions destroyed meanwhile
    // are skipped.
    static void Revert(MergeRecord& record);

    // Puts action into widget at index (appended when out of range).
    static void InsertAt(QWidget* widget, int index, QAction* action);
};

class MergeRecord {
public:
    enum class Kind { Moved, Replaced, Removed, Nested, ActionChanged };
    struct Step {
        Kind kind;
        QPointer<QAction> item;       // the source action
        QPointer<QAction> displaced;  // the target action replaced or removed
        QPointer<QWidget> from;
        int fromIndex = -1;
        QPointer<QWidget> into;
        int intoIndex = -1;
        std::shared_ptr<MergeRecord> nested;
        MergeAction previousAction = MergeAction::Append;
    };
    std::vector<Step> Steps;
    bool Reverted = false;
};

// The merging contract of strip mergers.
class IToolStripMerger {
public:
    virtual ~IToolStripMerger() = default;
    virtual bool Merge(QWidget* toolStrip) = 0;
    virtual bool RevertMerge(QWidget* toolStrip) = 0;
    virtual void SuspendLayout() = 0;
    virtual void ResumeLayout() = 0;
    virtual QWidget* Host() const = 0;
};

// Merges whole strips into a host control: each source strip gets a target
// tool strip of its own, placed after the host's last child.
class ToolStripMerger : public QObject, public IToolStripMerger {
    Q_OBJECT
public:
    explicit ToolStripMerger(QWidget* host = nullptr, QObject* parent = nullptr);
    ~ToolStripMerger() override;

    bool Merge(QWidget* toolStrip) override;
    bool RevertMerge(QWidget* toolStrip) override;
    void SuspendLayout() override;
    void ResumeLayout() override;
    QWidget* Host() const override { return host_.data(); }
    void SetHost(QWidget* host) { host_ = host; }

    // The target made for a source strip; none before its first merge.
    ToolStrip* TargetOf(QWidget* source) const;

private:
    struct Entry {
        QPointer<ToolStrip> target;
        std::shared_ptr<MergeRecord> record;
    };
    QPointer<QWidget> host_;
    QMap<QWidget*, Entry> targets_;
};

// Merges the items of strips into one host strip. Items of a source that
// found no match and carry sub-items are appended in a second pass.
class ToolStripItemMerger : public QObject, public IToolStripMerger {
    Q_OBJECT
public:
    explicit ToolStripItemMerger(QWidget* host = nullptr, QObject* parent = nullptr);

    bool Merge(QWidget* toolStrip) override;
    bool RevertMerge(QWidget* toolStrip) override;
    void SuspendLayout() override;
    void ResumeLayout() override;
    QWidget* Host() const override { return host_.data(); }
    void SetHost(QWidget* host);

    // The strip a merged item came from; none for the host's own items.
    QWidget* SourceOf(QAction* item) const { return sources_.value(item).data(); }

    // The menu to show for a context request over item: none with cancel
    // set for the host's own items while the host shows the merger's menu,
    // the source strip's menu for merged items.
    QMenu* ContextMenuFor(QAction* item, bool& cancel) const;
    QMenu* OwnContextMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> host_;
    QPointer<QMenu> own_;
    QMap<QAction*, QPointer<QWidget>> sources_;
    QMap<QWidget*, std::vector<std::shared_ptr<MergeRecord>>> records_;
};

// The front over a merger: which strips it takes (filter, name), hiding a
// merged source and showing it again on revert, and whole control trees.
class ToolStripMergeManager : public QObject {
    Q_OBJECT
public:
    // Items merged into a host strip.
    static std::unique_ptr<ToolStripMergeManager> ForToolStrip(QWidget* hostStrip);
    // Whole strips merged into a host control.
    static std::unique_ptr<ToolStripMergeManager> ForControl(QWidget* hostControl);

    explicit ToolStripMergeManager(std::unique_ptr<IToolStripMerger> inner, QObject* parent = nullptr);

    IToolStripMerger* Inner() const { return inner_.get(); }
    std::function<bool(QWidget*)> Filter;
    bool MatchNames = false;
    QString Name;

    bool Merge(QWidget* toolStrip);
    bool RevertMerge(QWidget* toolStrip);
    // Merges (reverts) every strip under control, the host excepted.
    void MergeAll(QWidget* control);
    void RevertAll(QWidget* control);

    void Register(QWidget* toolStrip);
    void Unregister(QWidget* toolStrip);
    QList<QWidget*> Registered() const;

    // With ContextMenus on, Ctrl with a context request on a merged
    // candidate shows the shared menu, whose one item merges or reverts it.
    bool ContextMenus = false;
    QMenu* SharedMenu();
    // What the shared menu's item does for the strip it was opened on.
    void ToggleMerge(QWidget* toolStrip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool IsStrip(const QWidget* w);
    // Runs act on every strip below control, not looking inside strips.
    void ForEachStrip(QWidget* control, bool (ToolStripMergeManager::*act)(QWidget*));
    void PrepareContextMenu(QWidget* toolStrip);
    std::unique_ptr<QMenu> shared_;
    QPointer<QWidget> menuStrip_;
    std::unique_ptr<IToolStripMerger> inner_;
    QList<QPointer<QWidget>> registered_;
};

// A tool strip that tells when its grip is pressed. The first click on an
// inactive window already reaches the widget under X11 and Wayland, so
// ClickThrough is kept for callers and changes nothing.
class ClickThroughToolStrip : public ToolStrip {
    Q_OBJECT
    Q_PROPERTY(bool clickThrough READ ClickThrough WRITE SetClickThrough)
public:
    explicit ClickThroughToolStrip(QWidget* parent = nullptr);
    bool ClickThrough() const { return clickThrough_; }
    void SetClickThrough(bool on) { clickThrough_ = on; }
    // The grip's rectangle; empty without a grip.
    QRect GripRectangle() const;
    // What the fix does for any strip here: nothing is to be mended.
    static bool FixMouseActivate(QWidget*) { return false; }

signals:
    void GripMouseDown(const QPoint& position);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool clickThrough_ = false;
};

// Shows a hidden control on demand and hides it again, leaving alone a
// control that was visible already.
class AutoHideController {
public:
    explicit AutoHideController(QWidget* control) : control_(control) {}
    virtual ~AutoHideController() = default;
    QWidget* Control() const { return control_.data(); }
    bool ShownByMe() const { return shownByMe_; }
    void Show();
    void Hide();
    void ResetShown() { shownByMe_ = false; }

protected:
    QPointer<QWidget> control_;
    bool shownByMe_ = false;
};

template <class T>
class ItemRegistry {
public:
    void Register(T* item) {
        if (item && !items_.contains(item))
            items_ << item;
    }
    void Unregister(T* item) { items_.removeAll(item); }
    QList<T*> Items() const { return items_; }

private:
    QList<T*> items_;
};

// A tool strip listed in the toolkit's registry while it exists.
class RegisteredToolStrip : public ToolStrip {
    Q_OBJECT
public:
    explicit RegisteredToolStrip(QWidget* parent = nullptr);
    ~RegisteredToolStrip() override;
};

class ToolStripRegistry {
public:
    static ItemRegistry<RegisteredToolStrip>& Instance();
};

}  // namespace karvolin::windows::forms
