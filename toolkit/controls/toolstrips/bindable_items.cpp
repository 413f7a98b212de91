/*
 * Gives tool strip items data bindings and builds on them buttons that hide while disabled, hosted
 * controls that share free strip width, groups of checkable items that stand for one value, and a
 * menu strip that shows itself at Alt. Items reach the binding layer through a helper object they
 * own, so a value travels from source to item property and back. Groupers and hosts watch their
 * strip with event filters and follow actions as they come and go. Because checks, values and
 * enabled state also change from inside signal handlers, flags such as updating_ and enabled_ are
 * set before the calls that raise those signals. Work that depends on a finished layout or a
 * settled menu is put off with a zero timer.
 */
#include "toolkit/controls/toolstrips/bindable_items.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <stdexcept>

#include "toolkit/controls/indicators/loading_circle.h"

namespace karvolin::windows::forms {

namespace {

// Reads the tag through the class that holds it, as strip items and control hosts keep theirs
// behind their own Tag(). Other actions fall back to QAction::data(), and null gives an invalid
// variant, which the groupers take as no tag.
QVariant TagOf(const QAction* a) {
    if (const auto* item = qobject_cast<const ToolStripItem*>(a))
        return item->Tag();
    if (const auto* host = qobject_cast<const ToolStripControlHost*>(a))
        return host->Tag();
    return a ? a->data() : QVariant();
}

// Takes the first widget in the action's association list, so an action added to several widgets
// resolves to the earliest entry. The result is null until the action has been added to a widget;
// the pointer passed in must not be null.
QWidget* OwnerWidget(const QAction* a) {
    for (QObject* o : a->associatedObjects())
        if (auto* w = qobject_cast<QWidget*>(o))
            return w;
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- bindings

ToolStripItemBindings::ToolStripItemBindings(QObject* item) : QObject(item), item_(item) {}

Binding* ToolStripItemBindings::Add(const QString& propertyName, QObject* source, const QString& dataMember,
                                    bool formattingEnabled, DataSourceUpdateMode updateMode) {
    if (!item_)
        return nullptr;
    // Clear() and Remove() leave this flag set, so HasBindings() tells that a binding was once
    // added, not that one exists now. JoinGroup() therefore still looks up the binding it needs.
    created_ = true;
    Binding* b = DataBindings::Add(item_, propertyName, source, dataMember, formattingEnabled, updateMode);
    emit BindingsChanged(item_);
    return b;
}

// Takes ownership of the binding: it is detached from the item first and then deleted, so the
// caller's pointer is dead afterwards. Listeners of BindingsChanged run last and see the list
// without it.
void ToolStripItemBindings::Remove(Binding* binding) {
    if (!item_ || !binding)
        return;
    DataBindings::Remove(item_, binding);
    delete binding;
    emit BindingsChanged(item_);
}

void ToolStripItemBindings::Clear() {
    if (!item_)
        return;
    DataBindings::Clear(item_);
    emit BindingsChanged(item_);
}

QList<Binding*> ToolStripItemBindings::List() const { return item_ ? DataBindings::Of(item_) : QList<Binding*>(); }

QObject* ToolStripItemBindings::BindingContext() const {
    if (context_)
        return context_.data();
    if (auto* a = qobject_cast<QAction*>(item_.data()))
        if (QWidget* owner = OwnerWidget(a))
            if (auto* c = owner->property("bindingContext").value<QObject*>())
                return c;
    // Made only when neither an explicit nor a strip context exists, and then kept, so repeated
    // calls give the same object. The lookup starts afresh at each call, so an item that later
    // lands on a strip with a context switches to that one.
    if (!own_)
        own_ = std::make_unique<QObject>();
    return own_.get();
}

// ---------------------------------------------------------------- items

BindableToolStripMenuItem::BindableToolStripMenuItem(const QString& text, QObject* parent)
    : ToolStripMenuItem(text, parent), BindableComponent(this) {}

BindableToolStripButton::BindableToolStripButton(const QString& text, QObject* parent)
    : ToolStripButton(text, parent), BindableComponent(this) {
    // A plain setEnabled(false) on the action is followed too.
    connect(this, &QAction::enabledChanged, this, [this](bool on) {
        // Qt also disables an action when it is hidden. The isVisible() test keeps that side
        // effect from being taken for a request to disable, and the enabled_ test skips changes
        // that SetEnabled() has already recorded.
        if (!on && enabled_ && isVisible()) {
            enabled_ = false;
            UpdateVisibility();
            Repaint();
            emit ItemEnabledChanged(false);
        }
    });
}

// Keeps the wanted state in enabled_ and brings Qt's own state in line with it. Both are compared
// on entry, since the action may differ from enabled_, for example after its group was disabled.
void BindableToolStripButton::SetEnabled(bool on) {
    if (on == enabled_ && on == isEnabled())
        return;
    const bool changed = on != enabled_;
    // Stored before setEnabled(), whose signal runs the constructor's handler at once. With
    // enabled_ already false the handler does nothing, and ItemEnabledChanged goes out once, at
    // the end.
    enabled_ = on;
    setEnabled(on);
    UpdateVisibility();
    Repaint();
    if (changed)
        emit ItemEnabledChanged(on);
}

void BindableToolStripButton::SetHideWhenDisabled(bool on) {
    if (on == hideWhenDisabled_)
        return;
    hideWhenDisabled_ = on;
    UpdateVisibility();
}

// Visibility comes first because a hidden action refuses to be enabled. Example: hidden with
// hideWhenDisabled_ on, SetEnabled(true) sets enabled_, its own setEnabled(true) has no effect,
// then setVisible(true) shows the action and the second setEnabled(true) takes hold.
void BindableToolStripButton::UpdateVisibility() {
    setVisible(hideWhenDisabled_ ? enabled_ : true);
    if (isVisible())
        setEnabled(enabled_);
}

void BindableToolStripButton::SetSkipPaintWhenDisabled(bool on) {
    if (on == skipPaint_)
        return;
    skipPaint_ = on;
    Repaint();
}

// Goes through the widgets that show the action and leaves out bars and menus, since a filter
// there would blank the whole strip instead of one button.
void BindableToolStripButton::Repaint() {
    for (QObject* o : associatedObjects()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || qobject_cast<QToolBar*>(w) || qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w))
            continue;
        // Installing the same filter again does not add a second one, so repeated calls are
        // harmless. The filter stays when skipPaint_ is turned off; eventFilter() tests the flag
        // itself and lets painting through.
        if (skipPaint_)
            w->installEventFilter(this);
        w->update();
    }
}

bool BindableToolStripButton::eventFilter(QObject* watched, QEvent* event) {
    // The strip's face shows through where the button is not painted.
    if (event->type() == QEvent::Paint && skipPaint_ && !enabled_)
        return true;
    return ToolStripButton::eventFilter(watched, event);
}

BindableToolStripSplitButton::BindableToolStripSplitButton(const QString& text, QObject* parent)
    : ToolStripSplitButton(text, parent), BindableComponent(this) {}
BindableToolStripStatusLabel::BindableToolStripStatusLabel(const QString& text, QObject* parent)
    : ToolStripStatusLabel(text, parent), BindableComponent(this) {}
BindableToolStripProgressBar::BindableToolStripProgressBar(QObject* parent)
    : ToolStripProgressBar(parent), BindableComponent(this) {}
BindableDropDownButton::BindableDropDownButton(const QString& text, QObject* parent)
    : ToolStripDropDownButton(text, parent), BindableComponent(this) {}
BindableDropDownItem::BindableDropDownItem(const QString& text, QObject* parent)
    : ToolStripItem(ToolStripItemKind::DropDownButton, text, parent), BindableComponent(this) {}
// The QPointer is null if the menu was never made here or has already been destroyed, and deleting
// null does nothing. A menu set from elsewhere is not touched.
BindableDropDownItem::~BindableDropDownItem() { delete ownMenu_; }
QMenu* BindableDropDownItem::DropDown() {
    // A menu that is already set is returned as it is and does not become this item's property;
    // only one made here is remembered in ownMenu_ for the destructor.
    if (menu() == nullptr) {
        ownMenu_ = new ToolStripDropDownMenu;
        setMenu(ownMenu_.data());
    }
    return menu();
}
BindableToolStripLabel::BindableToolStripLabel(const QString& text, QObject* parent)
    : ToolStripLabel(text, parent), BindableComponent(this) {}
BindableToolStripSeparator::BindableToolStripSeparator(QObject* parent)
    : ToolStripSeparator(parent), BindableComponent(this) {}

// ---------------------------------------------------------------- spring items

int SpringWidth(int displayWidth, int overflowButtonWidth, const std::vector<SpringLayoutItem>& items,
                int defaultWidth) {
    // Example: display width 500, no overflow button, one fixed item of 80 and two spring items,
    // all with margins of 4. 500 - 84 - 4 - 4 leaves 408, so each spring item gets 204. With a
    // display width of 200 the share is 54, and a default width of 100 wins.
    int width = displayWidth - std::max(0, overflowButtonWidth);
    int springs = 0;
    for (const SpringLayoutItem& item : items) {
        if (item.OnOverflow)
            continue;
        if (item.Spring) {
            // A spring item costs only its margins here. Its present width must stay out of the
            // sum, or the last result would feed into the next one.
            width -= item.HorizontalMargins;
            ++springs;
        } else {
            width -= item.Width + item.HorizontalMargins;
        }
    }
    // With one spring item there is nothing to share, and with none the test also avoids a
    // division by zero. Integer division drops the remainder, so a few pixels may stay free.
    if (springs > 1)
        width /= springs;
    return std::max(width, defaultWidth);
}

SpringControlHost::SpringControlHost(QWidget* control, int defaultWidth, QObject* parent)
    : ToolStripControlHost(control, parent), BindableComponent(this), defaultWidth_(std::max(0, defaultWidth)) {
    // The filter goes on before the control is put on a strip, so that the ParentChange event
    // tells the host which strip to watch.
    control->installEventFilter(this);
    control->setMinimumWidth(defaultWidth_);
}

void SpringControlHost::SetSpring(bool on) {
    if (on == spring_)
        return;
    spring_ = on;
    Relayout();
}

int SpringControlHost::PreferredWidth() const {
    QWidget* control = Control();
    if (!control)
        return defaultWidth_;
    auto* strip = qobject_cast<QToolBar*>(control->parentWidget());
    // Sharing needs a horizontal tool bar as the direct parent. In other cases the control takes
    // its size hint, but not less than the default width.
    if (!spring_ || !strip || strip->orientation() == Qt::Vertical)
        return std::max(defaultWidth_, control->sizeHint().width());
    const int spacing = strip->layout() ? strip->layout()->spacing() : 0;
    int display = strip->contentsRect().width();
    if (strip->layout()) {
        const QMargins m = strip->layout()->contentsMargins();
        display -= m.left() + m.right();
    }
    // The drag handle of a movable strip takes room inside the contents rectangle, along with one
    // spacing, so neither is there to share.
    if (strip->isMovable())
        display -= strip->style()->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, strip) + spacing;
    std::vector<SpringLayoutItem> items;
    for (QAction* a : strip->actions()) {
        if (!a->isVisible())
            continue;
        QWidget* w = strip->widgetForAction(a);
        SpringLayoutItem item;
        auto* host = qobject_cast<SpringControlHost*>(a);
        item.Spring = host && host->Spring();
        // The width the strip's layout gives the widget.
        item.Width = w ? std::clamp(w->sizeHint().width(), w->minimumWidth(), w->maximumWidth()) : 0;
        // This call does not recurse further: the other host has spring_ off and returns at the
        // early exit above. Its default width counts too, which the size hint alone may not reach.
        if (host && !item.Spring)
            item.Width = host->PreferredWidth();
        item.HorizontalMargins = spacing;
        items.push_back(item);
    }
    return SpringWidth(display, 0, items, defaultWidth_);
}

