/*
 * Fills tool strip buttons, combo boxes and context menus from data and reports what the user
 * picks. The drop-down button builds its menu when it first opens, and the two font boxes load
 * their lists when first shown, pressed or given a value. The enumeration items use the type they
 * were given or else look it up through the binding on selectedItem, so that binding has to exist
 * by EndInit or, for the button, by the first opening. A context menu settles its data context
 * before it pops up, and the command menu rebuilds its items when its source, the source's current
 * item or the command manager changes.
 */
#include "toolkit/controls/toolstrips/data_items.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <cmath>
#include <QMenu>
#include <QMetaMethod>
#include <QMetaProperty>

#include "foundation/framework/helpers.h"
#include "foundation/viewmodel/component_command_manager.h"
#include "foundation/viewmodel/view_model_base.h"

namespace karvolin::windows::forms {

namespace {
const QString kPlaceholder = QStringLiteral("...");

// Lets values of different types match by converting a to the type of b, so the order of the
// arguments matters: "03" against 3 becomes 3 and matches, while 3 against "03" becomes "3" and
// does not. An invalid value matches only another invalid one.
bool Same(const QVariant& a, const QVariant& b) {
    if (a == b)
        return true;
    if (!a.isValid() || !b.isValid())
        return false;
    QVariant c = a;
    return c.convert(b.metaType()) && c == b;
}

QVariantList EnumValues(const QMetaEnum& e) {
    QVariantList out;
    if (!e.isValid())
        return out;
    // The lookup by name succeeds only for a registered enumeration type. Otherwise the entries
    // are plain ints, which Same can still match by conversion.
    const QMetaType type = QMetaType::fromName(QByteArray(e.scope()) + "::" + e.enumName());
    for (int i = 0; i < e.keyCount(); ++i) {
        const int value = e.value(i);
        QVariant v = type.isValid() ? QVariant(type, &value) : QVariant(value);
        out << v;
    }
    return out;
}

QString EnumText(const QMetaEnum& e, const QVariant& value) {
    framework::EnumFormatter formatter;
    if (formatter.Support(value))
        return formatter.Format(value);
    // valueToKey gives null for a value without a key, and the value's own text is shown instead.
    // Where two keys share a value, both entries get the same key text.
    const char* key = e.valueToKey(value.toInt());
    return key ? QString::fromLatin1(key) : value.toString();
}

// Returns an invalid QMetaEnum when the property has no binding or is bound to something other
// than an enumeration, so callers test isValid().
QMetaEnum BoundEnum(QObject* item, const QString& property) {
    if (Binding* b = BindingUtility::FindBinding(item, property)) {
        const QMetaProperty p = BindingUtility::DataProperty(b);
        if (p.isValid() && p.isEnumType())
            return p.enumerator();
    }
    return {};
}
}  // namespace

// ---------------------------------------------------------------- selector

SelectorDropDownButton::SelectorDropDownButton(const QString& text, QObject* parent)
    : BindableDropDownButton(text, parent), menu_(new ToolStripDropDownMenu) {
    // The button's text shows the selected element, so the text handed to the base is cleared
    // until there is a selection.
    setText(QString());
    menu_->addAction(kPlaceholder);
    setMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, &SelectorDropDownButton::OnOpening);
}

// The menu was created without a parent, so it is deleted here.
SelectorDropDownButton::~SelectorDropDownButton() { delete menu_; }

void SelectorDropDownButton::SetDataSource(const QVariantList& source) {
    source_ = source;
    emit DataSourceChanged();
}

QString SelectorDropDownButton::TextOf(const QVariant& element) const {
    if (FormattingEnabled && Format)
        return Format(element);
    return framework::ItemFormatter::Format(element);
}

// A value that Same accepts changes nothing: with 3 selected, "3" returns early and the stored int
// stays. The text is updated before the signal, so a listener already sees the new one.
void SelectorDropDownButton::SetSelectedItem(const QVariant& item) {
    if (Same(item, selected_) && item.isValid() == selected_.isValid())
        return;
    selected_ = item;
    setText(item.isValid() ? TextOf(item) : QString());
    emit SelectedItemChanged();
}

