/*
 * Keeps a property of a data object and a property of a widget in step. BindingSource holds the
 * object and relays its PropertyChanged signal as MemberChanged; a Binding reads the value into
 * the control on that signal or when the source changes. In the other direction the control's
 * notify signal leads to WriteValue if the update mode asks for it. The updating_ flag stops one
 * direction from setting off the other. ControlBindings stores the bindings in a child object of
 * the widget, so they live no longer than it does.
 */
#include "platform/widgets/forms/binding_source.h"

#include <QMetaProperty>
#include <QWidget>

namespace pellumo::platform {

BindingSource::BindingSource(QObject* parent) : QObject(parent) {}

void BindingSource::SetDataSource(QObject* dataSource) {
    if (object_ == dataSource)
        return;
    object_ = dataSource;
    // A null source leaves type_ alone, so ItemType() still answers with the last object's type.
    if (dataSource != nullptr)
        type_ = dataSource->metaObject();
    Subscribe();
    // Changes made during initialisation are merged into one signal, sent by EndInit.
    if (IsInitializing())
        pendingChange_ = true;
    else
        emit DataSourceChanged();
}

// Describes the items without having one: any current object is dropped, so bindings have nothing
// to read.
void BindingSource::SetDataSourceType(const QMetaObject* type) {
    if (object_ == nullptr && type_ == type)
        return;
    object_ = nullptr;
    type_ = type;
    Subscribe();
    if (IsInitializing())
        pendingChange_ = true;
    else
        emit DataSourceChanged();
}

// A live object's own class comes first and may be more derived than the declared type.
const QMetaObject* BindingSource::ItemType() const {
    return object_ != nullptr ? object_->metaObject() : type_;
}

void BindingSource::EndInit() {
    // Initialisation can nest: from a count of 2 the first call is silent and the second sends the
    // pending signal. Surplus calls do nothing, as the count never drops below zero.
    if (initializing_ > 0 && --initializing_ == 0 && pendingChange_) {
        pendingChange_ = false;
        emit DataSourceChanged();
    }
}

void BindingSource::Subscribe() {
    // The former object would otherwise keep raising MemberChanged here.
    disconnect(changed_);
    changed_ = {};
    if (object_ == nullptr)
        return;
    const QMetaObject* mo = object_->metaObject();
    // Looked up by signature, so the data object needs no common base class. Without this signal
    // its bindings still read when the source changes, but not when a single member does.
    const int index = mo->indexOfSignal("PropertyChanged(QString)");
    if (index >= 0) {
        const QMetaMethod signal = mo->method(index);
        const QMetaMethod relay = metaObject()->method(metaObject()->indexOfSignal("MemberChanged(QString)"));
        changed_ = connect(object_.data(), signal, this, relay);
    }
}

// --- Binding ------------------------------------------------------------

Binding::Binding(QString propertyName, BindingSource* source, QString dataMember, bool formattingEnabled,
                 UpdateMode mode)
    : propertyName_(std::move(propertyName)),
      source_(source),
      dataMember_(std::move(dataMember)),
      formatting_(formattingEnabled),
      mode_(mode) {}

QByteArray Binding::QtPropertyOf(const QObject* control, const QString& propertyName) {
    const QMetaObject* mo = control->metaObject();
    auto has = [mo](const char* name) { return mo->indexOfProperty(name) >= 0; };
    // The order matters: every QWidget has windowTitle, so it must come last. A line edit has
    // neither plainText nor currentText and ends at text.
    if (propertyName == QLatin1String("Text")) {
        for (const char* candidate : {"plainText", "currentText", "text", "title", "windowTitle"})
            if (has(candidate))
                return candidate;
    }
    QByteArray exact = propertyName.toUtf8();
    if (has(exact.constData()))
        return exact;
    // Qt names start in lower case, so "Checked" becomes "checked". The name is returned even if
    // the control has no such property; Attach then connects no change signal.
    QByteArray lower = exact;
    if (!lower.isEmpty())
        lower[0] = static_cast<char>(QChar::toLower(static_cast<char16_t>(lower[0])));
    return lower;
}

void Binding::Attach(QWidget* control) {
    // Attaching again must not leave connections to the previous control or double those to the
    // source.
    Detach();
    control_ = control;
    qtProperty_ = QtPropertyOf(control, propertyName_);
    const QMetaObject* mo = control->metaObject();
    const int pi = mo->indexOfProperty(qtProperty_.constData());
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("OnControlChanged()"));
    if (pi >= 0) {
        const QMetaProperty prop = mo->property(pi);
        if (prop.hasNotifySignal())
            connections_ << connect(control, prop.notifySignal(), this, slot);
        // QComboBox tells about an edited text only through its line edit.
        if (qtProperty_ == "currentText" && mo->indexOfSignal("editTextChanged(QString)") >= 0)
            connections_ << connect(control, SIGNAL(editTextChanged(QString)), this, SLOT(OnControlChanged()));
    }
    if (source_ != nullptr) {
        connections_ << connect(source_.data(), &BindingSource::DataSourceChanged, this, &Binding::ReadValue);
        connections_ << connect(source_.data(), &BindingSource::MemberChanged, this, [this](const QString& m) {
            // An empty name means that any member may have changed.
            if (m.isEmpty() || m == dataMember_)
                ReadValue();
        });
    }
    // The object's value wins over whatever the control showed before.
    ReadValue();
}