void SpringControlHost::Relayout() {
    QWidget* control = Control();
    if (!control)
        return;
    // A fixed width sets minimum and maximum alike. Turning spring off must therefore reset both,
    // or the control would stay frozen at its last shared width.
    if (spring_)
        control->setFixedWidth(PreferredWidth());
    else {
        control->setMinimumWidth(defaultWidth_);
        control->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    if (QWidget* strip = control->parentWidget())
        strip->updateGeometry();
}

bool SpringControlHost::eventFilter(QObject* watched, QEvent* event) {
    QWidget* control = Control();
    if (watched == control) {
        if (event->type() == QEvent::ParentChange) {
            // The old strip is released before the new one is stored, otherwise its resizes would
            // still arrive here. A control taken off its strip has no parent, and watchedStrip_
            // becomes null.
            if (watchedStrip_)
                watchedStrip_->removeEventFilter(this);
            watchedStrip_ = control->parentWidget();
            if (watchedStrip_)
                watchedStrip_->installEventFilter(this);
            Relayout();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The signal goes out before the default item is triggered, so its listeners act
                // first and may still change or clear defaultItem_. The key event is not consumed
                // and reaches the control as well.
                emit DefaultAction();
                if (defaultItem_)
                    defaultItem_->trigger();
            }
        }
    } else if (watched == watchedStrip_ && spring_ &&
               (event->type() == QEvent::Resize || event->type() == QEvent::ActionAdded ||
                event->type() == QEvent::ActionRemoved)) {
        // A filter sees the event before the strip handles it, so a newly added action has no
        // widget yet and the layout is still the old one. Waiting for the event loop lets
        // PreferredWidth() measure the new state. With the host as context, the call is dropped if
        // the host is destroyed first.
        QTimer::singleShot(0, this, [this] { Relayout(); });
    }
    return ToolStripControlHost::eventFilter(watched, event);
}