void SelectorDropDownButton::Fill() {
    // Removes the placeholder entry along with the rest.
    menu_->clear();
    for (const QVariant& element : source_) {
        QAction* entry = menu_->addAction(TextOf(element));
        entry->setData(element);
        entry->setCheckable(true);
        // The lambda holds its own copy of the element, so it does not depend on source_ staying
        // unchanged.
        connect(entry, &QAction::triggered, this, [this, element] { SetSelectedItem(element); });
    }
    filled_ = true;
}

void SelectorDropDownButton::OnOpening() {
    if (!filled_) {
        // Gives a derived class a last chance to supply the source before the entries are made,
        // since later openings skip this block.
        EnsureDataSource();
        Fill();
    }
    // The marks are set anew on each opening. Clicking a checkable entry toggles it, so clicking
    // the selected one removes its mark although the selection stays; this loop restores it.
    for (QAction* entry : menu_->actions())
        entry->setChecked(Same(entry->data(), selected_));
}

EnumSelectorDropDownButton::EnumSelectorDropDownButton(const QString& text, QObject* parent)
    : SelectorDropDownButton(text, parent) {
    FormattingEnabled = true;
    // Reads enum_ at the time of the call, so a type set later is used without replacing Format.
    Format = [this](const QVariant& v) { return EnumText(enum_, v); };
}

void EnumSelectorDropDownButton::SetEnumType(const QMetaEnum& type) {
    enum_ = type;
    SetDataSource(EnumValues(type));
}

void EnumSelectorDropDownButton::EndInit() {
    initializing_ = false;
    EnsureDataSource();
}

// An explicitly set type wins over the bound one. If no enumeration is bound yet, nothing changes,
// so EndInit may come too early and the first opening asks again.
void EnumSelectorDropDownButton::EnsureDataSource() {
    if (!enum_.isValid())
        if (QMetaEnum bound = BoundEnum(this, QStringLiteral("selectedItem")); bound.isValid())
            SetEnumType(bound);
}

EnumToolStripComboBox::EnumToolStripComboBox(QObject* parent) : BindableToolStripComboBox(parent) {}

void EnumToolStripComboBox::SetEnumType(const QMetaEnum& type) {
    enum_ = type;
    FillValues();
}

void EnumToolStripComboBox::EndInit() {
    initializing_ = false;
    if (!enum_.isValid())
        SetEnumType(BoundEnum(this, QStringLiteral("selectedItem")));
}

void EnumToolStripComboBox::FillValues() {
    QComboBox* box = ComboBox();
    if (!box)
        return;
    // clear() drops the current entry, so the selection is read first and set again once the new
    // entries are in.
    const QVariant keep = SelectedItem();
    box->clear();
    for (const QVariant& v : EnumValues(enum_))
        box->addItem(EnumText(enum_, v), v);
    SetSelectedItem(keep);
}

// ---------------------------------------------------------------- font boxes

FontToolStripComboBox::FontToolStripComboBox(QObject* parent) : BindableToolStripComboBox(parent) {
    ComboBox()->installEventFilter(this);
}

void FontToolStripComboBox::EnsureFilled() {
    if (filled_)
        return;
    filled_ = true;
    QComboBox* box = ComboBox();
    // Adding entries to an empty combo box makes the first one current. With signals blocked and
    // the index put back to -1, filling does not look like a choice by the user.
    const QSignalBlocker quiet(box);
    box->addItems(QFontDatabase::families());
    box->setCurrentIndex(-1);
}

void FontToolStripComboBox::SetSelectedItem(const QVariant& family) {
    EnsureFilled();
    // MatchFixedString ignores case, so "arial" finds "Arial". The list must be filled before the
    // search, or nothing could match.
    const int index = ComboBox()->findText(family.toString(), Qt::MatchFixedString);
    if (index >= 0)
        ComboBox()->setCurrentIndex(index);
}

// Only fills the list and then passes the event on. On a mouse press this happens before the box
// handles it, so the popup opens with its entries.
bool FontToolStripComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ComboBox() && (event->type() == QEvent::Show || event->type() == QEvent::MouseButtonPress))
        EnsureFilled();
    return BindableToolStripComboBox::eventFilter(watched, event);
}

