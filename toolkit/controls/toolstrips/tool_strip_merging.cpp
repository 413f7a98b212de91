/*
 * Moves actions between widgets by editing their action lists and keeps a record of each step so
 * that the move can be undone. MergeActions is the engine; ToolStripMerger uses it to carry a
 * whole strip into a new strip placed in the host, while ToolStripItemMerger uses it to mix a
 * strip's items into the host's own. ToolStripMergeManager sits in front of either one, decides
 * which strips qualify, and hides a source after a merge and shows it after a revert. Actions and
 * widgets are held in the records through QPointer, so a revert passes over those destroyed in
 * between. The registries and small helper strips at the end work independently of merging.
 */
#include "toolkit/controls/toolstrips/tool_strip_merging.h"

#include <QAction>
#include <QDateTime>
#include <QMainWindow>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionToolBar>
#include <QToolBar>
#include <algorithm>

namespace karvolin::windows::forms {

namespace {
constexpr const char* kMergeAction = "mergeAction";
constexpr const char* kMergeIndex = "mergeIndex";

// Gives -1 for a null widget or an action it doesn't hold. The const_cast is there only because
// indexOf wants a non-const pointer; the action isn't changed.
int IndexIn(const QWidget* w, const QAction* a) {
    return w ? int(w->actions().indexOf(const_cast<QAction*>(a))) : -1;
}
}  // namespace

// Falls back to Append for a null action, an unset property or a number outside 0 to 4, so a
// stored 7 reads as Append.
MergeAction MergeActions::Action(const QAction* action) {
    const QVariant v = action ? action->property(kMergeAction) : QVariant();
    if (!v.isValid())
        return MergeAction::Append;
    const int i = v.toInt();
    return i >= 0 && i <= int(MergeAction::MatchOnly) ? MergeAction(i) : MergeAction::Append;
}

void MergeActions::SetAction(QAction* action, MergeAction mergeAction) {
    if (action)
        action->setProperty(kMergeAction, int(mergeAction));
}

// -1 means that no position was asked for, and Merge then appends even when the action is Insert.
int MergeActions::Index(const QAction* action) {
    const QVariant v = action ? action->property(kMergeIndex) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

void MergeActions::SetIndex(QAction* action, int index) {
    if (action)
        action->setProperty(kMergeIndex, index);
}

// A doubled ampersand yields one literal character and a single one is dropped, so "Save && E&xit"
// becomes "Save & Exit". A lone ampersand at the very end is dropped too.
QString MergeActions::MatchText(const QAction* action) {
    if (!action)
        return {};
    QString text = action->text();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                out += u'&', ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// The comparison is exact and case-sensitive, and the first hit in list order wins. The source
// action itself is skipped, so it can't match itself if target holds it as well.
QAction* MergeActions::FindMatch(const QWidget* target, const QAction* source) {
    if (!target || !source)
        return nullptr;
    const QString text = MatchText(source);
    for (QAction* a : target->actions())
        if (a != source && MatchText(a) == text)
            return a;
    return nullptr;
}

// A null "before" makes insertAction append, which is how -1 or an index past the end ends up
// last. If the action already stands at that index there is nothing to do, and it must not be
// asked to go before itself.
void MergeActions::InsertAt(QWidget* widget, int index, QAction* action) {
    if (!widget || !action)
        return;
    const QList<QAction*> list = widget->actions();
    QAction* before = index >= 0 && index < list.size() ? list[index] : nullptr;
    if (before == action)
        return;
    widget->insertAction(before, action);
}

// Null or identical widgets give an empty record, which Revert accepts as a merge with no steps.
// Items are taken in source order, and each step sees the target as the earlier steps left it.
std::shared_ptr<MergeRecord> MergeActions::Merge(QWidget* source, QWidget* target) {
    auto record = std::make_shared<MergeRecord>();
    if (!source || !target || source == target)
        return record;
    // A copy of the list, because the loop takes actions out of the source while walking it.
    const QList<QAction*> items = source->actions();
    for (QAction* a : items) {
        using Kind = MergeRecord::Kind;
        const MergeAction how = Action(a);
        if (how == MergeAction::Append || how == MergeAction::Insert) {
            // fromIndex has to be read before removeAction and is relative to the source as
            // already reduced. With source A, B both appended, A records 0 and B also records 0,
            // since A is gone by then.
            MergeRecord::Step step{Kind::Moved, a, {}, source, IndexIn(source, a), target};
            source->removeAction(a);
            const int count = int(target->actions().size());
            // A wanted index of 5 in a target of 3 actions is cut to 3, which InsertAt treats as
            // the end. The place actually taken is read back into intoIndex afterwards.
            const int wanted = Index(a);
            InsertAt(target, how == MergeAction::Insert && wanted >= 0 ? std::min(wanted, count) : count, a);
            step.intoIndex = IndexIn(target, a);
            record->Steps.push_back(step);
            continue;
        }
        QAction* match = FindMatch(target, a);
        if (!match)
            continue;  // stays in the source
        if (how == MergeAction::MatchOnly) {
            QMenu* sm = a->menu<QMenu*>();
            QMenu* tm = match->menu<QMenu*>();
            // Two actions sharing one menu have nothing to exchange. Otherwise the menus are
            // merged recursively and the inner record hangs on this step, while both parent
            // actions stay where they are.
            if (sm && tm && sm != tm) {
                MergeRecord::Step step{Kind::Nested, a, match};
                step.nested = Merge(sm, tm);
                record->Steps.push_back(step);
            }
        } else if (how == MergeAction::Replace) {
            // Both positions are taken before anything is removed. A match at index 2 of 4 leaves
            // 3 actions behind, and inserting at 2 puts the source action exactly in the vacated
            // place.
            MergeRecord::Step step{Kind::Replaced, a, match, source, IndexIn(source, a), target, IndexIn(target, match)};
            target->removeAction(match);
            source->removeAction(a);
            InsertAt(target, step.intoIndex, a);
            record->Steps.push_back(step);
        } else if (how == MergeAction::Remove) {
            // Only the target's action goes away; the source action stays in its own list, so the
            // step has no "from" widget to restore.
            MergeRecord::Step step{Kind::Removed, a, match, {}, -1, target, IndexIn(target, match)};
            target->removeAction(match);
            record->Steps.push_back(step);
        }
    }
    return record;
}

// Steps are undone last first because each stored index is valid only for the lists as they stood
// at that step. For source A, B with both indices 0, putting back B and then A at 0 gives A, B;
// the forward order would give B, A.
void MergeActions::Revert(MergeRecord& record) {
    if (record.Reverted)
        return;
    // Set before the work, so a record can be undone only once and further calls do nothing.
    record.Reverted = true;
    for (auto it = record.Steps.rbegin(); it != record.Steps.rend(); ++it) {
        MergeRecord::Step& s = *it;
        switch (s.kind) {
        case MergeRecord::Kind::Moved:
            if (s.item && s.into)
                s.into->removeAction(s.item);
            if (s.item && s.from)
                InsertAt(s.from, s.fromIndex, s.item);
            break;
        case MergeRecord::Kind::Replaced:
            // The replacement has to leave before the displaced action returns, or intoIndex would
            // count one action too many.
            if (s.item && s.into)
                s.into->removeAction(s.item);
            if (s.displaced && s.into)
                InsertAt(s.into, s.intoIndex, s.displaced);
            if (s.item && s.from)
                InsertAt(s.from, s.fromIndex, s.item);
            break;
        case MergeRecord::Kind::Removed:
            if (s.displaced && s.into)
                InsertAt(s.into, s.intoIndex, s.displaced);
            break;
        case MergeRecord::Kind::Nested:
            if (s.nested)
                Revert(*s.nested);
            break;
        case MergeRecord::Kind::ActionChanged:
            if (s.item)
                SetAction(s.item, s.previousAction);
            break;
        }
    }
}

// ---------------------------------------------------------------- ToolStripMerger

ToolStripMerger::ToolStripMerger(QWidget* host, QObject* parent) : QObject(parent), host_(host) {}

// Only targets without a parent are deleted here, such as those detached by RevertMerge. A target
// that sits in a host belongs to that host through Qt's parent ownership.
ToolStripMerger::~ToolStripMerger() {
    for (const Entry& e : targets_)
        if (e.target && !e.target->parentWidget())
            delete e.target.data();
}

ToolStrip* ToolStripMerger::TargetOf(QWidget* source) const {
    auto it = targets_.find(source);
    return it == targets_.end() ? nullptr : it->target.data();
}

// Menu bars are refused. A source merged before gets its existing target again, so a merge after a
// revert reuses the same strip instead of creating another.
bool ToolStripMerger::Merge(QWidget* toolStrip) {
    if (!toolStrip || qobject_cast<QMenuBar*>(toolStrip))
        return false;
    auto it = targets_.find(toolStrip);
    if (it != targets_.end() && !it->target)
        return false;  // an earlier merge failed
    ToolStrip* target = it != targets_.end() ? it->target.data() : nullptr;
    if (!target) {
        target = new ToolStrip;
        const QString name = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
        target->setObjectName(name);
        target->setWindowTitle(name);
    }
    auto record = MergeActions::Merge(toolStrip, target);
    if (!record) {
        delete target;
        targets_.insert(toolStrip, Entry{});
        return false;
    }
    targets_[toolStrip] = Entry{target, record};
    target->setContextMenuPolicy(toolStrip->contextMenuPolicy());
    if (QWidget* host = host_.data()) {
        if (auto* window = qobject_cast<QMainWindow*>(host)) {
            window->addToolBar(target);
        } else {
            // The last non-window child in children() order, which is not necessarily the
            // rightmost one. The target itself is left out, since it may already be a child of the
            // host.
            QWidget* last = nullptr;
            for (QObject* child : host->children())
                if (auto* w = qobject_cast<QWidget*>(child); w && w != target && !w->isWindow())
                    last = w;
            target->setParent(host);
            // right() is the last pixel column inside the widget, so one more is the first free
            // column: x 10 and width 100 give right() 109 and a target at 110.
            if (last)
                target->move(last->geometry().right() + 1, last->y());
        }
        // Needed because setParent and an earlier removeToolBar or hide leave the target hidden.
        target->show();
    }
    return true;
}

// A strip without a live target counts as already reverted and gives true, whereas
// ToolStripItemMerger answers false for a strip it has no records of.
bool ToolStripMerger::RevertMerge(QWidget* toolStrip) {
    auto it = targets_.find(toolStrip);
    if (it == targets_.end() || !it->target)
        return true;
    if (it->record)
        MergeActions::Revert(*it->record);
    ToolStrip* target = it->target.data();
    if (auto* window = qobject_cast<QMainWindow*>(host_.data()))
        window->removeToolBar(target);
    // The emptied target is detached but stays in targets_, where the next Merge finds it; until
    // then the destructor is responsible for it.
    target->hide();
    target->setParent(nullptr);
    return true;
}

// Switches off repainting of the host, not its layout. The calls are not counted, so one
// ResumeLayout ends several suspends.
void ToolStripMerger::SuspendLayout() {
    if (host_)
        host_->setUpdatesEnabled(false);
}

void ToolStripMerger::ResumeLayout() {
    if (host_)
        host_->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------- ToolStripItemMerger

ToolStripItemMerger::ToolStripItemMerger(QWidget* host, QObject* parent) : QObject(parent) { SetHost(host); }

namespace {
QMenu* ContextMenuOf(const QWidget* strip) {
    return strip ? strip->property("contextMenuStrip").value<QMenu*>() : nullptr;
}

// Only tool bars and menu bars can be asked for an action at a point; other widgets, status bars
// included, give null, which callers treat as no item hit.
QAction* ActionAt(const QWidget* strip, const QPoint& p) {
    if (auto* bar = qobject_cast<const QToolBar*>(strip))
        return bar->actionAt(p);
    if (auto* menuBar = qobject_cast<const QMenuBar*>(strip))
        return menuBar->actionAt(p);
    return nullptr;
}
}  // namespace

// Created on first use without a parent widget, so the destroyed connection is what ends its life
// together with the merger's.
QMenu* ToolStripItemMerger::OwnContextMenu() {
    if (!own_) {
        own_ = new QMenu;
        own_->addAction(QStringLiteral("Host"))->setEnabled(false);
        connect(this, &QObject::destroyed, own_.data(), &QObject::deleteLater);
    }
    return own_.data();
}

// The old host loses the event filter, and its menu property only if that still names this
// merger's own menu; a menu set by someone else is left alone. Earlier merges are not undone, but
// their steps name the old host, so RevertMerge still works on it.
void ToolStripItemMerger::SetHost(QWidget* host) {
    if (host == host_)
        return;
    if (host_) {
        host_->removeEventFilter(this);
        if (own_ && ContextMenuOf(host_) == own_)
            host_->setProperty("contextMenuStrip", QVariant());
    }
    host_ = host;
    if (!host)
        return;
    if (!ContextMenuOf(host))
        host->setProperty("contextMenuStrip", QVariant::fromValue<QMenu*>(OwnContextMenu()));
    host->installEventFilter(this);
}

// The result and cancel are read together: a menu is shown, null with cancel swallows the request,
// and null without cancel lets normal handling go on. The last case covers a null item.
QMenu* ToolStripItemMerger::ContextMenuFor(QAction* item, bool& cancel) const {
    cancel = false;
    if (!item)
        return nullptr;
    if (QWidget* source = SourceOf(item)) {
        // Set even when the source strip has no menu, so that a merged item never brings up the
        // host's menu in its place.
        cancel = true;
        return ContextMenuOf(source);
    }
    // Nothing empty is shown for the host's own items.
    cancel = own_ && ContextMenuOf(host_) == own_;
    return cancel ? nullptr : ContextMenuOf(host_);
}

// Acts only on the host's context requests. popup returns at once, and returning true keeps the
// host from handling the same request again.
bool ToolStripItemMerger::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        bool cancel = false;
        QMenu* menu = ContextMenuFor(ActionAt(host_, e->pos()), cancel);
        if (menu)
            menu->popup(e->globalPos());
        if (menu || cancel)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// Menu bars merge only with menu bars, and other strips only with strips that are not menu bars.
bool ToolStripItemMerger::Merge(QWidget* toolStrip) {
    QWidget* host = host_.data();
    if (!toolStrip || !host)
        return false;
    const bool sourceIsMenu = qobject_cast<QMenuBar*>(toolStrip) != nullptr;
    const bool hostIsMenu = qobject_cast<QMenuBar*>(host) != nullptr;
    if (sourceIsMenu != hostIsMenu)
        return false;
    // Has to happen before merging, which empties the source's list. Only top-level actions are
    // noted, not those inside their menus.
    for (QAction* a : toolStrip->actions())
        sources_.insert(a, toolStrip);
    auto& records = records_[toolStrip];
    records.push_back(MergeActions::Merge(toolStrip, host));
    const QList<QAction*> left = toolStrip->actions();
    if (!left.isEmpty()) {
        // Sub-menus that matched nothing are appended whole.
        auto changes = std::make_shared<MergeRecord>();
        // An action with a non-empty menu is switched to Append so that the next pass moves it
        // whole. One whose menu was emptied by a nested merge is left in the source.
        for (QAction* a : left) {
            QMenu* menu = a->menu<QMenu*>();
            if (menu && !menu->actions().isEmpty() && MergeActions::Action(a) != MergeAction::Append) {
                MergeRecord::Step step{MergeRecord::Kind::ActionChanged, a};
                step.previousAction = MergeActions::Action(a);
                changes->Steps.push_back(step);
                MergeActions::SetAction(a, MergeAction::Append);
            }
        }
        // The changes go between the two passes. Undone in reverse, the second pass gives the
        // actions back first, then their merge action is restored, and then the first pass is
        // undone.
        records.push_back(changes);
        records.push_back(MergeActions::Merge(toolStrip, host));
    }
    return true;
}

bool ToolStripItemMerger::RevertMerge(QWidget* toolStrip) {
    auto it = records_.find(toolStrip);
    if (it == records_.end())
        return false;
    // The list covers all merges of this strip since its last revert, so one call undoes them
    // together, newest first.
    for (auto r = it->rbegin(); r != it->rend(); ++r)
        MergeActions::Revert(**r);
    records_.erase(it);
    for (auto s = sources_.begin(); s != sources_.end();)
        s = s.value() == toolStrip ? sources_.erase(s) : std::next(s);
    return true;
}

void ToolStripItemMerger::SuspendLayout() {
    if (host_)
        host_->setUpdatesEnabled(false);
}

void ToolStripItemMerger::ResumeLayout() {
    if (host_)
        host_->setUpdatesEnabled(true);
}

// ---------------------------------------------------------------- ToolStripMergeManager

std::unique_ptr<ToolStripMergeManager> ToolStripMergeManager::ForToolStrip(QWidget* hostStrip) {
    return std::make_unique<ToolStripMergeManager>(std::make_unique<ToolStripItemMerger>(hostStrip));
}

std::unique_ptr<ToolStripMergeManager> ToolStripMergeManager::ForControl(QWidget* hostControl) {
    return std::make_unique<ToolStripMergeManager>(std::make_unique<ToolStripMerger>(hostControl));
}

ToolStripMergeManager::ToolStripMergeManager(std::unique_ptr<IToolStripMerger> inner, QObject* parent)
    : QObject(parent), inner_(std::move(inner)) {}

bool ToolStripMergeManager::IsStrip(const QWidget* w) {
    return qobject_cast<const QToolBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QStatusBar*>(w);
}

QMenu* ToolStripMergeManager::SharedMenu() {
    if (!shared_) {
        shared_ = std::make_unique<QMenu>();
        // menuStrip_ is set by eventFilter just before the menu opens. It is a QPointer, so
        // choosing the item after the strip was destroyed does nothing.
        connect(shared_->addAction(QStringLiteral("Merge strip")), &QAction::triggered, this, [this] {
            if (menuStrip_)
                ToggleMerge(menuStrip_);
        });
    }
    return shared_.get();
}

// Visibility stands for the state: Merge hides the strip on success and RevertMerge shows it, so a
// hidden strip is taken as merged.
void ToolStripMergeManager::ToggleMerge(QWidget* toolStrip) {
    if (!toolStrip)
        return;
    if (toolStrip->isVisible())
        Merge(toolStrip);
    else
        RevertMerge(toolStrip);
}

// The filter is installed even while ContextMenus is off, since eventFilter checks that switch for
// each event. A strip that has its own menu keeps it and is reached through Ctrl instead.
void ToolStripMergeManager::PrepareContextMenu(QWidget* toolStrip) {
    QMenu* own = ContextMenuOf(toolStrip);
    if (own == SharedMenu())
        return;
    toolStrip->removeEventFilter(this);
    toolStrip->installEventFilter(this);
    if (ContextMenus && !own)
        toolStrip->setProperty("contextMenuStrip", QVariant::fromValue<QMenu*>(SharedMenu()));
}

bool ToolStripMergeManager::eventFilter(QObject* watched, QEvent* event) {
    if (ContextMenus && event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        if (e->modifiers() & Qt::ControlModifier) {
            menuStrip_ = qobject_cast<QWidget*>(watched);
            SharedMenu()->popup(e->globalPos());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Checks run from emptiness through name to Filter, so Filter sees only strips that passed the
// others. With MatchNames on and Name empty the host's objectName is used: under a host named
// "main", a strip named "tools" is refused.
bool ToolStripMergeManager::Merge(QWidget* toolStrip) {
    if (!toolStrip || toolStrip->actions().isEmpty() || !inner_)
        return false;
    if (MatchNames) {
        const QString name = !Name.isEmpty() ? Name : (inner_->Host() ? inner_->Host()->objectName() : QString());
        if (toolStrip->objectName() != name)
            return false;
    }
    if (Filter && !Filter(toolStrip))
        return false;
    PrepareContextMenu(toolStrip);
    if (!inner_->Merge(toolStrip))
        return false;
    // Only after the inner merge succeeded, so a refused strip stays as it was on screen.
    toolStrip->hide();
    return true;
}

bool ToolStripMergeManager::RevertMerge(QWidget* toolStrip) {
    if (!toolStrip || !inner_ || !inner_->RevertMerge(toolStrip))
        return false;
    toolStrip->show();
    return true;
}

// Walks down through containers but stops at strips and at the host. The result of act is ignored,
// so one strip that refuses doesn't end the walk.
void ToolStripMergeManager::ForEachStrip(QWidget* control, bool (ToolStripMergeManager::*act)(QWidget*)) {
    if (!control)
        return;
    for (QObject* child : control->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w == (inner_ ? inner_->Host() : nullptr))
            continue;
        if (IsStrip(w))
            (this->*act)(w);
        else
            ForEachStrip(w, act);
    }
}

void ToolStripMergeManager::MergeAll(QWidget* control) { ForEachStrip(control, &ToolStripMergeManager::Merge); }

void ToolStripMergeManager::RevertAll(QWidget* control) { ForEachStrip(control, &ToolStripMergeManager::RevertMerge); }

void ToolStripMergeManager::Register(QWidget* toolStrip) {
    if (toolStrip && !registered_.contains(toolStrip))
        registered_ << toolStrip;
}

void ToolStripMergeManager::Unregister(QWidget* toolStrip) { registered_.removeAll(toolStrip); }

// Strips destroyed since registration leave empty pointers in the list; they are skipped here, not
// removed.
QList<QWidget*> ToolStripMergeManager::Registered() const {
    QList<QWidget*> out;
    for (const auto& p : registered_)
        if (p)
            out << p.data();
    return out;
}

// ---------------------------------------------------------------- strips

ClickThroughToolStrip::ClickThroughToolStrip(QWidget* parent) : ToolStrip(parent) {}

// An immovable strip has no grip, and the empty rectangle contains no point, so mousePressEvent
// emits nothing for it.
QRect ClickThroughToolStrip::GripRectangle() const {
    if (!isMovable())
        return {};
    QStyleOptionToolBar opt;
    initStyleOption(&opt);
    return style()->subElementRect(QStyle::SE_ToolBarHandle, &opt, this);
}

void ClickThroughToolStrip::mousePressEvent(QMouseEvent* event) {
    ToolStrip::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    if (GripRectangle().contains(p))
        emit GripMouseDown(p);
}

// isHidden asks whether the control itself is hidden. One that is invisible merely because its
// parent is hidden doesn't count and isn't claimed by shownByMe_.
void AutoHideController::Show() {
    if (control_ && control_->isHidden()) {
        control_->show();
        shownByMe_ = true;
    }
}

// Undoes a Show by this object once; without one, or on a second call, the control keeps its
// state.
void AutoHideController::Hide() {
    if (!shownByMe_)
        return;
    shownByMe_ = false;
    if (control_)
        control_->hide();
}

// Built on first call, so it exists whenever the first strip registers, whatever the order of
// static initialisation.
ItemRegistry<RegisteredToolStrip>& ToolStripRegistry::Instance() {
    static ItemRegistry<RegisteredToolStrip> registry;
    return registry;
}

RegisteredToolStrip::RegisteredToolStrip(QWidget* parent) : ToolStrip(parent) {
    ToolStripRegistry::Instance().Register(this);
}

// The registry holds plain pointers, so leaving it here is what keeps Items() from returning a
// destroyed strip.
RegisteredToolStrip::~RegisteredToolStrip() { ToolStripRegistry::Instance().Unregister(this); }

}  // namespace karvolin::windows::forms