BindableToolStripTextBox::BindableToolStripTextBox(QObject* parent) : SpringControlHost(new QLineEdit, 100, parent) {
    connect(TextBox(), &QLineEdit::textChanged, this, &BindableToolStripTextBox::TextChanged);
}

QLineEdit* BindableToolStripTextBox::TextBox() const { return qobject_cast<QLineEdit*>(Control()); }
QString BindableToolStripTextBox::Text() const { return TextBox() ? TextBox()->text() : QString(); }
void BindableToolStripTextBox::SetText(const QString& text) {
    // Equal text is left alone because QLineEdit::setText() moves the cursor to the end and clears
    // the undo history, which would disturb typing when a binding writes the same text back.
    if (TextBox() && TextBox()->text() != text)
        TextBox()->setText(text);
}

BindableToolStripComboBox::BindableToolStripComboBox(QObject* parent) : SpringControlHost(new QComboBox, 121, parent) {
    connect(ComboBox(), &QComboBox::currentIndexChanged, this, &BindableToolStripComboBox::SelectedItemChanged);
}

QComboBox* BindableToolStripComboBox::ComboBox() const { return qobject_cast<QComboBox*>(Control()); }

// No selection gives an invalid variant. An entry with item data is represented by that data,
// otherwise by its text, and SetSelectedItem() searches in the same order.
QVariant BindableToolStripComboBox::SelectedItem() const {
    QComboBox* box = ComboBox();
    if (!box || box->currentIndex() < 0)
        return {};
    const QVariant data = box->currentData();
    return data.isValid() ? data : QVariant(box->currentText());
}