FontSizeToolStripComboBox::FontSizeToolStripComboBox(QObject* parent) : BindableToolStripComboBox(parent) {
    QComboBox* box = ComboBox();
    box->setEditable(true);
    // Keeps a typed size from being added to the list of standard sizes.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->installEventFilter(this);
    // A picked entry and a typed size both go through the same check.
    disconnect(box, &QComboBox::currentIndexChanged, this, nullptr);
    // activated comes only from a choice by the user, so index changes made in code do not come
    // back through SetSelectedItem.
    connect(box, &QComboBox::activated, this, [this, box](int index) {
        if (index >= 0)
            SetSelectedItem(box->itemData(index));
    });
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, &FontSizeToolStripComboBox::CommitText);
}

void FontSizeToolStripComboBox::EnsureFilled() {
    if (filled_)
        return;
    filled_ = true;
    QComboBox* box = ComboBox();
    const QSignalBlocker quiet(box);
    // Resetting the index to -1 also clears the edit field, so the text is saved here and put back
    // at the end. A "13" entered before filling survives.
    const QString shown = box->currentText();
    for (int size : QFontDatabase::standardSizes())
        box->addItem(QString::number(size), size);
    box->setCurrentIndex(-1);
    box->setEditText(shown);
}

namespace {
QVariant CheckedSize(double size) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(size >= 1 && size <= 1638))
        return {};
    // Half points are the finest step a size keeps.
    const double rounded = std::round(size * 2) / 2;
    // Whole sizes become int and others stay double: 10.2 gives 20.4, rounds to 20 and returns 10,
    // while 10.3 gives 20.6, rounds to 21 and returns 10.5.
    if (rounded == std::floor(rounded))
        return int(rounded);
    return rounded;
}
}  // namespace

// The default locale goes first, so "10,5" is 10.5 where the comma is the decimal sign. Text it
// refuses gets a second try with the C locale's decimal point.
QVariant FontSizeToolStripComboBox::ParseSize(const QString& text) {
    bool ok = false;
    double size = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        size = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? CheckedSize(size) : QVariant();
}

// An invalid variant clears the size. A valid one that is no usable size goes to CommitText, which
// takes the text in the box or shows the last size again. That cannot loop, because CommitText
// passes on only sizes CheckedSize has accepted.
void FontSizeToolStripComboBox::SetSelectedItem(const QVariant& size) {
    EnsureFilled();
    bool ok = false;
    const double value = size.toDouble(&ok);
    const QVariant parsed = ok ? CheckedSize(value) : QVariant();
    QComboBox* box = ComboBox();
    if (size.isValid() && !parsed.isValid()) {
        CommitText();
        return;
    }
    const QString text = parsed.isValid() ? QLocale().toString(parsed.toDouble()) : QString();
    {
        const QSignalBlocker quiet(box);
        // A size outside the list, such as 13, gives index -1, which empties the edit field, so
        // the text has to be set after the index.
        box->setCurrentIndex(box->findText(text));
        box->setEditText(text);
    }
    if (parsed == size_)
        return;
    size_ = parsed;
    emit SelectedItemChanged();
}

// Text that is refused or stands for the current size is rewritten from size_. With 10.5 set,
// typing "10.3" rounds to 10.5 and the box shows the stored size again. Emptying the field does
// not clear the size.
void FontSizeToolStripComboBox::CommitText() {
    QComboBox* box = ComboBox();
    const QVariant typed = ParseSize(box->currentText());
    if (typed.isValid() && typed != size_) {
        SetSelectedItem(typed);
        return;
    }
    const QSignalBlocker quiet(box);
    box->setEditText(size_.isValid() ? QLocale().toString(size_.toDouble()) : QString());
}

bool FontSizeToolStripComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ComboBox() && (event->type() == QEvent::Show || event->type() == QEvent::MouseButtonPress))
        EnsureFilled();
    return BindableToolStripComboBox::eventFilter(watched, event);
}

// ---------------------------------------------------------------- context menus

DataContextMenuStrip::DataContextMenuStrip(QWidget* parent) : ContextMenuStrip(parent) {}

void DataContextMenuStrip::SetDataContext(QObject* context) {
    if (context == context_)
        return;
    context_ = context;
    emit DataContextChanged();
}