void Binding::Detach() {
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    // With no control, ReadValue and WriteValue return at once.
    control_ = nullptr;
}

void Binding::ReadValue() {
    if (control_ == nullptr || source_ == nullptr || updating_)
        return;
    QObject* object = source_->DataSource();
    if (object == nullptr)
        return;
    QVariant value = object->property(dataMember_.toUtf8().constData());
    // An invalid value means that the object has no such property; the control keeps its content.
    if (!value.isValid())
        return;
    // Setting the control fires its notify signal, which leads to WriteValue; the flag makes that
    // call return instead of echoing the value back.
    updating_ = true;
    const QVariant current = control_->property(qtProperty_.constData());
    if (current.isValid() && current.metaType() != value.metaType() && formatting_) {
        // Converts a copy, since a failed convert() clears the variant. An int 42 bound to a text
        // property becomes "42"; if conversion fails, the original value is used.
        QVariant converted = value;
        if (converted.convert(current.metaType()))
            value = converted;
    }
    // Setting an equal value is not harmless: in a line edit it would move the cursor.
    if (current != value)
        control_->setProperty(qtProperty_.constData(), value);
    updating_ = false;
}

void Binding::WriteValue() {
    if (control_ == nullptr || source_ == nullptr || updating_)
        return;
    QObject* object = source_->DataSource();
    if (object == nullptr)
        return;
    const QByteArray member = dataMember_.toUtf8();
    const int pi = object->metaObject()->indexOfProperty(member.constData());
    // Members that are missing or read-only are bound in one direction only.
    if (pi < 0 || !object->metaObject()->property(pi).isWritable())
        return;
    QVariant value = control_->property(qtProperty_.constData());
    const QMetaType target = object->metaObject()->property(pi).metaType();
    // Unlike ReadValue, this converts whether or not formatting is enabled: the text "42" becomes
    // 42 for an int member.
    if (value.metaType() != target) {
        QVariant converted = value;
        if (converted.convert(target))
            value = converted;
    }
    // The object's PropertyChanged arrives during the set; the flag keeps it from overwriting the
    // control while the user is typing.
    updating_ = true;
    if (object->property(member.constData()) != value)
        object->setProperty(member.constData(), value);
    updating_ = false;
}

// In other modes a change in the control is not written from here.
void Binding::OnControlChanged() {
    if (mode_ == UpdateMode::OnPropertyChanged)
        WriteValue();
}

// --- ControlBindings ----------------------------------------------------

namespace {

// Holds the bindings of one widget as its child, so Qt deletes them together. The guarded pointers
// turn null when a binding is deleted on its own.
class BindingList : public QObject {
public:
    explicit BindingList(QObject* parent) : QObject(parent) { setObjectName("pellumoBindings"); }
    QList<QPointer<Binding>> active;
};

// Searches before creating, so a control gets a single list. The const_cast takes effect only with
// create set; the lookups pass false and leave the widget unchanged.
BindingList* ListOf(const QWidget* control, bool create) {
    for (QObject* child : control->children())
        if (auto* list = dynamic_cast<BindingList*>(child))
            return list;
    return create ? new BindingList(const_cast<QWidget*>(control)) : nullptr;
}

}  // namespace

Binding* ControlBindings::Add(QWidget* control, const QString& propertyName, BindingSource* source,
                              const QString& dataMember, bool formattingEnabled, Binding::UpdateMode mode) {
    auto* b = new Binding(propertyName, source, dataMember, formattingEnabled, mode);
    Add(control, b);
    return b;
}

void ControlBindings::Add(QWidget* control, Binding* binding) {
    if (control == nullptr || binding == nullptr)
        return;
    BindingList* list = ListOf(control, true);
    // Adding the same binding twice has no effect.
    if (list->active.contains(binding))
        return;
    // Ownership passes to the list, and through it to the control.
    binding->setParent(list);
    list->active.append(binding);
    binding->Attach(control);
}

void ControlBindings::Remove(QWidget* control, Binding* binding) {
    if (control == nullptr || binding == nullptr)
        return;
    if (BindingList* list = ListOf(control, false)) {
        // Stops the binding but does not delete it; it remains a child of the list until the
        // control goes.
        list->active.removeAll(binding);
        binding->Detach();
    }
}

// Returns a fresh list without the deleted entries, so a caller may add or remove bindings while
// walking through it.
QList<Binding*> ControlBindings::Of(const QWidget* control) {
    QList<Binding*> out;
    if (control == nullptr)
        return out;
    if (BindingList* list = ListOf(control, false))
        for (const auto& b : list->active)
            if (b)
                out.append(b.data());
    return out;
}

// Compares the name the binding was made with, such as "Text", not the Qt property it was mapped
// to. The first match in order of adding wins.
Binding* ControlBindings::Find(const QWidget* control, const QString& propertyName) {
    for (Binding* b : Of(control))
        if (b->PropertyName().compare(propertyName, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

}  // namespace pellumo::platform