void BindableToolStripComboBox::SetSelectedItem(const QVariant& item) {
    QComboBox* box = ComboBox();
    if (!box)
        return;
    int index = box->findData(item);
    // Entries without data are found by their text. If that fails too, the index stays -1 and the
    // selection is cleared.
    if (index < 0)
        index = box->findText(item.toString());
    box->setCurrentIndex(index);
}

// ---------------------------------------------------------------- groupers

bool ToolStripCheckAccess::Supports(const QAction* item) {
    return qobject_cast<const ToolStripButton*>(item) || qobject_cast<const ToolStripMenuItem*>(item);
}

bool ToolStripCheckAccess::Checked(const QAction* item) { return item && item->isChecked(); }

void ToolStripCheckAccess::SetChecked(QAction* item, bool on) {
    if (!item)
        return;
    // Menu items keep a check state of their own, so it is set through SetCheckState(); other
    // actions use Qt's checked flag directly.
    if (auto* menuItem = qobject_cast<ToolStripMenuItem*>(item))
        menuItem->SetCheckState(on ? ToolStripMenuItem::State::Checked : ToolStripMenuItem::State::Unchecked);
    else
        item->setChecked(on);
}

void ToolStripCheckAccess::SetCheckOnClick(QAction* item, bool on) {
    if (auto* button = qobject_cast<ToolStripButton*>(item))
        button->SetCheckOnClick(on);
    else if (item)
        item->setCheckable(on);
}