void DataContextMenuStrip::OpenedOn(QWidget* control) {
    source_ = control;
    // Copied only while the menu has no valid binding context, and before the data context
    // changes, so it is in place when DataContextChanged is emitted.
    if (control && !property("bindingContext").isValid())
        setProperty("bindingContext", control->property("bindingContext"));
    if (ContextProvider) {
        SetDataContext(ContextProvider(control));
    } else if (!DataMember.isEmpty()) {
        // A property that is missing or holds no QObject gives a null context, not the control
        // itself.
        QObject* value = control ? control->property(DataMember.toUtf8().constData()).value<QObject*>() : nullptr;
        SetDataContext(value);
    } else {
        SetDataContext(control);
    }
}

void DataContextMenuStrip::AttachTo(QWidget* control) {
    if (!control)
        return;
    // customContextMenuRequested is emitted only under this policy. The captured control stays
    // valid, since the connection ends when the control is destroyed.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint& p) {
        OpenedOn(control);
        popup(control->mapToGlobal(p));
    });
}

CommandContextMenuStrip::CommandContextMenuStrip(QWidget* parent) : DataContextMenuStrip(parent) {}

QString CommandContextMenuStrip::CommandText(const QString& member) {
    QString name = member;
    // Only a leading "Command" is cut: "SaveCommand" keeps the word.
    if (name.startsWith(QLatin1String("Command")))
        name = name.mid(7);
    return framework::TextHelpers::Join(framework::TextHelpers::SplitCompoundName(name), QStringLiteral(" "));
}

void CommandContextMenuStrip::SetDataSource(QObject* source) {
    // Dropping the stored connections keeps the previous BindingSource from triggering further
    // rebuilds.
    for (const auto& c : sourceConnections_)
        disconnect(c);
    sourceConnections_.clear();
    dataSource_ = source;
    if (auto* bs = qobject_cast<BindingSource*>(source)) {
        sourceConnections_ << connect(bs, &BindingSource::CurrentItemChanged, this, [this] { Rebuild(); });
        sourceConnections_ << connect(bs, &BindingSource::DataSourceChanged, this, [this] { Rebuild(); });
    }
    Rebuild();
}

void CommandContextMenuStrip::SetCommandManager(ComponentCommandManager* manager) {
    if (manager == commands_)
        return;
    commands_ = manager;
    Rebuild();
}

QObject* CommandContextMenuStrip::DataObject() const {
    if (auto* bs = qobject_cast<BindingSource*>(dataSource_.data()))
        return bs->Current();
    return dataSource_.data();
}

void CommandContextMenuStrip::Rebuild() {
    for (QAction* a : actions()) {
        if (commands_)
            commands_->RemoveCommandBinding(a);
        removeAction(a);
        // Only actions the menu owns are deleted. deleteLater keeps an action alive until control
        // returns to the event loop, in case its own handler led here.
        if (a->parent() == this)
            a->deleteLater();
    }
    QObject* data = DataObject();
    if (!data || !commands_)
        return;
    const QMetaObject* mo = data->metaObject();
    const QMetaType commandType = QMetaType::fromType<ViewModelCommand*>();
    QStringList members;
    for (int i = 0; i < mo->propertyCount(); ++i)
        if (mo->property(i).metaType() == commandType)
            members << QString::fromLatin1(mo->property(i).name());
    // Besides properties, invokable methods without parameters that return a command count.
    // Signals and slots are passed over, and a name already found as a property is not listed
    // twice.
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == QMetaMethod::Method && m.parameterCount() == 0 && m.returnMetaType() == commandType)
            if (const QString name = QString::fromLatin1(m.name()); !members.contains(name))
                members << name;
    }
    for (const QString& member : members) {
        auto* item = new ToolStripMenuItem(CommandText(member), this);
        addAction(item);
        commands_->SetCommandBinding(item, member);
    }
}

// A state outside the four gets nullptr.
PainterPtr PainterButtonElement::GetStatePainter(ButtonElementState state) {
    switch (state) {
    case ButtonElementState::Normal:
        return NormalPainter;
    case ButtonElementState::Hot:
        return HotPainter;
    case ButtonElementState::Pressed:
        return PressedPainter;
    case ButtonElementState::Disabled:
        return DisabledPainter;
    default:
        return nullptr;
    }
}

}  // namespace karvolin::windows::forms