ToolStripGrouper::ToolStripGrouper(QObject* parent) : QObject(parent) {}

ToolStripGrouper::~ToolStripGrouper() {
    if (container_)
        container_->removeEventFilter(this);
}

// Compares across types by converting the first value to the type of the second. A tag "2" matches
// a current value of int 2, while "abc" fails to convert and does not. Two invalid values count as
// equal, an invalid and a valid one do not.
bool ToolStripGrouper::SameValue(const QVariant& a, const QVariant& b) {
    if (a.isValid() != b.isValid())
        return false;
    if (!a.isValid() || a == b)
        return true;
    QVariant c = a;
    return c.convert(b.metaType()) && c == b;
}

void ToolStripGrouper::SetDefaultValue(const QVariant& value) {
    default_ = value;
    // A valid default turns the fallback on and an invalid one turns it off. SetHasDefault() must
    // come after this call to have a lasting effect.
    hasDefault_ = value.isValid();
}

void ToolStripGrouper::SetCurrentValue(const QVariant& value) {
    // Stops the echo of a two-way binding, where the source writes back what it was just given.
    // The type is compared as well, so going from int 2 to "2" still counts as a change.
    if (SameValue(value, current_) && value.metaType() == current_.metaType())
        return;
    // Stored before the signal so that listeners read the new value. If a listener sets yet
    // another value, the ApplyChecks() below works from the latest current_, not from the
    // argument.
    current_ = value;
    emit CurrentValueChanged();
    ApplyChecks();
}

// Checks the items whose tag equals the current value and unchecks the rest. While updating_ is
// set, the toggled signals this causes are not taken as choices; the former flag is restored so
// that nested calls do not lift the guard early.
void ToolStripGrouper::ApplyChecks() {
    const bool was = updating_;
    updating_ = true;
    for (const auto& item : items_)
        if (item)
            ToolStripCheckAccess::SetChecked(item, SameValue(TagOf(item), current_) && current_.isValid());
    updating_ = was;
}

QList<QAction*> ToolStripGrouper::Items() const {
    QList<QAction*> out;
    for (const auto& item : items_)
        if (item)
            out << item.data();
    return out;
}

// Moves the group to another strip, letting go of the old one completely first. Items that leave
// keep their check state and stay checkable.
void ToolStripGrouper::SetContainer(QWidget* container) {
    if (container == container_)
        return;
    if (container_) {
        container_->removeEventFilter(this);
        // Without this, the later destruction of the old container would clear the items of the
        // new one.
        disconnect(container_, nullptr, this, nullptr);
    }
    for (QAction* item : Items())
        Leave(item);
    items_.clear();
    container_ = container;
    if (!container)
        return;
    container->installEventFilter(this);
    // A destroyed strip takes its items along; nothing of it is kept.
    connect(container, &QObject::destroyed, this, [this] { items_.clear(); });
    for (QAction* a : container->actions())
        Join(a);
    // Brings items that joined without changing the value in line with it, such as when none of
    // them arrived checked.
    ApplyChecks();
}

bool ToolStripGrouper::Accepts(const QAction* item) const {
    return ToolStripCheckAccess::Supports(item) && TagOf(item).isValid() && !TagOf(item).isNull();
}

void ToolStripGrouper::Join(QAction* item) {
    if (!item || !Accepts(item))
        return;
    // An item joins once; a second round of connections would run its handlers twice at each
    // click.
    for (const auto& p : items_)
        if (p == item)
            return;
    items_ << item;
    ToolStripCheckAccess::SetCheckOnClick(item, true);
    connect(item, &QAction::triggered, this, [this, item](bool checked) { OnTriggered(item, checked); });
    // Catches checks made by code as well as by clicks. Unchecking is left to OnTriggered(),
    // because only a user's click may lead back to the default.
    connect(item, &QAction::toggled, this, [this, item](bool checked) {
        if (!updating_ && checked)
            SetCurrentValue(TagOf(item));
    });
    // The guarded pointers to a destroyed item are already null when this signal arrives, so
    // removing null entries drops exactly the dead ones.
    connect(item, &QObject::destroyed, this, [this] { items_.removeAll(QPointer<QAction>()); });
    // An item that arrives checked overrides the current value. If several do, each unchecks those
    // that joined before it, and the last one wins.
    if (ToolStripCheckAccess::Checked(item))
        SetCurrentValue(TagOf(item));
}

void ToolStripGrouper::Leave(QAction* item) {
    if (!item)
        return;
    disconnect(item, nullptr, this, nullptr);
    items_.removeAll(item);
}

// Runs after Qt has already flipped the item. Example with tags 1, 2 and 3 and current value 2:
// clicking item 2 unchecks it; with default 1 the value becomes 1, without a default it stays 2.
void ToolStripGrouper::OnTriggered(QAction* item, bool checked) {
    if (updating_)
        return;
    if (checked) {
        SetCurrentValue(TagOf(item));
    } else if (SameValue(TagOf(item), current_)) {
        // The checked item was unchecked: back to the default, or kept.
        if (hasDefault_)
            SetCurrentValue(default_);
    }
    // Needed even when the value did not change, since SetCurrentValue() then returns early: it
    // checks the clicked item again if its value was kept.
    ApplyChecks();
}

bool ToolStripGrouper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == container_) {
        if (event->type() == QEvent::ActionAdded) {
            // The new item is joined and then checked or unchecked to fit the value, so adding an
            // unchecked item with the current tag shows it checked.
            Join(static_cast<QActionEvent*>(event)->action());
            ApplyChecks();
        } else if (event->type() == QEvent::ActionRemoved) {
            Leave(static_cast<QActionEvent*>(event)->action());
        }
    }
    return QObject::eventFilter(watched, event);
}

ToolStripValueGrouper::ToolStripValueGrouper(QObject* parent) : ToolStripGrouper(parent) {}

bool ToolStripValueGrouper::Accepts(const QAction* item) const {
    if (!qobject_cast<const ToolStripMenuItem*>(item))
        return false;
    const QVariant tag = TagOf(item);
    if (!tag.isValid() || tag.isNull())
        return false;
    // Here the type must match exactly, without the conversion SameValue() allows: with an int
    // member, a tag "2" stays out. An unknown type or a QVariant member sets no limit.
    const QMetaType type = DataType();
    return !type.isValid() || type == QMetaType::fromType<QVariant>() || tag.metaType() == type;
}

ToolStripValueGrouper* ToolStripValueGrouper::Group(QObject* dataSource, const QString& dataMember,
                                                    QWidget* container, const QVariant& defaultValue) {
    // Owned by the strip: it goes with it, never outlives it.
    auto* grouper = new ToolStripValueGrouper(container);
    grouper->SetDefaultValue(defaultValue);
    Binding* binding = DataBindings::Add(grouper, QStringLiteral("currentValue"), dataSource, dataMember, false,
                                         DataSourceUpdateMode::OnPropertyChanged);
    const QMetaProperty member = BindingUtility::DataProperty(binding);
    if (!member.isValid()) {
        // The grouper is a child of the container, so without this it would live on there after
        // the exception.
        delete grouper;
        throw std::invalid_argument("The type of the grouped member is not known");
    }
    // The type must be known before the container is set, because SetContainer() joins the items
    // at once and Accepts() tests their tags against it.
    grouper->SetDataType(member.metaType());
    grouper->SetContainer(container);
    return grouper;
}

ToolStripRadioGrouper::ToolStripRadioGrouper(QObject* parent) : ToolStripGrouper(parent) {}

ToolStripRadioGrouper* ToolStripRadioGrouper::Group(QObject* dataSource, const QString& dataMember,
                                                    QWidget* container, const QVariant& defaultValue) {
    auto* grouper = new ToolStripRadioGrouper(container);
    grouper->SetDefaultValue(defaultValue);
    DataBindings::Add(grouper, QStringLiteral("currentValue"), dataSource, dataMember, false,
                      DataSourceUpdateMode::OnPropertyChanged);
    grouper->SetGroupToolStrip(container);
    return grouper;
}

void ToolStripRadioGrouper::SetGroupToolStrip(QWidget* strip) {
    strip_ = strip;
    SetContainer(strip);
}

void ToolStripRadioGrouper::SetGroupDropDownItem(QAction* item) {
    dropDown_ = item;
    // The group is formed by the actions of the item's menu. A null item, or one without a menu,
    // leaves the grouper with no container and no items.
    SetContainer(item ? item->menu<QMenu*>() : nullptr);
}

// Each radio item owns a grouper of its own, which manages the whole strip and not just this item.
// The bindings are held by reference, so they have to exist before this constructor runs.
RadioItemSupport::RadioItemSupport(QAction* self, ToolStripItemBindings& bindings)
    : self_(self), bindings_(bindings), grouper_(new ToolStripRadioGrouper(self)) {}

void RadioItemSupport::EndInit() {
    initializing_ = false;
    JoinGroup();
}

// Does nothing between BeginInit() and EndInit(), so tag, binding and strip can be set in any
// order before EndInit() tries once. It can be called again after a false result, for example when
// the tag was set late.
bool RadioItemSupport::JoinGroup() {
    if (initializing_ || !bindings_.HasBindings())
        return false;
    Binding* binding = BindingUtility::FindBinding(self_, QStringLiteral("currentValue"));
    if (!binding)
        return false;
    // A click must reach the source at once, whatever mode the binding was added with. This is
    // applied even if the missing tag then ends the call.
    binding->SetUpdateMode(DataSourceUpdateMode::OnPropertyChanged);
    const QMetaProperty member = BindingUtility::DataProperty(binding);
    if (member.isValid())
        grouper_->SetDataType(member.metaType());
    const QVariant tag = TagOf(self_);
    if (!tag.isValid() || tag.isNull())
        return false;
    if (QWidget* owner = OwnerWidget(self_))
        grouper_->SetGroupToolStrip(owner);
    else if (auto* menu = qobject_cast<QMenu*>(self_->parent()))
        grouper_->SetGroupDropDownItem(menu->menuAction());
    return true;
}

// The bindable base is built before RadioItemSupport, following the order of the base classes, so
// DataBindings() is ready to be handed over. The grouper's signal is passed on as the item's own,
// which is the one its currentValue property announces.
RadioToolStripButton::RadioToolStripButton(const QString& text, QObject* parent)
    : BindableToolStripButton(text, parent), RadioItemSupport(this, DataBindings()) {
    connect(Grouper(), &ToolStripGrouper::CurrentValueChanged, this, &RadioToolStripButton::CurrentValueChanged);
}

RadioToolStripMenuItem::RadioToolStripMenuItem(const QString& text, QObject* parent)
    : BindableToolStripMenuItem(text, parent), RadioItemSupport(this, DataBindings()) {
    connect(Grouper(), &ToolStripGrouper::CurrentValueChanged, this, &RadioToolStripMenuItem::CurrentValueChanged);
}

// ---------------------------------------------------------------- check image button

CheckImageToolStripButton::CheckImageToolStripButton(const QString& text, QObject* parent)
    : BindableToolStripButton(text, parent) {
    SetCheckOnClick(true);
    connect(this, &QAction::toggled, this, [this] { ShowImage(); });
    // A new base image must refresh the icon too, or the button would keep showing the old one
    // while unchecked.
    connect(this, &ToolStripItem::ImageChanged, this, [this] { ShowImage(); });
}

QImage CheckImageToolStripButton::Image() const {
    return isChecked() ? checkedImage_ : ToolStripButton::Image();
}

void CheckImageToolStripButton::SetCheckedImage(const QImage& image) {
    if (image == checkedImage_)
        return;
    checkedImage_ = image;
    ShowImage();
}

void CheckImageToolStripButton::ShowImage() {
    const QImage shown = Image();
    // A null image clears the icon, so a checked button without a checked image shows none instead
    // of falling back to the base image.
    setIcon(shown.isNull() ? QIcon() : QIcon(QPixmap::fromImage(shown)));
}

// ---------------------------------------------------------------- auto-hide menu strip

MenuStripAutoHide::MenuStripAutoHide(QMenuBar* strip) : QObject(strip), AutoHideController(strip), strip_(strip) {
    // The strip may not have reached its final window while it is being built, so the window is
    // looked up from the event loop. Both guards matter by then, as the strip can be gone.
    if (strip)
        QTimer::singleShot(0, this, [this] {
            if (strip_ && strip_->window())
                strip_->window()->installEventFilter(this);
        });
}

void MenuStripAutoHide::OnMenuActivate() {
    if (!enabled_)
        return;
    Show();
    WatchMenus();
}

void MenuStripAutoHide::OnMenuDeactivate() {
    if (enabled_)
        Hide();
}

void MenuStripAutoHide::WatchMenus() {
    if (!strip_)
        return;
    for (QAction* a : strip_->actions())
        if (QMenu* menu = a->menu<QMenu*>()) {
            // This runs at every activation to pick up menus added since the last one. Dropping
            // the earlier connection first keeps one handler for each menu.
            disconnect(menu, &QMenu::aboutToHide, this, nullptr);
            connect(menu, &QMenu::aboutToHide, this, [this] {
                // Moving along the bar closes one menu before the next one opens. A turn of the
                // event loop later, activeAction() tells whether the user is still in the strip,
                // and only without one is it hidden.
                QTimer::singleShot(0, this, [this] {
                    if (strip_ && !strip_->activeAction())
                        OnMenuDeactivate();
                });
            });
        }
}

bool MenuStripAutoHide::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Remembers a lone press of Alt. Another key clears it, so Alt+F does not toggle the strip
        // when Alt is released; the repeats of a held Alt clear it as well.
        altDown_ = key->key() == Qt::Key_Alt && !key->isAutoRepeat();
    } else if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt && altDown_) {
            altDown_ = false;
            // A hidden strip is shown, and a visible one is hidden only if this controller had
            // shown it. The key events are passed on in either case.
            if (strip_ && strip_->isHidden())
                OnMenuActivate();
            else if (shownByMe_)
                OnMenuDeactivate();
        }
    }
    return QObject::eventFilter(watched, event);
}

AutoHideMenuStrip::AutoHideMenuStrip(QWidget* parent) : MenuStrip(parent) {}

void AutoHideMenuStrip::SetAutoHide(bool on) {
    if (on == autoHide_)
        return;
    autoHide_ = on;
    if (on) {
        // The controller is made at the first use and belongs to the strip. Switching off only
        // disables it, so its window filter stays in place and the enabled_ tests make it idle.
        if (!controller_)
            controller_ = new MenuStripAutoHide(this);
        controller_->SetEnabled(true);
    } else if (controller_) {
        controller_->SetEnabled(false);
    }
}

LoadingCircleToolStripHost::LoadingCircleToolStripHost(QObject* parent)
    : ToolStripControlHost(new LoadingCircle, parent) {}

LoadingCircle* LoadingCircleToolStripHost::Circle() const { return dynamic_cast<LoadingCircle*>(Control()); }

QSize LoadingCircleToolStripHost::GetPreferredSize(const QSize& proposed) const {
    LoadingCircle* circle = Circle();
    // Without a circle the result is a default QSize, which is invalid (-1 by -1) and so differs
    // from a real size of zero.
    return circle ? circle->GetPreferredSize(proposed) : QSize();
}

}  // namespace karvolin::windows::forms
